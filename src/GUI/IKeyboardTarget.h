#pragma once

#include "GUI/IEvent.h"

namespace Vexa::GUI {

// Receives the keyboard input of a widget. WantsKey is asked before OnKeyDown
// and OnKeyUp; keys not wanted travel to the parent window.
class IKeyboardTarget {
 public:
  virtual void OnKeyDown(const IKeyEvent& event) = 0;  // WM_KEYDOWN and WM_CHAR
  virtual void OnKeyUp(const IKeyEvent& event) = 0;    // WM_KEYUP
  virtual void OnHotKey(const IHotKeyEvent& event) = 0;
  virtual bool WantsKey(const IKeyEvent& event) = 0;
  virtual void OnFocusGained(const IEvent& event) = 0;  // WM_SETFOCUS
  virtual void OnFocusLost(const IEvent& event) = 0;    // WM_KILLFOCUS
  virtual ~IKeyboardTarget() = default;
};

}  // namespace Vexa::GUI
