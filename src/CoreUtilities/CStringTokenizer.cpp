/*
 * Walks a text from separator to separator, copying out one token at a time. Begin must run before
 * the first IsEnd or GetToken, and again after a change of source. A null or empty source gives no
 * token.
 */
#include "CoreUtilities/CStringTokenizer.h"

namespace Vexa::CoreUtilities {

CStringTokenizer::CStringTokenizer(const Core::CCharString* source, char separator)
    : m_pSource(source), m_separator(separator), m_position(0), m_state(0), m_atEnd(false) {}

void CStringTokenizer::SetEnd() {
  m_token.Assign("", true);
  m_atEnd = true;
  m_state = 0;
}

void CStringTokenizer::Begin() {
  if (!m_pSource || m_pSource->GetLength() == 0) {
    SetEnd();
    return;
  }
  m_state = 1;
  m_atEnd = false;
  m_token.Assign("", true);
  m_position = 0;
  if (m_pSource->GetText()[0] == m_separator) return;  // the empty text in front of it is the first token
  // One before the text, so that Next searches from index 0.
  m_position = -1;
  Next();
}

void CStringTokenizer::Next() {
  const int length = m_pSource ? m_pSource->GetLength() : 0;
  // The last token leaves the position at the length; "a;b" passes through -1, 1 and 3.
  if (m_position >= length) {
    SetEnd();
    return;
  }
  int separator = m_pSource->Find(m_separator, m_position + 1);
  if (separator < 0 || separator > length) separator = length;
  m_pSource->GetSubString(m_position + 1, separator - 1, m_token);
  m_position = separator;
}

}  // namespace Vexa::CoreUtilities
