#pragma once

#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/IParamsVariations.h"
#include "Core/TDynamicVector.h"

namespace Vexa::Audio::DSP {

// Three rows of a fixed parameter count, filled per block by a processor that
// keeps one for the stream's lifetime: SetValues copies into a row and
// SetCount says how many rows mean something, so a block allocates nothing.
class CParamsVariations : public virtual IParamsVariations {
 public:
  explicit CParamsVariations(int paramCount);
  CParamsVariations(const CParamsVariations&) = delete;
  CParamsVariations& operator=(const CParamsVariations&) = delete;
  ~CParamsVariations() override;

  int GetCount() const override { return count; }
  // Rows 0 to 2 whatever the count; null for any other row.
  const Containers::TIConstValueVector<float>* GetValues(int row) const override;

  // Copies the values into the row when the row exists and the counts match.
  virtual void SetValues(int row, const Containers::TIConstValueVector<float>& values);
  // At most the capacity; a negative count is kept and reads as no rows.
  void SetCount(int n) { count = n < capacity ? n : capacity; }

 private:
  CParamsValues** rows;
  int capacity;
  int count;
};

// Rows in a vector that its owner resizes (GetRows); the count is the number
// of rows.
class CDynamicParamsVariations : public virtual IParamsVariations {
 public:
  using TRows = Core::TDynamicVector<CDynamicParamsValues>;

  explicit CDynamicParamsVariations(int rowCount = 0) : rows(rowCount > 0 ? rowCount : 0) {}

  int GetCount() const override { return rows.GetSize(); }
  const Containers::TIConstValueVector<float>* GetValues(int row) const override {
    return row >= 0 && row < rows.GetSize() ? &rows[row] : nullptr;
  }

  // Copies the values into row 0 when there is a row and the counts match.
  void SetFirstRow(const Containers::TIConstValueVector<float>& values);

  TRows& GetRows() { return rows; }
  const TRows& GetRows() const { return rows; }

 private:
  TRows rows;
};

}  // namespace Vexa::Audio::DSP
