/*
 * Binds native tooltips to held text viewers, one for a parameter and one for a string object.
 */
#include "DataModel/GUIWidgets/CGUISysParamTooltip.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUISysParamTooltip::CGUISysParamTooltip(const Objects::IConstCaptureParam* param, bool balloon)
    : Core::TRefHolder<Controls::CParamTextViewer>(param), CTooltipBase(m_held, balloon ? 1 : 0) {}

// Destroys the window before the bases go, while the held viewer still exists.
CGUISysParamTooltip::~CGUISysParamTooltip() { Destroy(); }

CGUISysStringTooltip::CGUISysStringTooltip(const Objects::IConstCaptureString* text)
    : Core::TRefHolder<Controls::CStringViewer>(text), CTooltipBase(m_held, 0) {}

CGUISysStringTooltip::~CGUISysStringTooltip() { Destroy(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
