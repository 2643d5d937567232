/*
 * Draws one picture from a catalog, chosen by the number of the current state. A state change runs
 * Update, which selects the drawer's slot, and m_relay listens for the drawer's invalidate event.
 * Setting a picture does not recompute the size, so UpdateSize has to follow once the slots are
 * filled.
 */
#include "DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

CPushableImageWidgetGraphics::CPushableImageWidgetGraphics(
    const Core::TIConstValue<PushableWidget::EStateValue>& state)
    : m_state(state), m_stateListener(this, &CPushableImageWidgetGraphics::Update), m_relay(*this) {
  m_drawer.GetCatalog().Truncate(Graphics::CMultiImageDrawer::eStateSlotCount);
  m_state.GetValueChangedEvent().AppendListener(&m_stateListener);
  m_drawer.GetInvalidateEvent().AppendListener(&m_relay);
  // The listener hears only later changes, so the state at construction is fetched here.
  Update();
}

CPushableImageWidgetGraphics::~CPushableImageWidgetGraphics() {
  // The state outlives this object, and its event would otherwise keep a pointer to a destroyed
  // listener.
  m_state.GetValueChangedEvent().RemoveListener(&m_stateListener);
  m_drawer.GetInvalidateEvent().RemoveListener(&m_relay);
}

void CPushableImageWidgetGraphics::Draw(Graphics::IDrawSurface& surface,
                                        const Graphics::ISimple2DRegion* region) {
  m_drawer.Draw(surface, region);
}

// The enum value is the slot number: eHover is 3 and selects slot 3.
void CPushableImageWidgetGraphics::Update() { m_drawer.SetIndex(m_state.GetValue()); }

void CPushableImageWidgetGraphics::UpdateSize() {
  m_drawer.SetSize(m_drawer.GetMaxImageSize());
  Core::C2DSize size;
  C2DGraphicsBase::SetSize(m_drawer.GetSize(size));
}

void CPushableImageWidgetGraphics::SetAlphaImage(int index, const Graphics::ISharedImage& image) {
  m_drawer.GetCatalog().SetAlphaImage(index, image, nullptr);
}

void CPushableImageWidgetGraphics::SetNormalImage(int index, const Graphics::ISharedImage& image,
                                                  const Graphics::ISharedBitmap* mask) {
  m_drawer.GetCatalog().SetNormalImage(index, image, mask);
}

}  // namespace Vexa::DataModel::GUIWidgets
