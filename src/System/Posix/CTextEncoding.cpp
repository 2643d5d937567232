/*
 * Converts zero-terminated text between Windows-1252 and UTF-8 with its own table and decoder.
 * ASCII is the same in both and is passed on unchanged; null gives an empty text. Otherwise
 * AnsiToUtf8 encodes byte by byte, while Utf8ToAnsi decodes one sequence at a time and looks up
 * the byte for its code. The result is built in a local string and assigned at the end.
 */
#include "System/CTextEncoding.h"

#include <cstdint>
#include <string>

namespace Vexa::System {

namespace {

// Windows-1252 bytes 0x80..0x9F; the five unassigned ones map to the C1 control
// of the same value, as Windows does, so every byte survives a round trip.
const uint16_t g_cp1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

bool IsAscii(const char* text) {
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    if (*p >= 0x80) return false;
  }
  return true;
}

// Writes one to three bytes, enough for the 16-bit codes passed here: 0xE9 becomes C3 A9, and
// 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// Decodes one well-formed UTF-8 sequence (RFC 3629); false at a malformed one.
bool DecodeUtf8(const unsigned char*& p, uint32_t& code) {
  const unsigned char lead = *p;
  int continuation;
  // The range allowed for the next byte. Some lead bytes narrow it for the second byte, to shut
  // out overlong forms, surrogates and codes above 0x10FFFF; later bytes use the full range again.
  unsigned char low = 0x80, high = 0xBF;
  if (lead < 0x80) {
    code = lead;
    ++p;
    return true;
  } else if (lead >= 0xC2 && lead <= 0xDF) {
    continuation = 1;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuation = 2;
    code = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuation = 3;
    code = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    return false;
  }
  for (int i = 1; i <= continuation; ++i) {
    const unsigned char c = p[i];
    // The terminating zero is below the range too, so a sequence cut off by the end of the text
    // fails before anything past it is read.
    if (c < low || c > high) return false;
    low = 0x80;
    high = 0xBF;
    code = (code << 6) | (c & 0x3F);
  }
  p += continuation + 1;
  return true;
}

// A code without a byte of its own becomes a question mark, so this direction can lose characters.
char ToCp1252(uint32_t code) {
  if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) return static_cast<char>(code);
  for (int i = 0; i < 32; ++i) {
    if (g_cp1252High[i] == code) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

void CTextEncoding::AnsiToUtf8(const char* text, Core::CCharString& destination) {
  if (!text || IsAscii(text)) {
    destination.Assign(text ? text : "", true);
    return;
  }
  std::string out;
  for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p) {
    const unsigned char c = *p;
    AppendUtf8(out, c >= 0x80 && c < 0xA0 ? g_cp1252High[c - 0x80] : c);
  }
  destination.Assign(out.c_str(), true);
}

void CTextEncoding::Utf8ToAnsi(const char* text, Core::CCharString& destination) {
  if (!text || IsAscii(text)) {
    destination.Assign(text ? text : "", true);
    return;
  }
  std::string out;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  while (*p) {
    uint32_t code;
    if (!DecodeUtf8(p, code)) {
      // One malformed sequence makes the whole text count as not being UTF-8, so it is passed on
      // unchanged rather than half converted.
      destination.Assign(text, true);
      return;
    }
    out += ToCp1252(code);
  }
  destination.Assign(out.c_str(), true);
}

}  // namespace Vexa::System
