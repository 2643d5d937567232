#pragma once

#include <windows.h>

#include <memory>

#include "Audio/Plugin/CGUIConnections.h"
#include "Audio/Plugin/IPluginGUI.h"
#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/CPostedCommandGuard.h"
#include "GUI/CWidget.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "SkinEngine/UI/CGUISkinWindow.h"
#include "System/CCriticalSection.h"

namespace Vexa {
namespace Audio {
namespace Plugin {

// The plug-in's editor: a skin window inside a host widget (a native child
// window that can move from one parent window to another). The plug-in core
// creates it, connects it and keeps its state as the "GUI" part of the
// plug-in state:
//   "useDefault" (bool: the preset follows the global skin),
//   "skinFile" (only when "useDefault" is false: relative to the data folder
//   when inside it), then the skin window's "version" and "state".
// The property page opens it in the host's window. Window operations run on
// the GUI thread; the state may be written and read on any thread: the work
// is handed to the GUI thread while the skin window exists, and no lock is
// held while waiting for it.
//
// Every failure the user must know of is a modal box owned by the host
// widget, shown through the prompts (the system's boxes and open dialog by
// default; tests put their own in).
class CAudioPluginSkinGUI : public virtual IPluginGUI {
 public:
  // The message boxes and the skin file chooser of the fallback chain.
  class IPrompts {
   public:
    virtual void ShowError(HWND owner, const char* text, const char* caption) = 0;
    virtual void ShowInformation(HWND owner, const char* text, const char* caption) = 0;
    // The chosen path (delete[]) or false on cancel; initialPath may be null.
    virtual bool ChooseFile(GUI::IObject* owner, const char* title, const char* initialPath, char** path) = 0;
    virtual ~IPrompts() = default;
  };

  // The data folder (base of relative skin paths) of the process-wide
  // configuration, or the given one.
  CAudioPluginSkinGUI();
  explicit CAudioPluginSkinGUI(const char* dataFolder);
  CAudioPluginSkinGUI(const CAudioPluginSkinGUI&) = delete;
  CAudioPluginSkinGUI& operator=(const CAudioPluginSkinGUI&) = delete;
  ~CAudioPluginSkinGUI() override;

  // IPluginGUI
  void SetConnections(const IPluginGUIConnections* connections) override;
  bool Open(NativeWindow parent) override;
  void Close() override;
  void Show(bool show) override;
  void SetRect(int left, int top, int right, int bottom) override;
  void Redraw() override;
  const Core::C2DSize& GetSize(Core::C2DSize& size) const override;
  const char* GetTitle() const override { return ""; }
  NativeWindow GetWindowHandle() const override { return m_hostWidget.GetHandle(); }
  Core::IEventProvider& GetSizeChangedEvent() override { return m_sizeChangedEvent; }
  Core::IEventProvider& GetStateChangedEvent() override { return m_stateChangedEvent; }
  float GetOpacity() const override { return m_skinWindow.GetOpacity(); }
  Core::IEventProvider& GetOpacityChangedEvent() override { return m_skinWindow.GetOpacityChangedEvent(); }
  void OnIdle() override {}
  // Always true; on the GUI thread (waited for) while the skin window exists.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  virtual void SerializeState(Serialization::IWriteDataStream& stream) const;
  // Missing keys leave the skin choice as it is; the skin is reloaded only
  // when the choice changed and the skin window exists.
  virtual void DeSerializeState(const Serialization::IReadDataStream& stream);

  // Skin choice, GUI thread. LoadSkin loads the skin path without fallback;
  // LoadSkinWithFallback asks the user and falls back to the global, then
  // the factory default skin; ChooseSkinFile lets the user pick files until
  // one loads or the user cancels. UseGlobalSkin and SetPresetSkin are the
  // main menu's "Use Global Skin" and "Set Preset Skin...".
  bool LoadSkin();
  bool LoadSkinWithFallback();
  bool ChooseSkinFile();
  void UseGlobalSkin();
  void SetPresetSkin();
  // The main menu's "Global Settings..." and "Preset Settings...": the modal
  // settings dialog over copies, applied only when it is closed with "Ok".
  // GUI thread; nothing without the global settings (respectively the MIDI
  // controller).
  void EditGlobalSettings();
  void EditPresetSettings();

  // Not owned; null: the system's boxes and dialog.
  void SetPrompts(IPrompts* prompts) { m_pPrompts = prompts ? prompts : &m_systemPrompts; }
  bool UsesGlobalSkin() const { return m_useGlobalSkin; }
  const char* GetSkinPath() const { return m_skinPath.GetText(); }
  const char* GetDataFolder() const { return m_dataFolder.GetText(); }
  SkinEngine::CGUISkinWindow& GetSkinWindow() { return m_skinWindow; }
  GUI::CWidget& GetHostWidget() { return m_hostWidget; }

 private:
  class CSystemPrompts : public virtual IPrompts {
   public:
    void ShowError(HWND owner, const char* text, const char* caption) override;
    void ShowInformation(HWND owner, const char* text, const char* caption) override;
    bool ChooseFile(GUI::IObject* owner, const char* title, const char* initialPath, char** path) override;
  };

  void GetGlobalSkinPath(Core::CCharString& path) const;
  void GetDefaultSkinPath(Core::CCharString& path) const;
  void SetGlobalSkinPath(const char* path);
  void ShowError(const char* text);
  // The skin choice under the lock; GetChoice answers the flag.
  void SetChoice(const char* path, bool useGlobal);
  bool GetChoice(Core::CCharString& path) const;
  void OnSkinSizeChanged();
  void NotifySizeChanged() { m_sizeChangedEvent.Notify(); }
  void NotifyStateChanged() { m_stateChangedEvent.Notify(); }
  void FitHostToSkin();
  void AddModelListeners();
  void RemoveModelListeners();

  bool m_useGlobalSkin = true;
  Core::CCharString m_skinPath;
  Core::CCharString m_dataFolder;
  Core::TCommand<CAudioPluginSkinGUI> m_sizeHandler;
  Core::TCommand<CAudioPluginSkinGUI> m_sizeNotifier;
  Core::CEventProvider m_sizeChangedEvent;
  Core::CEventProvider m_stateChangedEvent;
  Core::TCommand<CAudioPluginSkinGUI> m_stateForwarder;
  mutable SkinEngine::CGUISkinWindow m_skinWindow;
  GUI::CIsolationWidget m_hostWidget;
  CGUIConnections m_connections;
  mutable System::CCriticalSection m_lock;
  // Revoked in Close and the destructor: a size notification still queued
  // then never runs on an editor that is closed or gone.
  std::unique_ptr<DataModel::CPostedCommandGuard> m_pSizeGuard;
  CSystemPrompts m_systemPrompts;
  IPrompts* m_pPrompts;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Vexa
