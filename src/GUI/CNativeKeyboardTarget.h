#pragma once

#include "GUI/IKeyboardTarget.h"
#include "GUI/IWindowProc.h"

namespace Vexa::GUI {

// The keyboard target of a native widget nobody customised: keys and focus
// changes go back to the window's default processing, and WantsKey asks the
// window's own procedure (WM_GETDLGCODE) which keys it handles itself. The
// procedure is not owned.
class CNativeKeyboardTarget : public virtual IKeyboardTarget {
 public:
  explicit CNativeKeyboardTarget(IWindowProc& windowProc) : m_windowProc(windowProc) {}

  void OnKeyDown(const IKeyEvent& event) override { PassOn(event); }
  void OnKeyUp(const IKeyEvent& event) override { PassOn(event); }
  void OnHotKey(const IHotKeyEvent& event) override { PassOn(event); }
  // From the DLGC_ flags: all keys; for edit controls everything but Return,
  // Escape and (unless asked) Tab; otherwise characters, Return, Space, Tab
  // and arrows each by their own flag; nothing without flags.
  bool WantsKey(const IKeyEvent& event) override;
  void OnFocusGained(const IEvent& event) override { PassOn(event); }
  void OnFocusLost(const IEvent& event) override { PassOn(event); }

 private:
  void PassOn(const IEvent& event);

  IWindowProc& m_windowProc;
};

}  // namespace Vexa::GUI
