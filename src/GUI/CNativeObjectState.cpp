/*
 * Applies visibility, focus, stacking and enabling to the window handle at once, through shared
 * window helpers that also receive the stored flag and its event for showing and enabling.
 */
#include "GUI/CNativeObjectState.h"

#include "GUI/WindowUtilities.h"

namespace Vexa::GUI {

void CNativeObjectState::Show(bool show) { StoreAndShowWindow(m_shown, show, m_window, m_visibilityEvent); }

// Can differ from the stored shown flag: IsWindowVisible is also false while a parent window is
// hidden.
bool CNativeObjectState::IsVisible() const { return m_window && IsWindowVisible(m_window) == TRUE; }

void CNativeObjectState::BringToFront() {
  if (m_window) PlaceWindowInZOrder(m_window, HWND_TOP);
}

void CNativeObjectState::SetFocus(bool take) { SetWindowFocus(m_window, take); }

bool CNativeObjectState::HasFocus() const { return HasWindowFocus(m_window); }

void CNativeObjectState::Enable(bool enable) {
  StoreAndEnableWindow(m_enabled, enable, m_window, m_enableEvent);
}

}  // namespace Vexa::GUI
