#include "DataModel/Objects/CParamValueToText.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Vexa::DataModel::Objects {

namespace {

const char* const kDefaultFormat = "%.2f";

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// True when c is a non-terminator character of the set.
bool IsOneOf(char c, const char* set) { return c != '\0' && std::strchr(set, c) != nullptr; }

// Finds the single conversion of a print format: [start, end) spans it.
// False when the format has none, more than one, or one outside the accepted
// form (flags "-+ #0", at most two digits of width and of precision, a
// floating-point conversion letter, no length modifier, no '*').
bool FindConversion(const char* format, int& start, int& end) {
  int conversions = 0;
  int i = 0;
  while (format[i] != '\0') {
    if (format[i] != '%') {
      ++i;
      continue;
    }
    if (format[i + 1] == '%') {
      i += 2;
      continue;
    }
    int j = i + 1;
    for (int flags = 0; IsOneOf(format[j], "-+ #0"); ++j)
      if (++flags > 5) return false;
    for (int digits = 0; IsDigit(format[j]); ++j)
      if (++digits > 2) return false;
    if (format[j] == '.') {
      ++j;
      for (int digits = 0; IsDigit(format[j]); ++j)
        if (++digits > 2) return false;
    }
    if (!IsOneOf(format[j], "fFeEgGaA")) return false;
    if (++conversions > 1) return false;
    start = i;
    end = j + 1;
    i = end;
  }
  return conversions == 1;
}

// Literal part of a print format, "%%" standing for one percent sign.
void AppendFormatLiteral(const char* format, int from, int to, Core::CCharString& text) {
  for (int i = from; i < to; ++i) {
    text.AppendData(format + i, 1);
    if (format[i] == '%' && i + 1 < to && format[i + 1] == '%') ++i;
  }
}

// printf follows the C locale's decimal point; the framework's texts use ".".
void UseClassicDecimalPoint(char* number) {
  const std::lconv* conventions = std::localeconv();
  const char* point = conventions ? conventions->decimal_point : nullptr;
  if (!point || point[0] == '\0' || std::strcmp(point, ".") == 0) return;
  char* found = std::strstr(number, point);
  if (!found) return;
  const size_t pointLength = std::strlen(point);
  *found = '.';
  std::memmove(found + 1, found + pointLength, std::strlen(found + pointLength) + 1);
}

// Prints x with one checked conversion; the buffer bounds every result
// (width and precision are at most 99, a double has at most 309 digits).
void AppendConversion(const char* format, int start, int end, double x, Core::CCharString& text) {
  char conversion[16];
  const int length = end - start;
  std::memcpy(conversion, format + start, static_cast<size_t>(length));
  conversion[length] = '\0';
  char number[512];
  if (std::snprintf(number, sizeof(number), conversion, x) < 0) return;
  UseClassicDecimalPoint(number);
  text.Append(number);
}

// Exact up to 10^22; exponents are never negative here.
double PowerOfTen(int exponent) {
  double power = 1.0;
  for (int i = 0; i < exponent; ++i) power *= 10.0;
  return power;
}

const char* SuffixOf(int group) {
  switch (group) {
    case 1:
      return "k";
    case 2:
      return "M";
    case 3:
      return "G";
    case 4:
      return "T";
    case -1:
      return "m";
    case -2:
      return "\xB5";  // micro sign of the Windows Latin-1 code page
    case -3:
      return "n";
    default:
      return nullptr;
  }
}

}  // namespace

CParamValueToText::CParamValueToText(const char* format, const char* templateText)
    : m_template(templateText), m_format(format), m_valueSuffix(false), m_significantDigits(-1) {}

CParamValueToText::CParamValueToText(const CParamValueToText& source)
    : IParamValueToText(),
      m_template(source.m_template),
      m_format(source.m_format),
      m_valueSuffix(source.m_valueSuffix),
      m_significantDigits(source.m_significantDigits) {}

void CParamValueToText::SetTemplate(const char* templateText) {
  if (m_template.IsEqual(templateText)) return;
  m_template.Assign(templateText);
  NotifyChanged();
}

void CParamValueToText::SetFormat(const char* format) {
  if (m_format.IsEqual(format)) return;
  m_format.Assign(format);
  NotifyChanged();
}

void CParamValueToText::SetValueSuffix(bool valueSuffix) {
  if (valueSuffix == m_valueSuffix) return;
  m_valueSuffix = valueSuffix;
  NotifyChanged();
}

void CParamValueToText::SetSignificantDigits(int significantDigits) {
  if (significantDigits == m_significantDigits) return;
  m_significantDigits = significantDigits;
  NotifyChanged();
}

Core::IEventProvider& CParamValueToText::GetChangedEvent() const { return m_changedEvent; }

void CParamValueToText::NotifyChanged() const { m_changedEvent.Notify(); }

IParamValueToText* CParamValueToText::Clone() const { return new CParamValueToText(*this); }

bool CParamValueToText::IsValidFormat(const char* format) {
  int start = 0;
  int end = 0;
  return format && FindConversion(format, start, end);
}

double CParamValueToText::RoundToSignificantDigits(double x, int n) {
  // A double holds 17 significant digits: more digits round nothing.
  if (x == 0.0 || !std::isfinite(x) || n > 17) return x;
  if (x < 0.0) return -RoundToSignificantDigits(-x, n);
  // floor, not truncation: values below 0.1 keep their n digits too.
  const int e = static_cast<int>(std::floor(std::log10(x))) + 1;
  // Scaled by the exact power of ten, on the side where it is an integer.
  if (n >= e) {
    const double b = PowerOfTen(n - e);
    return std::floor(x * b + 0.5) / b;
  }
  const double b = PowerOfTen(e - n);
  return std::floor(x / b + 0.5) * b;
}

void CParamValueToText::AppendNumber(double x, Core::CCharString& text) const {
  if (m_significantDigits >= 1) x = RoundToSignificantDigits(x, m_significantDigits);

  const char* suffix = nullptr;
  const double magnitude = std::fabs(x);
  if (m_valueSuffix && magnitude > 0.0 && std::isfinite(magnitude)) {
    // The magnitude decides, so negative values get the same suffix as positive ones.
    const int group = static_cast<int>(std::log10(magnitude)) / 3;
    suffix = SuffixOf(group);
    if (suffix) x = group > 0 ? x / PowerOfTen(3 * group) : x * PowerOfTen(-3 * group);
  }

  const char* format = m_format.GetText();
  if (format[0] != '\0') {
    int start = 0;
    int end = 0;
    if (!FindConversion(format, start, end)) {
      format = kDefaultFormat;
      FindConversion(format, start, end);
    }
    AppendFormatLiteral(format, 0, start, text);
    AppendConversion(format, start, end, x, text);
    AppendFormatLiteral(format, end, static_cast<int>(std::strlen(format)), text);
  }
  if (suffix) text.Append(suffix);
}

bool CParamValueToText::AppendPlaceholder(const char* token, int length, float value,
                                          Core::CCharString& text) const {
  if (length == 7 && std::strncmp(token, "{value}", 7) == 0) {
    AppendNumber(static_cast<double>(value), text);
    return true;
  }
  return false;
}

void CParamValueToText::ValueToText(float value, char*& text) const {
  const char* templateText = m_template.GetText();
  Core::CCharString result;
  int literal = 0;  // start of the text not yet copied
  const char* brace = std::strchr(templateText, '{');
  while (brace) {
    const int p = static_cast<int>(brace - templateText);
    if (literal < p) {
      result.AppendData(templateText + literal, p - literal);
      literal = p;
    }
    if (templateText[p + 1] == '{') {
      result.Append("{");
      literal = p + 2;
      brace = std::strchr(templateText + literal, '{');
      continue;
    }
    const char* closing = std::strchr(brace, '}');
    if (closing) {
      const int length = static_cast<int>(closing - brace) + 1;
      // An unknown token stays in the pending literal: when it holds another
      // opening brace, that brace starts a token of its own and the text
      // before it is still copied once only.
      if (AppendPlaceholder(brace, length, value, result)) literal = p + length;
    }
    brace = std::strchr(brace + 1, '{');
  }
  result.Append(templateText + literal);
  text = result.Duplicate();
}

}  // namespace Vexa::DataModel::Objects
