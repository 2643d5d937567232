/*
 * Converts between bytes and Base64 text with '=' padding, three bytes to four characters.
 * Decoding walks the text twice: the first pass validates each group and adds up its bytes, the
 * second fills a buffer of exactly that size and relies on those checks. On failure the outputs of
 * Decode stay untouched; on success the buffer belongs to the caller, who frees it with delete[].
 */
#include "Serialization/CBase64.h"

#include <cstring>
#include <string>

namespace Vexa::Serialization {

namespace {

const char g_alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Value of a character of the alphabet, -1 for any other byte.
int DigitValue(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

}  // namespace

void CBase64::Encode(const void* data, int size, Core::CCharString& text) {
  if (!data || size <= 0) {
    text.Assign("", true);
    return;
  }
  const unsigned char* bytes = static_cast<const unsigned char*>(data);
  std::string out;
  // Rounds up to whole groups: 4 bytes give (4 + 2) / 3 = 2 groups, so 8 characters.
  out.reserve(static_cast<size_t>((size + 2) / 3) * 4);
  for (int i = 0; i < size; i += 3) {
    const int left = size - i;
    // Absent bytes count as zero bits: the single byte 0x4D gives 0x4D0000, digits 19 and 16, and
    // so "TQ==".
    const unsigned int group =
        (bytes[i] << 16) | (left > 1 ? bytes[i + 1] << 8 : 0) | (left > 2 ? bytes[i + 2] : 0);
    out += g_alphabet[(group >> 18) & 0x3F];
    out += g_alphabet[(group >> 12) & 0x3F];
    out += left > 1 ? g_alphabet[(group >> 6) & 0x3F] : '=';
    out += left > 2 ? g_alphabet[group & 0x3F] : '=';
  }
  text.Assign(out.c_str(), true);
}

bool CBase64::Decode(const char* text, unsigned char*& data, int& size) {
  if (!text) return false;
  const size_t length = std::strlen(text);
  if (length % 4 != 0) return false;

  // Check every group and count its bytes before allocating.
  size_t total = 0;
  for (size_t g = 0; g < length; g += 4) {
    const char* group = text + g;
    if (DigitValue(group[0]) < 0 || DigitValue(group[1]) < 0) return false;
    if (group[2] == '=') {
      if (group[3] != '=') return false;
      total += 1;
    } else if (DigitValue(group[2]) < 0) {
      return false;
    } else if (group[3] == '=') {
      total += 2;
    } else if (DigitValue(group[3]) < 0) {
      return false;
    } else {
      total += 3;
    }
  }
  if (total > 0x7FFFFFFF) return false;

  // Empty text arrives here with total 0 and yields a non-null array of no elements, which still
  // has to be freed.
  unsigned char* out = new unsigned char[total];
  size_t n = 0;
  for (size_t g = 0; g < length; g += 4) {
    const char* group = text + g;
    const unsigned int value = (DigitValue(group[0]) << 18) | (DigitValue(group[1]) << 12) |
                               (group[2] == '=' ? 0 : DigitValue(group[2]) << 6) |
                               (group[3] == '=' ? 0 : DigitValue(group[3]));
    out[n++] = static_cast<unsigned char>(value >> 16);
    if (group[2] != '=') out[n++] = static_cast<unsigned char>(value >> 8);
    if (group[3] != '=') out[n++] = static_cast<unsigned char>(value);
  }
  data = out;
  size = static_cast<int>(total);
  return true;
}

}  // namespace Vexa::Serialization
