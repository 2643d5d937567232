#pragma once

#include <map>
#include <mutex>
#include <string>

namespace Vexa::SkinEngine {

// The private font files of the process, counted by reference: the first
// reference to a file adds its fonts to the process, the last release
// removes them, so two skins (two editors of one process) that use one font
// file no longer remove each other's font. Files are keyed by their
// normalised path (separators as '\', ASCII letters lower case: the file
// system is case-insensitive). Any thread; the add and remove functions run
// under the registry's lock and must not wait on another thread.
//
//   if (registry.Acquire(path)) skin.AddFontFile(path);  // skin releases it
//
// The Windows instance, over AddFontResourceExA/RemoveFontResourceExA with
// FR_PRIVATE, is GetPrivateFontRegistry (UI/SkinFontRegistry.h).
class CPrivateFontRegistry {
 public:
  // add: true when the file added at least one font.
  using CAddFunction = bool (*)(const char* path);
  using CRemoveFunction = void (*)(const char* path);

  CPrivateFontRegistry(CAddFunction add, CRemoveFunction remove);
  CPrivateFontRegistry(const CPrivateFontRegistry&) = delete;
  CPrivateFontRegistry& operator=(const CPrivateFontRegistry&) = delete;

  // One more reference; the first one adds the file. False (and no
  // reference taken) for a null or empty path or when adding failed.
  bool Acquire(const char* path);
  // One reference less; the last one removes the file. A path without a
  // reference is ignored.
  void Release(const char* path);
  int GetReferenceCount(const char* path) const;

  static std::string NormalizePath(const char* path);

 private:
  CAddFunction m_add;
  CRemoveFunction m_remove;
  mutable std::mutex m_lock;
  std::map<std::string, int> m_references;
};

}  // namespace Vexa::SkinEngine
