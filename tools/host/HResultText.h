#pragma once

#include <windows.h>

#include <string>

namespace VexaHost {

// "NAME (0xXXXXXXXX)" for the codes a graph answers most, else the system's
// text for it, else the bare number.
std::string HResultText(HRESULT hr);
// UTF-8 for messages.
std::string Narrow(const std::wstring& text);

}  // namespace VexaHost
