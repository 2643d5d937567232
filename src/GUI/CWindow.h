#pragma once

#include "GUI/CNativeKeyboardTarget.h"
#include "GUI/CNativeWidgetEventsHandler.h"
#include "GUI/CWindowBase.h"

namespace Vexa::GUI {

// The creatable top-level window. Subclasses implement Create with one of
// the creation routines: CreateDialogWindow (button-face background, the
// settings dialogs) or CreateFrameWindow (window background). Its handler
// hands create, destroy, move, size and enable to GetEventsTarget and focus,
// keys and hot keys to GetKeyboardTarget (override either to customise),
// cycles the focus with Tab and answers WM_GETDLGCODE with all keys for a
// custom keyboard target. RunModal runs the dialog's message loop. GUI thread.
class CWindow : public CWindowBase, public virtual ICreatableWindow {
 public:
  CWindow();
  ~CWindow() override;

  // Moves the window by the light widget's position in its window and
  // creates it owned by the host widget's window; false without a host.
  bool CreateAt(ILightWidget& host) override;
  // Created with the other window as owner.
  bool CreateInWindow(IWindow& other) override;
  // Created with the widget's window as owner.
  bool CreateInWidget(IWidget& widget) override;
  bool Create(HWND owner) override = 0;
  // Receives create (refusing makes Create fail), destroy, size, move and enable.
  virtual IWidgetEventsTarget& GetEventsTarget() { return m_eventsTarget; }
  // Receives keys, hot keys and the focus.
  virtual IKeyboardTarget& GetKeyboardTarget() { return m_keyboardTarget; }

  void HandleNativeEvent(INativeEvent& event) override;

  // The creation routines for Create: an existing window is destroyed first;
  // WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, visible and disabled as the
  // stored flags say, at the stored position and size (CW_USEDEFAULT when
  // unset), then the stored title. False when no window was made (a refused
  // create, a dead owner).
  bool CreateDialogWindow(HWND owner);
  bool CreateFrameWindow(HWND owner, DWORD exStyle);
  // A frame window with WS_EX_TOOLWINDOW.
  bool CreateToolFrameWindow(HWND owner) { return CreateFrameWindow(owner, WS_EX_TOOLWINDOW); }

  // The modal loop: disables the owner, dispatches messages until the window
  // is destroyed, then gives the owner its enabled state back and the focus.
  // A WM_QUIT ends the loop too: it is posted again, and the window destroyed.
  void RunModal();

  // The class name suffixes of the two window classes.
  static const char* const kDialogClassSuffix;
  static const char* const kFrameClassSuffix;

 private:
  bool CreateWithWindowClass(const char* suffix, int brushColor, HWND owner, DWORD exStyle);
  // Tab: the next enabled tab stop among the focus window's siblings.
  void CycleFocus();

  CNativeWidgetEventsHandler m_eventsTarget;
  CNativeKeyboardTarget m_keyboardTarget;
};

// A CWindow whose Create makes a frame window.
class CFrameWindow : public CWindow {
 public:
  bool Create(HWND owner) override { return CreateFrameWindow(owner, 0); }
};

}  // namespace Vexa::GUI
