#pragma once

#include <cstddef>
#include <vector>

namespace Vexa::Serialization {

// The text of a document as it is handed to TinyXML, which must never see
// anything else: TinyXML 2.6 reads a few bytes past the end of its buffer when
// the last UTF-8 sequence is cut short, and its parser recurses once per
// nesting level, so a deep document overflows the stack of the thread.
//     CXmlInputText input;
//     if (input.SetText(text, length) && input.IsParsable())
//         document.Parse(input.GetText(), ...);
// The buffer is our own copy, ends at the first zero byte of the source and
// carries kPadding zero bytes after its end.
class CXmlInputText {
 public:
  // Deepest element nesting a document may have (the root is level 1).
  static const int kMaxDepth = 256;
  // Largest file LoadFile reads; larger files are refused unread.
  static const long kMaxFileBytes = 64L * 1024 * 1024;
  // More zero bytes than the longest UTF-8 sequence TinyXML steps over.
  static const size_t kPadding = 8;

  CXmlInputText();

  // At most length bytes of text, up to its first zero byte. False (and an
  // empty text) without text.
  bool SetText(const char* text, size_t length);
  // The whole file up to its first zero byte, its line breaks (CR LF, CR)
  // turned into LF as TinyXML's file loader does. False when the file cannot
  // be opened or read, is empty or is larger than kMaxFileBytes.
  bool ReadFile(const char* path);

  // False when the text is empty, ends inside a UTF-8 sequence or nests its
  // elements deeper than kMaxDepth, counted the way TinyXML's parser does.
  bool IsParsable() const;

  // The zero-terminated, padded text.
  const char* GetText() const { return m_buffer.data(); }
  size_t GetLength() const { return m_length; }

  // The deepest nesting TinyXML would reach parsing text (zero-terminated
  // and padded by kPadding zero bytes), stopping as soon as it passes limit.
  static int MeasureDepth(const char* text, int limit);
  // True when the last UTF-8 sequence of the length bytes of text is cut short.
  static bool EndsInsideSequence(const char* text, size_t length);

 private:
  void Terminate(size_t length);

  std::vector<char> m_buffer;
  size_t m_length;
};

}  // namespace Vexa::Serialization
