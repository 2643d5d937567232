#include "GUI/TGUIWin32TimerProvider.h"

#include "GUI/IWidget.h"
#include "GUI/IWindow.h"

namespace Vexa::GUI {

// The two owners the toolkit has.
template class TGUIWin32TimerProvider<IWidget>;
template class TGUIWin32TimerProvider<IWindow>;

}  // namespace Vexa::GUI
