/*
 * Keeps presets as owned copies: a preset duplicates its texts and values when built, so it does
 * not depend on the lifetime of its source. The list takes over a ready array and lends out
 * pointers to presets it will delete itself.
 */
#include "Audio/DSP/CLegacyPresets.h"

#include <cstring>

namespace Vexa::Audio::DSP {

namespace {

// The result is never null and comes from new[], matching the destructor's delete[]; "abc" takes 4
// bytes with its terminator.
char* CopyText(const char* text) {
  if (!text) text = "";
  const size_t size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

}  // namespace

CLegacyPreset::CLegacyPreset(int presetType, const char* presetName, const char* presetText,
                             const Containers::TIConstValueVector<float>& presetValues)
    : type(presetType), name(CopyText(presetName)), text(CopyText(presetText)), values(presetValues) {}

CLegacyPreset::CLegacyPreset(const ILegacyPreset& source)
    : type(source.GetType()),
      name(CopyText(source.GetName())),
      text(CopyText(source.GetText())),
      values(source.GetValues()) {}

CLegacyPreset::CLegacyPreset(const CLegacyPreset& source)
    : type(source.type), name(CopyText(source.name)), text(CopyText(source.text)), values(source.values) {}

CLegacyPreset::~CLegacyPreset() {
  delete[] name;
  delete[] text;
  name = nullptr;
  text = nullptr;
}

// A null array or a count below 1 becomes count 0, which keeps lookup and destructor from reading
// entries.
CLegacyPresets::CLegacyPresets(ILegacyPreset** presetArray, int presetCount, int current)
    : presets(presetArray), count(presetArray && presetCount > 0 ? presetCount : 0), currentIndex(current) {}

CLegacyPresets::~CLegacyPresets() {
  for (int i = 0; i < count; ++i) delete presets[i];
  delete[] presets;
  presets = nullptr;
  count = 0;
}

ILegacyPreset* CLegacyPresets::GetPreset(int index) const {
  return index >= 0 && index < count ? presets[index] : nullptr;
}

}  // namespace Vexa::Audio::DSP
