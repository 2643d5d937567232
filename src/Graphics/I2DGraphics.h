#pragma once

#include "Core/C2DRectangle.h"
#include "Core/TIArgEventProvider.h"
#include "Graphics/I2DDrawer.h"
#include "Graphics/I2DSize.h"

// No platform header here: the portable data model and layout include this.

namespace Vexa::Graphics {

// A drawer with a size. Its owner redraws the rectangle (relative to the
// graphics object) that the invalidate event names.
class I2DGraphics : public virtual I2DDrawer, public virtual I2DSize {
 public:
  virtual Core::TIArgEventProvider<const Core::C2DRectangle&>& GetInvalidateEvent() const = 0;
  // True when Draw leaves some pixels unpainted, so what lies behind is drawn first.
  virtual bool IsTransparent() const = 0;
};

}  // namespace Vexa::Graphics
