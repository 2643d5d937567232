#pragma once

#include "Core/TCommand.h"
#include "Core/TIValue.h"
#include "DataModel/Controls/IParamViewer.h"
#include "DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "DataModel/GUIWidgets/CInvalidateRelay.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CMultiFilmStripDrawer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. The film-strip meter's graphics, the knob graphics' twin on
// a display-only state: slot 0 the "_disabled" strip, slot 1 the plain one.
// Frame = trunc(normalized * (frames - 1) + 0.5).
//
//   graphics.SetImagesCount(32);  // 2 x 32 slots, 32 frames, 32 positions
//   graphics.SetAlphaImage(InactiveWidget::eEnabled, strip);
//   graphics.UpdateSize();        // one frame of the largest strip
//
// Starts with a frames count of 2 while the drawer keeps 1 frame, and does
// not touch the viewer's positions until SetImagesCount; a count below 1 is
// taken as 1. The viewer and the state (not owned) outlive it. GUI thread only.
class CGUIImageParamMeterGraphics : public Graphics::C2DGraphicsBase {
 public:
  CGUIImageParamMeterGraphics(Controls::IParamViewer& viewer,
                              const Core::TIConstValue<InactiveWidget::EStateValue>& state);
  ~CGUIImageParamMeterGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override {
    m_drawer.Draw(surface, region);
  }
  bool HitTest(const Core::C2DPoint& point) const override { return m_drawer.HitTest(point); }
  bool IsTransparent() const override { return m_drawer.IsTransparent(); }
  // The drawer's size first, then the graphics' own.
  void SetSize(const Core::C2DSize& size) override;

  // Picks the frame from the viewer and the strip from the state.
  void Update();
  // 2 x n catalog slots; the viewer's positions count := n unless the
  // positions are kept; frames := n, at least 1.
  void SetImagesCount(int n);
  int GetFramesCount() const { return m_framesCount; }
  // Whether SetImagesCount leaves the viewer's positions alone; false at first.
  void SetKeepPositions(bool keep) { m_keepPositions = keep; }
  bool IsKeepPositions() const { return m_keepPositions; }
  void UpdateSize();
  void SetAlphaImage(int index, const Graphics::ISharedImage& image);
  void SetNormalImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
  // Frames laid out left to right instead of top to bottom.
  void SetFramesSideBySide() { m_drawer.SetVertical(false); }

  Graphics::CMultiFilmStripDrawer& GetFilmStripDrawer() { return m_drawer; }

 private:
  Controls::IParamViewer& m_viewer;
  const Core::TIConstValue<InactiveWidget::EStateValue>& m_state;
  Graphics::CMultiFilmStripDrawer m_drawer;
  int m_framesCount;
  bool m_keepPositions;
  Core::TCommand<CGUIImageParamMeterGraphics> m_changeListener;
  CInvalidateRelay m_relay;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
