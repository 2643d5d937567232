/*
 * Sizes a film-strip meter for two widget states: catalog slots first, then the viewer's positions
 * unless they are kept, then the frames.
 */
#include "DataModel/GUIWidgets/CGUIImageParamMeterGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

CGUIImageParamMeterGraphics::CGUIImageParamMeterGraphics(
    Controls::IParamViewer& viewer, const Core::TIConstValue<InactiveWidget::EStateValue>& state)
    : TFilmStripParamGraphics(viewer, state, 2), m_keepPositions(false) {}

void CGUIImageParamMeterGraphics::SetImagesCount(int n) {
  // A skin may give 0 or less: keep both state slots and one frame.
  const int frames = n < 1 ? 1 : n;
  // Comparing with half of kMaxSlots before doubling keeps 2 * frames from overflowing for a huge
  // n.
  const int slots = frames > Graphics::CDynamicImageCatalog::kMaxSlots / 2
                        ? Graphics::CDynamicImageCatalog::kMaxSlots
                        : 2 * frames;
  GetFilmStripDrawer().GetCatalog().Truncate(slots);
  if (!m_keepPositions) GetViewer().SetPositionsCount(n);
  SetFrames(frames);
}

}  // namespace Vexa::DataModel::GUIWidgets
