#pragma once

#include <vector>

#include "GUI/CWidget.h"

#include <commctrl.h>

namespace Vexa::GUI::Widgets {

// A row of tabs over the system's "SysTabControl32" class, 200 x 200 until
// laid out. Each tab has one page widget; the control shows the selected
// tab's page and hides the others. The caller creates and places the pages
// (children of the same parent or of the tab control) and keeps them alive:
// AddPage never takes ownership. GUI thread.
class CTabWidget : public CWidget {
 public:
  CTabWidget();
  // RemoveAllPages.
  ~CTabWidget() override;

  bool CreateNativeWindow(IWidget& parent) override;
  void HandleNativeEvent(INativeEvent& event) override;

  // Appends a tab with the title for the page (not owned); the page is shown
  // when its tab is the selected one, hidden otherwise. Before creation
  // nothing is selected, so every page added then is hidden.
  void AddPage(const char* title, IWidget& page);
  // Removes every tab and forgets the pages (deleting only owned ones).
  void RemoveAllPages();
  // The selected tab's index; -1 when none or not created.
  int GetCurrentPage() const;
  // The number of tabs added since the last RemoveAllPages.
  int GetPageCount() const { return m_pageCount; }

 private:
  struct SPage {
    IWidget* page;
    int owned;
  };
  void ShowPage(int index, bool show);

  int m_pageCount;
  HIMAGELIST m_imageList;
  std::vector<SPage> m_pages;
};

}  // namespace Vexa::GUI::Widgets
