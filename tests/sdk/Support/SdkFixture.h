#pragma once

#include <string>

namespace VexaTest {

// Registers the pass-through fixture DLL with regsvr32 (once per process).
// Returns an empty text on success, else what failed.
std::string RegisterFixture();
std::wstring FixtureDllPath();
std::wstring VxhostPath();

}  // namespace VexaTest
