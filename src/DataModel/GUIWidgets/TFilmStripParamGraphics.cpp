/*
 * Turns a parameter's normalized value into a frame number and a widget state into a strip number,
 * and hands both to the film-strip drawer. Value and state events share one listener, so either
 * change recomputes both numbers in Update. The drawer's invalidate events go through the relay.
 */
#include "DataModel/GUIWidgets/TFilmStripParamGraphics.h"

#include "DataModel/GUIWidgets/CInactiveWidgetState.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"

namespace Vexa::DataModel::GUIWidgets {

template <class TState>
TFilmStripParamGraphics<TState>::TFilmStripParamGraphics(Controls::IParamViewer& viewer,
                                                         const Core::TIConstValue<TState>& state,
                                                         int framesCount)
    : m_viewer(viewer),
      m_state(state),
      m_changeListener(this, &TFilmStripParamGraphics::Update),
      m_relay(*this),
      m_framesCount(framesCount) {
  m_viewer.GetNormalizedValueChangedEvent().AppendListener(&m_changeListener);
  m_state.GetValueChangedEvent().AppendListener(&m_changeListener);
  m_drawer.GetInvalidateEvent().AppendListener(&m_relay);
  // Picks the current frame and strip at once, since no event has fired yet.
  Update();
}

template <class TState>
TFilmStripParamGraphics<TState>::~TFilmStripParamGraphics() {
  // The listeners are members, while the viewer and state live on, so they must come off before
  // destruction.
  m_viewer.GetNormalizedValueChangedEvent().RemoveListener(&m_changeListener);
  m_state.GetValueChangedEvent().RemoveListener(&m_changeListener);
  m_drawer.GetInvalidateEvent().RemoveListener(&m_relay);
}

template <class TState>
void TFilmStripParamGraphics<TState>::SetSize(const Core::C2DSize& size) {
  m_drawer.SetSize(size);
  C2DGraphicsBase::SetSize(size);
}

template <class TState>
void TFilmStripParamGraphics<TState>::Update() {
  // Truncation toward zero; the frames count is at least 1, so never negative.
  const int frame =
      static_cast<int>(m_viewer.GetNormalizedValue() * static_cast<float>(m_framesCount - 1) + 0.5f);
  // Adding 0.5 rounds to the nearest frame: with 5 frames, 0.6 gives 2.9, so frame 2, and 1.0
  // gives 4.5, so the last frame, 4.
  m_drawer.SetFrameIndex(frame);
  // The drawer redraws only when the two slots hold different images.
  m_drawer.SetStripIndex(m_state.GetValue());
}

template <class TState>
void TFilmStripParamGraphics<TState>::SetFrames(int frames) {
  // Stored before Update runs, because Update scales the value by this count.
  m_framesCount = frames;
  m_drawer.SetFrameCount(frames);
  // The frame follows the new count even when the position did not move.
  Update();
}

template <class TState>
void TFilmStripParamGraphics<TState>::UpdateSize() {
  // The drawer must measure its frame first, as the size read back below becomes the graphics'
  // own.
  m_drawer.UpdateFrameSize();
  Core::C2DSize size;
  SetSize(m_drawer.GetSize(size));
}

template <class TState>
void TFilmStripParamGraphics<TState>::SetAlphaImage(int index, const Graphics::ISharedImage& image) {
  m_drawer.GetCatalog().SetAlphaImage(index, image, nullptr);
}

template <class TState>
void TFilmStripParamGraphics<TState>::SetNormalImage(int index, const Graphics::ISharedImage& image,
                                                     const Graphics::ISharedBitmap* mask) {
  m_drawer.GetCatalog().SetNormalImage(index, image, mask);
}

// The member definitions are in this source file, so another state type needs its own
// instantiation here to link.
template class TFilmStripParamGraphics<PushableWidget::EStateValue>;
template class TFilmStripParamGraphics<InactiveWidget::EStateValue>;

}  // namespace Vexa::DataModel::GUIWidgets
