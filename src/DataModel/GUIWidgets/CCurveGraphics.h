#pragma once

#include "DataModel/Controls/ICurveViewer.h"
#include "DataModel/GUIWidgets/CCurvePlotGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. Draws the curve of a curve viewer (not owned, must outlive
// the graphics) as a line or as bars from the Y default, anti-aliased or not,
// horizontally or vertically. Surfaces without pixel bits (a window's DC) get
// the graph through a private 32-bit buffer blended at the drawn area.
// Curve values are not clamped, but every coordinate is clamped to a band
// around the area before it is converted, a NaN sample splits the line (a
// NaN bar is skipped) and sample counts are bounded. GUI thread only.
class CCurveGraphics : public CCurvePlotGraphics {
 public:
  explicit CCurveGraphics(const Controls::ICurveViewer& viewer);
  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  // In the horizontal layout whatever the orientation: within 2 pixels of
  // the curve row (c - 2 <= y < c + 2), or between baseline and curve for bars.
  bool HitTest(const Core::C2DPoint& point) const override;

  // Each setter invalidates only on a change (colour, pen style and
  // anti-aliasing: CCurvePlotGraphics). Non-zero draws bars.
  void SetBargraph(int bargraph) { Change(m_bargraph, bargraph); }
  // Samples per pixel of a continuous X axis; 0, negative, infinite or NaN draws nothing.
  void SetSampleRate(float rate);

  int GetBargraph() const { return m_bargraph; }
  float GetSampleRate() const { return m_sampleRate; }

  // Pixels the zoomed curve extends beyond the area: (zoom - 1) x size.
  float GetXExtraPixels() const { return ExtraPixels(m_viewer->GetXConfigConst(), false); }
  float GetYExtraPixels() const { return ExtraPixels(m_viewer->GetYConfigConst(), true); }

 private:
  CCurveGraphics(const CCurveGraphics&) = delete;
  CCurveGraphics& operator=(const CCurveGraphics&) = delete;

  // Draws the samples with the pen set; false when nothing was drawn.
  bool DrawSamples(Graphics::IDrawSurface& surface, int width, int height) const;
  float Evaluate(float position, int length) const;

  const Controls::ICurveViewer* m_viewer;
  int m_bargraph;
  float m_sampleRate;
};

}  // namespace Vexa::DataModel::GUIWidgets
