#pragma once

namespace Vexa::CoreUtilities {

// Creates the folder and all missing parents; true also when it already exists.
bool CreateDirectory(const char* path);
bool FileExists(const char* path);
// folder receives a new 260-byte array (delete[]) holding the user's
// application data folder, created when missing ("" on failure). Returns 0 on
// success, else the system's error code.
int GetApplicationDataFolder(char*& folder);
// Opens a file or web address with the user's default program.
bool ShellOpen(const char* target);

}  // namespace Vexa::CoreUtilities
