#pragma once

#include "Core/C2DRectangle.h"
#include "GUI/IObject.h"

namespace Vexa::GUI {

class ICursor;

// What native and light widgets share beyond IObject: mouse-over, hit tests,
// invalidation and the cursor. Defaults: mouse sensitive, not auto-focus, no
// cursor.
class IWidgetBase : public virtual IObject {
 public:
  // The visual state a widget draws itself in.
  enum EWidgetState { kDisabled = 0, kNormal = 1, kFocused = 2, kMouseOver = 3 };

  // When set, the widget takes the focus as soon as the mouse moves over it,
  // provided its top-level window is the active one (or it is top-level).
  virtual void SetAutoFocus(bool autoFocus) = 0;
  virtual bool IsAutoFocus() const = 0;
  // Between the first mouse move over the widget and the mouse-leave.
  virtual bool IsMouseOver() const = 0;
  // Light widgets take the point in widget coordinates; native widgets pass
  // it on as the point of a WM_NCHITTEST (screen coordinates).
  virtual bool HitTest(const Core::C2DPoint& point) const = 0;
  // Notified with the mouse position (client coordinates) on hover.
  virtual Core::TIArgEventProvider<const Core::C2DPoint&>& GetPointEvent() const = 0;
  virtual Core::IEventProvider& GetMouseOverChangedEvent() const = 0;
  // A widget that is not mouse sensitive lets clicks fall through.
  virtual void SetMouseSensitive(bool sensitive) = 0;
  virtual bool IsMouseSensitive() const = 0;
  // Marks an area (widget coordinates) for redraw, with the transparent
  // objects that cover it.
  virtual void InvalidateRect(const Core::C2DRectangle& area) = 0;
  virtual void Invalidate() = 0;
  // Keeps its own clone of the cursor and deletes the previous one; null clears.
  virtual void SetCursor(const ICursor* cursor) = 0;
  // The kept cursor or null.
  virtual ICursor* GetCursor() const = 0;
  // Position relative to the native window that holds the widget.
  virtual Core::C2DPoint GetPositionInWindow() const = 0;
};

}  // namespace Vexa::GUI
