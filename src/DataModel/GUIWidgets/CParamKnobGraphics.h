#pragma once

#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "DataModel/GUIWidgets/TFilmStripParamGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. Draws a parameter as one frame of a film strip, taken from
// the picture of the current widget state (five catalog slots numbered by
// PushableWidget::EStateValue). Frame = trunc(normalized * (frames - 1) + 0.5).
// The viewer and the state (not owned) must outlive the graphics.
//
//   graphics.SetImagesCount(64);           // frames, and positions of the viewer
//   graphics.SetAlphaImage(PushableWidget::eNormal, strip);
//   graphics.UpdateSize();                 // one frame of the largest strip
//
// A frames count below 1 is taken as 1 (the positions count still gets the
// number given). A state change between two slots holding the same image
// does not redraw. GUI thread only.
class CParamKnobGraphics : public TFilmStripParamGraphics<PushableWidget::EStateValue> {
 public:
  CParamKnobGraphics(Controls::IParamViewer& viewer,
                     const Core::TIConstValue<PushableWidget::EStateValue>& state);

  // Five state slots whatever n is; the viewer's positions count := n; the
  // frames count := n, at least 1.
  void SetImagesCount(int n);
};

}  // namespace Vexa::DataModel::GUIWidgets
