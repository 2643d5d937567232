#include "DataModel/GUIWidgets/CInvalidateRelay.h"

#include "Core/TIArgEventProvider.h"

namespace Vexa::DataModel::GUIWidgets {

void CInvalidateRelay::Execute(const Core::C2DRectangle& area) {
  // The graphics base fires only its whole area; its event also notifies.
  using Notify = Core::TIArgNotify<const Core::C2DRectangle&>;
  if (const Notify* event = dynamic_cast<const Notify*>(&m_owner.GetInvalidateEvent())) event->Notify(area);
}

}  // namespace Vexa::DataModel::GUIWidgets
