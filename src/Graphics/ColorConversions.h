#pragma once

#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {

// Hue runs from 0 (inclusive) to 6 (exclusive), one unit per sector of the
// colour wheel from red (0) through yellow, green, cyan, blue to magenta (5).
// Saturation runs from 0 to 1; value keeps the scale of its input (0 to 255
// from bytes).

// RGB bytes to hue, saturation and value. Black gives (0, 0, 0); a grey gives
// hue 0 and saturation 0.
void RGBToHSV(const CRGBColor& color, float& hue, float& saturation, float& value);

// Hue, saturation and value (0 to 255) to bytes, every result truncated. A
// saturation of 0 gives the grey of the value. The sector is the integer part
// of the hue modulo 256; a sector above 5 (or a NaN hue) gives black. Results
// outside a byte (from values outside their ranges) are clamped to 0..255.
CRGBColor HSVToRGB(float hue, float saturation, float value);

// The float form of HSVToRGB, without the grey case (callers handle it) and
// without truncation. A sector above 5 leaves red, green and blue unchanged.
void HSVToRGBFloat(float hue, float saturation, float value, float& red, float& green, float& blue);

}  // namespace Vexa::Graphics
