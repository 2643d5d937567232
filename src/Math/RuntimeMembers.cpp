#include "Math/RuntimeMembers.h"

namespace Vexa {
namespace Math {

bool WriteMember(Serialization::IWriteDataStream& stream, const char* key,
                 const Serialization::ITypeSerializable* member) {
  return Serialization::WriteRuntimeObject(stream, key, member);
}

}  // namespace Math
}  // namespace Vexa
