/*
 * Computes capacities with integer arithmetic alone; the vector that asks does the reallocating.
 */
#include "Core/TDynamicVector.h"

namespace Vexa::Core {

namespace {

int RoundUpToMultipleOf4(int value) { return (value + 3) / 4 * 4; }

}  // namespace

int CStepGrowthStrategy::GetCapacity(int size, int capacity) const {
  if (size > capacity) return size > capacity + m_step ? size : capacity + m_step;
  if (size < capacity - m_step) return size;
  return capacity;
}

int CExpGrowthStrategy::GetCapacity(int size, int capacity) const {
  if (size > capacity) {
    // Capacity 8 asked for 9 gives 12; capacity 0 asked for 1 gives 4.
    const int grown = 3 * capacity / 2;
    return RoundUpToMultipleOf4(size > grown ? size : grown);
  }
  // Capacity 12 is kept down to size 8; size 7 shrinks it to 8.
  if (size >= 2 * capacity / 3) return capacity;
  return RoundUpToMultipleOf4(size);
}

}  // namespace Vexa::Core
