/*
 * Builds a bank with one entry per preset in the filter's list and applies an entry by writing the
 * connected input parameters, then the program name. An entry holds just the core pointer and an
 * index, so its name and values are looked up in the filter again at every call. Applying holds
 * the core lock from the lookup to the program name. While no parameters are connected, only the
 * name changes.
 */
#include "Audio/Plugin/CAudioPluginLegacyPresets.h"

#include <cstdlib>
#include <ctime>

#include "Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Core/CAutoLock.h"

namespace Vexa::Audio::Plugin {

namespace {

const int kFixedValues = 0;
const int kRandomValues = 1;

// Null covers a missing core, a missing filter and an index outside the filter's present list, so
// callers need one check.
const DSP::ILegacyPreset* FindPreset(const CAudioPluginInternalsBase* core, int index) {
  if (!core || !core->GetFilter()) return nullptr;
  const DSP::ILegacyPresets& presets = core->GetFilter()->GetLegacyPresets();
  if (index < 0 || index >= presets.GetCount()) return nullptr;
  return presets.GetPreset(index);
}

// Reseeded from the first draw after seeding with the processor clock, then
// a few draws thrown away, so that two presses in one clock tick still differ.
void SeedRandomGenerator() {
  std::srand(static_cast<unsigned>(std::clock()));
  std::srand(static_cast<unsigned>(std::rand()));
  const int skipped = std::rand() % 10;
  for (int i = 0; i < skipped; ++i) std::rand();
}

}  // namespace

const char* CAudioPluginLegacyPreset::GetName() const {
  const DSP::ILegacyPreset* preset = FindPreset(m_pCore, m_index);
  const char* name = preset ? preset->GetName() : nullptr;
  return name ? name : "";
}

bool CAudioPluginLegacyPreset::Apply() {
  if (!m_pCore) return false;
  Core::CAutoLock guard(&m_pCore->GetLock());
  const DSP::ILegacyPreset* preset = FindPreset(m_pCore, m_index);
  if (!preset) return false;

  if (IInputParams* params = m_pCore->GetInputParams()) {
    const int count = params->GetCount();
    const Containers::TIConstValueVector<float>& values = preset->GetValues();
    // Parameter 0 is Bypass, so value i - 1 belongs to parameter i. With 3 values and 6 parameters
    // covered is 4: parameters 1 to 3 are written, 4 and 5 stay. With 8 values it is 6 and the
    // surplus values are ignored.
    const int covered = values.GetCount() + 1 < count ? values.GetCount() + 1 : count;
    if (count > 0) params->GetAt(0)->SetValue(0.f);
    if (preset->GetType() == kFixedValues) {
      for (int i = 1; i < covered; ++i) params->GetAt(i)->SetValue(values.GetAt(i - 1));
    } else if (preset->GetType() == kRandomValues) {
      SeedRandomGenerator();
      for (int i = 1; i < covered; ++i) {
        if (values.GetAt(i - 1) == 0.f) continue;
        DataModel::Objects::ICaptureParam& param = *params->GetAt(i);
        const float minimum = param.GetInfo().GetMin();
        const float maximum = param.GetInfo().GetMax();
        // 0 to 32767 whatever the runtime's RAND_MAX.
        const float r = static_cast<float>(std::rand() & 0x7FFF) * (1.f / 32767.f);
        // For a range of -12 to 12, r = 0.25 gives -12 + 0.25 * 24 = -6.
        param.SetValue(minimum + r * (maximum - minimum));
      }
    }
  }
  // A preset of any other type also gets here, with Bypass cleared and the remaining parameters
  // untouched.
  m_pCore->SetProgramName(preset->GetName());
  return true;
}

CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(CAudioPluginInternalsBase* core) {
  const int count = core && core->GetFilter() ? core->GetFilter()->GetLegacyPresets().GetCount() : 0;
  GetVector().SetSize(count > 0 ? count : 0, true);
  for (int i = 0; i < count; ++i) GetVector()[i] = CAudioPluginLegacyPreset(core, i);
}

}  // namespace Vexa::Audio::Plugin
