#pragma once

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Controls/ISurfaceViewer.h"
#include "DataModel/GUIWidgets/CHSVColorEnds.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CBitmap.h"

namespace Vexa::DataModel::GUIWidgets {

// Draws a surface as a rectangle of colours: X left to right, Y bottom to
// top, each sample's normalized Z between the low and the high colour. The
// samples go into a 32-bit DIB of its own (which only grows) and one stretch
// puts them over the drawer's area. A continuous axis has width (height) x
// sample rate samples, a discrete one a sample per visible position, at most
// 4096 either way. GUI thread only; the viewer is not owned and must outlive
// the drawer. Opaque, hit everywhere.
class CGUISurfaceColorMapDrawer : public Graphics::C2DGraphicsBase {
 public:
  explicit CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer);
  ~CGUISurfaceColorMapDrawer() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint& point) const override;
  bool IsTransparent() const override;

  // Each setter stores a different value and fires the settings-changed event.
  void SetLowColor(const Graphics::CRGBColor& color);
  void SetHighColor(const Graphics::CRGBColor& color);
  const Graphics::CRGBColor& GetLowColor() const { return m_colors.GetLowColor(); }
  const Graphics::CRGBColor& GetHighColor() const { return m_colors.GetHighColor(); }
  void SetSampleRate(float rate);
  float GetSampleRate() const { return m_sampleRate; }
  // Stored for the skin only.
  void SetAntiAlias(bool antiAlias);
  bool GetAntiAlias() const { return m_antiAlias; }
  Core::IEventProvider& GetSettingsChangedEvent() const { return m_settingsChangedEvent; }

  // How far the zoomed picture reaches beyond the area: (zoom - 1) x size.
  float GetXExtraPixels() const;
  float GetYExtraPixels() const;
  // Fired when the size or an axis zoom changes.
  Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_extraPixelsChangedEvent; }

  // The sample bitmap (for inspection; its size only grows).
  const Graphics::CDIBBitmap& GetBitmap() const { return m_bitmap; }

 private:
  void OnZoomOrSizeChanged();
  void OnViewerChanged();
  void FillGrid(int nx, int ny);

  Controls::ISurfaceViewer& m_viewer;
  CHSVColorEnds m_colors;
  mutable Core::CEventProvider m_settingsChangedEvent;
  mutable Core::CEventProvider m_extraPixelsChangedEvent;
  float m_sampleRate = 1.0f;
  bool m_antiAlias = false;
  Graphics::CDIBBitmap m_bitmap;
  Core::TCommand<CGUISurfaceColorMapDrawer> m_relayCommand;
  Core::TCommand<CGUISurfaceColorMapDrawer> m_invalidateCommand;
};

}  // namespace Vexa::DataModel::GUIWidgets
