#pragma once

#include "DataModel/Controls/IParamControl.h"
#include "GUI/CMouseTarget.h"
#include "Graphics/I2DSize.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The XY pad's mouse handling: every move over the widget,
// with or without a button, writes the pointed pixel of a W x H area as
// X = px / (W - 1) (left 0, right 1) and Y = (H - py - 1) / (H - 1)
// (bottom 0, top 1), outside any capture; a move outside the area, or an
// axis of one pixel or less, writes nothing. Every move goes on to the next
// target (not owned). The size source and the controls (not owned) outlive
// it. GUI thread only.
class CMouseCoordinatesMouseControl : public GUI::CMouseTarget {
 public:
  CMouseCoordinatesMouseControl(GUI::IMouseTarget* next, const Graphics::IConst2DSize& size,
                                Controls::IParamControl& x, Controls::IParamControl& y);
  CMouseCoordinatesMouseControl(const CMouseCoordinatesMouseControl&) = delete;
  CMouseCoordinatesMouseControl& operator=(const CMouseCoordinatesMouseControl&) = delete;

  void OnMouseMove(const GUI::IMouseEvent& event) override;

 protected:
  const Graphics::IConst2DSize& m_size;
  Controls::IParamControl& m_x;
  Controls::IParamControl& m_y;
};

}  // namespace Vexa::DataModel::GUIWidgets
