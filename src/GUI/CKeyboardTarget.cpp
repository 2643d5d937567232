/*
 * Passes each keyboard call to whatever GetInner returns at that moment, or drops it when that is
 * null.
 */
#include "GUI/CKeyboardTarget.h"

namespace Vexa::GUI {

IKeyboardTarget* CKeyboardTarget::GetInner() { return m_pInner; }

// GetInner is asked once per call and its result kept, so an override that looks the target up
// cannot give one answer to the null test and another to the call.
void CKeyboardTarget::OnKeyDown(const IKeyEvent& event) {
  if (IKeyboardTarget* inner = GetInner()) inner->OnKeyDown(event);
}

void CKeyboardTarget::OnKeyUp(const IKeyEvent& event) {
  if (IKeyboardTarget* inner = GetInner()) inner->OnKeyUp(event);
}

void CKeyboardTarget::OnHotKey(const IHotKeyEvent& event) {
  if (IKeyboardTarget* inner = GetInner()) inner->OnHotKey(event);
}

bool CKeyboardTarget::WantsKey(const IKeyEvent& event) {
  IKeyboardTarget* inner = GetInner();
  return inner ? inner->WantsKey(event) : false;
}

void CKeyboardTarget::OnFocusGained(const IEvent& event) {
  if (IKeyboardTarget* inner = GetInner()) inner->OnFocusGained(event);
}

void CKeyboardTarget::OnFocusLost(const IEvent& event) {
  if (IKeyboardTarget* inner = GetInner()) inner->OnFocusLost(event);
}

}  // namespace Vexa::GUI
