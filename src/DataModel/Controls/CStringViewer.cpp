/*
 * Lets a widget subscribe once while the string behind it is swapped. A single listener sits on
 * the bound string and passes its changes on to the viewer's own event; ConnectString moves that
 * listener and the destructor takes it off, so the bound string must outlive the binding. The
 * control holds a second, writable pointer to the same string, used for writes and captures.
 */
#include "DataModel/Controls/CStringViewer.h"

#include <cassert>

#include "Core/CCharString.h"
#include "DataModel/Controls/CPlaceholderObjects.h"

namespace Vexa::DataModel::Controls {

CBaseStringViewer::CBaseStringViewer(const Objects::IConstCaptureString* text)
    : m_captured(false),
      m_pString(OrPlaceholder(text)),
      m_valueListener(&m_valueChangedEvent, &Core::INotify::Notify) {
  // No event fires here, since the old and the new text come from the same object.
  ConnectString(m_pString);
}

CBaseStringViewer::~CBaseStringViewer() {
  m_pString->GetValueChangedEvent().RemoveListener(&m_valueListener);
}

void CBaseStringViewer::ConnectString(const Objects::IConstCaptureString* text) {
  assert(text && "a string viewer is bound to a string, never to null");
  if (!text) return;
  m_pString->GetValueChangedEvent().RemoveListener(&m_valueListener);
  // Taken before the pointer moves, because the comparison below can no longer reach the old
  // string afterwards.
  const Core::CCharString previous(m_pString->GetValue());
  m_pString = text;
  m_pString->GetValueChangedEvent().AppendListener(&m_valueListener);
  if (previous.IsNotEqual(m_pString->GetValue())) m_valueChangedEvent.Notify();
}

const char* CBaseStringViewer::GetValue() const { return m_pString->GetValue(); }
Core::IEventProvider& CBaseStringViewer::GetValueChangedEvent() const { return m_valueChangedEvent; }
const Objects::IConstStringInfo& CBaseStringViewer::GetInfo() const { return m_pString->GetInfo(); }
const Objects::IConstStringInfo& CBaseStringViewer::GetInfo() { return m_pString->GetInfo(); }
bool CBaseStringViewer::IsCaptured() const { return m_captured; }
Core::IEventProvider& CBaseStringViewer::GetCaptureStartedEvent() const { return m_captureStartedEvent; }
Core::IEventProvider& CBaseStringViewer::GetCaptureEndedEvent() const { return m_captureEndedEvent; }

CStringControl::CStringControl(Objects::ICaptureString* text)
    : CBaseStringViewer(OrPlaceholder(text)), m_pWritable(OrPlaceholder(text)) {}

void CStringControl::Connect(Objects::ICaptureString* text) {
  assert(text && "a string control is bound to a string, never to null");
  if (!text) return;
  // Set before ConnectString, whose event may lead a listener to call SetValue: that write then
  // reaches the new string.
  m_pWritable = text;
  ConnectString(text);
}

void CStringControl::SetValue(const char* text) { m_pWritable->SetValue(text); }

void CStringControl::StartCapture() {
  if (m_captured) return;
  // Set before the events, so a listener sees IsCaptured as true and a nested StartCapture returns
  // at once.
  m_captured = true;
  m_captureStartedEvent.Notify();
  m_pWritable->StartCapture();
}

void CStringControl::StopCapture() {
  if (!m_captured) return;
  m_captured = false;
  m_captureEndedEvent.Notify();
  m_pWritable->StopCapture();
}

}  // namespace Vexa::DataModel::Controls
