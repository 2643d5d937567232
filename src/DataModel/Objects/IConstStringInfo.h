#pragma once

#include "Core/TIdentifier.h"
#include "DataModel/IObjectInfo.h"
#include "DataModel/TICaptureObject.h"

namespace Vexa::DataModel::Objects {

// The description of a string object: name, comment and a default text.
class IConstStringInfo : public virtual IConstObjectInfo {
 public:
  // Never null: an empty text when none is set.
  virtual const char* GetDefaultValue() const = 0;
};

// The string kind of capture object, read-only and writable. Values are the
// object's own zero-terminated texts, never null.
using IConstCaptureString = TIConstCaptureObject<const char*, IConstStringInfo>;
using ICaptureString = TICaptureObject<const char*, IConstStringInfo>;

}  // namespace Vexa::DataModel::Objects

VEXA_IDENTIFIER(Vexa::DataModel::Objects::IConstCaptureString, "{30196F3F-B5D5-4571-930A-83D3F0E32D16}")
VEXA_IDENTIFIER(Vexa::DataModel::Objects::ICaptureString, "{1D41C51D-D802-4836-BFC9-14D33EDE6974}")
