#pragma once

#include <memory>

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Controls/ICurveViewer.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/CRGBColor.h"
#include "Graphics/Win32/CBitmap.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. What the curve plots share: colour, pen style and
// anti-aliasing, whose setters invalidate only on a change; the private
// 32-bit buffer for surfaces without pixel bits; and the extra-pixels event,
// fired when a viewer's zoom changes or the graphics is resized. A change of
// a viewer invalidates. The viewers (one or two) are not owned and must
// outlive the graphics. GUI thread only.
class CCurvePlotGraphics : public Graphics::C2DGraphicsBase {
 public:
  ~CCurvePlotGraphics() override;

  bool IsTransparent() const override { return true; }

  void SetColor(const Graphics::CRGBColor& color) { Change(m_color, color); }
  void SetPenStyle(int style) { Change(m_penStyle, style); }
  void SetAntiAlias(bool antiAlias) { Change(m_antiAlias, antiAlias); }

  const Graphics::CRGBColor& GetColor() const { return m_color; }
  int GetPenStyle() const { return m_penStyle; }
  bool IsAntiAlias() const { return m_antiAlias; }

  Core::IEventProvider& GetExtraPixelsChangedEvent() const { return m_extraPixelsChangedEvent; }

 protected:
  // Listens to both viewers; a null second viewer is none.
  CCurvePlotGraphics(const Controls::ICurveViewer& first, const Controls::ICurveViewer* second);

  // Stores the value and invalidates when it differs from the field.
  template <class T>
  void Change(T& field, const T& value) {
    if (field == value) return;
    field = value;
    Invalidate();
  }

  // Pixels a zoomed axis extends beyond the area: (zoom - 1) x the width,
  // or the height when vertical is true.
  float ExtraPixels(const Controls::IParamViewerConfig& axis, bool vertical) const;

  // The start of both plots' Draw: false for an empty graphic; otherwise
  // the graphic's size and the area to redraw (the region's bounding box, or
  // the whole graphic).
  bool GetDrawArea(const Graphics::ISimple2DRegion* region, Graphics::C2DSize& size,
                   Core::C2DRectangle& area) const;
  // A surface with pixel bits is drawn on directly, any other through the buffer.
  static bool HasPixelBits(Graphics::IDrawSurface& surface);
  // The private buffer sized to the graphic, as a surface for drawing over
  // the given one; null when it cannot be allocated.
  std::unique_ptr<Graphics::IDrawSurface> OpenBuffer(Graphics::IDrawSurface& surface,
                                                     const Graphics::C2DSize& size);

  Graphics::CDIBBitmap m_buffer;

 private:
  CCurvePlotGraphics(const CCurvePlotGraphics&) = delete;
  CCurvePlotGraphics& operator=(const CCurvePlotGraphics&) = delete;

  void OnExtraPixelsChanged() { m_extraPixelsChangedEvent.Notify(); }
  void OnViewerChanged() { Invalidate(); }

  const Controls::ICurveViewer* m_first;
  const Controls::ICurveViewer* m_second;
  Graphics::CRGBColor m_color;
  int m_penStyle;
  bool m_antiAlias;
  mutable Core::CEventProvider m_extraPixelsChangedEvent;
  Core::TCommand<CCurvePlotGraphics> m_extraPixelsCommand;
  Core::TCommand<CCurvePlotGraphics> m_invalidateCommand;
};

}  // namespace Vexa::DataModel::GUIWidgets
