#pragma once

#include "Core/CCharString.h"

#include <cstddef>

namespace Vexa::CoreUtilities {

// Hash of a framework text for hash maps: h = 5 * h + c over the characters
// taken as signed bytes, in 32-bit arithmetic.
class CCharStringHash {
 public:
  unsigned int operator()(const Core::CCharString& text) const;
  // The bucket of the text in a table of bucketCount buckets.
  unsigned int GetBucket(const Core::CCharString& text, unsigned int bucketCount) const;
};

// Byte-for-byte equality of two framework texts.
class CCharStringEquals {
 public:
  bool operator()(const Core::CCharString& left, const Core::CCharString& right) const;
};

}  // namespace Vexa::CoreUtilities
