#pragma once

#include "Containers/TIIterator.h"
#include "Core/TValue.h"
#include "GUI/IWidgetBase.h"
#include "Graphics/I2DGraphics.h"

namespace Vexa::GUI {

class IInputManager;
class IKeyboardTarget;
class IMouseTarget;
class IWidget;

// A screen object without a native window. Light widgets form trees whose
// root is hosted by one native widget, which paints the tree and routes input
// into it. A light widget's size is the size of its graphics.
class ILightWidget : public virtual IWidgetBase {
 public:
  // The native host: the parent's answer when there is a parent, else the
  // host given to SetHost; null when there is none.
  virtual IWidget* GetHostWidget() const = 0;
  // Same rule for the host's input manager.
  virtual IInputManager* GetHostInputManager() const = 0;
  // Moves the widget under another parent (null: detached); clears the host.
  virtual void SetParent(ILightWidget* parent, bool owned) = 0;
  // Makes the widget the root of a tree hosted by a native widget.
  virtual void SetHost(IWidget* host, IInputManager* inputManager) = 0;
  virtual ILightWidget* GetParent() const = 0;
  // Appends a child at the top of the z-order.
  virtual void AddChild(ILightWidget& child, bool owned) = 0;
  // Takes a child out without deleting it; answers whether it was owned.
  virtual bool RemoveChild(ILightWidget& child) = 0;
  // Takes every child out, deleting the owned ones.
  virtual void RemoveAllChildren() = 0;
  // A new iterator over the children, bottom of the z-order first; the caller
  // deletes it.
  virtual Containers::TI2WaysIterator<ILightWidget>* CreateChildIterator() = 0;
  virtual const Graphics::I2DGraphics& GetDrawerConst() const = 0;
  // The widget's own graphics.
  virtual Graphics::I2DGraphics& GetDrawer() = 0;
  // Draws the widget with its subtree.
  virtual Graphics::I2DGraphics& GetGraphics() = 0;
  virtual IKeyboardTarget& GetKeyboardTarget() = 0;
  virtual IMouseTarget& GetMouseTarget() = 0;
  // The visual state with its change event.
  virtual Core::TValue<EWidgetState>& GetState() = 0;
  // Offscreen buffering of the subtree's drawing.
  virtual void SetBuffered(bool buffered) = 0;
  virtual bool IsBuffered() const = 0;
};

}  // namespace Vexa::GUI
