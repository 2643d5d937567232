/*
 * Hands each mouse event, unchanged, to the same operation of the inner target, and drops it when
 * the inner target is null. Targets can be chained this way, each layer handling some operations
 * and passing on the rest. The inner pointer is private, so a derived class that overrides an
 * operation and still wants the inner target to see the event must call the version here.
 */
#include "GUI/CMouseTarget.h"

namespace Vexa::GUI {

void CMouseTarget::OnLeftButtonDown(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnLeftButtonDown(event);
}

void CMouseTarget::OnLeftButtonUp(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnLeftButtonUp(event);
}

void CMouseTarget::OnLeftClick(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnLeftClick(event);
}

void CMouseTarget::OnLeftDoubleClick(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnLeftDoubleClick(event);
}

void CMouseTarget::OnRightButtonDown(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnRightButtonDown(event);
}

void CMouseTarget::OnRightButtonUp(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnRightButtonUp(event);
}

void CMouseTarget::OnRightClick(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnRightClick(event);
}

void CMouseTarget::OnRightDoubleClick(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnRightDoubleClick(event);
}

void CMouseTarget::OnMouseEnter(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnMouseEnter(event);
}

void CMouseTarget::OnMouseMove(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnMouseMove(event);
}

void CMouseTarget::OnMouseHover(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnMouseHover(event);
}

// Takes a plain IEvent, unlike the other operations: leaving carries no mouse data to pass on.
void CMouseTarget::OnMouseLeave(const IEvent& event) {
  if (m_pInner) m_pInner->OnMouseLeave(event);
}

void CMouseTarget::OnMouseDrag(const IMouseEvent& event) {
  if (m_pInner) m_pInner->OnMouseDrag(event);
}

void CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event) {
  if (m_pInner) m_pInner->OnMouseWheel(event);
}

}  // namespace Vexa::GUI
