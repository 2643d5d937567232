// "global.pref" as the first core of a process loads it: a damaged file must
// leave usable settings, and what was read must be written and read again.
#include <memory>

#include "Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Audio/Plugin/CMIDIController.h"
#include "FuzzPlugin.h"
#include "FuzzSupport.h"

namespace {

using namespace Vexa::Audio;

struct SFiles {
  // Rewritten for each input, while its paths stay the same for the whole run.
  VexaFuzz::CInputFile preferences{"global.pref"};
  std::unique_ptr<DSP::IFilter> filter{VexaFuzz::CreateGainFilter()};
};

// Built on the first call and kept for later inputs, so the folder and the filter are set up once
// per process.
SFiles& GetFiles() {
  static SFiles files;
  return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 22)) return 0;
  SFiles& files = GetFiles();
  if (!files.preferences.Write(data, size)) VexaFuzz::Fail("cannot write the input file");
  // The factory bank gets the path that does not exist, so the preferences file is the only fuzzed
  // file here.
  VexaFuzz::CFuzzPaths paths(files.preferences.GetPath(), files.preferences.GetMissingPath());
  Plugin::CAudioPluginDefaultSettings settings(paths);
  settings.InitDefaultSettings(files.filter->GetParamsInfo(), files.filter->GetOutputParamsInfo());
  // The volatile target keeps the compiler from discarding the value that was read.
  volatile double rate = settings.GetOutputRefreshRate();
  (void)rate;

  Plugin::CMIDIController controller(files.filter->GetOutputParamsInfo().GetCount(),
                                     files.filter->GetParamsInfo().GetCount() + 1);
  settings.GetInputCCSettings(controller.GetInputCCSettings());
  settings.GetOutputCCSettings(controller.GetOutputCCSettings());
  settings.GetOutputAutomationSettings(controller.GetAutomationSettings());
  // GetSkinFile hands over an array that the caller frees; if it stays null, delete[] does
  // nothing.
  char* skin = nullptr;
  settings.GetSkinFile(&skin);
  delete[] skin;

  const std::string printed = VexaFuzz::PrintAndReparse(settings);
  Vexa::Serialization::CXmlDataObject back("GlobalSettings");
  back.FromText(printed.c_str(), static_cast<int>(printed.size()));
  // The second object is initialized with the same parameter infos before it reads the printed
  // text. The two objects are not compared, so this step looks for crashes and sanitizer reports
  // rather than for lost values.
  Plugin::CAudioPluginDefaultSettings reread(paths);
  reread.InitDefaultSettings(files.filter->GetParamsInfo(), files.filter->GetOutputParamsInfo());
  reread.DeSerialize(back);
  return 0;
}
