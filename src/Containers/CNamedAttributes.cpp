/*
 * Stores text attributes by name in a hash map and lists them through newly allocated iterators.
 * The names and values iterators walk the same map and differ only in which half of each pair they
 * convert, so their orders agree while the map stays unchanged.
 */
#include "Containers/CNamedAttributes.h"

#include "Containers/TStdIterator.h"

namespace Vexa::Containers {

namespace {

struct CNameAccess {
  template <class TPair>
  static const char* Convert(const TPair& pair) {
    return pair.first.c_str();
  }
};

struct CValueAccess {
  template <class TPair>
  static const char* Convert(const TPair& pair) {
    return pair.second.GetText();
  }
};

}  // namespace

const char* CNamedAttributes::GetValue(const char* name) const {
  // Must come before find, which would build a std::string from the null pointer.
  if (!name) return nullptr;
  auto it = m_values.find(name);
  return it == m_values.end() ? nullptr : it->second.GetText();
}

TIConstValueIterator<const char*>* CNamedAttributes::CreateNamesIterator() const {
  return new TStdConstValueIterator<const char*, Values, CNameAccess>(m_values);
}

TIConstValueIterator<const char*>* CNamedAttributes::CreateValuesIterator() const {
  return new TStdConstValueIterator<const char*, Values, CValueAccess>(m_values);
}

void CNamedAttributes::SetValue(const char* name, const char* value) {
  if (!name) return;
  // Storing "" for null keeps a null answer from GetValue reserved for absent names.
  m_values[name] = value ? value : "";
}

void CNamedAttributes::RemoveValue(const char* name) {
  if (name) m_values.erase(name);
}

void CNamedAttributes::Clear() { m_values.clear(); }

}  // namespace Vexa::Containers
