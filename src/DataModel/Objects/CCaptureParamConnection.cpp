/*
 * Keeps two parameters in step by listening to the value and capture events of both. A value
 * change enters through one of the value handlers and goes to Propagate, which maps it with Map
 * and writes the other end; that write raises the other end's event and re-enters Propagate, where
 * m_depth stops the echo. Listeners are attached exactly while the connection is enabled and both
 * ends are set, so each change of an end runs between Enable(false) and a restoring Enable. The
 * last recorded values serve difference mode, and two flags remember which gestures the connection
 * itself started.
 */
#include "DataModel/Objects/CCaptureParamConnection.h"

#include "Core/TCommand.h"
#include "Math/ResponseCurves.h"
#include "Math/SharedFunctions.h"

namespace Vexa::DataModel::Objects {

namespace {

// An empty range would divide by zero, so there the plain offset is returned: 5 in a range of 5 to
// 5 gives 0, which Scale turns back into 5. Nothing is clamped: 30 in -24 to 24 gives 1.125.
float Normalize(float value, const IConstParamInfo& info) {
  const float minimum = info.GetMin();
  const float maximum = info.GetMax();
  return maximum == minimum ? value - minimum : (value - minimum) / (maximum - minimum);
}

float Scale(float fraction, const IConstParamInfo& info) {
  return info.GetMin() + (info.GetMax() - info.GetMin()) * fraction;
}

}  // namespace

CCaptureParamConnection::CCaptureParamConnection()
    : m_pFirst(nullptr),
      m_pSecond(nullptr),
      m_pFirstValueListener(nullptr),
      m_pFirstCaptureStartedListener(nullptr),
      m_pFirstCaptureEndedListener(nullptr),
      m_pSecondValueListener(nullptr),
      m_pSecondCaptureStartedListener(nullptr),
      m_pSecondCaptureEndedListener(nullptr),
      m_enabled(false),
      m_pForward(&Math::GetIdentityFunction()),
      m_pInverse(&Math::GetIdentityFunction()),
      m_reverse(false),
      m_normalized(false),
      m_constraint(false),
      m_depth(0),
      m_diffMode(false),
      m_lastFirstValue(0.f),
      m_lastSecondValue(0.f),
      m_paused(false),
      m_secondCapturedByConnection(false),
      m_firstCapturedByConnection(false) {}

// Touches both parameters to release listeners and end relayed gestures, so they must still be
// alive; one that goes earlier has to be taken out first, with its setter or Disconnect.
CCaptureParamConnection::~CCaptureParamConnection() { Enable(false); }

// The old parameter is detached while its pointer is still held, since Enable(false) releases the
// listeners through it.
void CCaptureParamConnection::SetFirstParam(ICaptureParam* param) {
  const bool wasEnabled = m_enabled;
  Enable(false);
  m_pFirst = param;
  Enable(wasEnabled);
}

void CCaptureParamConnection::SetSecondParam(ICaptureParam* param) {
  const bool wasEnabled = m_enabled;
  Enable(false);
  m_pSecond = param;
  Enable(wasEnabled);
}

// Both functions are replaced before propagating, because a constrained copy back uses the inverse
// within the same call. In difference mode the second stays put: both terms of the step use the
// new mapping on the same value, which gives zero.
void CCaptureParamConnection::SetResponseCurve(int code) {
  Math::IFunction* function = nullptr;
  Math::IFunction* inverse = nullptr;
  Math::GetResponseCurveFunctions(code, function, inverse);
  m_pForward = function;
  m_pInverse = inverse;
  if (m_enabled) PropagateForward();
}

void CCaptureParamConnection::SetMode(bool difference) {
  if (difference == m_diffMode) return;
  m_diffMode = difference;
  // Leaving difference mode drops the offset between the ends, so the second is brought to the
  // mapped value; entering it needs no move.
  if (m_enabled && !m_diffMode) PropagateForward();
}

void CCaptureParamConnection::SetNormalized(bool normalized) {
  if (normalized == m_normalized) return;
  m_normalized = normalized;
  if (m_enabled) PropagateForward();
}

void CCaptureParamConnection::SetReverse(bool reverse) {
  if (reverse == m_reverse) return;
  m_reverse = reverse;
  // The second moves before the event fires, so unless the connection is paused, listeners find it
  // already following the new direction.
  if (m_enabled) PropagateForward();
  m_reverseChangedEvent.Notify();
}

// With an end missing, only the flag is stored; the listeners are attached later, when a setter
// supplies the missing end and restores the flag.
void CCaptureParamConnection::Enable(bool enable) {
  const bool both = m_pFirst && m_pSecond;
  if (enable && !m_enabled && both) {
    // A gesture already under way has had its start event, so it is relayed by hand. The first is
    // looked at before the second, whose gesture is carried over only if the first has none.
    if (m_pFirst->IsCaptured()) OnFirstCaptureStarted();
    m_pFirstValueListener = Core::ListenWithCommand(this, &CCaptureParamConnection::OnFirstValueChanged,
                                                    m_pFirst->GetValueChangedEvent());
    m_pFirstCaptureStartedListener = Core::ListenWithCommand(
        this, &CCaptureParamConnection::OnFirstCaptureStarted, m_pFirst->GetCaptureStartedEvent());
    m_pFirstCaptureEndedListener = Core::ListenWithCommand(
        this, &CCaptureParamConnection::OnFirstCaptureEnded, m_pFirst->GetCaptureEndedEvent());
    if (!m_pFirst->IsCaptured() && m_pSecond->IsCaptured()) OnSecondCaptureStarted();
    m_pSecondValueListener = Core::ListenWithCommand(this, &CCaptureParamConnection::OnSecondValueChanged,
                                                     m_pSecond->GetValueChangedEvent());
    m_pSecondCaptureStartedListener = Core::ListenWithCommand(
        this, &CCaptureParamConnection::OnSecondCaptureStarted, m_pSecond->GetCaptureStartedEvent());
    m_pSecondCaptureEndedListener = Core::ListenWithCommand(
        this, &CCaptureParamConnection::OnSecondCaptureEnded, m_pSecond->GetCaptureEndedEvent());
    m_enabled = true;
    // Recorded before propagating, so that in difference mode the step is zero and enabling leaves
    // the second where it is.
    RecordLastValues();
    PropagateForward();
  } else if (!enable && m_enabled && both) {
    m_pSecond->GetValueChangedEvent().ReleaseListener(m_pSecondValueListener, true);
    m_pSecond->GetCaptureStartedEvent().ReleaseListener(m_pSecondCaptureStartedListener, true);
    m_pSecond->GetCaptureEndedEvent().ReleaseListener(m_pSecondCaptureEndedListener, true);
    m_pFirst->GetValueChangedEvent().ReleaseListener(m_pFirstValueListener, true);
    m_pFirst->GetCaptureStartedEvent().ReleaseListener(m_pFirstCaptureStartedListener, true);
    m_pFirst->GetCaptureEndedEvent().ReleaseListener(m_pFirstCaptureEndedListener, true);
    // The listeners that would have ended these relayed gestures are gone by now; without this the
    // parameters would stay captured.
    if (m_secondCapturedByConnection) {
      m_secondCapturedByConnection = false;
      m_pSecond->StopCapture();
    }
    if (m_firstCapturedByConnection) {
      m_firstCapturedByConnection = false;
      m_pFirst->StopCapture();
    }
  }
  const bool changed = enable != m_enabled;
  m_enabled = enable;
  if (changed) m_enableChangedEvent.Notify();
}

void CCaptureParamConnection::Pause(bool pause) {
  if (pause == m_paused) return;
  m_paused = pause;
  // The pause flag is already cleared, as Propagate returns at once while it is set. Re-enabling
  // also records fresh values, so in difference mode movements made during the pause are not
  // replayed as one large step.
  if (!m_paused && m_enabled) {
    Enable(false);
    Enable(true);
  }
}

void CCaptureParamConnection::Disconnect() {
  bool wasEnabled = m_enabled;
  Enable(false);
  m_pFirst = nullptr;
  Enable(wasEnabled);
  wasEnabled = m_enabled;
  Enable(false);
  m_pSecond = nullptr;
  Enable(wasEnabled);
}

float CCaptureParamConnection::MapFirstToSecond(float value) const { return Map(value, true); }

float CCaptureParamConnection::MapSecondToFirst(float value) const { return Map(value, false); }

float CCaptureParamConnection::Map(float value, bool forward) const {
  const IConstParamInfo& firstInfo = m_pFirst->GetInfo();
  const IConstParamInfo& secondInfo = m_pSecond->GetInfo();
  if (forward) {
    if (m_normalized) {
      float y = m_pForward->GetValue(Normalize(value, firstInfo));
      if (m_reverse) y = 1.f - y;
      return Scale(y, secondInfo);
    }
    const float y = m_pForward->GetValue(value);
    // Mirrors about the middle of the second's range: with 0 to 10, a curve result of 3 gives 7.
    return m_reverse ? secondInfo.GetMin() + secondInfo.GetMax() - y : y;
  }
  // The forward steps undone in reverse order, with the inverse curve.
  if (m_normalized) {
    float y = Normalize(value, secondInfo);
    if (m_reverse) y = 1.f - y;
    return Scale(m_pInverse->GetValue(y), firstInfo);
  }
  const float y = m_reverse ? secondInfo.GetMin() + secondInfo.GetMax() - value : value;
  return m_pInverse->GetValue(y);
}

void CCaptureParamConnection::Propagate(ICaptureParam* source, ICaptureParam* target, float lastValue,
                                        bool forward) {
  if (m_paused) return;
  ++m_depth;
  // The original change, and once more the copy back that a constraint needs;
  // never deeper, whatever the mapping's rounding does.
  const bool goOn = m_depth < 2 || (m_depth == 2 && m_constraint && !m_diffMode);
  if (goOn && m_pFirst && m_pSecond) {
    if (m_diffMode) {
      // The first going from 2 to 5 under the identity curve moves a second at 10 to 13, or to 7
      // when reversed in plain mode, since the mirror's offset cancels out.
      const float step = Map(source->GetValue(), forward) - Map(lastValue, forward);
      target->SetValue(target->GetValue() + step);
    } else {
      const float value = Map(source->GetValue(), forward);
      target->SetValue(value);
      // A target that refuses a value without changing may raise no event, so the copy back is
      // called directly. With a plain identity mapping and a second limited to 24, writing 30 to
      // the first leaves both at 24. The 0 passed as last value is not used, as this branch
      // excludes difference mode.
      if (target->GetValue() != value && m_constraint && m_depth < 2)
        Propagate(target, source, 0.f, !forward);
    }
  }
  // Done even when the depth test blocked the write, so that the next difference is measured from
  // where both ends stand now.
  RecordLastValues();
  --m_depth;
}

void CCaptureParamConnection::PropagateForward() {
  if (m_pFirst && m_pSecond) Propagate(m_pFirst, m_pSecond, m_lastFirstValue, true);
}

void CCaptureParamConnection::RecordLastValues() {
  if (!m_pFirst || !m_pSecond) return;
  m_lastFirstValue = m_pFirst->GetValue();
  m_lastSecondValue = m_pSecond->GetValue();
}

// A second that is already captured is left alone and the flag stays clear, so its gesture is
// ended by whoever began it. The same test in the opposite handler stops the echo of StartCapture.
void CCaptureParamConnection::OnFirstCaptureStarted() {
  if (!m_pSecond || m_pSecond->IsCaptured()) return;
  m_secondCapturedByConnection = true;
  m_pSecond->StartCapture();
}

void CCaptureParamConnection::OnFirstValueChanged() {
  Propagate(m_pFirst, m_pSecond, m_lastFirstValue, true);
}

// Only a gesture the connection started is ended by it.
void CCaptureParamConnection::OnFirstCaptureEnded() {
  if (!m_pSecond || !m_secondCapturedByConnection) return;
  m_secondCapturedByConnection = false;
  m_pSecond->StopCapture();
}

void CCaptureParamConnection::OnSecondCaptureStarted() {
  if (!m_pFirst || m_pFirst->IsCaptured()) return;
  m_firstCapturedByConnection = true;
  m_pFirst->StartCapture();
}

// Runs also as the echo of a forward write; at that depth Propagate copies back only under a
// constraint in normal mode, and otherwise just records the values.
void CCaptureParamConnection::OnSecondValueChanged() {
  Propagate(m_pSecond, m_pFirst, m_lastSecondValue, false);
}

void CCaptureParamConnection::OnSecondCaptureEnded() {
  if (!m_pFirst || !m_firstCapturedByConnection) return;
  m_firstCapturedByConnection = false;
  m_pFirst->StopCapture();
}

}  // namespace Vexa::DataModel::Objects
