#pragma once

#include <windows.h>

#include <string>

// Child processes of the Wine-run tests (the SDK's and the DX filter's).
namespace VexaTest {

// A path of the build tree (a Unix path) as Wine's Windows side sees it.
std::wstring WindowsPath(const char* unixPath);
// A fresh path for this test in the temporary folder, ending in suffix; the
// name holds the test program's name, its process and the test's name.
std::wstring TempFile(const std::wstring& suffix);

struct ProcessResult {
  DWORD exitCode = 0xFFFFFFFF;
  std::string output;  // stdout and stderr together
};
// Runs a command line to its end (at most timeoutMs) and collects its output.
ProcessResult RunProcess(const std::wstring& commandLine, DWORD timeoutMs = 60000);

}  // namespace VexaTest
