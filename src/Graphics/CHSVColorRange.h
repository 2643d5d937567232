#pragma once

#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {

// A pair of colours held as hue, saturation and value, with the colour at any
// point t between them (t = 0 low, t = 1 high): the colour maps and colour
// scales colour their data with it. Initially black to white. The hue is
// interpolated as a plain number, so hue 5.5 to hue 0.5 passes through green.
class CHSVColorRange {
 public:
  CHSVColorRange() = default;
  ~CHSVColorRange() = default;

  void SetLowColor(const CRGBColor& color);
  void SetHighColor(const CRGBColor& color);

  // The colour at t as floats from 0 to 1: the value is scaled by 1/255; a
  // saturation of exactly 0 gives its grey. A hue beyond the six sectors (t
  // outside 0..1) leaves the outputs unchanged.
  void GetColorAt(float t, float& red, float& green, float& blue) const;
  // The colour at t as bytes, through HSVToRGB.
  CRGBColor GetColorBytesAt(float t) const;

 private:
  void Interpolate(float t, float& hue, float& saturation, float& value) const;

  float m_lowHue = 0.0f;
  float m_lowSaturation = 0.0f;
  float m_lowValue = 0.0f;
  float m_highHue = 0.0f;
  float m_highSaturation = 0.0f;
  float m_highValue = 255.0f;
};

}  // namespace Vexa::Graphics
