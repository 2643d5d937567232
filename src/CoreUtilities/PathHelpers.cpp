/*
 * Takes paths apart, joins them and converts them between relative and absolute form. The
 * splitting functions look for backslashes only, so a path with "/" has to go through
 * NormalizePath first. The two conversions build on NormalizePath and change the caller's text in
 * place.
 */
#include "CoreUtilities/PathHelpers.h"

#include <cstring>

namespace Vexa::CoreUtilities {

namespace {

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Copies length characters, which need not reach the end of the text, and adds the terminator
// itself.
char* NewText(const char* text, size_t length) {
  char* copy = new char[length + 1];
  std::memcpy(copy, text, length);
  copy[length] = '\0';
  return copy;
}

// Index just behind the last backslash: where the file name begins.
size_t FileNameStart(const char* path) {
  const char* last = std::strrchr(path, '\\');
  return last ? static_cast<size_t>(last - path) + 1 : 0;
}

}  // namespace

bool IsAbsolutePath(const char* path) {
  if (!path) return false;
  const size_t length = std::strlen(path);
  if (length >= 3 && IsSeparator(path[0]) && IsSeparator(path[1])) return true;
  // A drive root ("D:\") is as absolute as any path below it.
  return length >= 3 && path[1] == ':' && IsSeparator(path[2]);
}

void AppendPathComponent(Core::CCharString& path, const char* component) {
  const int length = path.GetLength();
  if (length > 0 && path.GetText()[length - 1] != '\\') path.Append("\\");
  path.Append(component);
}

char* GetFileName(const char* path) {
  if (!path) path = "";
  const size_t start = FileNameStart(path);
  return NewText(path + start, std::strlen(path) - start);
}

char* GetFolderPath(const char* path) {
  if (!path) path = "";
  return NewText(path, FileNameStart(path));
}

char* GetFileNameWithoutExtension(const char* path) {
  if (!path) path = "";
  const char* name = path + FileNameStart(path);
  const char* dot = std::strrchr(name, '.');
  // The search starts at the file name, so a dot in a folder name is ignored; ".txt" gives an
  // empty text.
  return NewText(name, dot ? static_cast<size_t>(dot - name) : std::strlen(name));
}

// "skin.png" with "_2" becomes "skin_2.png".
void InsertBeforeExtension(Core::CCharString& path, const char* text) {
  // Only a dot of the file name counts: one in a folder name is no extension.
  const int dot = path.ReverseFind('.');
  if (dot < 0 || dot < static_cast<int>(FileNameStart(path.GetText()))) return;
  path.Insert(text, dot);
}

void NormalizePath(Core::CCharString& path) {
  path.Replace("/", "\\");
  // Read after the replacement, so that text and length describe the backslash form the loop works
  // on.
  const char* text = path.GetText();
  const int length = path.GetLength();
  const int first = path.Find('\\');
  if (first < 0 || first >= length) return;

  Core::CCharString result;
  int i;
  // Everything up to the first separator is copied as it stands, for example "C:\".
  if (first > 0) {
    path.Left(first + 1, result);
    i = first + 1;
  } else {
    // A network path keeps its leading pair.
    i = length > 1 && text[1] == '\\' ? 2 : 1;
    path.Left(i, result);
  }
  // Each pass copies one component with its separator. For "C:\a\\b", i starts at 3, "a\" is
  // appended, the empty component at 5 is skipped and "b" ends the loop.
  while (i < length) {
    const int next = path.Find('\\', i);
    if (next < 0 || next >= length) {
      result.Append(text + i);
      break;
    }
    // next equals i when another separator follows directly; appending nothing is what collapses
    // the run.
    if (next > i) {
      result.AppendData(text + i, next - i + 1);
    }
    i = next + 1;
  }
  path.Assign(result.GetText(), true);
}

bool MakeRelativePath(Core::CCharString& path, const char* base) {
  NormalizePath(path);
  // No base: nothing to be relative to (a bare separator would strip roots).
  if (!base || !*base) return false;
  Core::CCharString prefix(base);
  // The closing separator keeps "C:\Skins2" from matching the base "C:\Skins". If the base already
  // ends with one, NormalizePath merges the two.
  prefix.Append("\\");
  prefix.ToLower();
  NormalizePath(prefix);
  Core::CCharString lowered(path);
  lowered.ToLower();
  const int prefixLength = prefix.GetLength();
  if (std::strncmp(lowered.GetText(), prefix.GetText(), static_cast<size_t>(prefixLength)) != 0) return false;
  Core::CCharString rest;
  // The length measured on the lowered prefix is used on the original path, which keeps its letter
  // case: base "C:\Skins" cuts 9 characters and "C:\Skins\Red" becomes "Red".
  path.GetSubString(prefixLength, path.GetLength(), rest);
  path.Assign(rest.GetText(), true);
  return true;
}

bool MakeAbsolutePath(Core::CCharString& path, const char* base) {
  if (IsAbsolutePath(path.GetText())) return false;
  // With a null or empty base the path keeps its text, and the result is still true.
  Core::CCharString result(base ? base : "");
  NormalizePath(result);
  AppendPathComponent(result, path.GetText());
  path.Assign(result.GetText(), true);
  return true;
}

}  // namespace Vexa::CoreUtilities
