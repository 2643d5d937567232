#pragma once

#include "Graphics/CRGBColor.h"

namespace Vexa::DataModel::GUIWidgets {

// The low and high colours of a colour map, scale or 3D surface held as HSV
// (hue 0..6 without wrap-around, saturation 0..1, value 0..255), and the
// colour at a fraction between them. Every result is a valid colour whatever
// the fraction: a grey end takes the other end's hue (two greys hue 0), black
// stays hue 0, and hue, saturation and value are kept in range before the
// conversion, so no sector outside 0..5 is reached.
class CHSVColorEnds {
 public:
  CHSVColorEnds();

  // False (nothing changed) when the colour equals the stored one.
  bool SetLowColor(const Graphics::CRGBColor& color);
  bool SetHighColor(const Graphics::CRGBColor& color);
  const Graphics::CRGBColor& GetLowColor() const { return m_low; }
  const Graphics::CRGBColor& GetHighColor() const { return m_high; }

  // The colour at fraction f (0 low, 1 high; not clamped: callers clamp
  // where they must), as bytes.
  Graphics::CRGBColor ColorAt(float f) const;
  // The same as floats 0..1 (a grey when the saturation is 0).
  void ColorAt(float f, float& red, float& green, float& blue) const;
  // 0xFFRRGGBB, the word a 32-bit DIB pixel takes.
  uint32_t PixelAt(float f) const;

 private:
  void Update();
  void Interpolate(float f, float& hue, float& saturation, float& value) const;

  Graphics::CRGBColor m_low;
  Graphics::CRGBColor m_high;
  float m_lowHSV[3];
  float m_highHSV[3];
};

}  // namespace Vexa::DataModel::GUIWidgets
