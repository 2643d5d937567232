#pragma once

#include "Audio/Plugin/IPreset.h"
#include "CoreUtilities/TDynamicCollection.h"

namespace Vexa::Audio::Plugin {

class CAudioPluginInternalsBase;

// Preset k of the filter's own (legacy) list. Applying it sets Bypass to 0
// and the filter parameters to the preset's values (type 0) or, for type 1,
// each parameter whose preset value is not 0 to a random value of its range;
// the program name becomes the preset's. A values list shorter than the
// parameters leaves the parameters beyond it alone.
class CAudioPluginLegacyPreset : public virtual IPreset {
 public:
  CAudioPluginLegacyPreset() = default;
  CAudioPluginLegacyPreset(CAudioPluginInternalsBase* core, int index) : m_pCore(core), m_index(index) {}
  CAudioPluginLegacyPreset(const CAudioPluginLegacyPreset&) = default;
  CAudioPluginLegacyPreset& operator=(const CAudioPluginLegacyPreset&) = default;
  ~CAudioPluginLegacyPreset() override = default;

  // "" when the filter no longer has preset k.
  const char* GetName() const override;
  // Under the core lock; false when there is no such preset.
  bool Apply() override;

 private:
  CAudioPluginInternalsBase* m_pCore = nullptr;  // not owned
  int m_index = 0;
};

// The bank built from the filter's legacy presets, counted once.
class CAudioPluginLegacyPresets
    : public CoreUtilities::TDynamicCollection<CAudioPluginLegacyPreset, IPreset> {
 public:
  explicit CAudioPluginLegacyPresets(CAudioPluginInternalsBase* core);
};

}  // namespace Vexa::Audio::Plugin
