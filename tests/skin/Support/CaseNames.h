#pragma once

#include <ostream>
#include <string>

namespace SkinTest {

// A table case's leading text as a plain word, so that test names stay
// readable ("a_b_x" rather than the bytes of the case).
inline void PrintCaseText(const char* text, std::ostream* os) {
  std::string word;
  for (const char* p = text; p && *p; ++p)
    word += (*p >= 'a' && *p <= 'z') || (*p >= 'A' && *p <= 'Z') || (*p >= '0' && *p <= '9') ? *p : '_';
  *os << (word.empty() ? "empty" : word);
}

}  // namespace SkinTest
