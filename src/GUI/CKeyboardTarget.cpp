#include "GUI/CKeyboardTarget.h"

namespace Vexa {
namespace GUI {

void CKeyboardTarget::OnKeyDown(const IKeyEvent& event) {
  if (m_pInner) m_pInner->OnKeyDown(event);
}

void CKeyboardTarget::OnKeyUp(const IKeyEvent& event) {
  if (m_pInner) m_pInner->OnKeyUp(event);
}

void CKeyboardTarget::OnHotKey(const IHotKeyEvent& event) {
  if (m_pInner) m_pInner->OnHotKey(event);
}

bool CKeyboardTarget::WantsKey(const IKeyEvent& event) {
  return m_pInner ? m_pInner->WantsKey(event) : false;
}

void CKeyboardTarget::OnFocusGained(const IEvent& event) {
  if (m_pInner) m_pInner->OnFocusGained(event);
}

void CKeyboardTarget::OnFocusLost(const IEvent& event) {
  if (m_pInner) m_pInner->OnFocusLost(event);
}

}  // namespace GUI
}  // namespace Vexa
