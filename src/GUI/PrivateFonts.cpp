/*
 * Wraps GDI's font resource calls; removal passes the same FR_PRIVATE flag as adding, as Windows
 * requires.
 */
#include "GUI/PrivateFonts.h"

#include <windows.h>

namespace Vexa::GUI {

bool AddPrivateFont(const char* path) {
  if (!path) return false;
  return AddFontResourceExA(path, FR_PRIVATE, nullptr) != 0;
}

void RemovePrivateFont(const char* path) {
  if (path) RemoveFontResourceExA(path, FR_PRIVATE, nullptr);
}

}  // namespace Vexa::GUI
