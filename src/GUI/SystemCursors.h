#pragma once

#include <windows.h>

namespace Vexa::GUI {

// The cursor kinds of CCursor::CreateByName; skins name them.
enum ECursorKind {
  kCursorArrow = 0,
  kCursorHand = 1,
  kCursorCross = 2,
  kCursorWait = 3,
  kCursorUpArrow = 4,
  kCursorSizeAll = 5,
  kCursorSizeWE = 6,
  kCursorSizeNS = 7,
  kCursorSizeNWSE = 8,
  kCursorSizeNESW = 9,
  kCursorNo = 10,
  kCursorAppStarting = 11,
  kCursorIBeam = 12,
  kCursorGrab = 13,
  kCursorKindCount = 14
};

// Kinds 0 to 12: the system cursor (LoadCursorA); 13: the embedded grab
// cursor, made on first use and kept for the life of the process; null for
// any other kind. The handles are shared: never destroy them.
HCURSOR LoadSystemCursor(int kind);

// A new grab cursor (32 x 32, an open hand with a black outline and white
// inside, hot spot (15, 15)) made from the bytes in memory: no temporary
// file, so no race on a shared folder. Null when the system refuses it. The
// caller owns the handle (LoadSystemCursor keeps the one it shares).
HCURSOR CreateEmbeddedCursor();

// A cursor file at its default size; null for a null path or a file that
// does not load.
HCURSOR LoadCursorFile(const char* path);

}  // namespace Vexa::GUI
