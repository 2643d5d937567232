#pragma once

#include <utility>

#include "GUI/CLightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The common frame of the display widgets that own what they
// show: a viewer (or viewer configuration) and the graphics drawing it, made
// from the viewer first and, optionally, further arguments. The viewer is
// declared before the graphics, which listens to it for its whole life. The
// derived constructor calls ConnectGraphics once the graphics is set up (so
// that its own set-up redraws nothing); the graphics is disconnected here
// before both go. GUI thread only.
template <class TViewer, class TGraphics>
class TViewerLightWidget : public GUI::CLightWidget {
 public:
  ~TViewerLightWidget() override { DisconnectGraphics(); }

  Graphics::I2DGraphics& GetDrawer() override { return m_graphics; }

  TViewer& GetViewer() { return m_viewer; }

 protected:
  // Passed as the first graphics argument: the graphics is made by
  // make(viewer) instead of from the viewer itself.
  struct SMadeFromViewer {};

  template <class TArgument, class... TGraphicsArguments>
  explicit TViewerLightWidget(TArgument&& argument, TGraphicsArguments&&... graphicsArguments)
      : m_viewer(std::forward<TArgument>(argument)),
        m_graphics(m_viewer, std::forward<TGraphicsArguments>(graphicsArguments)...) {}

  template <class TArgument, class TMake>
  TViewerLightWidget(TArgument&& argument, SMadeFromViewer, TMake make)
      : m_viewer(std::forward<TArgument>(argument)), m_graphics(make(m_viewer)) {}

  TViewer m_viewer;
  TGraphics m_graphics;
};

}  // namespace Vexa::DataModel::GUIWidgets
