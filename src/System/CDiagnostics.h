#pragma once

namespace Vexa::System {

// Developer-facing messages for faults no user can act on (a programming
// error found at load time, for instance): the debugger's output on Windows,
// standard error elsewhere. One line per call; never fails.
void WriteDiagnostic(const char* text);

}  // namespace Vexa::System
