#pragma once

#include <cstring>
#include <type_traits>

namespace Vexa::Core {

// Growth policies: given the wanted size and the current capacity, return the
// capacity the vector should have. A result equal to the current capacity
// means "keep the array".

// Grows by at least the step; shrinks as soon as more than the step is free.
class CStepGrowthStrategy {
 public:
  CStepGrowthStrategy() = default;
  int GetCapacity(int size, int capacity) const;

 private:
  int m_step = 1;
};

// Grows by half again, in multiples of 4; keeps the array until the size falls
// below two thirds of the capacity. The framework text uses it.
class CExpGrowthStrategy {
 public:
  int GetCapacity(int size, int capacity) const;
};

// Copy policies: copy count elements from source to destination.

template <class T>
struct TEqualOperatorCopier {
  static void Copy(T* destination, const T* source, int count) {
    for (int i = 0; i < count; ++i) destination[i] = source[i];
  }
};

// One block move, for plain data only (char, float).
template <class T>
struct TMemoryCopier {
  static_assert(std::is_trivially_copyable<T>::value, "TMemoryCopier needs plain data");
  static void Copy(T* destination, const T* source, int count) {
    if (count > 0) std::memcpy(destination, source, sizeof(T) * static_cast<size_t>(count));
  }
};

// Growable array of elements held by value. "NC" = non-copying: a resize that
// reallocates throws the old elements away. Elements between size and capacity
// exist (constructed) but are not in use; there are no bounds checks.
// Plain elements (numbers, pointers) have no defined value until written.
template <class T, class G = CStepGrowthStrategy>
class TNCDynamicVector {
 public:
  explicit TNCDynamicVector(int size = 0)
      : m_pData(size != 0 ? new T[size] : nullptr), m_size(size), m_capacity(size) {}

  TNCDynamicVector(const TNCDynamicVector&) = delete;
  TNCDynamicVector& operator=(const TNCDynamicVector&) = delete;

  virtual ~TNCDynamicVector() {
    delete[] m_pData;
    m_pData = nullptr;
    m_size = 0;
    m_capacity = 0;
  }

  // Sets the size; reallocates when the policy asks for another capacity,
  // unless that would shrink and allowShrink is false.
  virtual void SetSize(int size, bool allowShrink) { delete[] Reallocate(size, allowShrink); }

  int GetSize() const { return m_size; }
  int GetCapacity() const { return m_capacity; }
  T* GetData() { return m_pData; }
  const T* GetData() const { return m_pData; }
  T& operator[](int index) { return m_pData[index]; }
  const T& operator[](int index) const { return m_pData[index]; }

 protected:
  // Stores the size and, when the policy asks for another capacity, installs
  // a new array of fresh elements. Returns the replaced array, which the
  // caller may copy from and must release (null when there was none).
  T* Reallocate(int size, bool allowShrink) {
    m_size = size;
    const int wanted = m_policy.GetCapacity(size, m_capacity);
    if (wanted == m_capacity || (wanted < m_capacity && !allowShrink)) return nullptr;
    T* previous = m_pData;
    m_pData = wanted != 0 ? new T[wanted] : nullptr;
    m_capacity = wanted;
    return previous;
  }

  T* m_pData;
  int m_size;
  int m_capacity;
  G m_policy;
};

// TNCDynamicVector that keeps its first elements across a reallocation and can
// be copied, both with the copy policy P.
template <class T, class G = CStepGrowthStrategy, class P = TEqualOperatorCopier<T>>
class TDynamicVector : public TNCDynamicVector<T, G> {
  using Base = TNCDynamicVector<T, G>;

 public:
  explicit TDynamicVector(int size = 0) : Base(size) {}

  TDynamicVector(const T* elements, int count) : Base(count) {
    if (elements) P::Copy(this->m_pData, elements, count);
  }

  TDynamicVector(const TDynamicVector& source) : Base(source.m_size) {
    P::Copy(this->m_pData, source.m_pData, source.m_size);
  }

  TDynamicVector& operator=(const TDynamicVector& source) {
    Assign(source, true);
    return *this;
  }

  void Assign(const TDynamicVector& source, bool allowShrink) {
    if (this == &source) return;
    SetSize(source.m_size, allowShrink);
    P::Copy(this->m_pData, source.m_pData, source.m_size);
  }

  void SetSize(int size, bool allowShrink) override {
    const int previousSize = this->m_size;
    T* previous = this->Reallocate(size, allowShrink);
    if (previous && this->m_pData) {
      const int kept = this->m_capacity < previousSize ? this->m_capacity : previousSize;
      P::Copy(this->m_pData, previous, kept);
    }
    delete[] previous;
  }
};

}  // namespace Vexa::Core
