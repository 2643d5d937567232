#pragma once

#include "GUI/IChildCreate.h"
#include "GUI/IWidget.h"

namespace Vexa::GUI {

// A native widget that can create its own window.
class ICreatableWidget : public virtual IWidget, public virtual IChildCreate {};

}  // namespace Vexa::GUI
