#pragma once

#include "GUI/IWidget.h"

namespace Vexa::GUI {

// A push button. The window's default-button manager marks one button of a
// window as the default (drawn framed, clicked by Return in the window).
class IButton : public virtual IWidget {
 public:
  // Sets or clears BS_DEFPUSHBUTTON on the native window and invalidates.
  virtual void SetDefault(bool isDefault) = 0;
  // BM_CLICK: the button behaves as if the user clicked it.
  virtual void Click() = 0;
};

// Hears the user's clicks on a check box (CCheckBoxBase::GetEventsHandler).
class IButtonEventsHandler {
 public:
  virtual void OnClick() = 0;
  virtual ~IButtonEventsHandler() = default;
};

}  // namespace Vexa::GUI
