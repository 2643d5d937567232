#include "DataModel/GUIWidgets/CParamKnobGraphics.h"

#include "Graphics/Win32/CMultiImageDrawer.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CParamKnobGraphics::CParamKnobGraphics(Controls::IParamViewer& viewer,
                                       const Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_viewer(viewer),
      m_state(state),
      m_changeListener(this, &CParamKnobGraphics::Update),
      m_relay(*this),
      m_framesCount(1) {
  m_viewer.GetNormalizedValueChangedEvent().AppendListener(&m_changeListener);
  m_state.GetValueChangedEvent().AppendListener(&m_changeListener);
  m_drawer.GetInvalidateEvent().AppendListener(&m_relay);
  Update();
}

CParamKnobGraphics::~CParamKnobGraphics() {
  m_viewer.GetNormalizedValueChangedEvent().RemoveListener(&m_changeListener);
  m_state.GetValueChangedEvent().RemoveListener(&m_changeListener);
  m_drawer.GetInvalidateEvent().RemoveListener(&m_relay);
}

void CParamKnobGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion* region) {
  m_drawer.Draw(surface, region);
}

void CParamKnobGraphics::SetSize(const Core::C2DSize& size) {
  m_drawer.SetSize(size);
  C2DGraphicsBase::SetSize(size);
}

void CParamKnobGraphics::Update() {
  // Truncation toward zero; the frames count is at least 1, so never negative.
  const int frame =
      static_cast<int>(m_viewer.GetNormalizedValue() * static_cast<float>(m_framesCount - 1) + 0.5f);
  m_drawer.SetFrameIndex(frame);
  // The drawer redraws only when the two slots hold different images.
  m_drawer.SetStripIndex(m_state.GetValue());
}

void CParamKnobGraphics::SetImagesCount(int n) {
  m_drawer.GetCatalog().Truncate(Graphics::CMultiImageDrawer::eStateSlotCount);
  m_viewer.SetPositionsCount(n);
  // A skin may give 0 or less: no division by zero, no negative frame.
  m_framesCount = n < 1 ? 1 : n;
  m_drawer.SetFrameCount(m_framesCount);
  // The frame follows the new count even when the position did not move.
  Update();
}

void CParamKnobGraphics::UpdateSize() {
  m_drawer.UpdateFrameSize();
  Core::C2DSize size;
  SetSize(m_drawer.GetSize(size));
}

void CParamKnobGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image) {
  m_drawer.GetCatalog().SetAlphaImage(index, image, nullptr);
}

void CParamKnobGraphics::SetNormalImage(int index, const Graphics::ISharedImage& image,
                                        const Graphics::ISharedBitmap* mask) {
  m_drawer.GetCatalog().SetNormalImage(index, image, mask);
}

void CParamKnobGraphics::SetFramesSideBySide() { m_drawer.SetVertical(false); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
