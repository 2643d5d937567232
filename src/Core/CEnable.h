#pragma once

#include "Core/CEventProvider.h"
#include "Core/IEnable.h"

namespace Vexa::Core {

// Enabled flag, enabled when created unless its owner says otherwise; Enable
// notifies only on a change, after storing, so listeners read the new state.
class CEnable : public virtual IEnable {
 public:
  CEnable() = default;
  explicit CEnable(bool enabled) : m_enabled(enabled) {}

  bool IsEnabled() const override;
  IEventProvider& GetEnableChangedEvent() const override;
  void Enable(bool enable) override;

 private:
  bool m_enabled = true;
  mutable CEventProvider m_enableChangedEvent;
};

}  // namespace Vexa::Core
