#pragma once

#include "Serialization/IDeSerialize.h"

namespace Vexa::Serialization {

// Wraps the reader of one stored entry and notes whether the data object
// reached it. A ReadObject that is false without reaching it found no nested
// object under the key (the list has ended); one that reached it found a
// corrupt entry, which readers skip and go on.
class CEntryProbe : public virtual IDeSerialize {
 public:
  explicit CEntryProbe(IDeSerialize& entry) : m_entry(entry) {}

  bool DeSerialize(const IReadDataStream& stream) override {
    m_reached = true;
    return m_entry.DeSerialize(stream);
  }

  bool WasReached() const { return m_reached; }

 private:
  IDeSerialize& m_entry;
  bool m_reached = false;
};

}  // namespace Vexa::Serialization
