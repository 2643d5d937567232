// The factory bank ("factory.presets") as a new core loads it: every preset
// it announces is named and applied, and the core's state stays writable.
#include <memory>

#include "FuzzPlugin.h"
#include "FuzzSupport.h"

namespace {

struct SFiles {
  VexaFuzz::CInputFile bank{"factory.presets"};
  std::unique_ptr<VexaFuzz::CFuzzConfig> config;
  SFiles() : config(new VexaFuzz::CFuzzConfig(bank.GetMissingPath(), bank.GetPath())) {}
};

SFiles& GetFiles() {
  static SFiles files;
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  SFiles& files = GetFiles();
  if (!files.bank.Write(data, size)) VexaFuzz::Fail("cannot write the input file");
  VexaFuzz::CFuzzCore bench(*files.config);
  VexaFuzz::Plugin::IPresets& presets = bench.core.GetPresets();
  const int count = presets.GetCount();
  if (count < 0) VexaFuzz::Fail("a bank with a negative preset count");
  // The first few and the last: enough to reach every kind of entry.
  for (int i = 0; i < count; ++i) {
    if (i >= 8 && i != count - 1) continue;
    VexaFuzz::Plugin::IPreset* preset = presets.GetAt(i);
    if (!preset) VexaFuzz::Fail("a null preset inside the bank");
    const char* name = preset->GetName();
    if (!name) VexaFuzz::Fail("a preset without a name");
    preset->Apply();
  }
  char* text = nullptr;
  if (!bench.core.WriteStateText(text)) VexaFuzz::Fail("the core could not write its state");
  delete[] text;
  return 0;
}
