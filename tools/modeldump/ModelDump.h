#pragma once

#include <string>
#include <utility>
#include <vector>

namespace ModelDump {

// What a dump run parses and writes afterwards.
struct CDumpOptions {
  std::string file;
  bool preParseFirst = false;  // --all: explicit pre-parse, so every object is created
  std::vector<std::pair<std::string, std::string>> writes;  // --set ID=VALUE, in order
};

// Parses argv-style arguments after the program name: FILE [--all]
// [--set ID=VALUE]... False (with a usage text in error) on bad arguments.
bool ParseArguments(const std::vector<std::string>& arguments, CDumpOptions& options, std::string& error);
// Adds the options of "<!-- modeldump: [all] [set ID=VALUE]... -->" at the
// start of the file; true when there is no such comment or it parsed.
bool ReadOptionsFromFile(CDumpOptions& options, std::string& error);

// Parses the file into a fresh model with a message log (ParseModel, after
// PreParseModel with --all), applies the writes in order, and prints
// "result true|false", one line per write, every object of the model's
// dictionary in id order (id, kind, value, range, name), then the messages
// ("[E] ", "[W] ", "[I] "). loaded, when given, receives the result.
std::string RunDump(const CDumpOptions& options, bool* loaded = nullptr);

}  // namespace ModelDump
