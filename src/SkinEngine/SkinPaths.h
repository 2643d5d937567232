#pragma once

#include "Core/CCharString.h"

namespace Vexa::SkinEngine {

// Path texts of skins, with the framework's backslash separators. Results
// handed out as char* are new arrays the caller frees with delete[].

// The base, a backslash when the base is not empty and lacks one, then the
// path; normalised, "." and ".." segments collapsed. An absolute path ("\\..."
// or a drive, ':' and a backslash) is taken as it is, only normalised.
char* ResolveRelativePath(const char* base, const char* path);
// Normalises and collapses "." and ".." segments in place; a leading drive,
// the pair of a network path and a leading "..\" of a relative path are kept.
void CollapsePath(Core::CCharString& path);
// "\\.\" and "\\?\" (device namespaces), and "\\host\..." outside root: paths a
// skin may not read.
bool IsRefusedSkinPath(const char* path, const char* rootFolder);
// Inserts the suffix before the extension of the file name (the last '.'
// after the last backslash); a name without one gets the suffix appended.
void InsertStateSuffix(Core::CCharString& path, const char* suffix);
// Case-insensitive equality of two path texts (ASCII letters).
bool IsSamePath(const char* left, const char* right);
// The path in the form the platform's file functions take ('/' on POSIX).
void ToNativePath(const char* path, Core::CCharString& native);

}  // namespace Vexa::SkinEngine
