/*
 * Blends two colours along straight lines in HSV and returns the result as bytes, floats or a
 * pixel word. The setters store an end and rebuild the HSV pairs through Update, and each lookup
 * goes through Interpolate, which limits the components before they are converted back.
 */
#include "DataModel/GUIWidgets/CHSVColorEnds.h"

#include <cmath>

#include "Graphics/ColorConversions.h"

namespace Vexa::DataModel::GUIWidgets {

namespace {

// A grey above black: its hue is undefined.
bool IsGrey(const Graphics::CRGBColor& c) { return c.red == c.green && c.green == c.blue && c.red > 0; }

float Clamp(float value, float low, float high) {
  if (!(value >= low)) return low;  // NaN too
  return value > high ? high : value;
}

}  // namespace

CHSVColorEnds::CHSVColorEnds() : m_low(0, 0, 0), m_high(255, 255, 255) { Update(); }

bool CHSVColorEnds::SetLowColor(const Graphics::CRGBColor& color) {
  if (color == m_low) return false;
  m_low = color;
  Update();
  return true;
}

bool CHSVColorEnds::SetHighColor(const Graphics::CRGBColor& color) {
  if (color == m_high) return false;
  m_high = color;
  Update();
  return true;
}

// Converts both ends even if one changed, because a hue borrowed earlier must be replaced when its
// source changes.
void CHSVColorEnds::Update() {
  Graphics::RGBToHSV(m_low, m_lowHSV[0], m_lowHSV[1], m_lowHSV[2]);
  Graphics::RGBToHSV(m_high, m_highHSV[0], m_highHSV[1], m_highHSV[2]);
  // A grey end borrows the other end's hue, so red to white runs through
  // pinks and not through the whole wheel; two greys keep hue 0.
  const bool lowGrey = IsGrey(m_low);
  const bool highGrey = IsGrey(m_high);
  if (lowGrey && highGrey) {
    m_lowHSV[0] = m_highHSV[0] = 0.0f;
  } else if (lowGrey) {
    m_lowHSV[0] = m_highHSV[0];
  } else if (highGrey) {
    // Blue to white keeps hue 4 throughout, and only the saturation falls.
    m_highHSV[0] = m_lowHSV[0];
  }
}

void CHSVColorEnds::Interpolate(float f, float& hue, float& saturation, float& value) const {
  // Hue takes the direct numeric path: 5 to 1 passes 3 at the middle, not 0.
  hue = m_lowHSV[0] + (m_highHSV[0] - m_lowHSV[0]) * f;
  saturation = m_lowHSV[1] + (m_highHSV[1] - m_lowHSV[1]) * f;
  value = m_lowHSV[2] + (m_highHSV[2] - m_lowHSV[2]) * f;
  // The largest float below 6 keeps the sector at 5 or less; a fraction of 1.5 between hues 0 and
  // 5 would otherwise give 7.5.
  hue = Clamp(hue, 0.0f, std::nextafter(6.0f, 0.0f));
  saturation = Clamp(saturation, 0.0f, 1.0f);
  value = Clamp(value, 0.0f, 255.0f);
}

Graphics::CRGBColor CHSVColorEnds::ColorAt(float f) const {
  float h, s, v;
  Interpolate(f, h, s, v);
  return Graphics::HSVToRGB(h, s, v);
}

void CHSVColorEnds::ColorAt(float f, float& red, float& green, float& blue) const {
  float h, s, v;
  Interpolate(f, h, s, v);
  v /= 255.0f;
  // Without saturation the hue has no effect, so the conversion is skipped.
  if (s == 0.0f) {
    red = green = blue = v;
    return;
  }
  red = green = blue = 0.0f;
  Graphics::HSVToRGBFloat(h, s, v, red, green, blue);
}

// The OR makes the top byte 0xFF whatever the packed colour holds there.
uint32_t CHSVColorEnds::PixelAt(float f) const { return 0xFF000000u | ColorAt(f).ToPacked(); }

}  // namespace Vexa::DataModel::GUIWidgets
