#include "DataModel/Objects/CCaptureSurface.h"

#include "Math/SharedFunctions.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

CConstCaptureSurface::CConstCaptureSurface(Math::IBinaryFunction* surface, int owned) {
  ReplaceSurface(surface, owned);
}

Core::IEventProvider& CConstCaptureSurface::GetValueChangedEvent() const { return m_valueChangedEvent; }

void CConstCaptureSurface::ReplaceSurface(Math::IBinaryFunction* surface, int owned) {
  if (!surface) {
    surface = Math::GetAverageFunction().Clone();
    owned = 1;
  }
  m_surface.Set(surface, owned);
}

void CConstCaptureSurface::NotifyValueChanged() const { m_valueChangedEvent.Notify(); }

void CCaptureSurface::SetValue(const Math::IBinaryFunction& surface) {
  // Cloned before the held surface is freed: the argument may be our own value.
  ReplaceSurface(surface.Clone(), 1);
  NotifyValueChanged();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
