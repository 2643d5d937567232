#pragma once

#include "Core/TCommand.h"
#include "GUI/CKeyboardTarget.h"
#include "GUI/CMouseTarget.h"
#include "GUI/CWidget.h"
#include "Graphics/Win32/CColorDrawer.h"

namespace Vexa::GUI::Widgets {

class CScrollablePane;

// The pane's mouse target: the wheel scrolls a pane with a vertical bar;
// everything else goes to the widget's default target.
class CScrollablePaneMouseTarget : public CMouseTarget {
 public:
  CScrollablePaneMouseTarget(CScrollablePane& pane, IMouseTarget& inner)
      : CMouseTarget(&inner), m_pane(pane) {}
  void OnMouseWheel(const IMouseWheelEvent& event) override;

 private:
  CScrollablePane& m_pane;
};

// The pane's keyboard target: arrows and page keys scroll along the bars the
// pane has; other keys go to the widget's default target.
class CScrollablePaneKeyboardTarget : public CKeyboardTarget {
 public:
  CScrollablePaneKeyboardTarget(CScrollablePane& pane, IKeyboardTarget& inner)
      : CKeyboardTarget(&inner), m_pane(pane) {}
  void OnKeyDown(const IKeyEvent& event) override;
  bool WantsKey(const IKeyEvent& event) override;

 private:
  CScrollablePane& m_pane;
};

// A native child widget that holds one content widget larger than itself and
// scrolls it with the window's own scroll bars, the arrow and page keys and
// the wheel. The content is re-parented into the pane at (0, 0) and never
// owned: the caller keeps it alive until it is replaced or the pane goes.
// The bars' positions are the scroll offsets in pixels; their range follows
// the content's size. The bars exist only after Show...ScrollBar on the
// created pane. Background: the system's window colour. GUI thread.
//
//   pane.CreateInWidget(parent);
//   pane.ShowVerticalScrollBar();
//   pane.SetVerticalStep(20);
//   pane.SetContent(&page);  // page larger than the pane
class CScrollablePane : public CWidget {
 public:
  CScrollablePane();
  // SetContent(null).
  ~CScrollablePane() override;

  bool CreateNativeWindow(IWidget& parent) override;
  void HandleNativeEvent(INativeEvent& event) override;
  Graphics::I2DGraphics* GetDrawer() const override { return &m_background; }
  IMouseTarget& GetMouseTarget() override { return m_mouseTarget; }
  IKeyboardTarget& GetKeyboardTarget() override { return m_keyboardTarget; }

  // Replaces the content (null: none): re-parents it into the pane, moves it
  // to (0, 0) and follows its size with the bars' ranges.
  void SetContent(IWidget* content);
  IWidget* GetContent() const { return m_pContent; }
  // Add WS_HSCROLL / WS_VSCROLL to the created pane; nothing removes them.
  void ShowHorizontalScrollBar();
  void ShowVerticalScrollBar();
  bool HasHorizontalScrollBar() const;
  bool HasVerticalScrollBar() const;
  // Pixels per line of the arrows, the keys and the wheel (1 at first).
  void SetHorizontalStep(int pixels) { m_horizontalStep = pixels; }
  void SetVerticalStep(int pixels) { m_verticalStep = pixels; }
  // Scroll by whole lines (negative: left or up), clamped to the range.
  void ScrollHorizontal(int lines);
  void ScrollVertical(int lines);
  // Sets the bars' ranges from the content's size when that changed.
  void UpdateScrollBars();

 private:
  friend class CScrollablePaneKeyboardTarget;
  // Moves the vertical position by pages (negative: up), as the bar's page requests do.
  void ScrollVerticalPages(int pages);
  void SetRanges();
  // Sets the bar's position (clamped by Windows) and scrolls the window by the change.
  void ScrollTo(int bar, int position);
  int OnScrollRequest(int bar, int request);

  CScrollablePaneMouseTarget m_mouseTarget;
  CScrollablePaneKeyboardTarget m_keyboardTarget;
  mutable Graphics::CColorDrawer m_background;
  Core::C2DSize m_contentSize;
  int m_horizontalStep;
  int m_verticalStep;
  IWidget* m_pContent;
  bool m_ownsContent;
  Core::TCommand<CScrollablePane> m_updateCommand;
};

}  // namespace Vexa::GUI::Widgets
