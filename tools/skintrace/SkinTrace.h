#pragma once

#include <string>
#include <vector>

namespace SkinTrace {

// What a trace run parses and which elements get a recording handler.
struct CTraceOptions {
  std::string file;
  std::string rootElement;           // "" accepts any root
  std::vector<std::string> handled;  // recording handlers that succeed
  std::vector<std::string> failing;  // recording handlers whose open fails
};

// Reads "<!-- skintrace: [ROOT] [handle A,B] [fail C] -->" from the start
// of the file into the options (the file name is kept); false when there is
// no such comment.
bool ReadOptionsFromFile(CTraceOptions& options);
// Parses argv-style arguments after the program name: FILE [ROOT] [--handle
// A,B,...] [--fail C,...]. When only FILE is given, the file's own comment
// supplies the rest. False (with a usage text in error) on bad arguments.
bool ParseArguments(const std::vector<std::string>& arguments, CTraceOptions& options, std::string& error);

// Parses the file through CSkinParser and writes one line per handled
// element start ("open NAME {k=v ...}", attributes sorted) and end ("close
// NAME"), then the messages ("[E] ", "[W] ", "[I] ") with the folder of the
// file written as "<skin>\", then "result true|false".
std::string RunTrace(const CTraceOptions& options);

}  // namespace SkinTrace
