/*
 * Locks around each access to the text; operations on two holders compare and copy under one
 * CPairLock, so neither text changes in between.
 */
#include "DataModel/Objects/CStringValueHolder.h"

#include <functional>

#include "Core/CAutoLock.h"

namespace Vexa::DataModel::Objects {

void CStringValueHolder::Assign(const char* text) {
  Core::CAutoLock lock(&m_lock);
  m_text.Assign(text);
}

bool CStringValueHolder::IsDifferent(const char* text) const {
  Core::CAutoLock lock(&m_lock);
  return m_text.IsNotEqual(text ? text : "");
}

namespace {

// Both holders' locks, the lower address first.
class CPairLock {
 public:
  // With b at the lower address, Lower gives b and m_second gets a.
  CPairLock(Core::ILock* a, Core::ILock* b) : m_first(Lower(a, b)), m_second(Lower(a, b) == a ? b : a) {}

 private:
  static Core::ILock* Lower(Core::ILock* a, Core::ILock* b) {
    // std::less orders unrelated pointers consistently, which a plain < does not guarantee.
    return std::less<Core::ILock*>()(a, b) ? a : b;
  }

  // Declaration order is locking order; release runs in reverse.
  Core::CAutoLock m_first;
  Core::CAutoLock m_second;
};

}  // namespace

bool CStringValueHolder::IsDifferent(const CStringValueHolder& other) const {
  // Also keeps CPairLock from taking one lock twice.
  if (&other == this) return false;
  CPairLock lock(&m_lock, &other.m_lock);
  return m_text.IsNotEqual(other.m_text);
}

bool CStringValueHolder::TakeFrom(const CStringValueHolder& source) {
  if (&source == this) return false;
  CPairLock lock(&m_lock, &source.m_lock);
  if (m_text.IsEqual(source.m_text)) return false;
  m_text.Assign(source.m_text.GetText());
  return true;
}

}  // namespace Vexa::DataModel::Objects
