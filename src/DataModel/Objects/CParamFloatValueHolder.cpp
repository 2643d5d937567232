#include "DataModel/Objects/CParamFloatValueHolder.h"

#include <cstring>

namespace Vexa::DataModel::Objects {

namespace {

bool HaveSameBits(float a, float b) { return std::memcmp(&a, &b, sizeof(float)) == 0; }

}  // namespace

bool CParamFloatValueHolder::TakeFrom(const CParamFloatValueHolder& source) {
  bool changed = false;
  for (;;) {
    const float value = source.Get();
    if (!IsDifferent(value)) break;
    Assign(value);
    changed = true;
    // Bits, not equality: a NaN source must end the loop.
    if (HaveSameBits(source.Get(), value)) break;
  }
  return changed;
}

}  // namespace Vexa::DataModel::Objects
