/*
 * Holds two colours as hue, saturation and value and blends between them. Both getters share
 * Interpolate and differ in their output: floats scaled by 1/255, or a byte colour.
 */
#include "Graphics/CHSVColorRange.h"

#include "Graphics/ColorConversions.h"

namespace Vexa::Graphics {

void CHSVColorRange::SetLowColor(const CRGBColor& color) {
  RGBToHSV(color, m_lowHue, m_lowSaturation, m_lowValue);
}

void CHSVColorRange::SetHighColor(const CRGBColor& color) {
  RGBToHSV(color, m_highHue, m_highSaturation, m_highValue);
}

// Each component moves linearly: hue 20 to 60 at t = 0.25 gives 30. t is not limited, so values
// outside 0..1 extrapolate.
void CHSVColorRange::Interpolate(float t, float& hue, float& saturation, float& value) const {
  hue = m_lowHue + (m_highHue - m_lowHue) * t;
  saturation = m_lowSaturation + (m_highSaturation - m_lowSaturation) * t;
  value = m_lowValue + (m_highValue - m_lowValue) * t;
}

void CHSVColorRange::GetColorAt(float t, float& red, float& green, float& blue) const {
  float h, s, v;
  Interpolate(t, h, s, v);
  v *= 1.0f / 255.0f;
  // Without saturation the hue has no effect, so the grey is written directly.
  if (s == 0.0f) {
    red = green = blue = v;
    return;
  }
  HSVToRGBFloat(h, s, v, red, green, blue);
}

CRGBColor CHSVColorRange::GetColorBytesAt(float t) const {
  float h, s, v;
  Interpolate(t, h, s, v);
  return HSVToRGB(h, s, v);
}

}  // namespace Vexa::Graphics
