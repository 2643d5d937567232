#pragma once

#include <memory>

#include "Core/C2DRectangle.h"
#include "Graphics/I2DGraphics.h"
#include "Graphics/Win32/CDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A region a Draw may offset and cut up for its parts: a clone
// of the region it was given, or the whole of the graphics' own size when
// given none. Null when no region could be made.
inline std::unique_ptr<Graphics::ISimple2DRegion> CopyOrWholeRegion(const Graphics::ISimple2DRegion* region,
                                                                    const Graphics::I2DGraphics& graphics) {
  if (region) return std::unique_ptr<Graphics::ISimple2DRegion>(region->Clone());
  Graphics::C2DSize size;
  graphics.GetSize(size);
  return std::unique_ptr<Graphics::ISimple2DRegion>(
      new Graphics::CSimple2DRegion(Core::C2DRectangle(0, 0, size.width, size.height)));
}

}  // namespace Vexa::DataModel::GUIWidgets
