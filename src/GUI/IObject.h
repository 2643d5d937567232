#pragma once

#include <windows.h>

#include "Core/C2DPoint.h"
#include "Core/IEnable.h"
#include "Core/IEventProvider.h"
#include "Core/TIArgEventProvider.h"
#include "Graphics/I2DSize.h"

namespace Vexa::GUI {

class IEvent;

// Everything shown on screen: native child widgets, top-level windows and
// windowless light widgets. Called on the GUI thread; only Show and Enable
// may come from another thread (native objects then post the window change
// through their thread invoker and notify on the calling thread).
//
// Defaults after construction: shown, enabled, opacity 1, position (0, 0).
// Setters do nothing when the value is unchanged; otherwise they store, apply
// and then notify their event. Events belong to the object; listeners do not.
class IObject : public virtual Core::IEnable,
                public virtual Core::IConstEnable,
                public virtual Graphics::I2DSize,
                public virtual Graphics::IConst2DSize {
 public:
  // The top-level window that finally holds the object; null without a window.
  virtual HWND GetTopLevelWindowHandle() const = 0;
  virtual void Show(bool show) = 0;
  // The shown flag, true after construction.
  virtual bool IsShown() const = 0;
  // Really visible on screen.
  virtual bool IsVisible() const = 0;
  // Notified by Show when the flag changed.
  virtual Core::IEventProvider& GetVisibilityChangedEvent() const = 0;
  // Position in the parent.
  virtual void SetPosition(const Core::C2DPoint& position) = 0;
  // Adds the offset to the position.
  virtual void Move(const Core::C2DPoint& offset) = 0;
  virtual Core::C2DPoint GetPosition() const = 0;
  // Top of the sibling z-order.
  virtual void BringToFront() = 0;
  // True when whatever lies behind must be painted first.
  virtual bool IsTransparent() const = 0;
  // true takes the keyboard focus; false gives it up only if held.
  virtual void SetFocus(bool take) = 0;
  virtual bool HasFocus() const = 0;
  virtual Core::IEventProvider& GetFocusChangedEvent() const = 0;
  // Native objects clamp to 0..1, light widgets store as given; invalidates
  // the whole object and notifies.
  virtual void SetOpacity(float opacity) = 0;
  virtual float GetOpacity() const = 0;
  virtual Core::IEventProvider& GetOpacityChangedEvent() const = 0;
  // Notified with input after the object's own targets handled it.
  virtual Core::TIArgEventProvider<const IEvent&>& GetInputEventProvider() const = 0;
};

}  // namespace Vexa::GUI
