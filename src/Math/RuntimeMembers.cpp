/*
 * Passes member records on to the serializer and keeps one nesting counter per thread, so parallel
 * reads count separately.
 */
#include "Math/RuntimeMembers.h"

namespace Vexa::Math {

bool WriteMember(Serialization::IWriteDataStream& stream, const char* key,
                 const Serialization::ITypeSerializable* member) {
  return Serialization::WriteRuntimeObject(stream, key, member);
}

int& StoredMemberDepth() {
  thread_local int depth = 0;
  return depth;
}

}  // namespace Vexa::Math
