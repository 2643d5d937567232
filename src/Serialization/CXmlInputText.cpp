#include "Serialization/CXmlInputText.h"

#include "System/CFileSystem.h"

#include <tinyxml.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace Vexa::Serialization {

namespace {

// Bytes TinyXML steps over for a UTF-8 lead byte (its own table: 0xC0, 0xC1
// and 0xF5 to 0xFF count as single bytes).
int SequenceLength(unsigned char c) {
  if (c >= 0xC2 && c <= 0xDF) return 2;
  if (c >= 0xE0 && c <= 0xEF) return 3;
  if (c >= 0xF0 && c <= 0xF4) return 4;
  return 1;
}

// The character classes below are TinyXML's, through the same C runtime, so
// that the probe and the parser agree in whatever locale the host runs.
bool IsWhite(char c) { return std::isspace(static_cast<unsigned char>(c)) || c == '\n' || c == '\r'; }

bool IsAlpha(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return u < 127 ? std::isalpha(u) != 0 : true;
}

bool IsNameChar(char c) {
  const unsigned char u = static_cast<unsigned char>(c);
  return (u < 127 ? std::isalnum(u) != 0 : true) || c == '_' || c == '-' || c == '.' || c == ':';
}

// TinyXML's ToLower: through the C runtime with the char's own (signed)
// value, ASCII only in UTF-8.
int Lower(char c, bool utf8) {
  const int v = c;
  if (utf8) return v < 128 ? std::tolower(v) : v;
  return std::tolower(v);
}

// Whether p begins with tag (TinyXML's StringEqual).
bool StartsWith(const char* p, const char* tag, bool ignoreCase = false, bool utf8 = false) {
  if (!p || !*p) return false;
  for (; *tag; ++p, ++tag) {
    if (!*p) return false;
    if (ignoreCase ? Lower(*p, utf8) != Lower(*tag, utf8) : *p != *tag) return false;
  }
  return true;
}

// Walks a text as TinyXML 2.6's parser does, without building anything and
// without recursion, and tells how deep its elements nest. It follows the
// parser step for step up to the first point where the parser gives up; what
// it does after that point does not matter, as the parser reads no further.
class CDepthProbe {
 public:
  explicit CDepthProbe(int limit) : m_limit(limit), m_encoding(kUnknown), m_depth(0), m_maxDepth(0) {}

  int Run(const char* p) {
    if (!*p) return 0;
    const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
    if (u[0] == 0xEF && u[1] == 0xBB && u[2] == 0xBF) m_encoding = kUtf8;
    p = SkipWhite(p);
    while (p && *p && m_maxDepth <= m_limit) {
      const ENode node = Identify(p);
      if (node == kNone) break;
      if (node == kElement) {
        p = Element(p);
      } else if (node == kDeclaration && m_encoding == kUnknown) {
        std::string encoding;
        p = Declaration(p, &encoding);
        SetEncoding(encoding.c_str());
      } else {
        p = Leaf(node, p);
      }
      p = SkipWhite(p);
    }
    return m_maxDepth;
  }

 private:
  enum EEncoding { kUnknown, kUtf8, kLegacy };
  enum ENode { kNone, kDeclaration, kComment, kCdata, kUnknownNode, kElement };

  // The first declaration of the document decides how multi-byte texts are
  // stepped over.
  void SetEncoding(const char* name) {
    if (!*name || StartsWith(name, "UTF-8", true, false) || StartsWith(name, "UTF8", true, false))
      m_encoding = kUtf8;
    else
      m_encoding = kLegacy;
  }

  bool IsUtf8() const { return m_encoding == kUtf8; }

  const char* SkipWhite(const char* p) const {
    if (!p || !*p) return nullptr;
    while (*p) {
      const unsigned char* u = reinterpret_cast<const unsigned char*>(p);
      if (m_encoding == kUtf8 && u[0] == 0xEF &&
          ((u[1] == 0xBB && u[2] == 0xBF) || (u[1] == 0xBF && (u[2] == 0xBE || u[2] == 0xBF)))) {
        p += 3;
        continue;
      }
      if (!IsWhite(*p)) break;
      ++p;
    }
    return p;
  }

  static const char* ReadName(const char* p) {
    if (!p || !*p || (!IsAlpha(*p) && *p != '_')) return nullptr;
    while (*p && IsNameChar(*p)) ++p;
    return p;
  }

  // An entity; its character goes to value (only asked for before the
  // encoding is known, when a number gives one byte). Null where the parser fails.
  static const char* Entity(const char* p, std::string* value) {
    if (p[1] == '#' && p[2]) {
      const bool hex = p[2] == 'x';
      if (hex && !p[3]) return nullptr;
      const char* q = std::strchr(p + (hex ? 3 : 2), ';');
      if (!q) return nullptr;
      const char* end = q;
      std::uint32_t code = 0;
      std::uint32_t scale = 1;
      for (--q; *q != (hex ? 'x' : '#'); --q) {
        int digit;
        if (*q >= '0' && *q <= '9')
          digit = *q - '0';
        else if (hex && *q >= 'a' && *q <= 'f')
          digit = *q - 'a' + 10;
        else if (hex && *q >= 'A' && *q <= 'F')
          digit = *q - 'A' + 10;
        else
          return nullptr;
        code += scale * static_cast<std::uint32_t>(digit);
        scale *= hex ? 16 : 10;
      }
      if (value) *value += static_cast<char>(code);
      return end + 1;
    }
    static const struct {
      const char* text;
      char c;
    } named[] = {{"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
    for (const auto& entity : named) {
      const size_t length = std::strlen(entity.text);
      if (std::strncmp(entity.text, p, length) == 0) {
        if (value) *value += entity.c;
        return p + length;
      }
    }
    return p + 1;
  }

  // One character of a text: a multi-byte sequence is stepped over whole in
  // UTF-8, whatever its bytes are.
  const char* Char(const char* p, std::string* value) const {
    const int length = m_encoding == kUtf8 ? SequenceLength(static_cast<unsigned char>(*p)) : 1;
    if (length > 1) return p + length;
    if (*p == '&') return Entity(p, value);
    if (value) *value += *p;
    return p + 1;
  }

  const char* ReadText(const char* p, bool trimWhite, const char* endTag, std::string* value) const {
    if (!trimWhite || !TiXmlBase::IsWhiteSpaceCondensed()) {
      while (p && *p && !StartsWith(p, endTag)) p = Char(p, value);
    } else {
      p = SkipWhite(p);
      while (p && *p && !StartsWith(p, endTag)) p = IsWhite(*p) ? p + 1 : Char(p, value);
    }
    if (p && *p) p += std::strlen(endTag);
    return (p && *p) ? p : nullptr;
  }

  const char* Attribute(const char* p, std::string* value) const {
    p = SkipWhite(p);
    p = ReadName(p);
    p = SkipWhite(p);
    if (!p || *p != '=') return nullptr;
    p = SkipWhite(p + 1);
    if (!p) return nullptr;
    if (*p == '\'' || *p == '"') {
      const char endTag[] = {*p, '\0'};
      return ReadText(p + 1, false, endTag, value);
    }
    for (; *p && !IsWhite(*p) && *p != '/' && *p != '>'; ++p) {
      if (*p == '\'' || *p == '"') return nullptr;
      if (value) *value += *p;
    }
    return p;
  }

  ENode Identify(const char* p) const {
    p = SkipWhite(p);
    if (!p || *p != '<') return kNone;
    if (StartsWith(p, "<?xml", true, IsUtf8())) return kDeclaration;
    if (StartsWith(p, "<!--")) return kComment;
    if (StartsWith(p, "<![CDATA[")) return kCdata;
    if (StartsWith(p, "<!")) return kUnknownNode;
    if (IsAlpha(p[1]) || p[1] == '_') return kElement;
    return kUnknownNode;
  }

  const char* Declaration(const char* p, std::string* encoding) const {
    p = SkipWhite(p);
    if (!StartsWith(p, "<?xml", true, IsUtf8())) return nullptr;
    p += 5;
    while (p && *p) {
      if (*p == '>') return p + 1;
      p = SkipWhite(p);
      if (!p) break;
      if (StartsWith(p, "version", true, IsUtf8()) || StartsWith(p, "standalone", true, IsUtf8())) {
        p = Attribute(p, nullptr);
      } else if (StartsWith(p, "encoding", true, IsUtf8())) {
        std::string value;
        p = Attribute(p, &value);
        if (encoding) *encoding = value;
      } else {
        while (*p && *p != '>' && !IsWhite(*p)) ++p;
      }
    }
    return nullptr;
  }

  // Nodes that hold no elements.
  const char* Leaf(ENode node, const char* p) const {
    switch (node) {
      case kDeclaration:
        return Declaration(p, nullptr);
      case kComment:
        for (p += 4; *p && !StartsWith(p, "-->"); ++p) {
        }
        return *p ? p + 3 : p;
      case kCdata:
        for (p += 9; *p && !StartsWith(p, "]]>"); ++p) {
        }
        return ReadText(p, false, "]]>", nullptr);
      case kUnknownNode:
        for (++p; *p && *p != '>'; ++p) {
        }
        return *p ? p + 1 : p;
      default:
        return nullptr;
    }
  }

  // An element with everything inside it; where the parser recurses into a
  // child element, this goes one level deeper in the same loop.
  const char* Element(const char* p) {
    const int base = m_depth;
    for (;;) {
      // Start tag at p; the parser has made the element's node already.
      if (++m_depth > m_maxDepth) m_maxDepth = m_depth;
      if (m_depth > m_limit) return nullptr;
      p = SkipWhite(p);
      if (!p || *p != '<') return nullptr;
      p = ReadName(SkipWhite(p + 1));
      if (!p || !*p) return nullptr;
      bool content = false;
      for (;;) {
        p = SkipWhite(p);
        if (!p) return nullptr;
        if (*p == '/') {
          if (p[1] != '>') return nullptr;
          p += 2;
          break;
        }
        if (*p == '>') {
          ++p;
          content = true;
          break;
        }
        p = Attribute(p, nullptr);
        if (!p || !*p) return nullptr;
      }
      // Content of the element, then of its parents as they close.
      bool child = false;
      for (;;) {
        if (content) {
          const char* withWhite = p;
          p = SkipWhite(p);
          bool endTag = false;
          while (p && *p) {
            if (*p != '<') {
              p = Text(TiXmlBase::IsWhiteSpaceCondensed() ? p : withWhite);
            } else if (StartsWith(p, "</")) {
              endTag = true;
              break;
            } else {
              const ENode node = Identify(p);
              if (node == kElement) {
                child = true;
                break;
              }
              p = Leaf(node, p);
            }
            withWhite = p;
            p = SkipWhite(p);
          }
          if (child) break;
          if (!endTag) return nullptr;
          // The parser also checks the name; a wrong one stops it.
          for (p += 2; *p && IsNameChar(*p); ++p) {
          }
          p = SkipWhite(p);
          if (!p || *p != '>') return nullptr;
          ++p;
        }
        if (--m_depth == base) return p;
        content = true;
      }
    }
  }

  const char* Text(const char* p) const {
    p = ReadText(p, true, "<", nullptr);
    return (p && *p) ? p - 1 : nullptr;
  }

  const int m_limit;
  EEncoding m_encoding;
  int m_depth;
  int m_maxDepth;
};

}  // namespace

CXmlInputText::CXmlInputText() : m_buffer(kPadding, '\0'), m_length(0) {}

void CXmlInputText::Terminate(size_t length) {
  const void* zero = std::memchr(m_buffer.data(), '\0', length);
  m_length = zero ? static_cast<const char*>(zero) - m_buffer.data() : length;
  m_buffer.resize(m_length + kPadding);
  std::memset(m_buffer.data() + m_length, 0, kPadding);
}

bool CXmlInputText::SetText(const char* text, size_t length) {
  m_buffer.assign(kPadding, '\0');
  m_length = 0;
  if (!text) return false;
  const void* zero = std::memchr(text, '\0', length);
  const size_t used = zero ? static_cast<const char*>(zero) - text : length;
  m_buffer.assign(text, text + used);
  Terminate(used);
  return m_length > 0;
}

bool CXmlInputText::ReadFile(const char* path) {
  m_buffer.assign(kPadding, '\0');
  m_length = 0;
  std::FILE* file = System::CFileSystem::OpenFile(path, "rb");
  if (!file) return false;
  long size = -1;
  if (std::fseek(file, 0, SEEK_END) == 0) size = std::ftell(file);
  bool read = size > 0 && size <= kMaxFileBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (read) {
    m_buffer.resize(static_cast<size_t>(size));
    read = std::fread(m_buffer.data(), 1, m_buffer.size(), file) == m_buffer.size();
  }
  std::fclose(file);
  if (!read) {
    m_buffer.assign(kPadding, '\0');
    return false;
  }
  Terminate(m_buffer.size());
  // Line breaks as TinyXML's own file loader leaves them: CR LF and CR alone become LF.
  size_t out = 0;
  for (size_t in = 0; in < m_length; ++in) {
    if (m_buffer[in] == '\r') {
      m_buffer[out++] = '\n';
      if (in + 1 < m_length && m_buffer[in + 1] == '\n') ++in;
    } else {
      m_buffer[out++] = m_buffer[in];
    }
  }
  Terminate(out);
  return m_length > 0;
}

bool CXmlInputText::IsParsable() const {
  return m_length > 0 && !EndsInsideSequence(GetText(), m_length) &&
         MeasureDepth(GetText(), kMaxDepth) <= kMaxDepth;
}

int CXmlInputText::MeasureDepth(const char* text, int limit) {
  return text ? CDepthProbe(limit).Run(text) : 0;
}

bool CXmlInputText::EndsInsideSequence(const char* text, size_t length) {
  for (size_t i = length > 3 ? length - 3 : 0; i < length; ++i) {
    if (i + SequenceLength(static_cast<unsigned char>(text[i])) > length) return true;
  }
  return false;
}

}  // namespace Vexa::Serialization
