// The plug-in state ("Preset", from a host project or a preset file) read by
// a fresh core. Whatever it applied the core writes back, and that text must
// be accepted again: a project saved after loading must load.
#include <memory>

#include "FuzzPlugin.h"
#include "FuzzSupport.h"

namespace {

VexaFuzz::CFuzzConfig& GetConfig() {
  // The global settings file never exists: the factory defaults stand.
  static VexaFuzz::CInputFile missing("global.pref");
  static VexaFuzz::CFuzzConfig config(missing.GetMissingPath(), missing.GetMissingPath());
  return config;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  VexaFuzz::CFuzzCore bench(GetConfig());
  const VexaFuzz::Plugin::EStateRead read =
      bench.core.ReadStateText(reinterpret_cast<const char*>(data), static_cast<int>(size));
  char* text = nullptr;
  if (!bench.core.WriteStateText(text)) VexaFuzz::Fail("the core could not write its state");
  const std::unique_ptr<char[]> written(text);
  if (read == VexaFuzz::Plugin::kStateReadRejected) return 0;
  VexaFuzz::CFuzzCore again(GetConfig());
  if (again.core.ReadStateText(written.get(), static_cast<int>(std::char_traits<char>::length(
                                                  written.get()))) == VexaFuzz::Plugin::kStateReadRejected)
    VexaFuzz::Fail("a state the core wrote was rejected when read back");
  return 0;
}
