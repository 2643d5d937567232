/*
 * Filters messages by verbosity on entry and appends the rest to one growing vector, which the
 * counting and removing methods scan from the front.
 */
#include "CoreUtilities/CMemMessageLog.h"

namespace Vexa::CoreUtilities {

CMemMessageLog::CMemMessageLog(unsigned int maxVerbosity) : m_maxVerbosity(maxVerbosity) {}

CMemMessageLog::~CMemMessageLog() = default;

void CMemMessageLog::Log(int kind, const char* text, unsigned int verbosity) {
  if (verbosity > m_maxVerbosity) return;
  const int index = m_messages.GetSize();
  m_messages.SetSize(index + 1, false);
  // Taken only after the resize, since growing may move the elements.
  CMessage& message = m_messages[index];
  message.kind = kind;
  // A null text is stored as an empty one.
  message.text.Assign(text ? text : "", true);
  message.verbosity = verbosity;
}

// Closes the gaps in place, so the remaining records keep their order: removing kind 1 from kinds
// 1, 2, 1, 3 leaves 2, 3.
void CMemMessageLog::RemoveMessages(int kind) {
  int kept = 0;
  for (int i = 0; i < m_messages.GetSize(); ++i) {
    if (m_messages[i].kind == kind) continue;
    if (kept != i) m_messages[kept] = m_messages[i];
    ++kept;
  }
  m_messages.SetSize(kept, true);
}

void CMemMessageLog::Clear() { m_messages.SetSize(0, true); }

int CMemMessageLog::GetMessageCount(int kind) const {
  int count = 0;
  for (int i = 0; i < m_messages.GetSize(); ++i) {
    if (m_messages[i].kind == kind && m_messages[i].verbosity <= m_maxVerbosity) ++count;
  }
  return count;
}

int CMemMessageLog::GetMessageCount() const {
  int count = 0;
  for (int i = 0; i < m_messages.GetSize(); ++i) {
    if (m_messages[i].verbosity <= m_maxVerbosity) ++count;
  }
  return count;
}

}  // namespace Vexa::CoreUtilities
