#pragma once

#include <windows.h>

#include "Containers/TIIterator.h"
#include "Core/TCommand.h"
#include "Graphics/I2DDrawer.h"

namespace Vexa::Graphics {
class IBitmap;
}  // namespace Vexa::Graphics
namespace Vexa::GUI {

class IWidget;

// Paints a widget's window into any surface by WM_PRINT: directly when the
// widget is opaque, through a cached 32-bit bitmap blended at the widget's
// opacity otherwise. One per native widget (IWidget::GetWidgetDrawer); GUI
// thread. The owner outlives the drawer.
class CWidgetDrawer : public virtual Graphics::I2DDrawer {
 public:
  explicit CWidgetDrawer(IWidget& owner);
  ~CWidgetDrawer() override;
  CWidgetDrawer(const CWidgetDrawer&) = delete;
  CWidgetDrawer& operator=(const CWidgetDrawer&) = delete;

  // Nothing for a hidden owner; clipped to the region's bounds or the owner.
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  // The window's WM_NCHITTEST answer for a point in screen coordinates:
  // false for nowhere, transparent and error, and without a window.
  bool HitTest(const Core::C2DPoint& point) const override;
  // Adds PRF_CHILDREN (Wine 8 ignores it: painting walks children itself).
  void SetIncludeChildren(bool include) { m_includeChildren = include; }
  // The translucent path's bitmap, null while the owner prints directly.
  const Graphics::IBitmap* GetCachedBitmap() const { return m_pCachedBitmap; }

 private:
  void OnOpacityChanged();

  IWidget* m_pOwner;
  Graphics::IBitmap* m_pCachedBitmap;
  Core::ICommand* m_pOpacityListener;
  bool m_includeChildren;
};

// Walks a widget's child windows in z-order, topmost first; foreign child
// windows appear through adapters. Made by IWidget::CreateChildIterator.
class CWidgetIterator : public virtual Containers::TI2WaysIterator<IWidget> {
 public:
  explicit CWidgetIterator(IWidget& owner) : m_pOwner(&owner), m_pCurrent(nullptr) {}
  bool IsEnd() const override { return m_pCurrent == nullptr; }
  void GoToEnd() override { m_pCurrent = nullptr; }
  // The topmost child.
  void GoToFirst() override;
  // One step down the z-order.
  void Next() override;
  const IWidget* GetCurrent() const override { return m_pCurrent; }
  IWidget* GetCurrent() override { return m_pCurrent; }
  // The bottom-most child.
  void GoToLast() override;
  // One step up the z-order.
  void Previous() override;

 private:
  void Step(UINT relation);

  IWidget* m_pOwner;
  IWidget* m_pCurrent;
};

}  // namespace Vexa::GUI
