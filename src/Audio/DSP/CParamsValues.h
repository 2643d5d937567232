#pragma once

#include "Containers/TIValueVector.h"
#include "Core/TDynamicVector.h"

namespace Vexa::Audio::DSP {

// A fixed number of parameter values, in the order of a filter's parameter
// descriptions. Reads outside the vector give 0.0 and writes there are ignored.
class CParamsValues : public virtual Containers::TIValueVector<float> {
 public:
  // All values 0.0; a count below 1 gives an empty vector.
  explicit CParamsValues(int count);
  explicit CParamsValues(const Containers::TIConstValueVector<float>& source);
  CParamsValues(const CParamsValues& source);
  CParamsValues& operator=(const CParamsValues&) = delete;
  ~CParamsValues() override;

  int GetCount() const override { return count; }
  float GetAt(int index) const override {
    return values && index >= 0 && index < count ? values[index] : 0.f;
  }
  void SetAt(int index, float value) override {
    if (values && index >= 0 && index < count) values[index] = value;
  }

  // Copies every value when the counts are equal; otherwise does nothing.
  void CopyFrom(const Containers::TIConstValueVector<float>& source);
  // False for an empty vector or different counts, else whether all values
  // compare equal.
  bool Equals(const Containers::TIConstValueVector<float>& other) const;

 private:
  void CopyValues(const Containers::TIConstValueVector<float>& source);

  float* values;
  int count;
};

// Parameter values in a vector that its owner resizes (GetVector).
class CDynamicParamsValues : public virtual Containers::TIValueVector<float> {
 public:
  using TValues = Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>>;

  explicit CDynamicParamsValues(int count = 0) : values(count > 0 ? count : 0) {}
  CDynamicParamsValues(const CDynamicParamsValues& source) : values(source.values) {}
  // Takes the source's count and values.
  CDynamicParamsValues& operator=(const CDynamicParamsValues& source) {
    values = source.values;
    return *this;
  }

  int GetCount() const override { return values.GetSize(); }
  // Checked like CParamsValues: these rows come from hosts.
  float GetAt(int index) const override {
    return index >= 0 && index < values.GetSize() ? values[index] : 0.f;
  }
  void SetAt(int index, float value) override {
    if (index >= 0 && index < values.GetSize()) values[index] = value;
  }

  TValues& GetVector() { return values; }
  const TValues& GetVector() const { return values; }

 private:
  TValues values;
};

// Two value vectors read as one, first then second (a stereo filter's left
// and right output values). Neither is owned; counts are asked on every call.
class CConstParamsValuesMux : public virtual Containers::TIConstValueVector<float> {
 public:
  using TVector = Containers::TIConstValueVector<float>;

  CConstParamsValuesMux(const TVector& first, const TVector& second) : first(&first), second(&second) {}

  void SetVectors(const TVector& firstVector, const TVector& secondVector) {
    first = &firstVector;
    second = &secondVector;
  }

  int GetCount() const override { return first->GetCount() + second->GetCount(); }
  float GetAt(int index) const override {
    const int firstCount = first->GetCount();
    return index < firstCount ? first->GetAt(index) : second->GetAt(index - firstCount);
  }

  const TVector* first;
  const TVector* second;
};

// A window of count values into a longer vector, from offset on (1 unless the
// owner changes it, skipping the source's first value). Read-only: SetAt
// does nothing.
class CConstParamsValuesDeMux : public virtual Containers::TIValueVector<float> {
 public:
  CConstParamsValuesDeMux(const Containers::TIConstValueVector<float>& values, int valueCount)
      : source(&values), offset(1), count(valueCount) {}

  int GetCount() const override { return count; }
  float GetAt(int index) const override { return source->GetAt(offset + index); }
  void SetAt(int, float) override {}

  const Containers::TIConstValueVector<float>* source;
  int offset;
  int count;
};

}  // namespace Vexa::Audio::DSP
