/*
 * Connects a plot to its one or two viewers and supplies the steps a derived Draw builds on. Zoom
 * changes and resizes reach one command, which raises the extra-pixels event; the viewers' change
 * events reach a second, which invalidates. Drawing starts with GetDrawArea, then HasPixelBits
 * decides between the surface itself and OpenBuffer.
 */
#include "DataModel/GUIWidgets/CCurvePlotGraphics.h"

#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/IDrawSurface.h"

namespace Vexa::DataModel::GUIWidgets {

CCurvePlotGraphics::CCurvePlotGraphics(const Controls::ICurveViewer& first,
                                       const Controls::ICurveViewer* second)
    : m_buffer(32, Core::C2DSize(0, 0)),
      m_first(&first),
      m_second(second),
      m_penStyle(0),
      m_antiAlias(false),
      m_extraPixelsCommand(this, &CCurvePlotGraphics::OnExtraPixelsChanged),
      m_invalidateCommand(this, &CCurvePlotGraphics::OnViewerChanged) {
  m_first->GetZoomChangedEvent().AddListener(&m_extraPixelsCommand);
  if (m_second) m_second->GetZoomChangedEvent().AddListener(&m_extraPixelsCommand);
  GetSizeChangedEvent().AddListener(&m_extraPixelsCommand);
  m_first->GetChangedEvent().AddListener(&m_invalidateCommand);
  if (m_second) m_second->GetChangedEvent().AddListener(&m_invalidateCommand);
}

CCurvePlotGraphics::~CCurvePlotGraphics() {
  // The viewers outlive this object, so a listener left on them would point to a destroyed
  // command.
  if (m_second) m_second->GetChangedEvent().RemoveListener(&m_invalidateCommand);
  m_first->GetChangedEvent().RemoveListener(&m_invalidateCommand);
  GetSizeChangedEvent().RemoveListener(&m_extraPixelsCommand);
  if (m_second) m_second->GetZoomChangedEvent().RemoveListener(&m_extraPixelsCommand);
  m_first->GetZoomChangedEvent().RemoveListener(&m_extraPixelsCommand);
}

bool CCurvePlotGraphics::GetDrawArea(const Graphics::ISimple2DRegion* region, Graphics::C2DSize& size,
                                     Core::C2DRectangle& area) const {
  GetSize(size);
  if (size.width < 1 || size.height < 1) return false;
  area = region ? region->GetBoundingBox() : Core::C2DRectangle(0, 0, size.width, size.height);
  return true;
}

bool CCurvePlotGraphics::HasPixelBits(Graphics::IDrawSurface& surface) {
  const Graphics::IBitmap* bitmap = surface.GetBitmap();
  return bitmap && bitmap->GetBitsConst();
}

std::unique_ptr<Graphics::IDrawSurface> CCurvePlotGraphics::OpenBuffer(Graphics::IDrawSurface& surface,
                                                                       const Graphics::C2DSize& size) {
  // The buffer is kept between draws and resized only when the size differs, so redraws at one
  // size reuse it.
  if (m_buffer.GetSize() != size) m_buffer.Resize(size);
  if (!m_buffer.GetBitsConst()) return nullptr;  // the buffer could not be allocated
  return std::unique_ptr<Graphics::IDrawSurface>(m_buffer.CreateDrawSurface(&surface));
}

float CCurvePlotGraphics::ExtraPixels(const Controls::IParamViewerConfig& axis, bool vertical) const {
  Graphics::C2DSize size;
  GetSize(size);
  // Zoom 1 gives 0, zoom 2.5 on a width of 200 gives 300, and a zoom below 1 gives a negative
  // result.
  return (axis.GetZoom() - 1.f) * static_cast<float>(vertical ? size.height : size.width);
}

}  // namespace Vexa::DataModel::GUIWidgets
