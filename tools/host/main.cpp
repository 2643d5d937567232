// vxhost: runs a DirectShow filter over a WAV file in a graph of the system's
// filter graph manager and writes what comes out as a WAV file.
#include <cstdio>
#include <cwchar>
#include <string>

#include "CGraphRunner.h"
#include "HResultText.h"

namespace {

const char kUsage[] =
    "usage: vxhost --clsid {CLASS-ID} --input IN.wav --output OUT.wav [--timeout SECONDS]\n"
    "  Builds file source -> WAVE parser -> the filter -> WAV sink, runs it to the end\n"
    "  and exits 0; on failure prints what failed and exits 1 (2 for bad arguments).\n";

int Usage(const std::string& problem) {
  std::fprintf(stderr, "vxhost: %s\n%s", problem.c_str(), kUsage);
  return 2;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  std::wstring classText, input, output;
  DWORD timeoutSeconds = 60;
  for (int i = 1; i < argc; ++i) {
    const std::wstring option = argv[i];
    if (option == L"--help" || option == L"-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (i + 1 >= argc) return Usage("option " + VexaHost::Narrow(option) + " needs a value");
    const wchar_t* value = argv[++i];
    if (option == L"--clsid")
      classText = value;
    else if (option == L"--input")
      input = value;
    else if (option == L"--output")
      output = value;
    else if (option == L"--timeout")
      timeoutSeconds = static_cast<DWORD>(std::wcstoul(value, nullptr, 10));
    else
      return Usage("unknown option " + VexaHost::Narrow(option));
  }
  if (classText.empty() || input.empty() || output.empty())
    return Usage("--clsid, --input and --output are needed");
  CLSID filterClass;
  if (FAILED(CLSIDFromString(classText.c_str(), &filterClass)))
    return Usage("'" + VexaHost::Narrow(classText) + "' is not a class identifier");
  if (timeoutSeconds == 0) timeoutSeconds = 60;

  if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) {
    std::fprintf(stderr, "vxhost: cannot initialise COM\n");
    return 1;
  }
  int status = 0;
  {
    VexaHost::CGraphRunner graph;
    HRESULT hr = graph.Build(input, filterClass, output);
    if (SUCCEEDED(hr)) hr = graph.RunToEnd(timeoutSeconds * 1000);
    if (SUCCEEDED(hr)) hr = graph.Stop();
    if (FAILED(hr)) {
      std::fprintf(stderr, "vxhost: %s\n", graph.Error().c_str());
      status = 1;
    } else {
      std::printf("vxhost: wrote %s (%llu bytes of audio)\n", VexaHost::Narrow(output).c_str(),
                  static_cast<unsigned long long>(graph.Sink()->BytesWritten()));
    }
  }
  CoUninitialize();
  return status;
}
