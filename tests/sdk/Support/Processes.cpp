/*
 * Starts child processes and names the files that tests share with them. RunProcess sends the
 * child's stdout and stderr to a temporary file, waits for the child, then reads the file back and
 * deletes it. TempFile builds its names from the program, the process id and the running test, so
 * test programs running side by side get different files.
 */
#include "Support/Processes.h"

#include <gtest/gtest.h>

#include <vector>

namespace VexaTest {

namespace {

// "sdk_tests" of "...\\sdk_tests.exe".
std::wstring ProgramName() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  // On truncation GetModuleFileNameW returns the buffer size, here MAX_PATH; the name is then left
  // empty and becomes "test".
  std::wstring name(path, length < MAX_PATH ? length : 0);
  const size_t slash = name.find_last_of(L"\\/");
  if (slash != std::wstring::npos) name.erase(0, slash + 1);
  const size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos) name.erase(dot);
  return name.empty() ? L"test" : name;
}

std::string Narrow(const std::wstring& text) {
  std::string out;
  for (wchar_t c : text) out += static_cast<char>(c);
  return out;
}

}  // namespace

// /tmp/a.wav becomes Z:\tmp\a.wav; a path without a leading slash only gets its slashes turned.
std::wstring WindowsPath(const char* unixPath) {
  std::wstring path;
  // Wine maps the Unix root to drive Z:.
  if (unixPath[0] == '/') path = L"Z:";
  for (const char* c = unixPath; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
  return path;
}

std::wstring TempFile(const std::wstring& suffix) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  std::wstring name = L"vexa-" + ProgramName() + L"-" + std::to_wstring(GetCurrentProcessId()) + L"-";
  // Outside a running test there is no test info, and the suffix follows the process id directly.
  if (test) {
    for (const char* c = test->name(); *c; ++c) name += (*c == '/' ? L'_' : static_cast<wchar_t>(*c));
  }
  return std::wstring(folder) + name + suffix;
}

ProcessResult RunProcess(const std::wstring& commandLine, DWORD timeoutMs) {
  ProcessResult result;
  // A file, not a pipe: Wine's helper processes may inherit the handle and
  // keep a pipe open long after the child ended.
  const std::wstring outputPath = TempFile(L"-process-" + std::to_wstring(GetTickCount64()) + L".txt");
  // TRUE makes the handle inheritable; CreateProcessW must also be told to inherit handles, or the
  // child could not use it.
  SECURITY_ATTRIBUTES inherit = {sizeof(inherit), nullptr, TRUE};
  HANDLE output =
      CreateFileW(outputPath.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  &inherit, CREATE_ALWAYS, FILE_ATTRIBUTE_TEMPORARY, nullptr);
  if (output == INVALID_HANDLE_VALUE) {
    result.output = "cannot create the output file";
    return result;
  }
  STARTUPINFOW startup = {};
  startup.cb = sizeof(startup);
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = INVALID_HANDLE_VALUE;
  startup.hStdOutput = output;
  startup.hStdError = output;
  PROCESS_INFORMATION process = {};
  // CreateProcessW may write into its command line, so it gets a writable, zero-terminated copy.
  std::vector<wchar_t> line(commandLine.begin(), commandLine.end());
  line.push_back(0);
  const BOOL started = CreateProcessW(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_NO_WINDOW, nullptr,
                                      nullptr, &startup, &process);
  CloseHandle(output);
  if (!started) {
    DeleteFileW(outputPath.c_str());
    result.output = "cannot start " + Narrow(commandLine);
    return result;
  }
  // Only a child that ended in time sets exitCode; after a timeout it stays 0xFFFFFFFF, the code
  // also given to the killed child.
  if (WaitForSingleObject(process.hProcess, timeoutMs) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &result.exitCode);
  else
    TerminateProcess(process.hProcess, 0xFFFFFFFF);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  // Opened with write sharing, since a helper process may still hold the inherited handle.
  HANDLE input =
      CreateFileW(outputPath.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, 0, nullptr);
  if (input != INVALID_HANDLE_VALUE) {
    char buffer[4096];
    DWORD got = 0;
    while (ReadFile(input, buffer, sizeof(buffer), &got, nullptr) && got > 0)
      result.output.append(buffer, got);
    CloseHandle(input);
  }
  DeleteFileW(outputPath.c_str());
  return result;
}

}  // namespace VexaTest
