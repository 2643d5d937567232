#pragma once

#include "Core/CCharString.h"

namespace Vexa::Serialization {

// Lists, vectors and dictionaries are stored as a count and one entry per
// item under a prefix followed by the decimal index ("item0", "item1", ...).

// Counts read from stored data are checked against this cap before anything is
// resized or looped over: a corrupt or hostile record must not make a reader
// allocate or spin without bound.
constexpr int kMaxStoredCount = 1 << 20;

inline bool IsStoredCountValid(int count) { return count >= 0 && count <= kMaxStoredCount; }

// The prefix followed by the decimal text of the index.
Core::CCharString MakeIndexedKey(const char* prefix, int index);
// The prefix followed by "Count".
Core::CCharString MakeCountKey(const char* prefix);

}  // namespace Vexa::Serialization
