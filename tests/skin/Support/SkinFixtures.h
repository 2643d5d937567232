#pragma once

#include <string>

namespace SkinTest {

// A fixture skin under tests/fixtures/skins, in the platform's path form
// (Wine maps the Unix root to drive Z:).
inline std::string NativeFixturePath(const std::string& relative) {
  std::string path = std::string(VEXA_TEST_FIXTURES) + "/skins/" + relative;
#if defined(_WIN32)
  if (!path.empty() && path[0] == '/') path = "Z:" + path;
  for (char& c : path)
    if (c == '/') c = '\\';
#endif
  return path;
}

// The same path in the framework's form (backslashes) that the parser stores.
inline std::string SkinFixturePath(const std::string& relative) {
  std::string path = NativeFixturePath(relative);
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace SkinTest
