/*
 * Prints each diagnostic to standard error on its own line; null gives an empty line.
 */
#include "System/CDiagnostics.h"

#include <cstdio>

namespace Vexa::System {

void WriteDiagnostic(const char* text) { std::fprintf(stderr, "%s\n", text ? text : ""); }

}  // namespace Vexa::System
