#pragma once

#include "DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "DataModel/GUIWidgets/TFilmStripParamGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The film-strip meter's graphics, the knob graphics' twin on
// a display-only state: slot 0 the "_disabled" strip, slot 1 the plain one.
// Frame = trunc(normalized * (frames - 1) + 0.5).
//
//   graphics.SetImagesCount(32);  // 2 x 32 slots, 32 frames, 32 positions
//   graphics.SetAlphaImage(InactiveWidget::eEnabled, strip);
//   graphics.UpdateSize();        // one frame of the largest strip
//
// Starts with a frames count of 2 while the drawer keeps 1 frame, and does
// not touch the viewer's positions until SetImagesCount; a count below 1 is
// taken as 1. The viewer and the state (not owned) outlive it. GUI thread only.
class CGUIImageParamMeterGraphics : public TFilmStripParamGraphics<InactiveWidget::EStateValue> {
 public:
  CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer,
                              const Core::TIConstValue<InactiveWidget::EStateValue>& state);

  // 2 x n catalog slots; the viewer's positions count := n unless the
  // positions are kept; frames := n, at least 1.
  void SetImagesCount(int n);
  // Whether SetImagesCount leaves the viewer's positions alone; false at first.
  void SetKeepPositions(bool keep) { m_keepPositions = keep; }
  bool IsKeepPositions() const { return m_keepPositions; }

 private:
  bool m_keepPositions;
};

}  // namespace Vexa::DataModel::GUIWidgets
