#pragma once

#include "Core/TCommand.h"
#include "Core/TIValue.h"
#include "DataModel/Controls/IParamViewer.h"
#include "DataModel/GUIWidgets/CInvalidateRelay.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CMultiFilmStripDrawer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. Draws a parameter as one frame of a film strip, taken from
// the picture of the current widget state (five catalog slots numbered by
// PushableWidget::EStateValue). Frame = trunc(normalized * (frames - 1) + 0.5).
// The viewer and the state (not owned) must outlive the graphics.
//
//   graphics.SetImagesCount(64);           // frames, and positions of the viewer
//   graphics.SetAlphaImage(PushableWidget::eNormal, strip);
//   graphics.UpdateSize();                 // one frame of the largest strip
//
// A frames count below 1 is taken as 1 (the positions count still gets the
// number given). A state change between two slots holding the same image
// does not redraw. GUI thread only.
class CParamKnobGraphics : public Graphics::C2DGraphicsBase {
 public:
  CParamKnobGraphics(Controls::IParamViewer& viewer,
                     const Core::TIConstValue<PushableWidget::EStateValue>& state);
  ~CParamKnobGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint& point) const override { return m_drawer.HitTest(point); }
  bool IsTransparent() const override { return m_drawer.IsTransparent(); }
  // The drawer's size first, then the graphics' own.
  void SetSize(const Core::C2DSize& size) override;

  // Picks the frame from the viewer and the strip from the state.
  void Update();
  // Five state slots whatever n is; the viewer's positions count := n; the
  // frames count := n, at least 1.
  void SetImagesCount(int n);
  int GetFramesCount() const { return m_framesCount; }
  // The drawer and the graphics take the size of one frame of the largest strip.
  void UpdateSize();
  void SetAlphaImage(int index, const Graphics::ISharedImage& image);
  void SetNormalImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
  // Frames laid out left to right instead of top to bottom.
  void SetFramesSideBySide();

  Graphics::CMultiFilmStripDrawer& GetFilmStripDrawer() { return m_drawer; }

 private:
  Controls::IParamViewer& m_viewer;
  const Core::TIConstValue<PushableWidget::EStateValue>& m_state;
  Graphics::CMultiFilmStripDrawer m_drawer;
  Core::TCommand<CParamKnobGraphics> m_changeListener;
  CInvalidateRelay m_relay;
  int m_framesCount;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
