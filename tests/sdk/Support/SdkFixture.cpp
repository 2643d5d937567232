/*
 * Finds the programs under test from paths fixed at build time and registers the fixture DLL.
 */
#include "Support/SdkFixture.h"

#include <mutex>

#include "Support/Processes.h"

namespace VexaTest {

std::wstring FixtureDllPath() { return WindowsPath(VEXA_FIXTURE_DLL); }

std::wstring VxhostPath() { return WindowsPath(VEXA_VXHOST); }

std::string RegisterFixture() {
  static std::once_flag once;
  static std::string failure;
  // Later calls return the first result, so a failed registration is not tried again.
  std::call_once(once, [] {
    const ProcessResult run = RunProcess(L"regsvr32.exe /s \"" + FixtureDllPath() + L"\"");
    if (run.exitCode != 0)
      failure = "regsvr32 failed with exit code " + std::to_string(run.exitCode) + ": " + run.output;
  });
  return failure;
}

}  // namespace VexaTest
