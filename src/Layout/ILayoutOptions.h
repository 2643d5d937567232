#pragma once

#include "Core/Align.h"
#include "Core/IEventProvider.h"

namespace Vexa::Layout {

using Core::Align::EHAlign;
using Core::Align::EVAlign;

// The placement of one child cell in its group or table: alignment across the
// free room, an explicit position (relative to the parent's origin), a size
// as a fraction of the parent's inner size (negative: not set) and a flex
// weight (share of the free room along the main axis; 0: fixed size).
// Groups keep a copy per child and relayout when it notifies its changed event.
class ILayoutOptions {
 public:
  virtual void SetVAlign(EVAlign align) = 0;
  virtual void SetHAlign(EHAlign align) = 0;
  // Setting a position marks it set, even to its current value; nothing unsets it.
  virtual void SetHPosition(int x) = 0;
  virtual void SetVPosition(int y) = 0;
  virtual void SetWidth(float relativeWidth) = 0;
  virtual void SetHeight(float relativeHeight) = 0;
  virtual void SetFlex(float flex) = 0;
  virtual EVAlign GetVAlign() const = 0;
  virtual EHAlign GetHAlign() const = 0;
  virtual int GetHPosition() const = 0;
  virtual int GetVPosition() const = 0;
  virtual float GetWidth() const = 0;
  virtual float GetHeight() const = 0;
  virtual float GetFlex() const = 0;
  // Notified by every setter that changes something.
  virtual Core::IEventProvider& GetChangedEvent() = 0;
  virtual ~ILayoutOptions() = default;
};

}  // namespace Vexa::Layout
