#pragma once

#include "Core/TCommand.h"
#include "Core/TIValue.h"
#include "DataModel/GUIWidgets/CInvalidateRelay.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/CRGBColor.h"
#include "Graphics/Win32/CTextDrawer.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A line of text whose colour follows a widget state: one
// colour per PushableWidget::EStateValue (all black at first). The size is
// the text drawer's, which measures its text while automatic sizing is on.
// The text source and the state (not owned) outlive the graphics; font,
// format and sizing are set on GetTextDrawer(). GUI thread only.
class CTextControlGraphics : public Graphics::C2DGraphicsBase {
 public:
  CTextControlGraphics(const Core::TIConstValue<const char*>& text,
                       const Core::TIConstValue<PushableWidget::EStateValue>& state);
  ~CTextControlGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint& point) const override { return m_drawer.HitTest(point); }
  bool IsTransparent() const override { return m_drawer.IsTransparent(); }
  // The drawer's size first, then the graphics' own.
  void SetSize(const Core::C2DSize& size) override;

  // The colour of one state (index 0..4; others are ignored); re-applies
  // the current state's colour when it changed.
  void SetStateTextColor(int index, const Graphics::CRGBColor& color);
  const Graphics::CRGBColor& GetStateTextColor(int index) const;
  // The drawer takes the colour of the current state.
  void UpdateTextColor();
  // The graphics takes the drawer's size.
  void UpdateSize();

  Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

 private:
  static constexpr int kStateCount = 5;

  Graphics::CTextDrawer m_drawer;
  Graphics::CRGBColor m_stateColors[kStateCount];
  CInvalidateRelay m_relay;
  Core::TCommand<CTextControlGraphics> m_stateListener;
  Core::TCommand<CTextControlGraphics> m_sizeListener;
  const Core::TIConstValue<PushableWidget::EStateValue>& m_state;
};

}  // namespace Vexa::DataModel::GUIWidgets
