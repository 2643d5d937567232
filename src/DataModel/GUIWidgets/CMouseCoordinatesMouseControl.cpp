/*
 * Turns the pointer position into two parameter values on each move, then passes the move on.
 */
#include "DataModel/GUIWidgets/CMouseCoordinatesMouseControl.h"

namespace Vexa::DataModel::GUIWidgets {

CMouseCoordinatesMouseControl::CMouseCoordinatesMouseControl(GUI::IMouseTarget* next,
                                                             const Graphics::IConst2DSize& size,
                                                             Controls::IParamControl& x,
                                                             Controls::IParamControl& y)
    : GUI::CMouseTarget(next), m_size(size), m_x(x), m_y(y) {}

void CMouseCoordinatesMouseControl::OnMouseMove(const GUI::IMouseEvent& event) {
  Core::C2DSize size;
  m_size.GetSize(size);
  const Core::C2DPoint p = event.GetPosition();
  if (p.x >= 0 && p.x < size.width && p.y >= 0 && p.y < size.height) {
    // Dividing by width - 1 lets the last column reach exactly 1; the guard prevents a division by
    // 0.
    if (size.width > 1) m_x.SetNormalizedValue(static_cast<float>(p.x) / static_cast<float>(size.width - 1));
    // Rows count downward, so height 101 and row 25 give 75 / 100 = 0.75.
    if (size.height > 1)
      m_y.SetNormalizedValue(static_cast<float>(size.height - p.y - 1) / static_cast<float>(size.height - 1));
  }
  GUI::CMouseTarget::OnMouseMove(event);
}

}  // namespace Vexa::DataModel::GUIWidgets
