#pragma once

#include "Core/TCommand.h"
#include "Core/TIValue.h"
#include "DataModel/GUIWidgets/CInvalidateRelay.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CMultiImageDrawer.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. Shows the picture of the current state of a pressable widget
// as a whole image: five catalog slots numbered by PushableWidget::EStateValue.
// The state (not owned) must outlive the graphics. A state change redraws
// only when the selected slot changes; an empty slot draws nothing (there is
// no fallback to the normal picture). Fill the slots, then call UpdateSize.
// GUI thread only.
class CPushableImageWidgetGraphics : public Graphics::C2DGraphicsBase {
 public:
  explicit CPushableImageWidgetGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& state);
  ~CPushableImageWidgetGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint& point) const override { return m_drawer.HitTest(point); }
  bool IsTransparent() const override { return m_drawer.IsTransparent(); }

  // Selects the state's slot; invalidates when the slot changed.
  void Update();
  // The drawer and the graphics take the largest width and height of the pictures.
  void UpdateSize();
  void SetAlphaImage(int index, const Graphics::ISharedImage& image);
  void SetNormalImage(int index, const Graphics::ISharedImage& image, const Graphics::ISharedBitmap* mask);

  Graphics::CMultiImageDrawer& GetImageDrawer() { return m_drawer; }

 private:
  const Core::TIConstValue<PushableWidget::EStateValue>& m_state;
  Graphics::CMultiImageDrawer m_drawer;
  Core::TCommand<CPushableImageWidgetGraphics> m_stateListener;
  CInvalidateRelay m_relay;
};

}  // namespace Vexa::DataModel::GUIWidgets
