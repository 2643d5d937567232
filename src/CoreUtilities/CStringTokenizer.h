#pragma once

#include "Core/CCharString.h"

namespace Vexa::CoreUtilities {

// Splits a text at one separator (";" in every use). n separators give n + 1
// tokens, empty ones included:
//     CStringTokenizer t(&list);
//     for (t.Begin(); !t.IsEnd(); t.Next()) use(t.GetToken());
// The source is neither copied nor owned; it must outlive the tokenizer's use.
class CStringTokenizer {
 public:
  explicit CStringTokenizer(const Core::CCharString* source = nullptr, char separator = ';');

  void SetSource(const Core::CCharString* source) { m_pSource = source; }
  void SetSeparator(char separator) { m_separator = separator; }

  void Begin();
  void Next();
  bool IsEnd() const { return m_atEnd; }
  const Core::CCharString& GetToken() const { return m_token; }

 private:
  void SetEnd();

  Core::CCharString m_token;
  const Core::CCharString* m_pSource;
  char m_separator;
  int m_position;  // index of the separator in front of the current token
  int m_state;     // 1 while tokens remain, 0 at the end
  bool m_atEnd;
};

}  // namespace Vexa::CoreUtilities
