/*
 * Binds a native edit box to a parameter's text control and switches live update off.
 */
#include "DataModel/GUIWidgets/CGUISysParamTextEditBox.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Objects::ICaptureParam* param)
    : Core::TRefHolder<Controls::CParamTextControl>(param), CTextEditBoxBase(m_held) {
  SetLiveUpdate(false);
}

// The window goes while the held text control still exists; bases are destroyed after this body.
CGUISysParamTextEditBox::~CGUISysParamTextEditBox() { Destroy(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
