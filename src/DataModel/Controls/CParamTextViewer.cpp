/*
 * Keeps a text in step with a parameter, and lets the control write typed text back to it. Changes
 * of the parameter's value, its description or the converter all lead to Update, which formats the
 * value again and notifies only if the text differs. The control adds a writable pointer to the
 * same parameter and remembers which parameter a capture began on.
 */
#include "DataModel/Controls/CParamTextViewer.h"

#include <cassert>

#include "Core/NumberText.h"
#include "DataModel/Controls/CPlaceholderObjects.h"
#include "DataModel/Controls/ParamListeners.h"

namespace Vexa::DataModel::Controls {

CBaseParamTextViewer::CBaseParamTextViewer(const Objects::IConstCaptureParam* param)
    : m_pParam(nullptr),
      m_valueListener(this, &Core::IUpdate::Update),
      m_captureStartListener(this, &CBaseParamTextViewer::OnCaptureStarted),
      m_captureEndListener(this, &CBaseParamTextViewer::OnCaptureEnded),
      m_infoListener(this, &CBaseParamTextViewer::OnParamInfoChanged) {
  CBaseParamTextViewer::ConnectParam(OrPlaceholder(param));
  const Objects::EParamType type = m_pParam->GetInfo().GetType();
  if (type == Objects::kParamTypeBoolean || type == Objects::kParamTypeInteger) m_converter.SetFormat("%.0f");
  // Attached after SetFormat, so that call does not reach Update through this listener; hence the
  // explicit Update below.
  m_converter.GetChangedEvent().AppendListener(&m_valueListener);
  // The format may have changed after the first text was made.
  Update();
}

CBaseParamTextViewer::~CBaseParamTextViewer() {
  m_converter.GetChangedEvent().RemoveListener(&m_valueListener);
  DetachParam();
}

void CBaseParamTextViewer::DetachParam() {
  // Null only during construction, before the first parameter is connected.
  if (!m_pParam) return;
  RemoveParamListeners(*m_pParam, m_valueListener, m_captureStartListener, m_captureEndListener);
  m_pParam->GetInfo().GetInfoChangedEvent().RemoveListener(&m_infoListener);
}

void CBaseParamTextViewer::ConnectParam(const Objects::IConstCaptureParam* param) {
  assert(param && "a text viewer is bound to a parameter, never to null");
  if (!param) return;
  // Detaching first also keeps a reconnect to the same parameter from registering the listeners
  // twice.
  DetachParam();
  m_pParam = param;
  AppendParamListeners(*m_pParam, m_valueListener, m_captureStartListener, m_captureEndListener);
  m_pParam->GetInfo().GetInfoChangedEvent().AppendListener(&m_infoListener);
  m_converter.SetParamInfo(m_pParam->GetInfo());
  Update();
}

const char* CBaseParamTextViewer::GetValue() const { return m_text.GetText(); }
Core::IEventProvider& CBaseParamTextViewer::GetValueChangedEvent() const { return m_valueChangedEvent; }
// Asks the parameter itself, so a capture begun by another control counts too.
bool CBaseParamTextViewer::IsCaptured() const { return m_pParam->IsCaptured(); }
Core::IEventProvider& CBaseParamTextViewer::GetCaptureStartedEvent() const { return m_captureStartedEvent; }
Core::IEventProvider& CBaseParamTextViewer::GetCaptureEndedEvent() const { return m_captureEndedEvent; }
const Objects::IConstCaptureParam& CBaseParamTextViewer::GetParam() const { return *m_pParam; }

// The converter returns an array that this method must dispose of: an unchanged text is deleted
// here, a new one is handed to m_text. A null text compares as empty.
void CBaseParamTextViewer::Update() {
  char* text = nullptr;
  m_converter.ValueToText(m_pParam->GetValue(), text);
  if (m_text.IsEqual(text ? text : "")) {
    delete[] text;
    return;
  }
  m_text.Attach(text);
  m_valueChangedEvent.Notify();
}

void CBaseParamTextViewer::OnCaptureStarted() { m_captureStartedEvent.Notify(); }

void CBaseParamTextViewer::OnCaptureEnded() { m_captureEndedEvent.Notify(); }

void CBaseParamTextViewer::OnParamInfoChanged() {
  m_converter.SetParamInfo(m_pParam->GetInfo());
  Update();
}

CParamTextControl::CParamTextControl(Objects::ICaptureParam* param)
    : CBaseParamTextViewer(OrPlaceholder(param)), m_pParam(OrPlaceholder(param)), m_pCaptured(nullptr) {
  ConnectParam(m_pParam);
}

// The base destructor has not detached the listeners yet, so the end of a capture is still
// forwarded.
CParamTextControl::~CParamTextControl() { StopCapture(); }

void CParamTextControl::Connect(Objects::ICaptureParam* param) {
  assert(param && "a text control is bound to a parameter, never to null");
  if (!param) return;
  // Must precede the switch of m_pParam, so that the gesture ends on the parameter it began on.
  if (param != m_pParam) StopCapture();
  m_pParam = param;
  ConnectParam(param);
}

// Stores the typed text, writes the number if one was read, and finally lets Update restore the
// parameter's own formatting. Typing "abc" leaves the parameter alone, and the text returns to its
// current value.
void CParamTextControl::SetValue(const char* text) {
  double number = 0.0;
  // Read as strtod reads it, but in the classic locale: a host's comma
  // locale must not change what a typed "2.5" means.
  const bool read = Core::ParseTypedNumber(text, number);
  GetStoredText().Assign(text ? text : "");
  if (read) {
    // Limited in double, so that the conversion to float stays defined.
    const Objects::IConstParamInfo& info = m_pParam->GetInfo();
    if (number < info.GetMin()) number = info.GetMin();
    // In a range of 0 to 10, a typed 25 is written as 10.
    if (number > info.GetMax()) number = info.GetMax();
    // A typed "-0" is written as 0: "-0.00" is no value a user means.
    if (number == 0.0) number = 0.0;
    m_pParam->SetValue(static_cast<float>(number));
  }
  NotifyValueChanged();
  Update();
}

void CParamTextControl::StartCapture() {
  m_pCaptured = m_pParam;
  m_pParam->StartCapture();
}

void CParamTextControl::StopCapture() {
  // Only the parameter the capture began on, and only once.
  Objects::ICaptureParam* captured = m_pCaptured;
  // Cleared before the call, so that a nested StopCapture from a listener finds null and does
  // nothing.
  m_pCaptured = nullptr;
  if (captured) captured->StopCapture();
}

const Objects::IConstCaptureParam& CParamTextControl::GetParam() const {
  return CBaseParamTextViewer::GetParam();
}

Objects::ICaptureParam& CParamTextControl::GetParam() { return *m_pParam; }

}  // namespace Vexa::DataModel::Controls
