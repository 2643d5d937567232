/*
 * Builds storage keys by appending to the prefix: "item" gives "item12" for index 12, and
 * "itemCount".
 */
#include "Serialization/IndexedKeys.h"

namespace Vexa::Serialization {

Core::CCharString MakeIndexedKey(const char* prefix, int index) {
  Core::CCharString key(prefix);
  key.Append(Core::IntToString(index));
  return key;
}

Core::CCharString MakeCountKey(const char* prefix) {
  Core::CCharString key(prefix);
  key.Append("Count");
  return key;
}

}  // namespace Vexa::Serialization
