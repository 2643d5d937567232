#include "System/CDiagnostics.h"

#include <cstdio>

namespace Vexa {
namespace System {

void WriteDiagnostic(const char* text) { std::fprintf(stderr, "%s\n", text ? text : ""); }

}  // namespace System
}  // namespace Vexa
