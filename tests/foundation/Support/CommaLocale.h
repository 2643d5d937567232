#pragma once

#include <clocale>
#include <locale>
#include <string>

namespace VexaTest {

// Numeric punctuation with "," as decimal point and "." grouping by threes.
class CCommaPunct : public std::numpunct<char> {
 protected:
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

// Puts the process into a comma locale while it lives: the C++ global locale
// always, the C library's numeric locale where the system has such a locale.
class CCommaLocale {
 public:
  CCommaLocale()
      : m_previous(std::locale::global(std::locale(std::locale::classic(), new CCommaPunct))),
        m_previousC(std::setlocale(LC_NUMERIC, nullptr)) {
    const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "German_Germany.1252", "German", "fr_FR"};
    for (const char* name : names) {
      if (std::setlocale(LC_NUMERIC, name)) {
        m_cSwitched = std::localeconv()->decimal_point[0] == ',';
        break;
      }
    }
  }
  CCommaLocale(const CCommaLocale&) = delete;
  CCommaLocale& operator=(const CCommaLocale&) = delete;
  ~CCommaLocale() {
    std::setlocale(LC_NUMERIC, m_previousC.c_str());
    std::locale::global(m_previous);
  }
  bool CLibrarySwitched() const { return m_cSwitched; }

 private:
  std::locale m_previous;
  std::string m_previousC;
  bool m_cSwitched = false;
};

}  // namespace VexaTest
