#pragma once

#include "Core/IMessageLog.h"
#include "Core/TIArgEventProvider.h"
#include "Runtime/IDynamicObjectsDictionary.h"

namespace Vexa::SkinEngine {

// A skin model's dictionary of named objects. A duplicate identifier is
// refused with a message in the message log, when there is one.
class ISkinDynamicObjectsDictionary : public virtual Runtime::IDynamicObjectsDictionary {
 public:
  // What the added and removed events hand to their listeners.
  struct Entry {
    const char* identifier;
    Runtime::IDynamicObject* object;
  };

  // Null allowed; the previous log comes back and nothing else changes.
  virtual Core::IMessageLog* SetMessageLog(Core::IMessageLog* log) = 0;
  virtual Core::IMessageLog* GetMessageLog() const = 0;
  // Fired by a successful Add.
  virtual Core::TIArgEventProvider<const Entry&>& GetObjectAddedEvent() = 0;
  // Fired when an entry is detached or removed, before it disappears.
  virtual Core::TIArgEventProvider<const Entry&>& GetObjectRemovedEvent() = 0;
};

}  // namespace Vexa::SkinEngine
