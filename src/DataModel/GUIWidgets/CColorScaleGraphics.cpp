/*
 * Paints a colour gradient by filling a strip one pixel thick and stretching it over the whole
 * area. Draw finds the sample count, enlarges the bitmap if it is too short, and turns each
 * position into a value, a fraction of the range and a pixel. Setters and configuration changes
 * only invalidate; the colours are worked out when drawing.
 */
#include "DataModel/GUIWidgets/CColorScaleGraphics.h"

#include <windows.h>

#include <algorithm>

#include "DataModel/GUIWidgets/SampleCounts.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& config)
    : m_invalidateCommand(this, &CColorScaleGraphics::OnConfigChanged),
      m_config(config),
      m_bitmap(32, Core::C2DSize(0, 0)) {
  m_config.GetChangedEvent().AddListener(&m_invalidateCommand);
}

CColorScaleGraphics::~CColorScaleGraphics() {
  m_config.GetChangedEvent().RemoveListener(&m_invalidateCommand);
}

bool CColorScaleGraphics::HitTest(const Core::C2DPoint&) const { return true; }

bool CColorScaleGraphics::IsTransparent() const { return false; }

void CColorScaleGraphics::SetLowColor(const Graphics::CRGBColor& color) {
  m_colors.SetLowColor(color);
  Invalidate();
}

void CColorScaleGraphics::SetHighColor(const Graphics::CRGBColor& color) {
  m_colors.SetHighColor(color);
  Invalidate();
}

void CColorScaleGraphics::SetVertical(bool vertical) {
  if (vertical == m_vertical) return;
  m_vertical = vertical;
  Invalidate();
}

void CColorScaleGraphics::OnConfigChanged() { Invalidate(); }

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
  Core::C2DSize size;
  GetSize(size);
  surface.IntersectClip(Core::C2DRectangle(0, 0, size.width, size.height));
  const int n =
      AxisSampleCount(m_vertical ? size.height : size.width, 1.0f, m_config.GetVisiblePositionsCount());
  // The bitmap gets at least the axis length even when fewer samples are needed, and is replaced
  // only when too short along the current axis. With n = 5 on 200 pixels it is 200 long, but just
  // 5 pixels are filled and stretched.
  const int length = std::max(n, m_vertical ? size.height : size.width);
  const Core::C2DSize have = m_bitmap.GetSize();
  if (m_vertical ? have.height < length : have.width < length)
    m_bitmap.Resize(m_vertical ? Core::C2DSize(1, length) : Core::C2DSize(length, 1));
  if (!m_bitmap.GetBits()) return;
  if (n > 1) {
    const double mn = m_config.GetParamInfo().GetMin();
    const double mx = m_config.GetParamInfo().GetMax();
    // The real size is read back because the bitmap may be longer than this draw needs, and the
    // rows are counted from its height.
    const Core::C2DSize bitmapSize = m_bitmap.GetSize();
    uint32_t* bits = static_cast<uint32_t*>(m_bitmap.GetBits());
    // GDI may batch drawing calls; they must be finished before the bitmap memory is written
    // directly.
    GdiFlush();
    for (int k = 0; k < n; ++k) {
      // Horizontal: pixel k of the top row, t rising; vertical: row k from
      // the top (memory row H - 1 - k), t falling from 1.
      const float t = m_vertical ? 1.0f - float(k) / float(n - 1) : float(k) / float(n - 1);
      const double value = m_config.NormalizedToValue(t);
      // An empty range would divide by zero, so the bare difference is used. For a range of 20 to
      // 220, value 70 gives 0.25, and -10 gives -0.15, which is clamped to 0.
      double f = mx == mn ? value - mn : (value - mn) / (mx - mn);
      // The argument order matters: comparing with NaN is false, so max returns its first argument
      // and a NaN fraction becomes 0.
      f = std::min(1.0, std::max(0.0, f));
      const uint32_t pixel = m_colors.PixelAt(float(f));
      if (m_vertical)
        bits[size_t(bitmapSize.height - 1 - k) * size_t(bitmapSize.width)] = pixel;
      else
        bits[size_t(bitmapSize.height - 1) * size_t(bitmapSize.width) + size_t(k)] = pixel;
    }
  }
  const Core::C2DRectangle strip =
      m_vertical ? Core::C2DRectangle(0, 0, 1, n) : Core::C2DRectangle(0, 0, n, 1);
  surface.StretchBitmap(m_bitmap, strip, Core::C2DRectangle(0, 0, size.width, size.height));
}

}  // namespace Vexa::DataModel::GUIWidgets
