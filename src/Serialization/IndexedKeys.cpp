#include "Serialization/IndexedKeys.h"

namespace Vexa {
namespace Serialization {

Core::CCharString MakeIndexedKey(const char* prefix, int index) {
  Core::CCharString key(prefix);
  key.Append(Core::IntToString(index));
  return key;
}

}  // namespace Serialization
}  // namespace Vexa
