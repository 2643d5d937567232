#pragma once

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Controls/ICurveViewer.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/CRGBColor.h"
#include "Graphics/Win32/CBitmap.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. Draws the curve of a curve viewer (not owned, must outlive
// the graphics) as a line or as bars from the Y default, anti-aliased or not,
// horizontally or vertically. Surfaces without pixel bits (a window's DC) get
// the graph through a private 32-bit buffer blended at the drawn area.
// Curve values are not clamped, but every coordinate is clamped to a band
// around the area before it is converted, a NaN sample splits the line (a
// NaN bar is skipped) and sample counts are bounded. GUI thread only.
class CCurveGraphics : public Graphics::C2DGraphicsBase {
 public:
  explicit CCurveGraphics(const Controls::ICurveViewer& viewer);
  ~CCurveGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  // In the horizontal layout whatever the orientation: within 2 pixels of
  // the curve row (c - 2 <= y < c + 2), or between baseline and curve for bars.
  bool HitTest(const Core::C2DPoint& point) const override;
  bool IsTransparent() const override { return true; }

  // Each setter invalidates only on a change.
  void SetColor(const Graphics::CRGBColor& color);
  void SetPenStyle(int style);
  // Non-zero draws bars.
  void SetBargraph(int bargraph);
  // Samples per pixel of a continuous X axis; 0, negative, infinite or NaN draws nothing.
  void SetSampleRate(float rate);
  void SetAntiAlias(bool antiAlias);

  const Graphics::CRGBColor& GetColor() const { return m_color; }
  int GetPenStyle() const { return m_penStyle; }
  int GetBargraph() const { return m_bargraph; }
  float GetSampleRate() const { return m_sampleRate; }
  bool IsAntiAlias() const { return m_antiAlias; }

  // Pixels the zoomed curve extends beyond the area: (zoom - 1) x size.
  float GetXExtraPixels() const;
  float GetYExtraPixels() const;
  // Fired when the viewer's zoom changed or the graphics was resized.
  Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_extraPixelsChangedEvent; }

 private:
  CCurveGraphics(const CCurveGraphics&) = delete;
  CCurveGraphics& operator=(const CCurveGraphics&) = delete;

  // Draws the samples with the pen set; false when nothing was drawn.
  bool DrawSamples(Graphics::IDrawSurface& surface, int width, int height) const;
  float Evaluate(float position, int length) const;
  void OnExtraPixelsChanged();
  void OnViewerChanged();

  const Controls::ICurveViewer* m_viewer;
  Graphics::CRGBColor m_color;
  int m_penStyle;
  int m_bargraph;
  mutable Core::CEventProvider m_extraPixelsChangedEvent;
  float m_sampleRate;
  bool m_antiAlias;
  Graphics::CDIBBitmap m_buffer;
  Core::TCommand<CCurveGraphics> m_extraPixelsCommand;
  Core::TCommand<CCurveGraphics> m_invalidateCommand;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
