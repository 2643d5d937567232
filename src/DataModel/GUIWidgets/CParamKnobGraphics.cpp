#include "DataModel/GUIWidgets/CParamKnobGraphics.h"

#include "Graphics/Win32/CMultiImageDrawer.h"

namespace Vexa::DataModel::GUIWidgets {

CParamKnobGraphics::CParamKnobGraphics(Controls::IParamViewer& viewer,
                                       const Core::TIConstValue<PushableWidget::EStateValue>& state)
    : TFilmStripParamGraphics(viewer, state, 1) {}

void CParamKnobGraphics::SetImagesCount(int n) {
  GetFilmStripDrawer().GetCatalog().Truncate(Graphics::CMultiImageDrawer::eStateSlotCount);
  GetViewer().SetPositionsCount(n);
  // A skin may give 0 or less: no division by zero, no negative frame.
  SetFrames(n < 1 ? 1 : n);
}

}  // namespace Vexa::DataModel::GUIWidgets
