#include "Math/CFunctionProxy.h"

#include "Math/RuntimeMembers.h"
#include "Math/SharedFunctions.h"

namespace Vexa {
namespace Math {

namespace {
const char kValueKey[] = "value";
}  // namespace

CFunctionProxy::CFunctionProxy() : m_inner(&GetIdentityFunction(), 0) {}

void CFunctionProxy::SetFunction(const IFunction* function, int owned) {
  if (function)
    m_inner.Set(function, owned);
  else
    m_inner.Set(&GetIdentityFunction(), 0);
}

bool CFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const {
  return WriteMember(stream, kValueKey, m_inner.Get());
}

bool CFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream) {
  IFunction* read = nullptr;
  const bool result = ReadRequiredMember(stream, kValueKey, read);
  SetFunction(read, 1);
  return result;
}

const char* CFunctionProxy::GetTypeID() const { return Core::GetIdentifier<CFunctionProxy>(); }

CBinaryFunctionProxy::CBinaryFunctionProxy() : m_inner(&GetAverageFunction(), 0) {}

void CBinaryFunctionProxy::SetFunction(const IBinaryFunction* function, int owned) {
  if (function)
    m_inner.Set(function, owned);
  else
    m_inner.Set(&GetAverageFunction(), 0);
}

bool CBinaryFunctionProxy::Serialize(Serialization::IWriteDataStream& stream) const {
  return WriteMember(stream, kValueKey, m_inner.Get());
}

bool CBinaryFunctionProxy::DeSerialize(const Serialization::IReadDataStream& stream) {
  IBinaryFunction* read = nullptr;
  const bool result = ReadRequiredMember(stream, kValueKey, read);
  SetFunction(read, 1);
  return result;
}

const char* CBinaryFunctionProxy::GetTypeID() const { return Core::GetIdentifier<CBinaryFunctionProxy>(); }

}  // namespace Math
}  // namespace Vexa
