/*
 * Sends a diagnostic to the debugger's output, ended by a newline; null gives an empty line.
 */
#include "System/CDiagnostics.h"

#include <windows.h>

#include <string>

namespace Vexa::System {

void WriteDiagnostic(const char* text) {
  std::string line(text ? text : "");
  line += '\n';
  OutputDebugStringA(line.c_str());
}

}  // namespace Vexa::System
