/*
 * Records values, or whole curves, at advancing times in a ring of fixed size and evaluates them
 * at an offset from the newest time. The ring keeps only the times and the bookkeeping; its two
 * users keep a parallel array, indexed by the slots the ring hands out. A capacity has to be set
 * first, then each addition asks Accepts, calls Advance and fills the returned slot. An evaluation
 * turns the ring's lookup into the newest entry, a blend of two neighbours or the default. Reading
 * fills the ring unchecked, so IsValidState must pass before anything is evaluated.
 */
#include "Math/CSweptValues.h"

#include "Math/CConstant.h"
#include "Math/RuntimeMembers.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/TVectorSerializer.h"

namespace Vexa::Math {

namespace {

const char kVersionKey[] = "version";
const char kValuesKey[] = "values";
const char kValuePrefix[] = "value";
const char kTimesKey[] = "times";
const char kTimePrefix[] = "time";
const char kCurrentIndexKey[] = "currentIndex";
const char kMaskKey[] = "mask";
const char kPointsCountKey[] = "pointsCount";
const char kDurationKey[] = "duration";
const char kPointsPerSecondKey[] = "pointsPerSecond";
const char kDefaultValueKey[] = "defaultValue";
const int kVersion = 1;

// Subtracting 1 flips the lowest set bit and those below it, so only a single-bit count leaves
// nothing: 8 & 7 is 0, but 6 & 5 is 4.
bool IsPowerOfTwoOfAtLeast2(int count) { return count >= 2 && (count & (count - 1)) == 0; }

// All or nothing: a list that cannot be read whole leaves the vector empty.
bool ReadFloats(const Serialization::IReadDataStream& stream, const char* key, const char* prefix,
                Core::TDynamicVector<float>& vector) {
  Serialization::TDynamicVectorDeSerializer<float> reader(vector, prefix);
  if (stream.ReadObject(key, reader) && vector.GetSize() <= CSweptRing::kMaxCapacity) return true;
  vector.SetSize(0, true);
  return false;
}

}  // namespace

// Rounds up to a power of two by shifting once per significant bit: 5 is 101 in binary, so 1 is
// shifted three times to 8. A negative count becomes a huge unsigned number and gets kMaxCapacity.
int CSweptRing::RoundCapacity(int count) {
  const unsigned n = static_cast<unsigned>(count);
  if (n >= static_cast<unsigned>(kMaxCapacity)) return kMaxCapacity;
  if (IsPowerOfTwoOfAtLeast2(static_cast<int>(n))) return static_cast<int>(n);
  int capacity = 1;
  for (unsigned rest = n; rest != 0; rest >>= 1) capacity <<= 1;
  return capacity;
}

// Drops the times only; the index, mask and count keep their old values, so a caller must set or
// read them again before the next lookup.
void CSweptRing::Forget() { m_times.SetSize(0, true); }

void CSweptRing::Reset(int capacity) {
  m_times.SetSize(capacity, true);
  // Cleared, so that a stored ring never carries undefined slots.
  for (int i = 0; i < capacity; ++i) m_times[i] = 0.f;
  // The recording rate is left as it was: a lookup uses it only from two points on, and by then
  // Advance has computed it anew.
  m_mask = capacity - 1;
  m_currentIndex = -1;
  m_pointsCount = 0;
}

bool CSweptRing::Accepts(float time) const {
  // A time that differs from itself is NaN. Times must strictly increase, because both the rate
  // and the interpolation divide by a difference of two times; an equal time would make it zero.
  if (GetCapacity() == 0 || time != time) return false;
  return m_currentIndex == -1 || time > m_times[m_currentIndex];
}

// Call only after Accepts has agreed to the time. While the ring fills up the count grows; once it
// is full the new point takes the oldest one's slot. The rate is intervals over the time they
// span: points at 0, 0.5 and 1 give 2 / 1 = 2 per second.
int CSweptRing::Advance(float time) {
  const int capacity = m_mask + 1;
  if (m_pointsCount < capacity) ++m_pointsCount;
  m_currentIndex = GetSlot(m_currentIndex + 1);
  m_times[m_currentIndex] = time;
  if (m_pointsCount > 1) {
    const float oldest = m_times[GetSlot(m_currentIndex - m_pointsCount + 1)];
    m_pointsPerSecond = static_cast<float>(m_pointsCount - 1) / (m_times[m_currentIndex] - oldest);
  }
  return m_currentIndex;
}

// Finds the points around x, an offset from the newest time. With times 0, 0.5 and 1 at rate 2, x
// = -0.75 means t = 0.25; the estimate is -1.5 + 0.5 = -1, so the search starts one point before
// the newest, at 0.5, and steps back to 0. The result is kBetween with the points at 0 and 0.5.
CSweptRing::SLookup CSweptRing::Lookup(float x) const {
  SLookup found{SLookup::kDefault, 0, 0, 0.f, 0.f, 0.f};
  const int n = m_pointsCount;
  const int c = m_currentIndex;
  if (n == 0) return found;
  if (x >= 0.f) {
    found.kind = SLookup::kPoint;
    found.a = c;
    return found;
  }
  // A single point has nothing before it to blend with, so an earlier time gets the default, as
  // does NaN, which also fails the comparison above.
  if (n == 1 || x != x) return found;

  const float t = m_times[c] + x;
  const int low = c - n + 1;
  // The start estimated from the recording rate, kept inside the valid
  // points: a stored rate may be anything, and a float outside the int range
  // must not be converted.
  const float estimate = m_pointsPerSecond * x + 0.5f;
  int i = c;
  // Written as a negated comparison so that a NaN estimate also starts at the oldest point and
  // never reaches the conversion to int.
  if (!(estimate > static_cast<float>(-n)))
    i = low;
  else if (estimate < 0.f)
    i = c + static_cast<int>(estimate);
  if (i < low) i = low;

  while (i < c - 1 && t > m_times[GetSlot(i)]) ++i;
  while (i >= low && m_times[GetSlot(i)] >= t) --i;

  // Here i is the newest point strictly before t, or low - 1 if there is none. It is at most c -
  // 1, since t never exceeds the newest time, so i + 1 is a recorded point too.
  if (i >= low) {
    found.kind = SLookup::kBetween;
    found.a = GetSlot(i);
    found.b = GetSlot(i + 1);
    found.t = t;
    found.timeA = m_times[found.a];
    found.timeB = m_times[found.b];
  } else if (m_times[GetSlot(low)] == t) {
    // Exactly at the oldest point: that point still applies.
    found.kind = SLookup::kPoint;
    found.a = GetSlot(low);
  }
  return found;
}

bool CSweptRing::SerializeState(Serialization::IWriteDataStream& stream) const {
  bool result = Serialization::WriteVector(stream, m_times, kTimesKey, kTimePrefix);
  // The call stands before && so that the remaining fields are still written after a failure; the
  // reads below follow the same pattern.
  result = stream.WriteInt(kCurrentIndexKey, m_currentIndex) && result;
  result = stream.WriteInt(kMaskKey, m_mask) && result;
  result = stream.WriteInt(kPointsCountKey, m_pointsCount) && result;
  result = stream.WriteFloat(kDurationKey, m_duration) && result;
  result = stream.WriteFloat(kPointsPerSecondKey, m_pointsPerSecond) && result;
  return result;
}

bool CSweptRing::DeSerializeState(const Serialization::IReadDataStream& stream) {
  bool result = ReadFloats(stream, kTimesKey, kTimePrefix, m_times);
  result = stream.ReadInt(kCurrentIndexKey, m_currentIndex) && result;
  result = stream.ReadInt(kMaskKey, m_mask) && result;
  result = stream.ReadInt(kPointsCountKey, m_pointsCount) && result;
  result = stream.ReadFloat(kDurationKey, m_duration) && result;
  result = stream.ReadFloat(kPointsPerSecondKey, m_pointsPerSecond) && result;
  return result;
}

bool CSweptRing::IsValidState(int valueCount) const {
  const int capacity = GetCapacity();
  // Never sized: what a new object stores, so it must read back.
  if (capacity == 0 && valueCount == 0) return m_mask == 0 && m_currentIndex == -1 && m_pointsCount == 0;
  // The mask is compared with capacity - 1: a stored mask of INT_MAX must
  // not overflow.
  if (valueCount != capacity || !IsPowerOfTwoOfAtLeast2(capacity) || m_mask != capacity - 1) return false;
  // Evaluation indexes the arrays through these: they must describe points
  // inside the ring, and the points' times must advance.
  if (m_currentIndex < -1 || m_currentIndex > m_mask) return false;
  if (m_pointsCount < 0 || m_pointsCount > capacity) return false;
  // An empty ring and index -1 go together: Accepts takes -1 to mean that there is no earlier time
  // to compare with.
  if ((m_pointsCount == 0) != (m_currentIndex == -1)) return false;
  // Walks the neighbouring pairs from oldest to newest. The negated comparison turns down NaN as
  // well as equal or falling times.
  for (int i = m_currentIndex - m_pointsCount + 1; i < m_currentIndex; ++i) {
    if (!(m_times[GetSlot(i + 1)] > m_times[GetSlot(i)])) return false;
  }
  return true;
}

void CSweptRing::Reject() {
  Forget();
  m_mask = 0;
  m_currentIndex = 0;
  m_pointsCount = 0;
}

// CSweptValues

void CSweptValues::SetCapacity(int count) {
  // The values get the same rounded size as the ring, since one slot number indexes both. All
  // points recorded so far are lost.
  const int capacity = CSweptRing::RoundCapacity(count);
  m_values.SetSize(capacity, true);
  for (int i = 0; i < capacity; ++i) m_values[i] = 0.f;
  m_ring.Reset(capacity);
}

bool CSweptValues::AddPoint(float time, float value) {
  if (!m_ring.Accepts(time)) return false;
  // Advance already changes the ring, so the refusal has to come first: a refused point leaves
  // everything as it was.
  m_values[m_ring.Advance(time)] = value;
  return true;
}

float CSweptValues::GetValue(float x) const {
  const CSweptRing::SLookup found = m_ring.Lookup(x);
  switch (found.kind) {
    case CSweptRing::SLookup::kPoint:
      return m_values[found.a];
    case CSweptRing::SLookup::kBetween: {
      const float va = m_values[found.a];
      const float vb = m_values[found.b];
      // Linear blend by time: values 10 at 0 and 20 at 0.5 give 10 + 10 * 0.25 / 0.5 = 15 at 0.25.
      // The divisor is positive because recorded times strictly increase.
      return va + (vb - va) * (found.t - found.timeA) / (found.timeB - found.timeA);
    }
    case CSweptRing::SLookup::kDefault:
      break;
  }
  return m_defaultValue;
}

bool CSweptValues::Serialize(Serialization::IWriteDataStream& stream) const {
  bool result = stream.WriteInt(kVersionKey, kVersion);
  result = Serialization::WriteVector(stream, m_values, kValuesKey, kValuePrefix) && result;
  result = m_ring.SerializeState(stream) && result;
  result = stream.WriteFloat(kDefaultValueKey, m_defaultValue) && result;
  return result;
}

bool CSweptValues::DeSerialize(const Serialization::IReadDataStream& stream) {
  m_values.SetSize(0, true);
  m_ring.Forget();

  int version = kVersion;
  bool result = stream.ReadInt(kVersionKey, version);
  result = ReadFloats(stream, kValuesKey, kValuePrefix, m_values) && result;
  result = m_ring.DeSerializeState(stream) && result;
  result = stream.ReadFloat(kDefaultValueKey, m_defaultValue) && result;

  // Only an inconsistent ring discards everything. If the state holds but some field could not be
  // read, the points stay and the result is still false.
  if (!m_ring.IsValidState(m_values.GetSize())) {
    m_values.SetSize(0, true);
    m_ring.Reject();
    m_defaultValue = 0.f;
    return false;
  }
  return result;
}

const char* CSweptValues::GetTypeID() const { return Core::GetIdentifier<CSweptValues>(); }

// CSweptCurvesFunction

CSweptCurvesFunction::CSweptCurvesFunction() : m_pDefaultCurve(new CConstantFunction(0.f)) {}

CSweptCurvesFunction::CSweptCurvesFunction(const CSweptCurvesFunction& source)
    : IBinaryFunction(source), CSweptRingHolder(source), m_pDefaultCurve(source.m_pDefaultCurve->Clone()) {
  const int count = source.m_curves.GetSize();
  m_curves.SetSize(count, true);
  // The array holds owning pointers, so each curve is cloned; sharing them would delete them
  // twice. Slots not yet recorded stay null.
  for (int i = 0; i < count; ++i) m_curves[i] = source.m_curves[i] ? source.m_curves[i]->Clone() : nullptr;
}

CSweptCurvesFunction::~CSweptCurvesFunction() {
  DeleteCurves();
  delete m_pDefaultCurve;
}

void CSweptCurvesFunction::DeleteCurves() {
  for (int i = 0; i < m_curves.GetSize(); ++i) delete m_curves[i];
  m_curves.SetSize(0, true);
}

void CSweptCurvesFunction::SetCapacity(int count) {
  DeleteCurves();
  const int capacity = CSweptRing::RoundCapacity(count);
  m_curves.SetSize(capacity, true);
  // Null marks a slot without a curve and lets AddCurve delete a slot's former content without
  // asking whether there was one.
  for (int i = 0; i < capacity; ++i) m_curves[i] = nullptr;
  m_ring.Reset(capacity);
}

bool CSweptCurvesFunction::AddCurve(float time, const IFunction& curve) {
  if (!m_ring.Accepts(time)) return false;
  // Cloned before the ring moves and the old curve is deleted: the argument may be the very curve
  // in that slot, and a clone that throws leaves the ring unchanged.
  IFunction* copy = curve.Clone();
  const int slot = m_ring.Advance(time);
  delete m_curves[slot];
  m_curves[slot] = copy;
  return true;
}

void CSweptCurvesFunction::SetDefaultCurve(const IFunction& curve) {
  // The copy comes first, so that passing the present default curve itself works.
  IFunction* copy = curve.Clone();
  delete m_pDefaultCurve;
  m_pDefaultCurve = copy;
}

float CSweptCurvesFunction::GetValue(float x, float y) const {
  const CSweptRing::SLookup found = m_ring.Lookup(x);
  switch (found.kind) {
    case CSweptRing::SLookup::kPoint:
      // No null check is needed: a lookup names recorded slots only, and both AddCurve and
      // DeSerialize see to it that those hold a curve.
      return m_curves[found.a]->GetValue(y);
    case CSweptRing::SLookup::kBetween: {
      const float va = m_curves[found.a]->GetValue(y);
      const float vb = m_curves[found.b]->GetValue(y);
      return va + (vb - va) * (found.t - found.timeA) / (found.timeB - found.timeA);
    }
    case CSweptRing::SLookup::kDefault:
      break;
  }
  return m_pDefaultCurve->GetValue(y);
}

bool CSweptCurvesFunction::Serialize(Serialization::IWriteDataStream& stream) const {
  bool result = stream.WriteInt(kVersionKey, kVersion);
  const TMembersListSerializer<IFunction> values(kValuePrefix, m_curves.GetData(), m_curves.GetSize());
  result = stream.WriteObject(kValuesKey, values) && result;
  result = m_ring.SerializeState(stream) && result;
  // The key is the one CSweptValues uses for a plain float, but here it holds a curve's record.
  result = WriteMember(stream, kDefaultValueKey, m_pDefaultCurve) && result;
  return result;
}

bool CSweptCurvesFunction::DeSerialize(const Serialization::IReadDataStream& stream) {
  DeleteCurves();
  m_ring.Forget();
  delete m_pDefaultCurve;
  // Cleared so that the destructor would not delete the old curve again if reading were cut short
  // by an exception.
  m_pDefaultCurve = nullptr;

  int version = kVersion;
  bool result = stream.ReadInt(kVersionKey, version);
  TMembersListDeSerializer<IFunction> values(kValuePrefix, CSweptRing::kMaxCapacity);
  result = stream.ReadObject(kValuesKey, values) && result;
  result = m_ring.DeSerializeState(stream) && result;
  IFunction* defaultCurve = nullptr;
  if (ReadRequiredMember(stream, kDefaultValueKey, defaultCurve)) {
    m_pDefaultCurve = defaultCurve;
  } else {
    m_pDefaultCurve = new CConstantFunction(0.f);
    result = false;
  }

  const int count = values.GetCount();
  // The ring is checked before the loop because the slots are worked out from its index and count.
  // Slots outside the recorded points may be null.
  bool valid = m_ring.IsValidState(count);
  // Every recorded point is evaluated, so each needs its curve.
  for (int i = 0; valid && i < m_ring.m_pointsCount; ++i) {
    if (!values.GetAt(m_ring.GetSlot(m_ring.m_currentIndex - i))) valid = false;
  }
  if (!valid) {
    m_ring.Reject();
    delete m_pDefaultCurve;
    m_pDefaultCurve = new CConstantFunction(0.f);
    return false;  // the deserializer deletes the curves it read
  }
  // Ownership passes from the deserializer to m_curves only here, after all checks, so each curve
  // has exactly one owner on either way out.
  const std::vector<IFunction*> curves = values.Detach();
  m_curves.SetSize(count, true);
  for (int i = 0; i < count; ++i) m_curves[i] = curves[static_cast<size_t>(i)];
  return result;
}

const char* CSweptCurvesFunction::GetTypeID() const { return Core::GetIdentifier<CSweptCurvesFunction>(); }

}  // namespace Vexa::Math
