/*
 * Samples the viewer's surface into a bitmap and stretches the used part of it over the drawer's
 * area. A change of the viewer invalidates the drawer, and Draw evaluates the whole grid anew, so
 * no samples are tracked as stale. A size or zoom change fires the extra-pixels event, after which
 * a listener can read the two getters. The setters fire the settings event and do not call
 * Invalidate themselves.
 */
#include "DataModel/GUIWidgets/CGUISurfaceColorMapDrawer.h"

#include <windows.h>

#include <algorithm>

#include "DataModel/GUIWidgets/SampleCounts.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer)
    : m_viewer(viewer),
      m_bitmap(32, Core::C2DSize(0, 0)),
      m_relayCommand(this, &CGUISurfaceColorMapDrawer::OnZoomOrSizeChanged),
      m_invalidateCommand(this, &CGUISurfaceColorMapDrawer::OnViewerChanged) {
  GetSizeChangedEvent().AddListener(&m_relayCommand);
  m_viewer.GetZoomChangedEvent().AddListener(&m_relayCommand);
  m_viewer.GetChangedEvent().AddListener(&m_invalidateCommand);
}

// The viewer outlives the drawer, so its events must let go of the two commands before these
// members are destroyed.
CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer() {
  m_viewer.GetChangedEvent().RemoveListener(&m_invalidateCommand);
  m_viewer.GetZoomChangedEvent().RemoveListener(&m_relayCommand);
  GetSizeChangedEvent().RemoveListener(&m_relayCommand);
}

bool CGUISurfaceColorMapDrawer::HitTest(const Core::C2DPoint&) const { return true; }

bool CGUISurfaceColorMapDrawer::IsTransparent() const { return false; }

void CGUISurfaceColorMapDrawer::SetLowColor(const Graphics::CRGBColor& color) {
  if (m_colors.SetLowColor(color)) m_settingsChangedEvent.Notify();
}

void CGUISurfaceColorMapDrawer::SetHighColor(const Graphics::CRGBColor& color) {
  if (m_colors.SetHighColor(color)) m_settingsChangedEvent.Notify();
}

void CGUISurfaceColorMapDrawer::SetSampleRate(float rate) {
  if (rate == m_sampleRate) return;
  m_sampleRate = rate;
  m_settingsChangedEvent.Notify();
}

void CGUISurfaceColorMapDrawer::SetAntiAlias(bool antiAlias) {
  if (antiAlias == m_antiAlias) return;
  m_antiAlias = antiAlias;
  m_settingsChangedEvent.Notify();
}

// Zoom 1 gives 0; zoom 2.5 on a width of 200 gives 300 pixels.
float CGUISurfaceColorMapDrawer::GetXExtraPixels() const {
  Core::C2DSize size;
  GetSize(size);
  return (m_viewer.GetXConfigConst().GetZoom() - 1.0f) * float(size.width);
}

float CGUISurfaceColorMapDrawer::GetYExtraPixels() const {
  Core::C2DSize size;
  GetSize(size);
  return (m_viewer.GetYConfigConst().GetZoom() - 1.0f) * float(size.height);
}

void CGUISurfaceColorMapDrawer::OnZoomOrSizeChanged() { m_extraPixelsChangedEvent.Notify(); }

void CGUISurfaceColorMapDrawer::OnViewerChanged() { Invalidate(); }

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*) {
  Core::C2DSize size;
  GetSize(size);
  const int nx =
      AxisSampleCount(size.width, m_sampleRate, m_viewer.GetXConfigConst().GetVisiblePositionsCount());
  const int ny =
      AxisSampleCount(size.height, m_sampleRate, m_viewer.GetYConfigConst().GetVisiblePositionsCount());
  // FillGrid relies on a bitmap that holds the whole grid. A discrete axis can have more samples
  // than the area has pixels, hence the larger of the two.
  const Core::C2DSize needed(std::max(size.width, nx), std::max(size.height, ny));
  const Core::C2DSize have = m_bitmap.GetSize();
  if (have.width < needed.width || have.height < needed.height) m_bitmap.Resize(needed);
  // A failed allocation leaves an empty bitmap: nothing to draw.
  if (!m_bitmap.GetBits()) return;
  // FillGrid divides by nx - 1 and ny - 1, so both counts must be at least 2.
  if (nx > 1 && ny > 1) FillGrid(nx, ny);
  surface.StretchBitmap(m_bitmap, Core::C2DRectangle(0, 0, nx, ny),
                        Core::C2DRectangle(0, 0, size.width, size.height));
}

void CGUISurfaceColorMapDrawer::FillGrid(int nx, int ny) {
  const Core::C2DSize bitmapSize = m_bitmap.GetSize();
  uint32_t* bits = static_cast<uint32_t*>(m_bitmap.GetBits());
  // GDI may still hold batched calls of this thread; they must finish before the pixels are
  // written directly.
  GdiFlush();
  // The grid sits in the top-left corner; rows run bottom-up in memory, so
  // grid row r (from the bottom, v = r / (ny - 1)) is memory row H - ny + r.
  for (int r = 0; r < ny; ++r) {
    const float v = float(r) / float(ny - 1);
    // With a bitmap 8 rows high and ny = 5, r = 0 goes to memory row 3 and r = 4 to row 7, the top
    // of the picture. The width serves as row stride because 32-bit rows need no padding.
    uint32_t* row = bits + size_t(bitmapSize.height - ny + r) * size_t(bitmapSize.width);
    for (int i = 0; i < nx; ++i) {
      const float u = float(i) / float(nx - 1);
      row[i] = m_colors.PixelAt(m_viewer.EvaluateNormalized(u, v, true));
    }
  }
}

}  // namespace Vexa::DataModel::GUIWidgets
