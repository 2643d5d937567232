#pragma once

#include <string>
#include <unordered_map>

#include "Containers/CTextKeyHash.h"
#include "Containers/INamedAttributes.h"
#include "Core/CCharString.h"

namespace Vexa::Containers {

// Named text attributes in a hash map (h = 5 * h + c over the name); the
// iterators walk the map's own order and must not outlive a change of it.
class CNamedAttributes : public virtual INamedAttributes {
 public:
  CNamedAttributes() = default;
  CNamedAttributes(const CNamedAttributes&) = default;
  CNamedAttributes& operator=(const CNamedAttributes&) = default;
  ~CNamedAttributes() override = default;

  const char* GetValue(const char* name) const override;
  TIConstValueIterator<const char*>* CreateNamesIterator() const override;
  TIConstValueIterator<const char*>* CreateValuesIterator() const override;

  // A null name is ignored; a null value is stored as the empty text.
  void SetValue(const char* name, const char* value) override;
  void RemoveValue(const char* name) override;
  void Clear() override;

  int GetCount() const { return static_cast<int>(m_values.size()); }

 private:
  using Values = std::unordered_map<std::string, Core::CCharString, CTextKeyHash>;

  Values m_values;
};

}  // namespace Vexa::Containers
