#pragma once

namespace Vexa {
namespace GUI {

// Font files a skin brings along, visible only to this process (FR_PRIVATE).
// True when the file added at least one font; false for a null path.
bool AddPrivateFont(const char* path);
void RemovePrivateFont(const char* path);

}  // namespace GUI
}  // namespace Vexa
