/*
 * Combines the values of several parameters into one number and spreads it over the targets.
 * Update first tests the changed source against the trigger range, then lets the mux function walk
 * the sources through an iterator, so the same mux functions serve raw and normalised values. The
 * result goes through the curve, the clamp when normalised and the reversal, in that order, before
 * it is scaled to each target. With no changed source, the trigger tests the targets instead.
 */
#include "DataModel/Objects/CMultipleCaptureParamLink.h"

#include <cstring>
#include <memory>
#include <vector>

#include "Containers/TStdIterator.h"
#include "Core/TValue.h"
#include "Math/SharedFunctions.h"

namespace Vexa::DataModel::Objects {

namespace {

using Link = TMultipleCaptureObjectLink<IConstCaptureParam, ICaptureParam>;
using FloatValue = Core::TIConstValue<float>;

// Lets the iterator walk the link's items and read each source directly, without a copy.
struct SSourceValueConverter {
  static const FloatValue* Convert(Link::CItem* item) { return item->pSource; }
};

using NormalizedValues = std::vector<std::unique_ptr<Core::TValue<float>>>;

// Lends the pointer only; the vector keeps the values and must outlive the iterator.
struct SNormalizedValueConverter {
  static const FloatValue* Convert(const std::unique_ptr<Core::TValue<float>>& value) { return value.get(); }
};

// Starts from the first value and replaces it only by a strictly better one: 0.2, 0.7, 0.5 with
// "greater" give 0.7. No values give 0.
template <class TBetter>
float Extreme(CMultipleCaptureParamLink::ValueIterator& values, TBetter better) {
  values.GoToFirst();
  if (values.IsEnd()) return 0.f;
  float result = values.GetCurrent()->GetValue();
  for (values.Next(); !values.IsEnd(); values.Next()) {
    const float value = values.GetCurrent()->GetValue();
    if (better(value, result)) result = value;
  }
  return result;
}

// 1 when every value keeps the order with the one before it; stops reading at
// the first pair that breaks it.
template <class TOrdered>
float Ordered(CMultipleCaptureParamLink::ValueIterator& values, TOrdered ordered) {
  values.GoToFirst();
  // No value, or a single one, counts as ordered.
  if (values.IsEnd()) return 1.f;
  float previous = values.GetCurrent()->GetValue();
  for (values.Next(); !values.IsEnd(); values.Next()) {
    const float value = values.GetCurrent()->GetValue();
    if (!ordered(previous, value)) return 0.f;
    previous = value;
  }
  return 1.f;
}

}  // namespace

// A new link takes the maximum of the raw values, not reversed and without a trigger.
CMultipleCaptureParamLink::CMultipleCaptureParamLink()
    : m_pCurve(&Math::GetIdentityFunction()),
      m_reverse(false),
      m_mux(&CMultipleCaptureParamLink::MuxMax),
      m_normalized(false),
      m_triggerMin(0.f),
      m_triggerMax(0.f),
      m_hasTriggerMin(false),
      m_hasTriggerMax(false) {}

void CMultipleCaptureParamLink::SetNormalized(bool normalized) {
  if (normalized == m_normalized) return;
  m_normalized = normalized;
  if (UpdatesOnChange()) UpdateAll();
}

void CMultipleCaptureParamLink::SetReverse(bool reverse) {
  if (reverse == m_reverse) return;
  m_reverse = reverse;
  if (UpdatesOnChange()) UpdateAll();
  // Fired after the update, so when one ran, listeners find the targets already written.
  m_reverseChangedEvent.Notify();
}

float CMultipleCaptureParamLink::Normalize(const IConstCaptureParam& object, float value) const {
  if (!m_normalized) return value;
  const float minimum = object.GetInfo().GetMin();
  const float maximum = object.GetInfo().GetMax();
  // In a range of -10 to 10, the value 5 gives 15 / 20 = 0.75. An empty range would divide by
  // zero, so the distance from its bound is taken instead. Nothing is clamped here: a value
  // outside its range gives a result outside 0 to 1.
  return maximum == minimum ? value - minimum : (value - minimum) / (maximum - minimum);
}

bool CMultipleCaptureParamLink::PassesTrigger(const IConstCaptureParam* object) const {
  if (!object) return true;
  const float n = Normalize(*object, object->GetValue());
  if (m_hasTriggerMin && n < m_triggerMin) return false;
  if (m_hasTriggerMax && n > m_triggerMax) return false;
  return true;
}

void CMultipleCaptureParamLink::UpdateUnlessPaused() {
  if (!m_paused) UpdateAll();
}

// Example, normalised switches from 0 to 1 with "-max" and trigger minimum 1: the one switched on
// passes, the mux gives -1, the clamp makes it 0, and the other switches are set to 0. One
// switched off has 0, fails the trigger and writes nothing.
void CMultipleCaptureParamLink::Update(IConstCaptureParam* source) {
  if (!PassesTrigger(source)) return;
  if (m_sources.empty() || !m_mux) return;

  float combined = 0.f;
  if (m_normalized) {
    // The combined value is complete before any target is written; an object may be source and
    // target at once, and an earlier write would alter the result.
    NormalizedValues normalized;
    normalized.reserve(m_sources.size());
    for (CItem* item : m_sources)
      normalized.emplace_back(new Core::TValue<float>(Normalize(*item->pSource, item->pSource->GetValue())));
    Containers::TStdConstIterator<FloatValue, NormalizedValues, SNormalizedValueConverter> values(normalized);
    combined = m_pCurve->GetValue(m_mux(values));
    if (combined > 1.f) combined = 1.f;
    if (combined < 0.f) combined = 0.f;
  } else {
    Containers::TStdConstIterator<FloatValue, std::list<CItem*>, SSourceValueConverter> values(m_sources);
    combined = m_pCurve->GetValue(m_mux(values));
  }
  // After the clamp, so a normalised result stays within 0 to 1: 0.25 becomes 0.75.
  if (m_reverse) combined = 1.f - combined;

  // A changed source has passed the trigger itself, so its update writes the targets whatever
  // their values.
  const bool gatesTargets = !source && (m_hasTriggerMin || m_hasTriggerMax);
  ForEachTarget([&](ICaptureParam* target) {
    if (IsSameObject(target, source)) return;
    // Targets already inside the trigger range keep their value.
    if (gatesTargets && PassesTrigger(target)) return;
    if (m_normalized) {
      const float minimum = target->GetInfo().GetMin();
      const float maximum = target->GetInfo().GetMax();
      // A target from -20 to 20 receives -20 + 40 * 0.75 = 10 for a result of 0.75.
      target->SetValue(minimum + (maximum - minimum) * combined);
    } else {
      target->SetValue(combined);
    }
  });
}

float CMultipleCaptureParamLink::MuxMax(ValueIterator& values) {
  return Extreme(values, [](float value, float best) { return value > best; });
}

float CMultipleCaptureParamLink::MuxMin(ValueIterator& values) {
  return Extreme(values, [](float value, float best) { return value < best; });
}

float CMultipleCaptureParamLink::MuxMean(ValueIterator& values) {
  float sum = 0.f;
  int count = 0;
  for (values.GoToFirst(); !values.IsEnd(); values.Next()) {
    sum += values.GetCurrent()->GetValue();
    ++count;
  }
  // The count guards the division when there are no values.
  return count ? sum / static_cast<float>(count) : 0.f;
}

// Negates the result, not the values: 0.2 and 0.7 give -0.7. In a normalised link the clamp turns
// a negative result into 0, and a reversal then makes it 1.
float CMultipleCaptureParamLink::MuxNegatedMax(ValueIterator& values) { return -MuxMax(values); }

float CMultipleCaptureParamLink::MuxNegatedMin(ValueIterator& values) { return -MuxMin(values); }

float CMultipleCaptureParamLink::MuxNegatedMean(ValueIterator& values) { return -MuxMean(values); }

// Strict, so equal neighbours break the order: 1, 2, 2 give 0 here but 1 in MuxNonDecreasing.
float CMultipleCaptureParamLink::MuxIncreasing(ValueIterator& values) {
  return Ordered(values, [](float previous, float value) { return value > previous; });
}

float CMultipleCaptureParamLink::MuxNonDecreasing(ValueIterator& values) {
  return Ordered(values, [](float previous, float value) { return value >= previous; });
}

float CMultipleCaptureParamLink::MuxDecreasing(ValueIterator& values) {
  return Ordered(values, [](float previous, float value) { return value < previous; });
}

float CMultipleCaptureParamLink::MuxNonIncreasing(ValueIterator& values) {
  return Ordered(values, [](float previous, float value) { return value <= previous; });
}

// Compares exactly, without a tolerance; testing neighbours is enough, as equality carries along
// the row.
float CMultipleCaptureParamLink::MuxEqual(ValueIterator& values) {
  return Ordered(values, [](float previous, float value) { return value == previous; });
}

CMultipleCaptureParamLink::MuxFunction CMultipleCaptureParamLink::FindMuxFunction(const char* keyword) {
  struct SEntry {
    const char* keyword;
    MuxFunction mux;
  };
  // The signs read from each value to the next one: "<" means that the values rise in the order of
  // the sources.
  static const SEntry kEntries[] = {
      {"max", &MuxMax},         {"min", &MuxMin},           {"mean", &MuxMean},    {"-max", &MuxNegatedMax},
      {"-min", &MuxNegatedMin}, {"-mean", &MuxNegatedMean}, {"<", &MuxIncreasing}, {"<=", &MuxNonDecreasing},
      {">", &MuxDecreasing},    {">=", &MuxNonIncreasing},  {"=", &MuxEqual},
  };
  if (!keyword) return nullptr;
  // The whole text must match, case included, so "Max" finds nothing.
  for (const SEntry& entry : kEntries)
    if (std::strcmp(entry.keyword, keyword) == 0) return entry.mux;
  return nullptr;
}

}  // namespace Vexa::DataModel::Objects
