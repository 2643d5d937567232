#pragma once

#include "Containers/TIValueVector.h"

namespace Vexa::Audio::DSP {

// A preset a filter carries itself: fixed values (type 0) or, for type 1, a
// mask of the parameters to randomise (those whose value is not 0).
class ILegacyPreset {
 public:
  virtual int GetType() const = 0;
  virtual const char* GetName() const = 0;
  virtual const char* GetText() const = 0;
  // One value per filter parameter, in the filter's parameter order.
  virtual const Containers::TIConstValueVector<float>& GetValues() const = 0;
  virtual ~ILegacyPreset() = default;
};

// A filter's list of built-in presets.
class ILegacyPresets {
 public:
  virtual int GetCount() const = 0;
  virtual int GetCurrentIndex() const = 0;
  // Null outside 0..count-1.
  virtual ILegacyPreset* GetPreset(int index) const = 0;
  virtual ~ILegacyPresets() = default;
};

}  // namespace Vexa::Audio::DSP
