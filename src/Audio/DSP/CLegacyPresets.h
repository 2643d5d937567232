#pragma once

#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/ILegacyPresets.h"

namespace Vexa::Audio::DSP {

// A built-in preset with its own copies of both texts (null reads as "").
class CLegacyPreset : public virtual ILegacyPreset {
 public:
  CLegacyPreset(int type, const char* name, const char* text,
                const Containers::TIConstValueVector<float>& values);
  explicit CLegacyPreset(const ILegacyPreset& source);
  CLegacyPreset(const CLegacyPreset& source);
  CLegacyPreset& operator=(const CLegacyPreset&) = delete;
  ~CLegacyPreset() override;

  int GetType() const override { return type; }
  const char* GetName() const override { return name; }
  const char* GetText() const override { return text; }
  const Containers::TIConstValueVector<float>& GetValues() const override { return values; }

 private:
  int type;
  char* name;
  char* text;
  CParamsValues values;
};

// Owns its presets. The default list is empty, as every filter of this
// plug-in answers.
class CLegacyPresets : public virtual ILegacyPresets {
 public:
  CLegacyPresets() = default;
  // Takes the array (new[]) and every preset in it (new).
  CLegacyPresets(ILegacyPreset** presets, int count, int currentIndex = 0);
  CLegacyPresets(const CLegacyPresets&) = delete;
  CLegacyPresets& operator=(const CLegacyPresets&) = delete;
  ~CLegacyPresets() override;

  int GetCount() const override { return count; }
  int GetCurrentIndex() const override { return currentIndex; }
  ILegacyPreset* GetPreset(int index) const override;

 private:
  ILegacyPreset** presets = nullptr;
  int count = 0;
  int currentIndex = 0;
};

}  // namespace Vexa::Audio::DSP
