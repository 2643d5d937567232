// skintrace: prints what the skin reader hands to element handlers.
#include <cstdio>
#include <string>
#include <vector>

#include "SkinTrace.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  SkinTrace::CTraceOptions options;
  std::string error;
  if (!SkinTrace::ParseArguments(arguments, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  const std::string trace = SkinTrace::RunTrace(options);
  std::fwrite(trace.data(), 1, trace.size(), stdout);
  return 0;
}
