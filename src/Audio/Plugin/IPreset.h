#pragma once

#include "Containers/TIVector.h"

namespace Vexa::Audio::Plugin {

// A named state of the plug-in that the user or the host can apply: one entry
// of the factory bank.
class IPreset {
 public:
  // The name to show ("" when it has none).
  virtual const char* GetName() const = 0;
  // Loads the preset into the plug-in; false when it could not be applied
  // in full (or at all).
  virtual bool Apply() = 0;
  virtual ~IPreset() = default;
};

using IPresets = Containers::TIVector<IPreset>;

}  // namespace Vexa::Audio::Plugin
