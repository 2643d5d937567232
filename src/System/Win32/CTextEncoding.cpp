/*
 * Converts between the system's ANSI code page and UTF-8 by way of UTF-16, because each Win32 call
 * has wide text on one side. ASCII needs no conversion, null gives an empty text, and text that
 * fails to convert is passed on unchanged.
 */
#include "System/CTextEncoding.h"

#include <windows.h>

#include <vector>

namespace Vexa::System {

namespace {

bool IsAscii(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p >= 0x80) return false;
  }
  return true;
}

// text in fromPage to a zero-terminated text in toPage; false when the text is
// not valid in fromPage (checked only where the flags ask for it).
bool Convert(const char* text, UINT fromPage, DWORD fromFlags, UINT toPage, DWORD toFlags,
             Core::CCharString& destination) {
  // Each step calls twice, first without a buffer to learn the size. The length -1 makes the count
  // include the terminating zero.
  const int wideCount = MultiByteToWideChar(fromPage, fromFlags, text, -1, nullptr, 0);
  if (wideCount <= 0) return false;
  std::vector<wchar_t> wide(static_cast<size_t>(wideCount));
  if (MultiByteToWideChar(fromPage, fromFlags, text, -1, wide.data(), wideCount) != wideCount) return false;
  const int count = WideCharToMultiByte(toPage, toFlags, wide.data(), -1, nullptr, 0, nullptr, nullptr);
  if (count <= 0) return false;
  std::vector<char> converted(static_cast<size_t>(count));
  if (WideCharToMultiByte(toPage, toFlags, wide.data(), -1, converted.data(), count, nullptr, nullptr) !=
      count)
    return false;
  // Assigned only after both steps have succeeded, so on failure the caller can still store the
  // original text.
  destination.Assign(converted.data(), true);
  return true;
}

}  // namespace

void CTextEncoding::AnsiToUtf8(const char* text, Core::CCharString& destination) {
  if (!text || IsAscii(text) || !Convert(text, CP_ACP, 0, CP_UTF8, 0, destination))
    destination.Assign(text ? text : "", true);
}

void CTextEncoding::Utf8ToAnsi(const char* text, Core::CCharString& destination) {
  // The first flag makes malformed UTF-8 fail instead of being patched up; the second yields the
  // default character rather than a lookalike.
  if (!text || IsAscii(text) ||
      !Convert(text, CP_UTF8, MB_ERR_INVALID_CHARS, CP_ACP, WC_NO_BEST_FIT_CHARS, destination))
    destination.Assign(text ? text : "", true);
}

}  // namespace Vexa::System
