/*
 * Keeps a cursor handle in a counted record that clones share, so Detach on one clone empties the
 * handle for them all, while SetHandle moves only its own object to a new record.
 */
#include "GUI/CCursor.h"

#include "GUI/SystemCursors.h"
#include "Graphics/CSharedHandleRecord.h"

namespace Vexa::GUI {

namespace {

// No deleter: the cursor outlives every object that shows it.
Graphics::CSharedHandleRecord* NewRecord(HCURSOR handle) {
  return new Graphics::CSharedHandleRecord(handle, nullptr);
}

}  // namespace

CCursor::CCursor(HCURSOR handle) : m_pRecord(NewRecord(handle)) {}

CCursor::~CCursor() { ReleaseRecord(); }

HCURSOR CCursor::GetHandle() { return GetHandleConst(); }

HCURSOR CCursor::GetHandleConst() const {
  return m_pRecord ? static_cast<HCURSOR>(m_pRecord->GetHandle()) : nullptr;
}

ICursor* CCursor::Clone() { return CloneConst(); }

ICursor* CCursor::CloneConst() const {
  CCursor* clone = new CCursor(nullptr);
  if (m_pRecord) {
    // The constructor gave the clone a record over null; its share is released here, or that
    // record would leak when the pointer is replaced.
    clone->ReleaseRecord();
    m_pRecord->AddShare();
    clone->m_pRecord = m_pRecord;
  }
  return clone;
}

void CCursor::SetHandle(HCURSOR handle) {
  ReleaseRecord();
  m_pRecord = NewRecord(handle);
}

HCURSOR CCursor::Detach() {
  if (!m_pRecord) return nullptr;
  // The handle must be read out before the release, which may end the record.
  HCURSOR handle = static_cast<HCURSOR>(m_pRecord->TakeHandle());
  ReleaseRecord();
  return handle;
}

void CCursor::ReleaseRecord() {
  if (!m_pRecord) return;
  Graphics::CSharedHandleRecord* record = m_pRecord;
  // Cleared first, so the member never names a record whose share is already given up.
  m_pRecord = nullptr;
  record->Release();
}

CCursor* CCursor::CreateByName(int kind) {
  HCURSOR handle = LoadSystemCursor(kind);
  return handle ? new CCursor(handle) : nullptr;
}

CCursor* CCursor::CreateFromFile(const char* path) {
  HCURSOR handle = LoadCursorFile(path);
  return handle ? new CCursor(handle) : nullptr;
}

}  // namespace Vexa::GUI
