/*
 * Drives a system tab control and shows or hides one page widget per tab. The pages sit in m_pages
 * in the same order as the tabs, so a tab's index is also its page's index. On a tab change the
 * control sends two notifications: the first hides the page being left, the second shows the page
 * arrived at.
 */
#include "GUI/Widgets/CTabWidget.h"

#include "GUI/CActivationContextScope.h"
#include "GUI/Widgets/CButton.h"

namespace Vexa::GUI::Widgets {

namespace {

const DWORD kTabStyle = WS_CHILD | WS_TABSTOP;  // 0x40010000

}  // namespace

CTabWidget::CTabWidget() : m_pageCount(0), m_imageList(nullptr) { SetSize(Core::C2DSize(200, 200)); }

CTabWidget::~CTabWidget() { RemoveAllPages(); }

bool CTabWidget::CreateNativeWindow(IWidget& parent) {
  InitModuleCommonControls(0);
  CActivationContextScope scope;
  if (!CreateWithClass(0, WC_TABCONTROLA, nullptr, kTabStyle, &parent)) return false;
  SendMessageA(GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  return GetHandle() != nullptr;
}

void CTabWidget::HandleNativeEvent(INativeEvent& event) {
  switch (event.GetMessage()) {
    case kReflectBase + WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(event.GetLParam());
      // A missing header gives code 0, which matches neither notification, and the event goes to
      // the base class.
      const UINT code = header ? header->code : 0;
      if (code == TCN_SELCHANGING) {
        // The page being left; 0 allows the change.
        if (GetHandle()) ShowPage(GetCurrentPage(), false);
        event.SetResult(0);
      } else if (code == TCN_SELCHANGE) {
        // The control has switched by now, so the same GetCurrentPage call that gave the old index
        // during TCN_SELCHANGING gives the new one.
        ShowPage(GetCurrentPage(), true);
        event.SetResult(0);
      } else {
        CWidget::HandleNativeEvent(event);
      }
      break;
    }
    default:
      CWidget::HandleNativeEvent(event);
      break;
  }
}

void CTabWidget::AddPage(const char* title, IWidget& page) {
  TCITEMA item = {};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = const_cast<char*>(title ? title : "");
  item.iImage = -1;
  SendMessageA(GetHandle(), TCM_INSERTITEMA, m_pageCount, reinterpret_cast<LPARAM>(&item));
  m_pages.push_back(SPage{&page, 0});
  // m_pageCount is still the new tab's own index here, so the comparison has to come before the
  // increment.
  page.Show(m_pageCount == GetCurrentPage());
  ++m_pageCount;
}

void CTabWidget::RemoveAllPages() {
  SendMessageA(GetHandle(), TCM_DELETEALLITEMS, 0, 0);
  m_pageCount = 0;
  if (m_imageList) {
    using Destroy = BOOL(WINAPI*)(HIMAGELIST);
    // The function is looked up at run time, and the call is skipped when the lookup gives null.
    Destroy destroy = reinterpret_cast<Destroy>(
        reinterpret_cast<void (*)()>(ModuleCommonControlsProc("ImageList_Destroy")));
    if (destroy) destroy(m_imageList);
    m_imageList = nullptr;
  }
  for (SPage& page : m_pages)
    if (page.owned) delete page.page;
  m_pages.clear();
}

int CTabWidget::GetCurrentPage() const {
  // Without this, a message to a null window would return 0 and name the first tab as selected.
  if (!GetHandle()) return -1;
  return static_cast<int>(SendMessageA(GetHandle(), TCM_GETCURSEL, 0, 0));
}

void CTabWidget::ShowPage(int index, bool show) {
  // Also takes in the -1 of GetCurrentPage, so callers pass its result on unchecked.
  if (index < 0 || index >= static_cast<int>(m_pages.size())) return;
  m_pages[index].page->Show(show);
}

}  // namespace Vexa::GUI::Widgets
