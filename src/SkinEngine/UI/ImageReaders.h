#pragma once

#include <memory>

#include "DataModel/GUIWidgets/CGUIImageParamMeterGraphics.h"
#include "DataModel/GUIWidgets/CImageGroupBoxGraphics.h"
#include "DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Graphics/Win32/CImageCatalog.h"
#include "Graphics/Win32/IImage.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Vexa::SkinEngine {

// How one picture goes into the catalog slot of a widget's graphics: with a
// mask beside the picture file it is an alpha image, otherwise a normal
// image with the mouse mask as its hit area. One instance per graphics
// family the widget elements fill: the group box (which redraws itself),
// the knob, meter and button strips, the state-image set, and plain image
// catalogs (slider and linear meter bodies and thumbs, joystick thumbs).
template <class Graphics>
struct TCatalogImageSetter {
  static void Set(Graphics& graphics, int index, const Vexa::Graphics::ISharedImage& image,
                  const Vexa::Graphics::ISharedBitmap* mouseMask, bool alpha) {
    if (alpha)
      graphics.SetAlphaImage(index, image);
    else
      graphics.SetNormalImage(index, image, mouseMask);
  }
};

template <>
struct TCatalogImageSetter<Vexa::Graphics::CImageCatalog> {
  static void Set(Vexa::Graphics::CImageCatalog& catalog, int index,
                  const Vexa::Graphics::ISharedImage& image, const Vexa::Graphics::ISharedBitmap* mouseMask,
                  bool alpha) {
    if (alpha)
      catalog.SetAlphaImage(index, image, mouseMask);
    else
      catalog.SetNormalImage(index, image, mouseMask);
  }
};

template <>
struct TCatalogImageSetter<Vexa::Graphics::CDynamicImageCatalog>
    : TCatalogImageSetter<Vexa::Graphics::CImageCatalog> {};

// The picture of the attribute parts (the attribute name, then suffixes put
// before the extension) into slot index of the graphics. False, with the
// slot unchanged, when no picture was found.
template <class Graphics>
bool LoadCatalogImage(int index, const char* const* parts, int count, CSkinUIElementsHandler& handler,
                      Graphics& graphics, const Containers::IConstNamedAttributes& attributes) {
  const CSkinUIElementsHandler::SImageRead read = handler.ReadImage(attributes, parts, count);
  // The graphics keep shares of their own.
  std::unique_ptr<Vexa::Graphics::ISharedImage> image(read.image);
  std::unique_ptr<Vexa::Graphics::ISharedBitmap> mouseMask(read.mouseMask);
  if (!image) return false;
  TCatalogImageSetter<Graphics>::Set(graphics, index, *image, mouseMask.get(), read.hasMask);
  return true;
}

}  // namespace Vexa::SkinEngine
