#pragma once

#include "Core/CCharString.h"

namespace Vexa::CoreUtilities {

// Path texts of the framework use backslash separators. Results handed out as
// char* are new arrays the caller frees with delete[].

// Two separators followed by at least one character, or a drive, ":" and a
// separator ("D:\" included). "/" counts as a separator here too.
bool IsAbsolutePath(const char* path);
// Adds a backslash when the path is not empty and does not end with one, then
// the component. No normalisation.
void AppendPathComponent(Core::CCharString& path, const char* component);
// The text after the last backslash; the whole path when there is none.
char* GetFileName(const char* path);
// The text up to and including the last backslash; "" when there is none.
char* GetFolderPath(const char* path);
// The file name cut before its last "."; the whole file name when it has none.
char* GetFileNameWithoutExtension(const char* path);
// Inserts the text before the file name's last "."; nothing when it has none.
void InsertBeforeExtension(Core::CCharString& path, const char* text);
// "/" becomes "\", runs of separators collapse into one; a leading drive or
// folder name, and the leading pair of a network path, are kept.
void NormalizePath(Core::CCharString& path);
// When the path lies inside base (compared without regard to letter case), it
// becomes the rest behind base and its separator, in its own case; true then.
// Otherwise false and the path is only normalised.
bool MakeRelativePath(Core::CCharString& path, const char* base);
// A relative path becomes the normalised base, a separator and the path; true.
// An absolute path is left alone and the result is false.
bool MakeAbsolutePath(Core::CCharString& path, const char* base);

}  // namespace Vexa::CoreUtilities
