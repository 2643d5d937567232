/*
 * Prepares a text drawer with the system window colours and connects it last, once its look is
 * settled. The setters are called just for values that differ from the drawer's own.
 */
#include "GUI/LightWidgets/CTextLightWidget.h"
#include "Graphics/Win32/SystemColor.h"

namespace Vexa::GUI::LightWidgets {

CTextLightWidget::CTextLightWidget(bool transparent) : m_text(""), m_drawer(m_text) {
  if (m_drawer.IsTransparent() != transparent) m_drawer.SetTransparent(transparent);
  const Graphics::CRGBColor background = Graphics::SystemColor(COLOR_WINDOW);
  if (m_drawer.GetBackgroundColor() != background) m_drawer.SetBackgroundColor(background);
  const Graphics::CRGBColor text = Graphics::SystemColor(COLOR_WINDOWTEXT);
  if (m_drawer.GetTextColor() != text) m_drawer.SetTextColor(text);
  ConnectGraphics();
}

// Runs before the members are destroyed, so the drawer is still whole here.
CTextLightWidget::~CTextLightWidget() { DisconnectGraphics(); }

}  // namespace Vexa::GUI::LightWidgets
