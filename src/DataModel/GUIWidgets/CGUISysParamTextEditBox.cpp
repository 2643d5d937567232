#include "DataModel/GUIWidgets/CGUISysParamTextEditBox.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamTextEditBox::CGUISysParamTextEditBox(Objects::ICaptureParam* param)
    : Core::TRefHolder<Controls::CParamTextControl>(param), CTextEditBoxBase(m_held) {
  SetLiveUpdate(false);
}

// The edit box part goes first (its window and its listener on the text
// control), then the holder with the text control: the base order does it.
CGUISysParamTextEditBox::~CGUISysParamTextEditBox() = default;

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
