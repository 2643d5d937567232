/*
 * Turns a parameter's positions into a pop-up menu and the chosen index back into a normalized
 * value. Execute builds the menu, starts a capture if none runs, tracks the menu and writes the
 * choice. The menu's loop can destroy this object, so Execute and OnWidgetDestroyed communicate
 * through the shared m_alive flag.
 */
#include "DataModel/GUIWidgets/CDropDownListButtonAction.h"

#include <windows.h>

#include "DataModel/Objects/CAction.h"
#include "GUI/IWidget.h"

namespace Vexa::DataModel::GUIWidgets {

CDropDownListButtonAction::CDropDownListButtonAction(Objects::ICaptureParam* param)
    : m_pWidget(nullptr),
      m_control(param),
      m_textViewer(&m_scratch),
      m_alive(std::make_shared<bool>(true)),
      m_pOpenMenu(nullptr),
      m_captureStarted(false) {}

CDropDownListButtonAction::~CDropDownListButtonAction() { StopOwnCapture(); }

void CDropDownListButtonAction::StopOwnCapture() {
  if (!m_captureStarted) return;
  // Cleared first, so the destructor's call after OnWidgetDestroyed does not stop the capture
  // twice.
  m_captureStarted = false;
  m_control.StopCapture();
}

int CDropDownListButtonAction::GetMenuItemCount() {
  const int positions = m_control.GetPositionsCount();
  if (positions <= 0) return 0;
  return positions < kMaxMenuItems ? positions : kMaxMenuItems;
}

int CDropDownListButtonAction::BuildMenu(GUI::IMenu& menu) {
  const int n = GetMenuItemCount();
  if (n <= 0) return -1;
  m_scratch.GetWritableInfo().Assign(m_control.GetParamInfo());
  for (int i = 0; i < n; ++i) {
    // With 5 items index 3 gives 0.75; a single item uses 0, which avoids dividing by zero.
    const float x = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.f;
    // + 0: a reversed mapping gives -0 at an end, which must not read "-0".
    m_scratch.SetValue(m_control.NormalizedToValue(x) + 0.f);
    auto* item = new Objects::CAction(nullptr, 1);
    item->GetWritableInfo().SetName(m_textViewer.GetValue());
    menu.AddActionItem(item, true);
  }
  // Adding 0.5 before truncating picks the nearest item: 0.6 with 5 items gives 2.9, hence index
  // 2.
  int checked = static_cast<int>(m_control.GetNormalizedValue() * static_cast<float>(n - 1) + 0.5f);
  if (checked < 0) checked = 0;
  if (checked > n - 1) checked = n - 1;
  MENUITEMINFOA item;
  ZeroMemory(&item, sizeof(item));
  item.cbSize = sizeof(item);
  item.fMask = MIIM_STATE;
  const HMENU handle = menu.GetHandle();
  // The state is read first so that adding the check mark keeps the item's other state bits; TRUE
  // selects by position, not by identifier.
  if (GetMenuItemInfoA(handle, static_cast<UINT>(checked), TRUE, &item)) {
    item.fState |= MFS_CHECKED;
    SetMenuItemInfoA(handle, static_cast<UINT>(checked), TRUE, &item);
  }
  return checked;
}

void CDropDownListButtonAction::Execute() {
  GUI::IWidget* host = m_pWidget ? m_pWidget->GetHostWidget() : nullptr;
  if (!host) return;
  GUI::CPopupMenu menu;
  if (BuildMenu(menu) < 0) return;
  const int n = GetMenuItemCount();
  if (!m_control.IsCaptured()) {
    m_control.StartCapture();
    m_captureStarted = true;
  }
  const Core::C2DPoint position = m_pWidget->GetPositionInWindow();
  Core::C2DSize size;
  m_pWidget->GetSize(size);
  POINT corner = {position.x + size.width, position.y};
  ClientToScreen(host->GetHandle(), &corner);

  // This local copy keeps the flag readable after the action and its own pointer are gone.
  const std::shared_ptr<bool> alive = m_alive;
  m_pOpenMenu = &menu;
  const int chosen = menu.Track(host, Core::C2DPoint(corner.x, corner.y));
  // The widget, and this action with it, went while the menu was open.
  if (!*alive) return;
  m_pOpenMenu = nullptr;
  if (chosen != -1)
    m_control.SetNormalizedValue(n > 1 ? static_cast<float>(chosen) / static_cast<float>(n - 1) : 0.f);
  StopOwnCapture();
}

void CDropDownListButtonAction::OnWidgetDestroyed() {
  *m_alive = false;
  if (m_pOpenMenu) {
    m_pOpenMenu = nullptr;
    // The menu object lives on Execute's stack, so it is not deleted here; ending it lets Track
    // return there.
    EndMenu();
  }
  StopOwnCapture();
  m_pWidget = nullptr;
}

}  // namespace Vexa::DataModel::GUIWidgets
