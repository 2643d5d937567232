#pragma once

#include "Containers/TIValueVector.h"

namespace Vexa::Audio::DSP {

// How a block's input parameters move: row 0 holds each parameter's value at
// the block's first sample, row 1 its change per sample, row 2 the change of
// row 1 per sample. A count below 1 means nothing moves in the block.
class IParamsVariations {
 public:
  virtual int GetCount() const = 0;
  // One value per parameter; null for a row that does not exist.
  virtual const Containers::TIConstValueVector<float>* GetValues(int row) const = 0;
  virtual ~IParamsVariations() = default;
};

}  // namespace Vexa::Audio::DSP
