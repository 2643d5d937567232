/*
 * Stores parameter values in an array whose size is fixed at construction. The pointer is null
 * exactly when the count is 0, and the methods test it before touching the array.
 */
#include "Audio/DSP/CParamsValues.h"

namespace Vexa::Audio::DSP {

CParamsValues::CParamsValues(int valueCount)
    : values(valueCount > 0 ? new float[valueCount]() : nullptr), count(valueCount > 0 ? valueCount : 0) {}

CParamsValues::CParamsValues(const Containers::TIConstValueVector<float>& source)
    : values(nullptr), count(0) {
  CopyValues(source);
}

CParamsValues::CParamsValues(const CParamsValues& source) : values(nullptr), count(0) { CopyValues(source); }

CParamsValues::~CParamsValues() {
  delete[] values;
  values = nullptr;
  count = 0;
}

// For constructors only: it allocates without freeing an earlier array. An empty source leaves the
// null pointer and count 0 set before the call.
void CParamsValues::CopyValues(const Containers::TIConstValueVector<float>& source) {
  const int sourceCount = source.GetCount();
  if (sourceCount <= 0) return;
  values = new float[sourceCount];
  count = sourceCount;
  for (int i = 0; i < count; ++i) values[i] = source.GetAt(i);
}

void CParamsValues::CopyFrom(const Containers::TIConstValueVector<float>& source) {
  if (!values || source.GetCount() != count) return;
  for (int i = 0; i < count; ++i) values[i] = source.GetAt(i);
}

bool CParamsValues::Equals(const Containers::TIConstValueVector<float>& other) const {
  if (!values || other.GetCount() != count) return false;
  for (int i = 0; i < count; ++i) {
    // A NaN makes the vectors unequal, even when both hold it at the same index; 0.0 and -0.0
    // count as equal.
    if (!(values[i] == other.GetAt(i))) return false;
  }
  return true;
}

}  // namespace Vexa::Audio::DSP
