/*
 * Binds a native edit box to a string control and switches live update on.
 */
#include "DataModel/GUIWidgets/CGUISysStringEditBox.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUISysStringEditBox::CGUISysStringEditBox(Objects::ICaptureString* text)
    : Core::TRefHolder<Controls::CStringControl>(text), CTextEditBoxBase(m_held) {
  SetLiveUpdate(true);
}

// The window goes first, while the held string control still exists.
CGUISysStringEditBox::~CGUISysStringEditBox() { Destroy(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
