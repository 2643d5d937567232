#pragma once

#include "Core/C2DSize.h"
#include "Core/IEventProvider.h"

namespace Vexa::Graphics {

using Core::C2DSize;

// A size that can be read and watched. Also the size interface of widgets,
// windows and layout cells, so it stays free of platform headers.
class IConst2DSize {
 public:
  // Writes the size into the caller's record and returns that record.
  virtual const C2DSize& GetSize(C2DSize& size) const = 0;
  // Fired after the size changed.
  virtual Core::IEventProvider& GetSizeChangedEvent() const = 0;
  virtual ~IConst2DSize() = default;
};

class I2DSize : public virtual IConst2DSize {
 public:
  virtual void SetSize(const C2DSize& size) = 0;
};

}  // namespace Vexa::Graphics
