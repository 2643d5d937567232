/*
 * Converts between parameter values and widget positions using terms cached from the description,
 * the zoom and the offset. OnParamInfoChanged rebuilds the range terms when a description is bound
 * or reports a change, while SetZoom and SetOffset rebuild the view terms, so both conversions
 * only read stored members. Setters store their state first and notify afterwards, because a
 * listener may convert a value straight from the event. A stored positions count of -1 means
 * continuous, and it also lets the next description supply its natural count.
 */
#include "DataModel/Controls/CParamViewerConfig.h"

#include <cmath>
#include <limits>

#include "Math/ResponseCurves.h"
#include "Math/SharedFunctions.h"

namespace Vexa::DataModel::Controls {

namespace {

// Float to int toward zero without undefined behaviour: skin values and
// huge ranges saturate at the int limits, NaN gives 0.
int SaturatingTrunc(float value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it.
  if (std::isnan(value)) return 0;
  // As a float this constant rounds up to 2147483648, so >= catches the first value that no longer
  // fits an int.
  if (value >= 2147483647.f) return std::numeric_limits<int>::max();
  if (value <= -2147483648.f) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Snaps y to the nearest of n positions; in float, never through an int.
float Quantize(float y, int count) {
  if (count > 1) {
    // With 5 positions there are 4 steps: y = 0.6 gives 2.4 + 0.5 = 2.9, truncated to 2, and 2 / 4
    // = 0.5. A count of 1 has no step to divide by and is handled below; a negative count leaves y
    // as it is.
    const float steps = static_cast<float>(count - 1);
    return std::trunc(steps * y + 0.5f) / steps;
  }
  if (count == 1) return 0.f;
  return y;
}

const Math::IFunction* OrIdentity(const Math::IFunction* function) {
  return function ? function : &Math::GetIdentityFunction();
}

}  // namespace

CParamViewerConfig::CParamViewerConfig(const Objects::IConstParamInfo& info)
    : m_positionsCount(-1),
      m_reverse(false),
      m_logScale(false),
      m_pParamInfo(nullptr),
      m_pResponseFunction(&Math::GetIdentityFunction()),
      m_pInverseResponseFunction(&Math::GetIdentityFunction()),
      m_zoom(1.f),
      m_offset(0.f),
      m_minimum(0.f),
      m_maximum(0.f),
      m_inverseRange(0.f),
      m_inverseLogRatio(0.f),
      m_ratio(1.f),
      m_offsetTerm(0.f),
      m_inverseZoom(1.f),
      m_infoListener(this, &CParamViewerConfig::OnParamInfoChanged),
      m_zoomPositions(true) {
  SetParamInfo(info);
}

CParamViewerConfig::~CParamViewerConfig() {
  if (m_pParamInfo) m_pParamInfo->GetInfoChangedEvent().RemoveListener(&m_infoListener);
}

void CParamViewerConfig::SetParamInfo(const Objects::IConstParamInfo& info) {
  // Leaving the old event first means that binding the same description again does not register
  // the listener twice.
  if (m_pParamInfo) m_pParamInfo->GetInfoChangedEvent().RemoveListener(&m_infoListener);
  m_pParamInfo = &info;
  m_pParamInfo->GetInfoChangedEvent().AppendListener(&m_infoListener);
  OnParamInfoChanged();
  m_paramInfoChangedEvent.Notify();
}

int CParamViewerConfig::GetNaturalPositionsCount() const {
  switch (m_pParamInfo->GetType()) {
    case Objects::kParamTypeBoolean:
      return 2;
    case Objects::kParamTypeInteger:
      // Both ends count: a range of 0..4 gives 5 positions.
      return SaturatingTrunc(m_pParamInfo->GetMax() - m_pParamInfo->GetMin() + 1.f);
    default:
      return -1;
  }
}

void CParamViewerConfig::OnParamInfoChanged() {
  const int natural = GetNaturalPositionsCount();
  const bool tooMany = natural != -1 && m_positionsCount > natural;
  // A count chosen earlier survives if the new description allows it: with a natural count of 4, a
  // stored 3 stays 3 and a stored 8 becomes 4.
  StorePositionsCount(m_positionsCount == -1 || tooMany ? natural : m_positionsCount);

  m_minimum = m_pParamInfo->GetMin();
  m_maximum = m_pParamInfo->GetMax();
  m_inverseRange = 0.f;
  m_inverseLogRatio = 0.f;
  // With equal ends the inverse stays 0, so on the linear scale every finite value is at fraction
  // 0 instead of dividing by zero.
  if (m_maximum - m_minimum != 0.f) m_inverseRange = 1.f / (m_maximum - m_minimum);
  // With a minimum of 0, m_ratio keeps its previous value; UsesLogScale and NormalizedToValue
  // therefore test the minimum before they read the ratio. A negative ratio makes the logarithm
  // NaN, which stays unread because UsesLogScale turns such a range down.
  if (m_minimum != 0.f) {
    m_ratio = m_maximum / m_minimum;
    if (m_ratio != 1.f) m_inverseLogRatio = static_cast<float>(1.0 / std::log(static_cast<double>(m_ratio)));
  }
  m_changedEvent.Notify();
}

void CParamViewerConfig::StorePositionsCount(int count) {
  if (m_pParamInfo->GetType() == Objects::kParamTypeBoolean ||
      m_pParamInfo->GetType() == Objects::kParamTypeInteger) {
    const int natural = GetNaturalPositionsCount();
    if (count > natural || count < 0) count = natural;
  }
  if (count == m_positionsCount) return;
  if (count == 0)
    count = 1;
  else if (count < 0)
    count = -1;
  m_positionsCount = count;
}

bool CParamViewerConfig::UsesLogScale() const {
  // A range whose ends lie on both sides of 0 has no logarithmic scale.
  return m_logScale && (m_minimum == 0.f || m_ratio > 0.f);
}

const Objects::IConstParamInfo& CParamViewerConfig::GetParamInfo() const { return *m_pParamInfo; }

void CParamViewerConfig::SetResponseFunctions(const Math::IFunction* function,
                                              const Math::IFunction* inverse) {
  // Null becomes the identity here, so the conversions can call both functions without a check.
  m_pResponseFunction = OrIdentity(function);
  m_pInverseResponseFunction = OrIdentity(inverse);
  m_changedEvent.Notify();
}

void CParamViewerConfig::SetResponseCurve(Objects::EParamValueCurve curve) {
  // Both start as null, so a curve that leaves them unset ends up with the identity.
  Math::IFunction* function = nullptr;
  Math::IFunction* inverse = nullptr;
  Math::GetResponseCurveFunctions(curve, function, inverse);
  SetResponseFunctions(function, inverse);
}

void CParamViewerConfig::SetLogScale(bool logScale) {
  if (logScale == m_logScale) return;
  m_logScale = logScale;
  m_changedEvent.Notify();
}

void CParamViewerConfig::SetZoom(float zoom) {
  if (zoom == m_zoom || std::isnan(zoom)) return;
  m_zoom = zoom > 1.f ? zoom : 1.f;
  // The offset picks which part of the range is visible: at zoom 4 and offset 1 the term is 3, so
  // position 0.75 lands on 0 and position 1 on 1. The term depends on zoom and offset alike, so
  // both setters recompute it.
  m_offsetTerm = (m_zoom - 1.f) * m_offset;
  m_inverseZoom = 1.f / m_zoom;
  m_zoomChangedEvent.Notify();
  m_changedEvent.Notify();
}

float CParamViewerConfig::GetZoom() const { return m_zoom; }

void CParamViewerConfig::SetOffset(float offset) {
  if (offset == m_offset || std::isnan(offset)) return;
  m_offset = offset;
  m_offsetTerm = (m_zoom - 1.f) * m_offset;
  m_offsetChangedEvent.Notify();
  m_changedEvent.Notify();
}

float CParamViewerConfig::GetOffset() const { return m_offset; }

void CParamViewerConfig::SetZoomPositions(bool zoomPositions) {
  if (zoomPositions == m_zoomPositions) return;
  m_zoomPositions = zoomPositions;
  m_changedEvent.Notify();
}

bool CParamViewerConfig::GetZoomPositions() const { return m_zoomPositions; }

void CParamViewerConfig::SetPositionsCount(int count) {
  const int previous = m_positionsCount;
  StorePositionsCount(count);
  // StorePositionsCount may limit the request, so the stored counts are compared, not the
  // argument.
  if (m_positionsCount != previous) m_changedEvent.Notify();
}

int CParamViewerConfig::GetPositionsCount() const {
  if (m_zoomPositions) return m_positionsCount;
  // The steps multiply with the zoom: 5 positions at zoom 2 give 4 * 2 + 1 = 9.
  return SaturatingTrunc(static_cast<float>(m_positionsCount - 1) * m_zoom + 1.f);
}

float CParamViewerConfig::GetVisiblePositionsCount() const {
  if (m_positionsCount < 0) return -1.f;
  // Of those 9 positions, 8 / 2 + 1 = 5 are visible. When the count does not follow the zoom, 5
  // positions at zoom 2 leave 4 / 2 + 1 = 3.
  return (static_cast<float>(GetPositionsCount()) - 1.f) * m_inverseZoom + 1.f;
}

void CParamViewerConfig::ResetPositionsCount() { SetPositionsCount(GetNaturalPositionsCount()); }

float CParamViewerConfig::GetNormalizedDefault(bool clamp) const {
  return ValueToNormalized(m_pParamInfo->GetDefaultValue(), clamp);
}

float CParamViewerConfig::GetNormalizedLowEnd(bool clamp) const {
  // Reversing puts the maximum at the low end, so the value to convert swaps with the direction.
  return ValueToNormalized(m_reverse ? m_maximum : m_minimum, clamp);
}

float CParamViewerConfig::GetNormalizedHighEnd(bool clamp) const {
  return ValueToNormalized(m_reverse ? m_minimum : m_maximum, clamp);
}

float CParamViewerConfig::ValueToNormalized(float value, bool clamp) const {
  float fraction = 0.f;
  if (!UsesLogScale()) {
    // For -60..0, a value of -15 is at fraction 45 * (1 / 60) = 0.75; at zoom 2 and offset 1 with
    // the identity curve it ends at 2 * 0.75 - 1 = 0.5.
    fraction = (value - m_minimum) * m_inverseRange;
  } else if (m_minimum != 0.f) {
    const float ratio = value / m_minimum;
    // For 20..20000, a value of 200 gives log(10) / log(1000), a third of the way. A ratio of 0 or
    // less has no usable logarithm and keeps fraction 0.
    if (ratio > 0.f) fraction = static_cast<float>(std::log(static_cast<double>(ratio))) * m_inverseLogRatio;
  }
  float y = m_pInverseResponseFunction->GetValue(fraction);
  if (m_reverse) y = 1.f - y;
  if (m_positionsCount != -1) y = Quantize(y, GetPositionsCount());
  float z = m_zoom * y - m_offsetTerm;
  if (clamp) {
    if (z > 1.f) z = 1.f;
    // Written so that a NaN also ends at 0: the viewer would store and
    // announce it again on every refresh.
    if (!(z >= 0.f)) z = 0.f;
  }
  return z;
}

float CParamViewerConfig::NormalizedToValue(float normalized) const {
  // Undoes zoom and offset: 0.5 at zoom 2 and offset 1 becomes (0.5 + 1) * 0.5 = 0.75, which on
  // -60..0 returns -15. The input is not clamped.
  float q = (normalized + m_offsetTerm) * m_inverseZoom;
  // Needs no test for continuous mappings: their count stays negative at any zoom, and Quantize
  // passes those through. Snapping precedes the reversal because ValueToNormalized snaps after it.
  q = Quantize(q, GetPositionsCount());
  if (m_reverse) q = 1.f - q;
  const float x = m_pResponseFunction->GetValue(q);
  float value;
  if (!UsesLogScale())
    value = m_minimum + (m_maximum - m_minimum) * x;
  else if (m_minimum == 0.f)
    value = m_minimum;
  else
    value = m_minimum * static_cast<float>(std::pow(static_cast<double>(m_ratio), static_cast<double>(x)));

  switch (m_pParamInfo->GetType()) {
    case Objects::kParamTypeInteger: {
      // Adding or subtracting a half before truncating takes 2.5 to 3 and -2.5 to -3.
      const float rounded = value > 0.f ? std::trunc(value + 0.5f) : std::trunc(value - 0.5f);
      // trunc(-0.2) is -0, which every "%.0f" text shows as "-0".
      return rounded == 0.f ? 0.f : rounded;
    }
    case Objects::kParamTypeBoolean:
      // A value exactly in the middle gives the minimum: 0.5 on 0..1 returns 0.
      return value > (m_minimum + m_maximum) / 2.f ? m_maximum : m_minimum;
    default:
      return value;
  }
}

Core::IEventProvider& CParamViewerConfig::GetChangedEvent() const { return m_changedEvent; }
Core::IEventProvider& CParamViewerConfig::GetZoomChangedEvent() const { return m_zoomChangedEvent; }
Core::IEventProvider& CParamViewerConfig::GetOffsetChangedEvent() const { return m_offsetChangedEvent; }
Core::IEventProvider& CParamViewerConfig::GetParamInfoChangedEvent() const { return m_paramInfoChangedEvent; }

void CParamViewerConfig::SetReverse(bool reverse) {
  if (reverse == m_reverse) return;
  m_reverse = reverse;
  m_reverseChangedEvent.Notify();
  m_changedEvent.Notify();
}

bool CParamViewerConfig::IsReverse() const { return m_reverse; }

Core::IEventProvider& CParamViewerConfig::GetReverseChangedEvent() const { return m_reverseChangedEvent; }

}  // namespace Vexa::DataModel::Controls
