/*
 * Stores rows of parameter values that are overwritten in place, so filling them needs no new
 * memory. Row access is bounded by the capacity, not by the count that says how many rows are in
 * use.
 */
#include "Audio/DSP/CParamsVariations.h"

#include <new>

namespace Vexa::Audio::DSP {

namespace {
const int kRowCount = 3;
}

CParamsVariations::CParamsVariations(int paramCount)
    : rows(new (std::nothrow) CParamsValues*[kRowCount]), capacity(0), count(0) {
  // If the row array cannot be allocated, capacity stays 0 and the object acts as one without
  // rows.
  if (!rows) return;
  for (int i = 0; i < kRowCount; ++i) rows[i] = new CParamsValues(paramCount);
  capacity = kRowCount;
  count = kRowCount;
}

CParamsVariations::~CParamsVariations() {
  if (rows) {
    // Goes by capacity because SetCount may have lowered count: after SetCount(1) there are still
    // three rows to delete.
    for (int i = 0; i < capacity; ++i) delete rows[i];
  }
  delete[] rows;
  rows = nullptr;
  capacity = 0;
  count = 0;
}

const Containers::TIConstValueVector<float>* CParamsVariations::GetValues(int row) const {
  if (!rows || row < 0 || row >= capacity) return nullptr;
  return rows[row];
}

void CParamsVariations::SetValues(int row, const Containers::TIConstValueVector<float>& values) {
  if (!rows || row < 0 || row >= capacity) return;
  rows[row]->CopyFrom(values);
}

void CDynamicParamsVariations::SetFirstRow(const Containers::TIConstValueVector<float>& values) {
  if (rows.GetSize() < 1) return;
  CDynamicParamsValues& first = rows[0];
  const int count = first.GetCount();
  // A mismatch leaves row 0 as it was; it is not resized.
  if (values.GetCount() != count) return;
  for (int i = 0; i < count; ++i) first.SetAt(i, values.GetAt(i));
}

}  // namespace Vexa::Audio::DSP
