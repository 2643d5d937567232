#pragma once

#include "Core/CEventProvider.h"
#include "Core/TArgEventProvider.h"
#include "GUI/IObject.h"

namespace Vexa::GUI {

// What the native widgets, the windows and the light widgets keep alike: the
// shown and enabled flags (both on at first), the opacity (1 at first) and
// the events of IObject, IEnable and I2DSize, with the getters that only
// read them. Storing, applying and notifying stay with each owner.
class CObjectState : public virtual IObject {
 public:
  CObjectState(const CObjectState&) = delete;
  CObjectState& operator=(const CObjectState&) = delete;

  // IObject
  bool IsShown() const override { return m_shown; }
  Core::IEventProvider& GetVisibilityChangedEvent() const override { return m_visibilityEvent; }
  Core::IEventProvider& GetFocusChangedEvent() const override { return m_focusEvent; }
  float GetOpacity() const override { return m_opacity; }
  Core::IEventProvider& GetOpacityChangedEvent() const override { return m_opacityEvent; }
  Core::TIArgEventProvider<const IEvent&>& GetInputEventProvider() const override { return m_inputEvent; }

  // IConstEnable
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableEvent; }

  // IConst2DSize
  Core::IEventProvider& GetSizeChangedEvent() const override { return m_sizeEvent; }

 protected:
  CObjectState() : m_shown(true), m_enabled(true), m_opacity(1.0f) {}
  ~CObjectState() override = default;

  bool m_shown;
  bool m_enabled;
  float m_opacity;
  mutable Core::CEventProvider m_visibilityEvent;
  mutable Core::CEventProvider m_enableEvent;
  mutable Core::CEventProvider m_sizeEvent;
  mutable Core::CEventProvider m_focusEvent;
  mutable Core::CEventProvider m_opacityEvent;
  mutable Core::TArgEventProvider<const IEvent&> m_inputEvent;
};

}  // namespace Vexa::GUI
