#include "Math/CConstant.h"

#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"

namespace Vexa {
namespace Math {

namespace {
const char kValueKey[] = "value";
}  // namespace

bool CConstant::Serialize(Serialization::IWriteDataStream& stream) const {
  return stream.WriteFloat(kValueKey, m_value);
}
bool CConstant::DeSerialize(const Serialization::IReadDataStream& stream) {
  return stream.ReadFloat(kValueKey, m_value);
}
const char* CConstant::GetTypeID() const { return Core::GetIdentifier<CConstant>(); }

bool CConstantFunction::Serialize(Serialization::IWriteDataStream& stream) const {
  return stream.WriteFloat(kValueKey, m_value);
}
bool CConstantFunction::DeSerialize(const Serialization::IReadDataStream& stream) {
  return stream.ReadFloat(kValueKey, m_value);
}
const char* CConstantFunction::GetTypeID() const { return Core::GetIdentifier<CConstantFunction>(); }

bool CConstantBinaryFunction::Serialize(Serialization::IWriteDataStream& stream) const {
  return stream.WriteFloat(kValueKey, m_value);
}
bool CConstantBinaryFunction::DeSerialize(const Serialization::IReadDataStream& stream) {
  return stream.ReadFloat(kValueKey, m_value);
}
const char* CConstantBinaryFunction::GetTypeID() const {
  return Core::GetIdentifier<CConstantBinaryFunction>();
}

}  // namespace Math
}  // namespace Vexa
