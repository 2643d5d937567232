#pragma once

namespace Vexa::Core {

// Sink for the problems a long-running reader meets: it logs and goes on, and
// its caller shows one report at the end.
// Kinds: 0 error, 1 warning, 2 information. Verbosity: larger is more detailed.
class IMessageLog {
 public:
  virtual void Log(int kind, const char* text, unsigned int verbosity) = 0;
  virtual ~IMessageLog() = default;
};

}  // namespace Vexa::Core
