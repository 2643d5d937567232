#pragma once

#include <windows.h>

#include <string>

namespace VexaTest {

// A path of the build tree (a Unix path) as Wine's Windows side sees it.
std::wstring WindowsPath(const char* unixPath);
// A fresh path for this test in the temporary folder, ending in suffix.
std::wstring TempFile(const std::wstring& suffix);

struct ProcessResult {
  DWORD exitCode = 0xFFFFFFFF;
  std::string output;  // stdout and stderr together
};
// Runs a command line to its end (at most timeoutMs) and collects its output.
ProcessResult RunProcess(const std::wstring& commandLine, DWORD timeoutMs = 60000);

// Registers the pass-through fixture DLL with regsvr32 (once per process).
// Returns an empty text on success, else what failed.
std::string RegisterFixture();
std::wstring FixtureDllPath();
std::wstring VxhostPath();

}  // namespace VexaTest
