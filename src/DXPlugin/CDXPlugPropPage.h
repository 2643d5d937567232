#pragma once

// clang-format off
#include "Sdk/DirectShow/Platform.h"
#include <ocidl.h>
#include <olectl.h>
// clang-format on

#include "Audio/Plugin/IPluginGUI.h"
#include "Core/ICommand.h"
#include "DXPlugin/IDXCustomData.h"
#include "Sdk/DMO/MediaParams.h"
#include "Sdk/DirectShow/CUnknown.h"

namespace VexaExt::DXPlugin {

// The property page through which a DirectX host shows the filter's editor.
// The host's frame creates it through the module's class factory, hands it
// the filter with SetObjects (the first object answering IMediaParams), then
// Activate/Move/Show/Deactivate it. The page draws nothing: it forwards to the
// editor the filter owns (found through IDXCustomData) and, while active,
// runs a hidden child "timer window" whose 50 ms timer pushes the output
// parameters to the host (IMediaParamsUICallback::ParamsChanged) and gives the
// editor its idle call. Everything runs on the host's GUI thread; the page
// takes no lock. Failures are HRESULTs, no message is shown.
class CDXPlugPropPage : public DirectShow::CUnknown, public IPropertyPage {
 public:
  // The owner is the outer unknown (null: not aggregated); the result is left as it is.
  CDXPlugPropPage(IUnknown* owner, HRESULT* result);
  ~CDXPlugPropPage() override;
  CDXPlugPropPage(const CDXPlugPropPage&) = delete;
  CDXPlugPropPage& operator=(const CDXPlugPropPage&) = delete;

  VEXAEXT_DECLARE_IUNKNOWN
  // IUnknown and IPropertyPage; anything else E_NOINTERFACE.
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // The editor's idle call, on every tick of the timer window.
  virtual void OnTimer();

  // IPropertyPage, in slot order.
  HRESULT STDMETHODCALLTYPE SetPageSite(IPropertyPageSite* site) override;
  HRESULT STDMETHODCALLTYPE Activate(HWND parent, LPCRECT rect, BOOL modal) override;
  HRESULT STDMETHODCALLTYPE Deactivate() override;
  HRESULT STDMETHODCALLTYPE GetPageInfo(PROPPAGEINFO* info) override;
  HRESULT STDMETHODCALLTYPE SetObjects(ULONG count, IUnknown** objects) override;
  HRESULT STDMETHODCALLTYPE Show(UINT command) override;
  HRESULT STDMETHODCALLTYPE Move(LPCRECT rect) override;
  HRESULT STDMETHODCALLTYPE IsPageDirty() override;
  HRESULT STDMETHODCALLTYPE Apply() override;
  HRESULT STDMETHODCALLTYPE Help(LPCOLESTR helpDir) override;
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG* message) override;

  // Sends every output parameter whose automation setting is enabled (all of
  // them without a MIDI controller) to the host: index input count + i,
  // count 1, the current value. Nothing without custom data or UI callback.
  void PushAutomationOutput();

  // The hidden timer child window while active, else null.
  HWND GetTimerWindow() const { return m_timerWindow; }
  // The never-shown 10 x 10 window the editor is opened in by GetPageInfo.
  HWND GetDummyWindow() const { return m_dummyWindow; }

  // The registered class names: the dummy window's (one per module) and the timer window's.
  static const char* DummyWindowClassName();
  static const char* const kTimerWindowClassName;

 private:
  void CreateTimerWindow(HWND parent);
  void DestroyTimerWindow();
  // Removes and deletes both listeners and forgets the editor (not closed).
  void DropEditor();
  void OnEditorStateChanged();
  void OnEditorSizeChanged();
  static LRESULT CALLBACK TimerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

  IPropertyPageSite* m_pSite = nullptr;
  DMO::IMediaParams* m_pMediaParams = nullptr;
  DMO::IMediaParamsUICallback* m_pUICallback = nullptr;
  IDXCustomData* m_pCustomData = nullptr;
  Vexa::Audio::Plugin::IPluginGUI* m_pEditor = nullptr;  // the filter's
  HWND m_timerWindow = nullptr;
  bool m_dirty = false;
  Vexa::Core::ICommand* m_pStateListener = nullptr;
  Vexa::Core::ICommand* m_pSizeListener = nullptr;
  bool m_skipApply = false;
  HWND m_dummyWindow = nullptr;
};

// The status a page sends its site when the editor's size changed: the host
// frame fetches GetPageInfo again.
constexpr DWORD kPropPageStatusSizeChanged = 0x10000000;

}  // namespace VexaExt::DXPlugin
