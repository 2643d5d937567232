#pragma once

#include <windows.h>

#include <vector>

#include "GUI/CWin32ThreadInvoker.h"
#include "GUI/CWindowRoot.h"
#include "GUI/IEvent.h"
#include "GUI/TGUIWin32TimerProvider.h"
#include "GUI/WindowProcedures.h"

namespace Vexa::GUI {

// A CWindowRoot bound to its native window. At WM_CREATE the class window
// procedure attaches the object: the own-window widget (an adapter) first,
// then the subclass procedure and the property "_CWindowBase::Ptr_". Every
// message then runs through pre-processing (Return clicks the default
// button, Escape closes when asked, timers, invocations), the handler and
// post-processing (events). WM_NCDESTROY detaches: the handle is cleared and
// the window may be created again. Show and Enable may come from any thread;
// the native call is posted to the window's thread. Deleting the object
// destroys the window it had.
class CWindowBase : public CWindowRoot {
 public:
  CWindowBase();
  // Releases the hot keys, detaches, then destroys the window it had.
  ~CWindowBase() override;

  // The message handler; here the default processing (and the detach at
  // WM_NCDESTROY).
  virtual void HandleNativeEvent(INativeEvent& event);
  // Entry from the window procedures: pre-processing, handler unless
  // stopped, post-processing.
  virtual void ProcessNativeEvent(INativeEvent& event);

  // The class window procedure of the framework's top-level windows: attaches
  // the window object given as creation parameter at WM_CREATE.
  static LRESULT CALLBACK WindowClassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The procedure Attach installs.
  static LRESULT CALLBACK WindowSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DeliverToAttached<CWindowBase>(window, message, wParam, lParam);
  }
  // The window object of a handle attached by this class, or null.
  static CWindowBase* FromHandle(HWND window);

  // Stores, posts ShowWindow (SW_SHOWNORMAL or SW_HIDE) to the window's
  // thread when created, and notifies at once.
  void Show(bool show) override;
  // Like Show, with EnableWindow.
  void Enable(bool enable) override;
  System::ITimerProvider& GetTimerProvider() override { return m_timers; }
  System::IThreadInvoker& GetThreadInvoker() override { return m_windowInvoker; }
  // The widget adapter of the own native window; null when not attached.
  IWidget* GetOwnWindowWidget() const { return m_pOwnWidget; }

 protected:
  void Attach(HWND window);
  void Detach();
  // True: go on to the handler. notify is the event post-processing notifies.
  bool PreProcessNativeEvent(INativeEvent& event, Core::INotify*& notify);
  void PostProcessNativeEvent(Core::INotify* notify, INativeEvent& event);
  // Queued by Show and Enable, run on the window's thread.
  void ApplyShow(bool show);
  void ApplyEnable(bool enable);

  TGUIWin32TimerProvider<IWindow> m_timers;
  CWin32WindowThreadInvoker m_windowInvoker;

 private:
  struct SHotKey {
    ATOM atom;
    int id;
  };
  // Nothing of this module registers one; released at destruction.
  std::vector<SHotKey> m_hotKeys;
  IWidget* m_pOwnWidget;
};

}  // namespace Vexa::GUI
