/*
 * Merges the events of several inputs into those of one parameter. Value changes pass straight
 * through, while gestures are kept as one flag per input, so that a start is announced for the
 * first captured input and an end for the last. ReplaceInput moves the subscriptions from the old
 * object to the new one, and with them the link to the description.
 */
#include "DataModel/Objects/CFunctionValueParam.h"

namespace Vexa::DataModel::Objects {

CFunctionValueParam::CInput::CInput(CFunctionValueParam* owner)
    : m_pOwner(owner),
      m_pValue(nullptr),
      m_pCapture(nullptr),
      m_captured(false),
      m_changedCommand(this, &CInput::OnChanged),
      m_startedCommand(this, &CInput::OnCaptureStarted),
      m_endedCommand(this, &CInput::OnCaptureEnded) {
  // The list holds plain pointers in order of construction. A derived class can have inputs as
  // members, because this base has set the list and count before they are built.
  if (owner->m_inputCount < kMaxInputs) owner->m_inputs[owner->m_inputCount++] = this;
}

void CFunctionValueParam::CInput::OnChanged() { m_pOwner->m_valueChangedEvent.Notify(); }
void CFunctionValueParam::CInput::OnCaptureStarted() { m_pOwner->StartInputCapture(*this); }
void CFunctionValueParam::CInput::OnCaptureEnded() { m_pOwner->EndInputCapture(*this); }

CFunctionValueParam::CFunctionValueParam()
    : m_info("", 0.f, kParamTypeFloat, 0.f, 0.f, ""),
      m_inputs(),
      m_inputCount(0),
      m_pInfoEvent(nullptr),
      m_pInfoInput(nullptr),
      m_infoCommand(this, &CFunctionValueParam::OnInfoChanged) {}

bool CFunctionValueParam::IsCaptured() const {
  for (int i = 0; i < m_inputCount; ++i)
    if (m_inputs[i]->m_captured) return true;
  return false;
}

void CFunctionValueParam::ReplaceInput(CInput& input, const Core::IValueChangedEventProvider* value,
                                       const Core::IConstCapture* capture, Core::IEventProvider* infoEvent) {
  // Taken before the flag changes, for the comparison at the end: swapping one captured object for
  // another fires nothing.
  const bool wasCaptured = IsCaptured();
  if (input.m_pValue) {
    input.m_pValue->GetValueChangedEvent().RemoveListener(&input.m_changedCommand);
    input.m_pCapture->GetCaptureStartedEvent().RemoveListener(&input.m_startedCommand);
    input.m_pCapture->GetCaptureEndedEvent().RemoveListener(&input.m_endedCommand);
    // Only the input that gave the description ends its subscription; replacing another input
    // leaves it alone.
    if (&input == m_pInfoInput) {
      m_pInfoEvent->RemoveListener(&m_infoCommand);
      m_pInfoEvent = nullptr;
      m_pInfoInput = nullptr;
    }
  }
  input.m_pValue = value;
  input.m_pCapture = value ? capture : nullptr;
  // A gesture already under way has sent its start event, so the state is asked for here.
  input.m_captured = value && capture->IsCaptured();
  if (value) {
    if (infoEvent) ReadInfo();
    value->GetValueChangedEvent().AddListener(&input.m_changedCommand);
    capture->GetCaptureStartedEvent().AddListener(&input.m_startedCommand);
    capture->GetCaptureEndedEvent().AddListener(&input.m_endedCommand);
    if (infoEvent) {
      m_pInfoEvent = infoEvent;
      m_pInfoInput = &input;
      m_pInfoEvent->AddListener(&m_infoCommand);
    }
  }
  NotifyCaptureTransition(wasCaptured);
}

void CFunctionValueParam::OnInfoChanged() { ReadInfo(); }

void CFunctionValueParam::StartInputCapture(CInput& input) {
  const bool wasCaptured = IsCaptured();
  input.m_captured = true;
  if (!wasCaptured) m_captureStartedEvent.Notify();
}

void CFunctionValueParam::EndInputCapture(CInput& input) {
  const bool wasCaptured = IsCaptured();
  input.m_captured = false;
  // With two inputs captured, the first end leaves one flag set and stays silent; the second
  // fires. An end without a start fires nothing.
  if (wasCaptured && !IsCaptured()) m_captureEndedEvent.Notify();
}

void CFunctionValueParam::NotifyCaptureTransition(bool wasCaptured) {
  if (wasCaptured && !IsCaptured())
    m_captureEndedEvent.Notify();
  else if (!wasCaptured && IsCaptured())
    m_captureStartedEvent.Notify();
}

}  // namespace Vexa::DataModel::Objects
