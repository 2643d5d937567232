#pragma once

#include "Core/TDynamicVector.h"
#include "Core/TIdentifier.h"
#include "Math/IBinaryFunction.h"
#include "Math/IFunction.h"

namespace Vexa::Math {

// The ring of recording times shared by the swept values and the swept
// curves: a power-of-two capacity, so that a slot is an index AND mask, and a
// measured recording rate, so that a lookup starts next to its answer.
class CSweptRing {
 public:
  // Bounds SetCapacity and stored states (about three hours at 10 ms a point),
  // so that neither a wild count nor a corrupt file allocates without limit.
  static const int kMaxCapacity = 1 << 20;

  // A power of two of at least 2 stays; any other count becomes 2 raised to
  // its number of significant bits (0 gives 1, 3 gives 4, 100 gives 128).
  static int RoundCapacity(int count);

  // What a lookup found for a time offset.
  struct SLookup {
    enum EKind { kDefault, kPoint, kBetween } kind;
    int a, b;               // slots: the point (kPoint), or the neighbours (kBetween)
    float t, timeA, timeB;  // the target time and the neighbours' times
  };

  // Empty arrays, no point; the initial and the rejected state.
  void Forget();
  void Reset(int capacity);

  int GetCapacity() const { return m_times.GetSize(); }
  int GetSlot(int unwrapped) const {
    return static_cast<int>(static_cast<unsigned>(unwrapped) & static_cast<unsigned>(m_mask));
  }

  // True when time comes after the newest point and a capacity is set.
  bool Accepts(float time) const;
  // Records time in the next slot and returns that slot (after Accepts).
  int Advance(float time);
  SLookup Lookup(float x) const;

  // Writes "times", then "currentIndex", "mask", "pointsCount", "duration",
  // "pointsPerSecond"; reads the same keys, the times all or nothing.
  bool SerializeState(Serialization::IWriteDataStream& stream) const;
  bool DeSerializeState(const Serialization::IReadDataStream& stream);
  // Whether what was read is a usable state over valueCount value slots.
  bool IsValidState(int valueCount) const;
  // After a rejected read.
  void Reject();

  Core::TDynamicVector<float> m_times;
  int m_currentIndex = -1;
  int m_mask = 0;
  int m_pointsCount = 0;
  float m_duration = 0.f;
  float m_pointsPerSecond = 0.f;
};

// The ring of the two recordings below and what they show of it.
class CSweptRingHolder {
 public:
  void SetDuration(float seconds) { m_ring.m_duration = seconds; }

  int GetCapacity() const { return m_ring.GetCapacity(); }
  int GetMask() const { return m_ring.m_mask; }
  int GetCurrentIndex() const { return m_ring.m_currentIndex; }
  int GetPointsCount() const { return m_ring.m_pointsCount; }
  float GetPointsPerSecond() const { return m_ring.m_pointsPerSecond; }
  float GetDuration() const { return m_ring.m_duration; }

 protected:
  CSweptRing m_ring;
};

// A float recorded at successive moments, as a curve over time: the value at
// x (x <= 0) is the one recorded x seconds before the newest point,
// interpolated between neighbouring points; outside the recorded span the
// default value. SetCapacity must come before the first point; points must
// advance in time.
class CSweptValues : public CSweptRingHolder, public virtual IFunction {
 public:
  CSweptValues() = default;

  // Resizes the ring (see CSweptRing::RoundCapacity) and forgets every point.
  void SetCapacity(int count);
  // False, and nothing changes, when time does not come after the newest
  // point or no capacity was set.
  bool AddPoint(float time, float value);
  void SetDefaultValue(float value) { m_defaultValue = value; }
  float GetDefaultValue() const { return m_defaultValue; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // A stored state whose arrays, mask, index, count or times disagree is
  // rejected: empty history, default 0, false. Besides rings of at least 2
  // slots, the state of an object never sized reads back as it was.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  float GetValue(float x) const override;
  IFunction* Clone() const override { return new CSweptValues(*this); }

 private:
  float m_defaultValue = 0.f;
  Core::TDynamicVector<float> m_values;
};

// Whole curves recorded at successive moments, as a surface: the value at
// (x, y) is the curve recorded x seconds before the newest one, evaluated at
// y and interpolated between neighbouring recordings. Owns clones of the
// recorded curves and of the default curve, which is never null.
class CSweptCurvesFunction : public CSweptRingHolder, public virtual IBinaryFunction {
 public:
  CSweptCurvesFunction();
  CSweptCurvesFunction(const CSweptCurvesFunction& source);
  CSweptCurvesFunction& operator=(const CSweptCurvesFunction&) = delete;
  ~CSweptCurvesFunction() override;

  void SetCapacity(int count);
  // Stores a clone of curve; the caller keeps its own.
  bool AddCurve(float time, const IFunction& curve);
  void SetDefaultCurve(const IFunction& curve);
  const IFunction& GetDefaultCurve() const { return *m_pDefaultCurve; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // As CSweptValues; a recorded point without its curve is rejected too.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetTypeID() const override;
  float GetValue(float x, float y) const override;
  IBinaryFunction* Clone() const override { return new CSweptCurvesFunction(*this); }

 private:
  void DeleteCurves();

  IFunction* m_pDefaultCurve;
  Core::TDynamicVector<IFunction*> m_curves;
};

}  // namespace Vexa::Math

VEXA_IDENTIFIER(Vexa::Math::CSweptValues, "{AE8FD449-4015-4BAA-82E4-66D425381870}")
VEXA_IDENTIFIER(Vexa::Math::CSweptCurvesFunction, "{71126DB3-B9BC-4043-B3DD-1B09AED1F95A}")
