#pragma once

#include "Core/CCharString.h"
#include "System/CCriticalSection.h"

namespace Vexa::DataModel::Objects {

// A text shared between two threads under the holder's own lock. The holder
// keeps its own copy; texts compare byte for byte, and a null text and an
// empty holder both read as "".
//
// Operations on two holders take both locks, always in the order of the
// holders' addresses, so that no two threads comparing or copying the same
// pair can take them in opposite orders.
class CStringValueHolder {
 public:
  CStringValueHolder() = default;
  CStringValueHolder(const CStringValueHolder&) = delete;
  CStringValueHolder& operator=(const CStringValueHolder&) = delete;

  void Assign(const char* text);
  // Never null; valid until the next change. Unlocked: only the thread that
  // writes this holder may read it this way.
  const char* Get() const { return m_text.GetText(); }

  bool IsDifferent(const char* text) const;
  bool IsDifferent(const CStringValueHolder& other) const;
  // Copies the source when it is different, holding both locks; true when
  // this changed.
  bool TakeFrom(const CStringValueHolder& source);

 private:
  Core::CCharString m_text;
  mutable System::CCriticalSection m_lock;
};

}  // namespace Vexa::DataModel::Objects
