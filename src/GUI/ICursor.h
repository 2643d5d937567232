#pragma once

#include <windows.h>

namespace Vexa::GUI {

// A mouse cursor as a small value object: widgets keep a clone of the one
// they are given, and WM_SETCURSOR handling asks it for the native handle.
class ICursor {
 public:
  // The native cursor, or null.
  virtual HCURSOR GetHandle() = 0;
  virtual HCURSOR GetHandleConst() const = 0;
  // A new object showing the same cursor; the caller owns it.
  virtual ICursor* Clone() = 0;
  virtual ICursor* CloneConst() const = 0;
  virtual ~ICursor() = default;
};

}  // namespace Vexa::GUI
