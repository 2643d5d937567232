#pragma once

#include <windows.h>

#include <climits>

#include "Core/TCommand.h"
#include "GUI/CWidgetDrawer.h"
#include "GUI/CWidgetRoot.h"
#include "GUI/CWin32ThreadInvoker.h"
#include "GUI/IEvent.h"
#include "GUI/TGUIWin32TimerProvider.h"
#include "GUI/WindowProcedures.h"

namespace Vexa::GUI {

// A widget's window sends the WM_COMMAND, WM_NOTIFY and colour messages of a
// framework control back to that control's widget at this base plus the
// message they reflect.
const UINT kReflectBase = 0xBC00;

// A CWidgetRoot bound to a real window: subclasses it, finds itself again
// through the window property "_CWidgetBase::Ptr_", owns the widget's
// timers and its window invoker, and runs every message through
// pre-processing, the handler (HandleNativeEvent) and post-processing.
// Deleting it destroys the window it had. GUI thread, except Show and Enable.
class CWidgetBase : public CWidgetRoot {
 public:
  CWidgetBase();
  // Detaches, then destroys the window it had.
  ~CWidgetBase() override;

  // Entry from the window procedures: pre-processing, handler, post-processing.
  virtual void ProcessNativeEvent(INativeEvent& event);
  // The message handler; here only the previous window procedure.
  virtual void HandleNativeEvent(INativeEvent& event);

  // Subclasses the window (GWLP_WNDPROC) and sets the property; the previous
  // procedure is kept for CallDefaultProc.
  void Attach(HWND window);
  // Restores the previous procedure, removes the property and purges the
  // window invoker (queued commands are deleted unrun).
  void Detach();
  // Creates a window of a registered class at the stored position and size,
  // visible or disabled as the stored flags say, and attaches it. An existing
  // window is destroyed first. False when no window was made (a dead parent).
  bool CreateWithClass(DWORD exStyle, const char* className, const char* title, DWORD style, IWidget* parent);

  // The procedure of the framework's own child classes: attaches the widget
  // given as creation parameter at WM_CREATE.
  static LRESULT CALLBACK ChildWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  // The procedure Attach installs.
  static LRESULT CALLBACK WidgetSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return DeliverToAttached<CWidgetBase>(window, message, wParam, lParam);
  }
  // The widget object of a window attached by this class, or null.
  static CWidgetBase* FromHandle(HWND window);

  // DestroyWindow; the window detaches at its WM_NCDESTROY.
  void Destroy() override;
  // Posts the window change to the GUI thread; stores and notifies here.
  void Show(bool show) override;
  // On the window's thread applies at once; from another thread posts.
  void Enable(bool enable) override;
  // Clamped; an adapted top-level window also becomes layered.
  void SetOpacity(float opacity) override;
  const Core::C2DSize& GetSize(Core::C2DSize& size) const override;
  Core::C2DSize GetClientSize() const override;
  System::ITimerProvider& GetTimerProvider() override { return m_timers; }
  System::IThreadInvoker& GetThreadInvoker() override { return m_windowInvoker; }
  bool IsTabStop() const override;
  void SetTabStop(bool tabStop) override;
  void SetImmediateUpdate(bool immediate) override { m_immediateUpdate = immediate; }
  void InvalidateNativeRect(const Core::C2DRectangle& area, bool allChildren) override;
  void InvalidateRect(const Core::C2DRectangle& area) override;
  void CallDefaultProc(INativeEvent& event) override;
  Graphics::I2DDrawer& GetWidgetDrawer() override { return m_drawer; }
  const Graphics::I2DDrawer& GetWidgetDrawerConst() const override { return m_drawer; }
  // A new CWidgetIterator; the caller deletes it.
  Containers::TIIterator<IWidget>* CreateChildIterator() override { return new CWidgetIterator(*this); }

  // The stored size before anything set it.
  static const int kNeverSet = INT_MIN;

 protected:
  // True: go on to the handler. notify is the event post-processing notifies.
  bool PreProcessNativeEvent(INativeEvent& event, Core::INotify*& notify);
  void PostProcessNativeEvent(Core::INotify* notify, INativeEvent& event);
  // Queued by Show and Enable, run on the GUI thread.
  void ApplyShow(bool show);
  void ApplyEnable(bool enable);
  // Puts the procedure found at Attach back, without anything else.
  void RestorePreviousProcedure();

  TGUIWin32TimerProvider<IWidget> m_timers;
  CWin32WindowThreadInvoker m_windowInvoker;
  int m_hoverTime;
  CWidgetDrawer m_drawer;

 private:
  void RunUpdate();

  WNDPROC m_previousProc;
  bool m_updatePending;
  bool m_immediateUpdate;
  Core::TCommand<CWidgetBase> m_updateCommand;
};

}  // namespace Vexa::GUI
