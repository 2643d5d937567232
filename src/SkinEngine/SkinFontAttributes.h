#pragma once

#include "Containers/INamedAttributes.h"
#include "Graphics/IFontDescription.h"

namespace Vexa::SkinEngine {

// The font attributes of a skin element, applied in place to a copy of the
// inherited font: "font_face", "font_size" (n: height n, width 0; n%: both
// scaled; with '+' or '-': the height moved by n, 0 when not above 0, width
// 0), "font_height" and "font_width" (n, n% of the current value, either
// added to it with '+' or '-'), "font_weight" ("bold" 700, "normal" 400),
// "text_decoration" ("underline", "none"), "font_style" ("italic",
// "normal"), "font_quality" ("cleartype" 2, "anti_alias" 1, "no_anti_alias"
// 3, "default" 0) and "font_escapement" (degrees, 0 when not a number).
// Keywords are exact and case-sensitive; an absent attribute, an unknown
// keyword or a size that is not a number changes nothing. The arithmetic runs
// in 64 bits and results are clamped to -32767..32767, the range of a font
// height, so a huge size cannot overflow.
void ApplySkinFontAttributes(Graphics::IFontDescription& font,
                             const Containers::IConstNamedAttributes& attributes);

}  // namespace Vexa::SkinEngine
