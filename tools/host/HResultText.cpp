/*
 * Turns result codes and wide strings into narrow text for messages. A code is looked up first in
 * a fixed table and then in the system's message texts, and the hexadecimal number is kept in each
 * case so that it can be searched for. Both functions are stateless and can be called in any
 * order.
 */
#include "HResultText.h"

#include <vfwmsgs.h>

#include <cstdio>

namespace VexaHost {

namespace {

// One known code and its wording; some names carry a short explanation after a comma.
struct Named {
  HRESULT code;
  const char* name;
};

// Searched from the top, and the first match wins. An entry here takes precedence over the
// system's text.
const Named kNames[] = {
    {S_OK, "S_OK"},
    {S_FALSE, "S_FALSE"},
    {E_FAIL, "E_FAIL"},
    {E_POINTER, "E_POINTER"},
    {E_INVALIDARG, "E_INVALIDARG"},
    {E_NOTIMPL, "E_NOTIMPL"},
    {E_NOINTERFACE, "E_NOINTERFACE"},
    {E_OUTOFMEMORY, "E_OUTOFMEMORY"},
    {E_UNEXPECTED, "E_UNEXPECTED"},
    {E_ABORT, "E_ABORT"},
    {REGDB_E_CLASSNOTREG, "REGDB_E_CLASSNOTREG, class not registered"},
    {CLASS_E_CLASSNOTAVAILABLE, "CLASS_E_CLASSNOTAVAILABLE"},
    {HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "file not found"},
    {HRESULT_FROM_WIN32(ERROR_PATH_NOT_FOUND), "path not found"},
    {HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED), "access denied"},
    {VFW_E_INVALIDMEDIATYPE, "VFW_E_INVALIDMEDIATYPE"},
    {VFW_E_NO_ACCEPTABLE_TYPES, "VFW_E_NO_ACCEPTABLE_TYPES, no media type both pins accept"},
    {VFW_E_INVALID_DIRECTION, "VFW_E_INVALID_DIRECTION"},
    {VFW_E_NOT_CONNECTED, "VFW_E_NOT_CONNECTED"},
    {VFW_E_NO_ALLOCATOR, "VFW_E_NO_ALLOCATOR"},
    {VFW_E_RUNTIME_ERROR, "VFW_E_RUNTIME_ERROR"},
    {VFW_E_ALREADY_CONNECTED, "VFW_E_ALREADY_CONNECTED"},
    {VFW_E_TYPE_NOT_ACCEPTED, "VFW_E_TYPE_NOT_ACCEPTED, media type refused"},
    {VFW_E_WRONG_STATE, "VFW_E_WRONG_STATE"},
    {VFW_E_NOT_STOPPED, "VFW_E_NOT_STOPPED"},
    {VFW_E_NOT_COMMITTED, "VFW_E_NOT_COMMITTED"},
    {VFW_E_NO_TRANSPORT, "VFW_E_NO_TRANSPORT"},
    {VFW_E_INVALID_FILE_FORMAT, "VFW_E_INVALID_FILE_FORMAT"},
    {VFW_E_NOT_FOUND, "VFW_E_NOT_FOUND"},
    {VFW_E_UNSUPPORTED_STREAM, "VFW_E_UNSUPPORTED_STREAM"},
    {VFW_E_CANNOT_CONNECT, "VFW_E_CANNOT_CONNECT"},
};

}  // namespace

// E_FAIL gives "E_FAIL (0x80004005)", for example.
std::string HResultText(HRESULT hr) {
  char number[16];
  // The cast to unsigned long matches %lX; the text is ten characters and a terminator, which fits
  // the buffer.
  std::snprintf(number, sizeof(number), "0x%08lX", static_cast<unsigned long>(hr));
  for (const Named& named : kNames)
    if (named.code == hr) return std::string(named.name) + " (" + number + ")";
  char text[256] = {};
  // IGNORE_INSERTS is needed because no arguments are passed for placeholders such as %1 in a
  // system message.
  if (FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                     static_cast<DWORD>(hr), 0, text, sizeof(text), nullptr)) {
    std::string message(text);
    // System messages usually end in a line break, which would split the line before the number.
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == ' '))
      message.pop_back();
    if (!message.empty()) return message + " (" + number + ")";
  }
  return number;
}

std::string Narrow(const std::wstring& text) {
  // WideCharToMultiByte treats a length of zero as an error, so empty text is answered before the
  // call.
  if (text.empty()) return std::string();
  // The first call only measures. As the source length is given explicitly, the count has no
  // terminator and the string gets exactly its bytes.
  const int length = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), nullptr, 0,
                                         nullptr, nullptr);
  std::string result(static_cast<size_t>(length), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.c_str(), static_cast<int>(text.size()), &result[0], length, nullptr,
                      nullptr);
  return result;
}

}  // namespace VexaHost
