#pragma once

#include <atomic>

namespace Vexa::DataModel::Objects {

// A parameter value shared between two threads without a lock: the float is
// read and written whole. Values are different when they are not equal, so a
// NaN is different from every value, itself included.
class CParamFloatValueHolder {
 public:
  CParamFloatValueHolder() : m_value(0.f) {}
  CParamFloatValueHolder(const CParamFloatValueHolder&) = delete;
  CParamFloatValueHolder& operator=(const CParamFloatValueHolder&) = delete;

  void Assign(float value) { m_value.store(value); }
  float Get() const { return m_value.load(); }

  bool IsDifferent(float value) const { return !(m_value.load() == value); }
  bool IsDifferent(const CParamFloatValueHolder& other) const { return IsDifferent(other.Get()); }

  // Copies the source when it is different; true when this changed. Written
  // for a source that another thread keeps writing: after storing, the source
  // is read again, so that a write which compared against this holder's old
  // value before the store is not lost.
  bool TakeFrom(const CParamFloatValueHolder& source);

 private:
  std::atomic<float> m_value;
};

}  // namespace Vexa::DataModel::Objects
