/*
 * Wraps a system combo box whose items and selection live in the control itself, so the list
 * operations are plain messages to the window. The user's actions come back as reflected
 * WM_COMMAND notifications and are passed to the events handler before the base class sees them.
 * The one thing kept here is the clone of a font given to SetFont, which must live as long as the
 * control draws with it.
 */
#include "GUI/Widgets/CDropDownListWidgetBase.h"

#include "GUI/CActivationContextScope.h"
#include "GUI/Widgets/CButton.h"
#include "Graphics/Win32/CFont.h"

namespace Vexa::GUI::Widgets {

namespace {

const DWORD kListStyle = WS_CHILD | WS_VSCROLL | WS_TABSTOP | CBS_DROPDOWNLIST;  // 0x40210003

}  // namespace

CDropDownListWidgetBase::CDropDownListWidgetBase() : m_pFont(nullptr) {}

CDropDownListWidgetBase::~CDropDownListWidgetBase() { delete m_pFont; }

bool CDropDownListWidgetBase::CreateNativeWindow(IWidget& parent) {
  InitModuleCommonControls(0);
  CActivationContextScope scope;
  if (!CreateWithClass(WS_EX_CLIENTEDGE, "ComboBox", "", kListStyle, &parent)) return false;
  SendMessageA(GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  return GetHandle() != nullptr;
}

void CDropDownListWidgetBase::HandleNativeEvent(INativeEvent& event) {
  switch (event.GetMessage()) {
    case kReflectBase + WM_COMMAND:
      switch (HIWORD(event.GetWParam())) {
        case CBN_SELCHANGE:
          // The control has already moved the selection when CBN_SELCHANGE arrives, so
          // GetSelection gives the new index.
          GetEventsHandler().OnSelectionChanged(GetSelection());
          break;
        case CBN_SELENDOK:
          GetEventsHandler().OnSelectionConfirmed();
          break;
        case CBN_SELENDCANCEL:
          GetEventsHandler().OnSelectionCancelled();
          break;
        default:
          break;
      }
      CWidget::HandleNativeEvent(event);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
      // The open list's Return and Escape close it; the widget's key routing
      // would hand them to the parent, as the control's WM_GETDLGCODE cannot see the key.
      if ((event.GetWParam() == VK_RETURN || event.GetWParam() == VK_ESCAPE) &&
          SendMessageA(GetHandle(), CB_GETDROPPEDSTATE, 0, 0))
        CallDefaultProc(event);
      else
        CWidget::HandleNativeEvent(event);
      break;
    default:
      CWidget::HandleNativeEvent(event);
      break;
  }
}

int CDropDownListWidgetBase::GetCount() const {
  return static_cast<int>(SendMessageA(GetHandle(), CB_GETCOUNT, 0, 0));
}

int CDropDownListWidgetBase::GetSelection() const {
  // A message to a null window returns 0, which would read as the first item being selected.
  if (!GetHandle()) return CB_ERR;
  return static_cast<int>(SendMessageA(GetHandle(), CB_GETCURSEL, 0, 0));
}

// An index of -1 clears the selection.
void CDropDownListWidgetBase::SetSelection(int index) { SendMessageA(GetHandle(), CB_SETCURSEL, index, 0); }

void CDropDownListWidgetBase::AddString(const char* text) {
  // A null text still adds an item, an empty one, so the indices of later items stay in step with
  // the caller's own list.
  SendMessageA(GetHandle(), CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text ? text : ""));
}

void CDropDownListWidgetBase::InitStorage(int itemCount, int bytes) {
  SendMessageA(GetHandle(), CB_INITSTORAGE, itemCount, bytes);
}

void CDropDownListWidgetBase::SetFont(const Graphics::IFont& font) {
  delete m_pFont;
  // WM_SETFONT hands over only the font's handle and the control does not own it, hence the clone
  // kept in m_pFont.
  m_pFont = font.Clone();
  SendMessageA(GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->GetHandle()), 0);
}

}  // namespace Vexa::GUI::Widgets
