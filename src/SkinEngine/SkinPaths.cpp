/*
 * Handles skin file paths as text, without touching the disk. Paths are worked on in backslash
 * form: resolving joins a path to its base folder and then collapses "." and ".." segments, and
 * ToNativePath converts the separators just before a file is opened. Comparisons ignore case for
 * ASCII letters only.
 */
#include "SkinEngine/SkinPaths.h"

#include <cstring>
#include <string>
#include <vector>

#include "CoreUtilities/PathHelpers.h"

namespace Vexa::SkinEngine {

namespace {

// The copy is allocated with new[], so whoever receives it must release it with delete[].
char* NewText(const std::string& text) {
  char* copy = new char[text.size() + 1];
  std::memcpy(copy, text.c_str(), text.size() + 1);
  return copy;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A text shorter than the prefix fails at its terminator, so nothing is read beyond its end.
bool StartsWithNoCase(const char* text, const char* prefix) {
  for (; *prefix; ++text, ++prefix)
    if (LowerAscii(*text) != LowerAscii(*prefix)) return false;
  return true;
}

}  // namespace

void CollapsePath(Core::CCharString& path) {
  CoreUtilities::NormalizePath(path);
  const std::string text = path.GetText();
  // The part that ".." never climbs above.
  size_t prefixEnd = 0;
  if (text.size() >= 2 && text[0] == '\\' && text[1] == '\\') {
    // "\\host\" of a network path.
    const size_t hostEnd = text.find('\\', 2);
    prefixEnd = hostEnd == std::string::npos ? text.size() : hostEnd + 1;
  } else if (text.size() >= 2 && text[1] == ':') {
    prefixEnd = text.size() >= 3 && text[2] == '\\' ? 3 : 2;
  } else if (!text.empty() && text[0] == '\\') {
    prefixEnd = 1;
  }
  // With a prefix, surplus ".." segments are dropped: "C:\..\a" becomes "C:\a". Without one they
  // are kept, since they refer to folders above an unknown base: "a\..\..\b" becomes "..\b".
  const bool rooted = prefixEnd > 0;
  std::vector<std::string> segments;
  size_t start = prefixEnd;
  const bool trailing = text.size() > prefixEnd && text.back() == '\\';
  while (start < text.size()) {
    size_t end = text.find('\\', start);
    if (end == std::string::npos) end = text.size();
    const std::string segment = text.substr(start, end - start);
    if (segment == "." || segment.empty()) {
    } else if (segment == "..") {
      if (!segments.empty() && segments.back() != "..")
        segments.pop_back();
      else if (!rooted)
        segments.push_back(segment);
    } else {
      segments.push_back(segment);
    }
    start = end + 1;
  }
  std::string result = text.substr(0, prefixEnd);
  for (size_t i = 0; i < segments.size(); ++i) {
    if (i > 0) result += '\\';
    result += segments[i];
  }
  // When no segment is left, a separator would turn an emptied relative path such as "a\..\" into
  // the rooted path "\".
  if (trailing && !segments.empty()) result += '\\';
  path.Assign(result.c_str());
}

char* ResolveRelativePath(const char* base, const char* path) {
  if (!path) path = "";
  Core::CCharString resolved;
  if (CoreUtilities::IsAbsolutePath(path)) {
    resolved.Assign(path);
  } else {
    resolved.Assign(base ? base : "");
    const int length = resolved.GetLength();
    // An empty base gets no separator, because "\" in front would make the relative path rooted.
    if (length > 0 && resolved.GetText()[length - 1] != '\\' && resolved.GetText()[length - 1] != '/')
      resolved.Append("\\");
    resolved.Append(path);
  }
  CollapsePath(resolved);
  return NewText(resolved.GetText());
}

bool IsRefusedSkinPath(const char* path, const char* rootFolder) {
  if (!path) return false;
  Core::CCharString normal(path);
  CoreUtilities::NormalizePath(normal);
  const char* text = normal.GetText();
  if (text[0] != '\\' || text[1] != '\\') return false;
  // Device prefixes such as "\\.\" and "\\?\" are refused before the root folder is considered, so
  // no root can admit them.
  if ((text[2] == '.' || text[2] == '?') && (text[3] == '\\' || text[3] == '\0')) return true;
  // A network path is read only inside the root folder (a skin opened from a share).
  if (!rootFolder || !*rootFolder) return true;
  Core::CCharString root(rootFolder);
  CoreUtilities::NormalizePath(root);
  if (root.GetText()[0] != '\\' || root.GetText()[1] != '\\') return true;
  // The closing separator makes the comparison end at a folder boundary. Without it, the root
  // "\\host\skins" would also match "\\host\skins2\a.png".
  if (root.GetLength() > 0 && root.GetText()[root.GetLength() - 1] != '\\') root.Append("\\");
  return !StartsWithNoCase(text, root.GetText());
}

void InsertStateSuffix(Core::CCharString& path, const char* suffix) {
  if (!suffix || !*suffix) return;
  // A dot counts only after the last backslash. "img\button.png" with "_over" becomes
  // "img\button_over.png", while "skin.v2\button" gets the suffix at its end.
  const int slash = path.ReverseFind('\\');
  const int dot = path.ReverseFind('.');
  if (dot < 0 || dot < slash)
    path.Append(suffix);
  else
    path.Insert(suffix, dot);
}

bool IsSamePath(const char* left, const char* right) {
  if (!left || !right) return left == right;
  for (; *left && *right; ++left, ++right)
    if (LowerAscii(*left) != LowerAscii(*right)) return false;
  // The loop ends at the shorter text, so both must end together: "a" and "ab" differ here.
  return *left == *right;
}

void ToNativePath(const char* path, Core::CCharString& native) {
  native.Assign(path ? path : "");
#if !defined(_WIN32)
  native.Replace("\\", "/");
#endif
}

}  // namespace Vexa::SkinEngine
