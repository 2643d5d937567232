#pragma once

namespace Vexa::GUI {

// Font files a skin brings along, visible only to this process (FR_PRIVATE).
// True when the file added at least one font; false for a null path.
bool AddPrivateFont(const char* path);
void RemovePrivateFont(const char* path);

}  // namespace Vexa::GUI
