#include "DataModel/GUIWidgets/CGUIImageParamMeterGraphics.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamMeterGraphics::CGUIImageParamMeterGraphics(
    Controls::IParamViewer& viewer, const Core::TIConstValue<InactiveWidget::EStateValue>& state)
    : m_viewer(viewer),
      m_state(state),
      m_framesCount(2),
      m_keepPositions(false),
      m_changeListener(this, &CGUIImageParamMeterGraphics::Update),
      m_relay(*this) {
  m_viewer.GetNormalizedValueChangedEvent().AppendListener(&m_changeListener);
  m_state.GetValueChangedEvent().AppendListener(&m_changeListener);
  m_drawer.GetInvalidateEvent().AppendListener(&m_relay);
  Update();
}

CGUIImageParamMeterGraphics::~CGUIImageParamMeterGraphics() {
  m_viewer.GetNormalizedValueChangedEvent().RemoveListener(&m_changeListener);
  m_state.GetValueChangedEvent().RemoveListener(&m_changeListener);
  m_drawer.GetInvalidateEvent().RemoveListener(&m_relay);
}

void CGUIImageParamMeterGraphics::SetSize(const Core::C2DSize& size) {
  m_drawer.SetSize(size);
  C2DGraphicsBase::SetSize(size);
}

void CGUIImageParamMeterGraphics::Update() {
  const int frame =
      static_cast<int>(m_viewer.GetNormalizedValue() * static_cast<float>(m_framesCount - 1) + 0.5f);
  m_drawer.SetFrameIndex(frame);
  m_drawer.SetStripIndex(m_state.GetValue());
}

void CGUIImageParamMeterGraphics::SetImagesCount(int n) {
  // A skin may give 0 or less: keep both state slots and one frame.
  const int frames = n < 1 ? 1 : n;
  const int slots = frames > Graphics::CDynamicImageCatalog::kMaxSlots / 2
                        ? Graphics::CDynamicImageCatalog::kMaxSlots
                        : 2 * frames;
  m_drawer.GetCatalog().Truncate(slots);
  if (!m_keepPositions) m_viewer.SetPositionsCount(n);
  m_framesCount = frames;
  m_drawer.SetFrameCount(frames);
  Update();
}

void CGUIImageParamMeterGraphics::UpdateSize() {
  m_drawer.UpdateFrameSize();
  Core::C2DSize size;
  SetSize(m_drawer.GetSize(size));
}

void CGUIImageParamMeterGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image) {
  m_drawer.GetCatalog().SetAlphaImage(index, image, nullptr);
}

void CGUIImageParamMeterGraphics::SetNormalImage(int index, const Graphics::ISharedImage& image,
                                                 const Graphics::ISharedBitmap* mask) {
  m_drawer.GetCatalog().SetNormalImage(index, image, mask);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
