#pragma once

#include "Core/TCommand.h"
#include "Core/TIValue.h"
#include "DataModel/Controls/IParamViewer.h"
#include "DataModel/GUIWidgets/CInvalidateRelay.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CMultiFilmStripDrawer.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The base of the film-strip graphics of knobs, buttons and
// meters: draws a viewer's parameter as one frame of a film strip, the strip
// taken from the catalog slot of the current state (TState, an enumeration of
// the widget's states). Frame = trunc(normalized * (frames - 1) + 0.5). It
// follows the viewer's value and the state through their events. A derived
// class decides how many slots and frames SetImagesCount gives. The viewer
// and the state (not owned) outlive it. GUI thread only.
template <class TState>
class TFilmStripParamGraphics : public Graphics::C2DGraphicsBase {
 public:
  ~TFilmStripParamGraphics() override;
  TFilmStripParamGraphics(const TFilmStripParamGraphics&) = delete;
  TFilmStripParamGraphics& operator=(const TFilmStripParamGraphics&) = delete;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override {
    m_drawer.Draw(surface, region);
  }
  bool HitTest(const Core::C2DPoint& point) const override { return m_drawer.HitTest(point); }
  bool IsTransparent() const override { return m_drawer.IsTransparent(); }
  // The drawer's size first, then the graphics' own.
  void SetSize(const Core::C2DSize& size) override;

  // Picks the frame from the viewer and the strip from the state.
  void Update();
  int GetFramesCount() const { return m_framesCount; }
  // The drawer and the graphics take the size of one frame of the largest strip.
  void UpdateSize();
  void SetAlphaImage(int index, const Graphics::ISharedImage& image);
  void SetNormalImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);
  // Frames laid out left to right instead of top to bottom.
  void SetFramesSideBySide() { m_drawer.SetVertical(false); }

  Graphics::CMultiFilmStripDrawer& GetFilmStripDrawer() { return m_drawer; }

 protected:
  // framesCount (at least 1) is what Update divides by until SetFrames.
  TFilmStripParamGraphics(Controls::IParamViewer& viewer, const Core::TIConstValue<TState>& state,
                          int framesCount);

  // frames (at least 1) for Update and the drawer; the frame follows at once.
  void SetFrames(int frames);
  Controls::IParamViewer& GetViewer() { return m_viewer; }

 private:
  Controls::IParamViewer& m_viewer;
  const Core::TIConstValue<TState>& m_state;
  Graphics::CMultiFilmStripDrawer m_drawer;
  Core::TCommand<TFilmStripParamGraphics> m_changeListener;
  CInvalidateRelay m_relay;
  int m_framesCount;
};

}  // namespace Vexa::DataModel::GUIWidgets
