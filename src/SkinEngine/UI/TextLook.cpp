// The look and size of the drawn texts of the SKIN elements.
#include <cstdint>

#include "Graphics/CTextFormat.h"
#include "Graphics/Win32/CFont.h"
#include "Graphics/Win32/CTextDrawer.h"
#include "SkinEngine/AttributeReaders.h"
#include "SkinEngine/UI/CSkinUIElementsHandler.h"

namespace Vexa::SkinEngine {

// Sets font, colour and format from the handler's current state and the attributes. No step
// reports a failure, so the result is true in every case.
bool CSkinUIElementsHandler::ApplyTextLook(Graphics::CTextDrawer& drawer, const Attributes& attributes) {
  // Texts of one look share one GDI font: a skin has thousands of them.
  const Graphics::CSharedFont font(GetCurrentFont(), Graphics::CFontManager::Instance());
  drawer.SetFont(font);
  drawer.SetTextColor(ToRGBColor(GetCurrentTextColor()));
  drawer.SetTransparent(true);
  Graphics::CTextFormat format;
  format.flags = 0;
  // Single line is the default and only multiline="true" lifts it; word break is a separate flag
  // that the skin must ask for as well.
  if (!AttributeEquals(attributes, "multiline", "true")) format.flags |= Graphics::CTextFormat::eSingleLine;
  if (AttributeEquals(attributes, "word_break", "true")) format.flags |= Graphics::CTextFormat::eWordBreak;
  // Both alignments start centred, so a missing or unknown value stays centred.
  format.horizontalAlign = Core::Align::eHCenter;
  if (AttributeEquals(attributes, "text_h_align", "left"))
    format.horizontalAlign = Core::Align::eLeft;
  else if (AttributeEquals(attributes, "text_h_align", "right"))
    format.horizontalAlign = Core::Align::eRight;
  format.verticalAlign = Core::Align::eVCenter;
  if (AttributeEquals(attributes, "text_v_align", "top"))
    format.verticalAlign = Core::Align::eTop;
  else if (AttributeEquals(attributes, "text_v_align", "bottom"))
    format.verticalAlign = Core::Align::eBottom;
  // Redraws and re-measures.
  drawer.SetTextFormat(format);
  return true;
}

Core::C2DSize CSkinUIElementsHandler::ReadTextSize(Graphics::CTextDrawer& drawer,
                                                   const Attributes& attributes) {
  // Here -1 means that the skin gave no size and the text decides.
  const int width = ReadIntAttribute(attributes, "width", -1);
  const int height = ReadIntAttribute(attributes, "height", -1);
  if (width == -1) {
    // Without a width there is no edge to wrap at, so word break is taken out before measuring,
    // even if the skin asked for it.
    Graphics::CTextFormat format = drawer.GetTextFormat();
    format.flags &= static_cast<uint8_t>(~Graphics::CTextFormat::eWordBreak);
    drawer.SetTextFormat(format);
  }
  drawer.SetAutoSize(width == -1, height == -1);
  const Core::C2DSize measured = drawer.MeasureText(width == -1 ? 0 : width);
  // With width="120" and no height, the text is measured within 120 and the result is 120 by the
  // measured height.
  return Core::C2DSize(width != -1 ? width : measured.width, height != -1 ? height : measured.height);
}

}  // namespace Vexa::SkinEngine
