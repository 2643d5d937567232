// modeldump: parses a MODEL file and prints the objects it creates.
#include <cstdio>
#include <string>
#include <vector>

#include "ModelDump.h"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  ModelDump::CDumpOptions options;
  std::string error;
  if (!ModelDump::ParseArguments(arguments, options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  // A file alone takes the writes its own comment names.
  if (arguments.size() == 1 && !ModelDump::ReadOptionsFromFile(options, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 2;
  }
  bool loaded = false;
  const std::string dump = ModelDump::RunDump(options, &loaded);
  std::fwrite(dump.data(), 1, dump.size(), stdout);
  // Scripts can tell a failed load from the exit status.
  return loaded ? 0 : 1;
}
