#pragma once

#include "DataModel/ICollection.h"
#include "Runtime/CDynamicObject.h"

namespace Vexa {
namespace SkinEngine {

// The object model of one skin.
class CSkinModel {
 public:
  // The dynamic object a collection is registered as: a new object, owned by
  // the caller, carrying the collection's read-only interface; null for a
  // null collection. Writable collections add their writable interface to it.
  static Runtime::CDynamicObject* WrapCollection(DataModel::IConstCollection* collection);
};

}  // namespace SkinEngine
}  // namespace Vexa
