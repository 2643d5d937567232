#pragma once

#include <memory>

#include "Core/C2DRectangle.h"
#include "Core/TCommand.h"
#include "Core/TIValue.h"
#include "DataModel/Controls/IParamViewer.h"
#include "DataModel/GUIWidgets/CMultiBitmapLinearDrawer.h"
#include "DataModel/GUIWidgets/DrawRegions.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/CMultiImageDrawer.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The graphics of the slider and the linear meter: a bar
// (CMultiBitmapLinearDrawer) that follows a viewer's normalized value and
// reverse flag, and a thumb picture placed at the value. Both have kSlots
// state pictures; kImageIndex maps the followed state to a slot. The
// bar sits far enough inside that the thumb's centre reaches both ends of
// the track, and bar and thumb share their centre line across the axis.
//
//   fill GetBar()'s two catalogs and GetThumb()'s catalog, set the bar's
//   orientation and margins, then UpdateSize()  (own size := natural size)
//
// A centre coordinate of -1 means the middle of the bar or thumb on that
// axis. The viewer and the state (not owned) outlive the graphics; the
// constructor runs UpdateState and Update once. GUI thread only.
template <class TImageIndex, int kSlots, class TState, TImageIndex (*kImageIndex)(TState)>
class TGUISkinParamLinearMeterGraphics : public Graphics::C2DGraphicsBase {
 public:
  TGUISkinParamLinearMeterGraphics(Controls::IParamViewer& viewer, const Core::TIConstValue<TState>& state)
      : m_barCenter(-1, -1),
        m_thumbCenter(-1, -1),
        m_viewer(viewer),
        m_state(state),
        m_valueListener(this, &TGUISkinParamLinearMeterGraphics::Update),
        m_stateListener(this, &TGUISkinParamLinearMeterGraphics::UpdateState),
        m_partRelay(*this) {
    m_bar.GetBackgroundCatalog().Truncate(kSlots);
    m_bar.GetSelectedCatalog().Truncate(kSlots);
    m_thumb.GetCatalog().Truncate(kSlots);
    m_viewer.GetNormalizedValueChangedEvent().AppendListener(&m_valueListener);
    m_viewer.GetReverseChangedEvent().AppendListener(&m_valueListener);
    m_state.GetValueChangedEvent().AppendListener(&m_stateListener);
    // A margin or orientation written straight into the bar redraws too.
    m_bar.GetInvalidateEvent().AppendListener(&m_partRelay);
    m_thumb.GetInvalidateEvent().AppendListener(&m_partRelay);
    UpdateState();
    Update();
  }
  ~TGUISkinParamLinearMeterGraphics() override {
    m_thumb.GetInvalidateEvent().RemoveListener(&m_partRelay);
    m_bar.GetInvalidateEvent().RemoveListener(&m_partRelay);
    m_viewer.GetNormalizedValueChangedEvent().RemoveListener(&m_valueListener);
    m_viewer.GetReverseChangedEvent().RemoveListener(&m_valueListener);
    m_state.GetValueChangedEvent().RemoveListener(&m_stateListener);
  }

  // The picture slot of a state value.
  TImageIndex GetImageIndex(TState state) const { return kImageIndex(state); }

  CMultiBitmapLinearDrawer& GetBar() { return m_bar; }
  const CMultiBitmapLinearDrawer& GetBar() const { return m_bar; }
  Graphics::CMultiImageDrawer& GetThumb() { return m_thumb; }
  const Graphics::CMultiImageDrawer& GetThumb() const { return m_thumb; }

  // Centre coordinates as the skin gives them; -1 is the middle.
  void SetBarCenter(const Core::C2DPoint& center) { m_barCenter = center; }
  void SetThumbCenter(const Core::C2DPoint& center) { m_thumbCenter = center; }
  // The centres in use: -1 resolved to (size - 1) / 2.
  Core::C2DPoint GetBarCenter() const {
    Graphics::C2DSize size;
    m_bar.GetSize(size);
    return Core::C2DPoint(m_barCenter.x == -1 ? (size.width - 1) / 2 : m_barCenter.x,
                          m_barCenter.y == -1 ? (size.height - 1) / 2 : m_barCenter.y);
  }
  Core::C2DPoint GetThumbCenter() const {
    const Graphics::C2DSize size = m_thumb.GetMaxImageSize();
    return Core::C2DPoint(m_thumbCenter.x == -1 ? (size.width - 1) / 2 : m_thumbCenter.x,
                          m_thumbCenter.y == -1 ? (size.height - 1) / 2 : m_thumbCenter.y);
  }

  // The bar's top-left corner inside the graphics.
  Core::C2DPoint GetBarPosition() const {
    const Core::C2DPoint t = GetThumbCenter(), b = GetBarCenter();
    if (m_bar.IsHorizontal())
      return Core::C2DPoint(Max(t.x - m_bar.GetMarginBefore(), 0), Max(t.y, b.y) - b.y);
    return Core::C2DPoint(Max(t.x, b.x) - b.x, Max(t.y - m_bar.GetMarginAfter(), 0));
  }
  // The thumb picture's top-left corner: its centre on the track pixel of
  // the value; at the margin-before end when there is no track.
  Core::C2DPoint GetThumbPosition() const {
    const Core::C2DPoint t = GetThumbCenter(), b = GetBarCenter(), p = GetBarPosition();
    const int m1 = m_bar.GetMarginBefore(), m2 = m_bar.GetMarginAfter();
    const int track = m_bar.GetTrackLength();
    const float v = m_bar.GetValue();
    if (m_bar.IsHorizontal()) {
      const int along = track > 0 ? static_cast<int>(static_cast<float>(track - 1) * v + 0.5f) : 0;
      return Core::C2DPoint(m1 + p.x + along - t.x, Max(t.y, b.y) - t.y);
    }
    const int along =
        track > 0 ? static_cast<int>(static_cast<float>(track - 1) * (1.f - v) + 0.5f) : track - 1;
    return Core::C2DPoint(Max(t.x, b.x) - t.x, m2 + p.y + along - t.y);
  }
  // The union of bar and thumb, with the thumb's overhangs at both ends.
  Graphics::C2DSize GetNaturalSize() const {
    Graphics::C2DSize bar;
    m_bar.GetSize(bar);
    const Graphics::C2DSize thumb = m_thumb.GetMaxImageSize();
    const Core::C2DPoint t = GetThumbCenter(), b = GetBarCenter();
    if (m_bar.IsHorizontal()) {
      int width = bar.width;
      if (thumb.width != 0)
        width += Overhangs(t.x, thumb.width, m_bar.GetMarginBefore(), m_bar.GetMarginAfter());
      return Graphics::C2DSize(width, Max(bar.height - b.y, thumb.height - t.y) + Max(t.y, b.y));
    }
    int height = bar.height;
    if (thumb.height != 0)
      height += Overhangs(t.y, thumb.height, m_bar.GetMarginAfter(), m_bar.GetMarginBefore());
    return Graphics::C2DSize(Max(bar.width - b.x, thumb.width - t.x) + Max(t.x, b.x), height);
  }

  // Bar := its pictures' size, thumb := its pictures' size, own size := natural size.
  void UpdateSize() {
    m_bar.UpdateSize();
    m_thumb.SizeToImages();
    SetSize(GetNaturalSize());
  }

  // Stores the size, then fits the bar's length so that it and the thumb's
  // overhangs fill it (never below 0); the bar's size-changed event fires.
  void SetSize(const Graphics::C2DSize& size) override {
    C2DGraphicsBase::SetSize(size);
    Graphics::C2DSize own, bar, thumb;
    GetSize(own);
    m_bar.GetSize(bar);
    m_thumb.GetSize(thumb);
    const Core::C2DPoint t = GetThumbCenter();
    if (m_bar.IsHorizontal()) {
      int length = own.width;
      if (thumb.width != 0)
        length -= Overhangs(t.x, thumb.width, m_bar.GetMarginBefore(), m_bar.GetMarginAfter());
      bar.width = Max(0, length);
    } else {
      int length = own.height;
      if (thumb.height != 0)
        length -= Overhangs(t.y, thumb.height, m_bar.GetMarginAfter(), m_bar.GetMarginBefore());
      bar.height = Max(0, length);
    }
    m_bar.SetSize(bar);
  }

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override {
    const std::unique_ptr<Graphics::ISimple2DRegion> own = CopyOrWholeRegion(region, *this);
    if (!own) return;
    const Core::C2DPoint b = GetBarPosition();
    surface.OffsetOrigin(b);
    own->Offset(Core::C2DPoint(-b.x, -b.y));
    m_bar.Draw(surface, own.get());
    surface.OffsetOrigin(Core::C2DPoint(-b.x, -b.y));
    const Core::C2DPoint t = GetThumbPosition();
    surface.OffsetOrigin(t);
    m_thumb.Draw(surface, nullptr);
    surface.OffsetOrigin(Core::C2DPoint(-t.x, -t.y));
  }
  bool HitTest(const Core::C2DPoint& point) const override {
    const Core::C2DPoint b = GetBarPosition();
    if (m_bar.HitTest(Core::C2DPoint(point.x - b.x, point.y - b.y))) return true;
    const Core::C2DPoint t = GetThumbPosition();
    return m_thumb.HitTest(Core::C2DPoint(point.x - t.x, point.y - t.y));
  }
  // The thumb is not consulted: only the bar covers the area.
  bool IsTransparent() const override {
    if (m_bar.IsTransparent()) return true;
    Graphics::C2DSize bar;
    m_bar.GetSize(bar);
    const Graphics::C2DSize natural = GetNaturalSize();
    return natural.width > bar.width || natural.height > bar.height;
  }

  // Value or reverse flag changed: the bar follows, the thumb moves.
  void Update() {
    m_bar.SetValue(m_viewer.GetNormalizedValue());
    m_bar.SetReverse(m_viewer.IsReverse());
    Invalidate();
  }
  // State changed: bar and thumb show the state's slot.
  void UpdateState() {
    const int index = static_cast<int>(GetImageIndex(m_state.GetValue()));
    m_bar.SetStateIndex(index);
    m_thumb.SetIndex(index);
    Invalidate();
  }

 private:
  // Fires the whole graphics' invalidate event for any change of a part.
  class CPartRelay : public virtual Core::TIArgCommand<const Core::C2DRectangle&> {
   public:
    explicit CPartRelay(TGUISkinParamLinearMeterGraphics& owner) : m_owner(owner) {}
    void Execute(const Core::C2DRectangle&) override { m_owner.Invalidate(); }

   private:
    TGUISkinParamLinearMeterGraphics& m_owner;
  };

  static int Max(int a, int b) { return a > b ? a : b; }
  // The thumb's overhang beyond the margin at the start of the axis
  // (centre c) plus the one beyond the margin at its end.
  static int Overhangs(int c, int extent, int startMargin, int endMargin) {
    return Max(c - startMargin, 0) + Max((extent - c - 1) - endMargin, 0);
  }

  Core::C2DPoint m_barCenter;
  Core::C2DPoint m_thumbCenter;
  CMultiBitmapLinearDrawer m_bar;
  Graphics::CMultiImageDrawer m_thumb;
  Controls::IParamViewer& m_viewer;
  const Core::TIConstValue<TState>& m_state;
  Core::TCommand<TGUISkinParamLinearMeterGraphics> m_valueListener;
  Core::TCommand<TGUISkinParamLinearMeterGraphics> m_stateListener;
  CPartRelay m_partRelay;
};

}  // namespace Vexa::DataModel::GUIWidgets
