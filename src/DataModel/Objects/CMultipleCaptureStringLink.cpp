/*
 * Rebuilds the joined text from all sources on each update, whichever one changed, so no partial
 * result is kept between calls.
 */
#include "DataModel/Objects/CMultipleCaptureStringLink.h"

namespace Vexa::DataModel::Objects {

void CMultipleCaptureStringLink::SetSeparator(const char* separator) {
  if (m_separator.IsEqual(separator ? separator : "")) return;
  m_separator = separator;
  if (m_enabled && !m_paused && !m_triggerOnModification) UpdateAll();
}

void CMultipleCaptureStringLink::Update(IConstCaptureString*) {
  if (m_sources.empty()) return;
  Core::CCharString text;
  int remaining = static_cast<int>(m_sources.size());
  for (CItem* item : m_sources) {
    const char* value = item->pSource->GetValue();
    if (value && *value) text.Append(value);
    // Counting down leaves no separator after the last source: with three sources remaining goes
    // 2, 1, 0 and two separators are appended.
    if (--remaining > 0) text.Append(m_separator);
  }
  // Every target, the changed source too: joining is not the source's own text.
  ForEachTarget([&](ICaptureString* target) { target->SetValue(text.GetText()); });
}

}  // namespace Vexa::DataModel::Objects
