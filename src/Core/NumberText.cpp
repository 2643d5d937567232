/*
 * Converts numbers to and from text with std::to_chars and std::from_chars, which ignore the
 * process locale. Writing goes through FormatGeneral, which takes the rounded digits from a
 * scientific rendering and lays them out itself as plain or exponent notation. The strict readers
 * skip a prefix and leave the rest to from_chars, while ParseTypedNumber first finds the end of
 * the number itself, so that an out-of-range result can still become an infinity or a zero.
 * Readers write to the caller's variable only on success.
 */
#include "Core/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace Vexa::Core {

namespace {

// White space of the classic locale.
bool IsClassicSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips white space and a '+' sign, which std::from_chars does not take.
// Null when no number can start there.
const char* SkipToNumber(const char* text) {
  if (!text) return nullptr;
  while (IsClassicSpace(*text)) ++text;
  if (*text == '+') {
    ++text;
    // from_chars accepts a '-' itself, so without this test "+-5" would read as -5.
    if (*text == '-' || *text == '+') return nullptr;
  }
  return text;
}

template <class T>
bool ParseFloating(const char* text, T& value) {
  const char* begin = SkipToNumber(text);
  if (!begin) return false;
  T parsed;
  // from_chars also takes the words "inf" and "nan", so they succeed here, unlike in
  // ParseTypedNumber.
  const std::from_chars_result result =
      std::from_chars(begin, begin + std::strlen(begin), parsed, std::chars_format::general);
  if (result.ec != std::errc()) return false;
  value = parsed;
  return true;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// Whether the decimal number of [digits, end) that from_chars found out of
// range is too large (else it is too small): the decimal exponent of its
// first non-zero digit plus its exponent part.
bool IsTooLarge(const char* digits, const char* end) {
  bool seenPoint = false, seenDigit = false;
  long integerDigits = 0, leadingFractionZeros = 0;
  const char* p = digits;
  for (; p < end && *p != 'e' && *p != 'E'; ++p) {
    if (*p == '.') {
      seenPoint = true;
    } else if (!seenPoint) {
      // Leading zeros carry no magnitude: "007" counts one integer digit.
      if (seenDigit || *p != '0') {
        seenDigit = true;
        ++integerDigits;
      }
    } else if (!seenDigit) {
      if (*p == '0')
        ++leadingFractionZeros;
      else
        seenDigit = true;
    }
  }
  // 1234.5 has four integer digits and gives 3; 0.005 has two zeros after the point and gives -3.
  const long magnitude = integerDigits > 0 ? integerDigits - 1 : -(leadingFractionZeros + 1);
  long exponent = 0;
  if (p < end) {
    ++p;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    // Saturated: far beyond any double, and no overflow of the count.
    for (; p < end; ++p)
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    if (negative) exponent = -exponent;
  }
  // Out-of-range numbers lie far from 1, so the sign of the sum decides: 1e400 gives 400,
  // 0.001e-400 gives -403.
  return magnitude + exponent > 0;
}

}  // namespace

void FormatGeneral(double value, int digits, int plainLimit, CCharString& destination) {
  char buffer[64];
  // Infinities and NaN have no digits to lay out, so the words to_chars writes are used as they
  // are.
  if (!std::isfinite(value)) {
    const std::to_chars_result result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
    *result.ptr = '\0';
    destination.Assign(buffer);
    return;
  }
  // The upper bound also keeps the digits within mantissa.
  if (digits < 1) digits = 1;
  if (digits > 17) digits = 17;

  // Scientific form with exactly `digits` digits: [-]d.ddd...e[+-]XX.
  char scientific[40];
  const std::to_chars_result result = std::to_chars(scientific, scientific + sizeof(scientific) - 1, value,
                                                    std::chars_format::scientific, digits - 1);
  *result.ptr = '\0';

  const char* p = scientific;
  const bool negative = *p == '-';
  if (negative) ++p;
  char mantissa[20];
  int count = 0;
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') mantissa[count++] = *p;
  }
  // Read after rounding, so a carry is included: 9.99 at two digits becomes 1.0e+01, exponent 1,
  // and prints as 10. The trimming below keeps one digit, so zero prints as 0.
  const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
  while (count > 1 && mantissa[count - 1] == '0') --count;

  char* out = buffer;
  if (negative) *out++ = '-';
  if (exponent >= -4 && exponent < plainLimit) {
    if (exponent >= 0) {
      // Pads with zeros once the digits run out: digits 15 with exponent 3 give 1500. Only
      // plainLimit bounds this length, so it must stay well below the size of buffer.
      for (int i = 0; i <= exponent; ++i) *out++ = i < count ? mantissa[i] : '0';
      if (count > exponent + 1) {
        *out++ = '.';
        for (int i = exponent + 1; i < count; ++i) *out++ = mantissa[i];
      }
    } else {
      *out++ = '0';
      *out++ = '.';
      // Exponent -3 writes two zeros before the digits, so 125 becomes 0.00125.
      for (int i = -1; i > exponent; --i) *out++ = '0';
      for (int i = 0; i < count; ++i) *out++ = mantissa[i];
    }
  } else {
    *out++ = mantissa[0];
    if (count > 1) {
      *out++ = '.';
      for (int i = 1; i < count; ++i) *out++ = mantissa[i];
    }
    *out++ = 'e';
    *out++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    // to_chars does not pad, so 5 needs this zero to become 05.
    if (magnitude < 10) *out++ = '0';
    out = std::to_chars(out, buffer + sizeof(buffer) - 1, magnitude).ptr;
  }
  *out = '\0';
  destination.Assign(buffer);
}

// The widened value shows the float's own rounding: 0.1f becomes 0.10000000149.
void FloatToString(float value, CCharString& destination) {
  FormatGeneral(static_cast<double>(value), 11, 11, destination);
}

// 17 significant digits are enough for a double to be read back exactly.
void DoubleToString(double value, CCharString& destination) { FormatGeneral(value, 17, 20, destination); }

// Base 10 only, so reading stops at the first other character: "12.7" gives 12 and "0x1A" gives 0.
bool ParseInt(const char* text, int& value) {
  const char* begin = SkipToNumber(text);
  if (!begin) return false;
  int parsed;
  const std::from_chars_result result = std::from_chars(begin, begin + std::strlen(begin), parsed, 10);
  if (result.ec != std::errc()) return false;
  value = parsed;
  return true;
}

bool ParseFloat(const char* text, float& value) { return ParseFloating(text, value); }

bool ParseDouble(const char* text, double& value) { return ParseFloating(text, value); }

// The text must not be null; ParseTypedNumber checks that before calling.
const char* SkipBlanksAndSign(const char* text, bool& negative) {
  while (IsClassicSpace(*text)) ++text;
  negative = *text == '-';
  if (*text == '+' || *text == '-') ++text;
  return text;
}

bool ParseTypedNumber(const char* text, double& value) {
  if (!text) return false;
  bool negative = false;
  const char* p = SkipBlanksAndSign(text, negative);
  // What strtod would read as hexadecimal ("0x1A", "0x.8").
  if (p[0] == '0' && (p[1] == 'x' || p[1] == 'X') && (IsHexDigit(p[2]) || (p[2] == '.' && IsHexDigit(p[3]))))
    return false;
  // The decimal subject sequence; "inf" and "nan" have no digit and end here.
  const char* digits = p;
  int count = 0;
  for (; IsDigit(*p); ++p) ++count;
  if (*p == '.')
    for (++p; IsDigit(*p); ++p) ++count;
  // A lone "." or sign ends here.
  if (count == 0) return false;
  const char* end = p;
  if (*p == 'e' || *p == 'E') {
    const char* q = p + 1;
    if (*q == '+' || *q == '-') ++q;
    // An exponent counts only with a digit of its own: "2e+" reads as 2, with end left before the
    // 'e'.
    if (IsDigit(*q)) {
      while (IsDigit(*q)) ++q;
      end = q;
    }
  }
  double parsed = 0.0;
  // On an out-of-range result from_chars leaves parsed alone and does not say which way it failed,
  // hence IsTooLarge.
  const std::from_chars_result result = std::from_chars(digits, end, parsed, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range)
    parsed = IsTooLarge(digits, end) ? HUGE_VAL : 0.0;
  else if (result.ec != std::errc() || result.ptr != end)
    return false;
  // The sign was skipped before parsing; applying it last also gives negative infinity and
  // negative zero.
  value = negative ? -parsed : parsed;
  return true;
}

}  // namespace Vexa::Core
