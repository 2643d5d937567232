#pragma once

#include "Core/IEventProvider.h"

namespace Vexa::DataModel {

// What every information record says: a name and a comment. Texts belong to
// the record; a record's change is announced by its own event, not by the
// value-changed event of the object it describes.
class IConstObjectInfo {
 public:
  virtual const char* GetName() const = 0;
  virtual const char* GetComment() const = 0;
  virtual Core::IEventProvider& GetInfoChangedEvent() const = 0;
  virtual ~IConstObjectInfo() = default;
};

// Setters copy the text and always notify.
class IObjectInfo : public virtual IConstObjectInfo {
 public:
  virtual void SetName(const char* name) = 0;
  virtual void SetComment(const char* comment) = 0;
};

}  // namespace Vexa::DataModel
