#pragma once

#include "Containers/TIIterator.h"
#include "GUI/ISystemObject.h"
#include "GUI/IWidgetBase.h"
#include "Graphics/I2DDrawer.h"

namespace Vexa::GUI {

// A native child-window widget.
class IWidget : public virtual IWidgetBase, public virtual ISystemObject {
 public:
  // The window; null before creation and after destruction.
  virtual HWND GetHandle() const = 0;
  // Invalidates the area of the own window (with erase) and, recursively, the
  // overlapping part of each visible transparent child window, or of every
  // visible child window when allChildren is true.
  virtual void InvalidateNativeRect(const Core::C2DRectangle& area, bool allChildren) = 0;
  // The widget of the parent window; null for a top-level window.
  virtual IWidget* GetParent() const = 0;
  // Re-parents the window; only for windows with WS_CHILD.
  virtual void SetParent(IWidget& parent) = 0;
  // A new iterator over the child windows; the caller deletes it.
  virtual Containers::TIIterator<IWidget>* CreateChildIterator() = 0;
  // Directly above other in the z-order.
  virtual void PlaceAbove(IWidget& other) = 0;
  virtual bool IsTabStop() const = 0;
  virtual void SetTabStop(bool tabStop) = 0;
  // The window rectangle's top-left in the parent's client coordinates;
  // without a window the stored position.
  virtual Core::C2DPoint GetPositionInParent() const = 0;
  // The window rectangle's top-left in screen coordinates; without a window
  // the stored position.
  virtual Core::C2DPoint GetScreenPosition() const = 0;
  // Paints this widget's window into any surface.
  virtual Graphics::I2DDrawer& GetWidgetDrawer() = 0;
  virtual const Graphics::I2DDrawer& GetWidgetDrawerConst() const = 0;
  // Lets background erasure paint the widget's graphics.
  virtual void SetEraseBackground(bool erase) = 0;
  // Offscreen buffering mode 0, 1 or 2.
  virtual void SetBuffered(int mode) = 0;
  // Every native invalidation also posts one repaint request through the
  // thread invoker, so the widget repaints at the next message turn.
  virtual void SetImmediateUpdate(bool immediate) = 0;
};

}  // namespace Vexa::GUI
