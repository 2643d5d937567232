#pragma once

#include "Containers/IConstCount.h"
#include "Core/IDisconnect.h"
#include "Core/IEventProvider.h"
#include "Core/TIArgEventProvider.h"
#include "Core/TIdentifier.h"

namespace Vexa::DataModel {

// A counted collection of items made from one recorded body; the count is the
// number of items. Disconnect detaches it from the collections it follows.
class IConstCollection : public virtual Containers::IConstCount, public virtual Core::IDisconnect {
 public:
  // Notified with the new count before the items change.
  virtual Core::TIArgEventProvider<int>& GetItemsChangingEvent() const = 0;
  // Notified after the items changed.
  virtual Core::IEventProvider& GetItemsChangedEvent() const = 0;
};

class ICollection : public virtual IConstCollection, public virtual Containers::ICount {};

}  // namespace Vexa::DataModel

VEXA_IDENTIFIER(Vexa::DataModel::IConstCollection, "{678763D0-382C-4946-A1B9-5F13ACD72127}")
VEXA_IDENTIFIER(Vexa::DataModel::ICollection, "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}")
