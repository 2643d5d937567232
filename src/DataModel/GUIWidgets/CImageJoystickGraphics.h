#pragma once

#include "Core/C2DPoint.h"
#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "Core/TIValue.h"
#include "DataModel/Controls/IParamViewer.h"
#include "DataModel/GUIWidgets/CInvalidateRelay.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Graphics/C2DGraphicsBase.h"
#include "Graphics/Win32/CImageCatalog.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A joystick's thumb: the picture of the current state (five
// catalog slots numbered by PushableWidget::EStateValue) placed so that its
// hot spot shows X across and Y up the travel, the area less the margins:
//
//   left = trunc(x * (W - 2 mh) + 0.5) + mh - hx
//   top  = trunc((1 - y) * (H - 2 mv) + 0.5) + mv - hy
//
// The thumb's size is that of the normal picture (slot 1) whatever the
// state; a hot spot coordinate of -1 is half the thumb. Only the thumb is
// drawn and hit. A move invalidates the old and then the new thumb. The
// state and the viewers (not owned) outlive the graphics. GUI thread only.
class CImageJoystickGraphics : public Graphics::C2DGraphicsBase {
 public:
  CImageJoystickGraphics(const Core::TIConstValue<PushableWidget::EStateValue>& state,
                         const Controls::IParamViewer& x, const Controls::IParamViewer& y);
  ~CImageJoystickGraphics() override;

  void Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) override;
  bool HitTest(const Core::C2DPoint& point) const override;
  bool IsTransparent() const override { return true; }

  // The thumb pictures by state; the builder fills them.
  Graphics::CDynamicImageCatalog& GetImages() { return m_images; }
  Core::C2DSize GetThumbSize() const;
  Core::C2DPoint GetThumbHotSpot() const;
  // Top-left of the thumb for the current values, size and margins.
  Core::C2DPoint GetThumbPosition() const;

  // Nothing when equal; otherwise stored, the margins-changed event fired
  // and the whole area invalidated.
  void SetHMargin(int margin);
  void SetVMargin(int margin);
  int GetHMargin() const { return m_hMargin; }
  int GetVMargin() const { return m_vMargin; }
  Core::IEventProvider& GetMarginsChangedEvent() { return m_marginsChanged; }

  // Invalidates the thumb where it was, then where it is now.
  void OnThumbMoved();

 private:
  void OnStateChanged() { Invalidate(); }
  void AfterMarginChange();

  Core::C2DPoint m_lastPosition;
  Core::C2DPoint m_hotSpot;
  Graphics::CDynamicImageCatalog m_images;
  const Core::TIConstValue<PushableWidget::EStateValue>& m_state;
  const Controls::IParamViewer& m_x;
  const Controls::IParamViewer& m_y;
  int m_hMargin;
  int m_vMargin;
  Core::TCommand<CImageJoystickGraphics> m_moveCommand;
  Core::TCommand<CImageJoystickGraphics> m_invalidateCommand;
  Core::CEventProvider m_marginsChanged;
  CInvalidateRelay m_relay;
};

}  // namespace Vexa::DataModel::GUIWidgets
