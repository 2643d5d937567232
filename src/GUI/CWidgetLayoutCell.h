#pragma once

#include "GUI/CWidgetCellBase.h"
#include "GUI/IWidget.h"

namespace Vexa::GUI {

// A layout cell that places a native child widget. The cell itself is a
// vertical group (no margins, no spacing) holding one inner group at the
// offset of the widget's client area within its window; the cells added
// through AddChild go into that inner group, so they are placed inside the
// client area, in coordinates of the widget's window. The cell's size is the
// widget's window size, adopted at the first computation and kept (fit flags
// off) until SetFixedSize; with a fit flag on, the cell fits the content plus
// the border right of and below the client area. Arranging shows or hides the
// widget like CLightWidgetLayoutCell, and moves it in its parent's client
// coordinates (the origin is in the parent's window coordinates, plus the
// reference widget's position when one is set). The widget and the reference
// widget are not owned and must outlive the cell. GUI thread.
class CWidgetLayoutCell : public CWidgetCellBase {
 public:
  CWidgetLayoutCell(IWidget& widget, int hMargin, int vMargin, int spacing, Layout::ELayoutType layoutType);
  ~CWidgetLayoutCell() override;

  // Removes cell from the inner group, deleting it when it was added owned.
  // RemoveChild acts on the outer group and does not find such cells.
  virtual void DeleteChild(Layout::ILayoutCell* cell);
  // A widget whose position in its window is added to this one's; null: none.
  void SetReferenceWidget(IWidget* widget) { m_pReferenceWidget = widget; }

  // Forwarded to the inner group.
  void Clear() override;
  Layout::ILayoutOptions* AddChild(Layout::ILayoutCell* cell, const Layout::ILayoutOptions& options,
                                   bool owned) override;
  void SetInternalAlign(Layout::EHAlign hAlign, Layout::EVAlign vAlign) override;

  void ComputeSize() override;
  void Arrange(const Core::C2DPoint& origin) override;

  IWidget& GetWidget() const { return m_widget; }
  // The group holding the cells added through AddChild.
  Layout::CGroupLayoutCell& GetInnerGroup() { return m_inner; }

 private:
  IWidget& m_widget;
  IWidget* m_pReferenceWidget = nullptr;
  Layout::CGroupLayoutCell m_inner;
};

}  // namespace Vexa::GUI
