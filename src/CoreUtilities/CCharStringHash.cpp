/*
 * Hashes texts and compares them for hash maps, so that equal texts share a bucket.
 */
#include "CoreUtilities/CCharStringHash.h"

#include <cstdint>

namespace Vexa::CoreUtilities {

unsigned int CCharStringHash::operator()(const Core::CCharString& text) const {
  uint32_t h = 0;
  // "ab" gives 5 * 97 + 98 = 583, which is bucket 3 of 10.
  for (const char* p = text.GetText(); *p; ++p)
    h = 5u * h + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(*p)));
  return h;
}

unsigned int CCharStringHash::GetBucket(const Core::CCharString& text, unsigned int bucketCount) const {
  // Zero buckets give 0 instead of a division by zero.
  return bucketCount == 0 ? 0 : (*this)(text) % bucketCount;
}

bool CCharStringEquals::operator()(const Core::CCharString& left, const Core::CCharString& right) const {
  return left.IsEqual(right);
}

}  // namespace Vexa::CoreUtilities
