/*
 * Stores the new text before notifying, so that listeners read it.
 */
#include "DataModel/CCaptureText.h"

namespace Vexa::DataModel {

CCaptureText::CCaptureText(const char* text) : m_text(text) {}

void CCaptureText::SetValue(const char* text) {
  m_text.Assign(text);
  m_valueChangedEvent.Notify();
}

}  // namespace Vexa::DataModel
