/*
 * Gives pressed controls their shared mouse behaviour: leaving remembers the hold and gives it up,
 * entering restores it, and a double click is played through the virtual press and release
 * handlers.
 */
#include "DataModel/GUIWidgets/CPushUserControlBase.h"

namespace Vexa::DataModel::GUIWidgets {

CPushUserControlBase::CPushUserControlBase(GUI::IMouseTarget* innerMouse, GUI::IKeyboardTarget* innerKeys,
                                           CPushableWidgetState& state)
    : GUI::CMouseTarget(innerMouse),
      GUI::CKeyboardTarget(innerKeys),
      m_state(state),
      m_wasPushedWhenLeft(false),
      m_alive(std::make_shared<bool>(true)) {}

CPushUserControlBase::~CPushUserControlBase() { *m_alive = false; }

void CPushUserControlBase::OnLeftDoubleClick(const GUI::IMouseEvent& event) {
  // A local copy keeps the flag readable after the release has destroyed this object and m_alive
  // with it.
  const std::shared_ptr<bool> alive = m_alive;
  OnLeftButtonDown(event);
  OnLeftButtonUp(event);
  if (*alive) GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CPushUserControlBase::OnMouseEnter(const GUI::IMouseEvent& event) {
  Hold(m_wasPushedWhenLeft);
  GUI::CMouseTarget::OnMouseEnter(event);
}

void CPushUserControlBase::OnMouseLeave(const GUI::IEvent& event) {
  // Read before Hold(false), which would wipe out the answer.
  m_wasPushedWhenLeft = IsHeld();
  Hold(false);
  GUI::CMouseTarget::OnMouseLeave(event);
}

}  // namespace Vexa::DataModel::GUIWidgets
