#pragma once

#include "Core/CCharString.h"

namespace Vexa::System {

// Conversion between the framework's 8-bit texts (the process's ANSI code page;
// Windows-1252 on the POSIX side) and UTF-8.
class CTextEncoding {
 public:
  static void AnsiToUtf8(const char* text, Core::CCharString& destination);
  // A text that is not valid UTF-8 is taken as ANSI already and copied as it
  // is, so documents written without conversion stay readable. Characters the
  // code page lacks become "?".
  static void Utf8ToAnsi(const char* text, Core::CCharString& destination);
};

}  // namespace Vexa::System
