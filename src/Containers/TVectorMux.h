#pragma once

#include "Containers/TIVector.h"

namespace Vexa::Containers {

// Two vectors read as one, the first followed by the second, without copying
// (a stereo filter presents its two channels' lists this way). Counts are asked
// of both vectors on every call. Neither vector is owned.
template <class T, class TVector = TIConstVector<T>>
class TConstVectorMux : public virtual TIConstVector<T> {
 public:
  TConstVectorMux(const TVector& first, const TVector& second)
      : m_pConstFirst(&first), m_pConstSecond(&second) {}

  int GetCount() const override { return m_pConstFirst->GetCount() + m_pConstSecond->GetCount(); }

  const T* GetAt(int index) const override {
    const int firstCount = m_pConstFirst->GetCount();
    if (index < firstCount) return m_pConstFirst->GetAt(index);
    return m_pConstSecond->GetAt(index - firstCount);
  }

 protected:
  const TVector* m_pConstFirst;
  const TVector* m_pConstSecond;
};

template <class T, class TVector = TIVector<T>>
class TVectorMux : public TConstVectorMux<T, TVector>, public virtual TIVector<T> {
  using Base = TConstVectorMux<T, TVector>;

 public:
  TVectorMux(TVector& first, TVector& second) : Base(first, second), m_pFirst(&first), m_pSecond(&second) {}

  // Exchanges the two vectors, so the former second one is read first.
  virtual void Swap() {
    TVector* first = m_pFirst;
    m_pFirst = m_pSecond;
    m_pSecond = first;
    this->m_pConstFirst = m_pFirst;
    this->m_pConstSecond = m_pSecond;
  }

  using Base::GetAt;
  T* GetAt(int index) override {
    const int firstCount = m_pFirst->GetCount();
    if (index < firstCount) return m_pFirst->GetAt(index);
    return m_pSecond->GetAt(index - firstCount);
  }

 private:
  TVector* m_pFirst;
  TVector* m_pSecond;
};

}  // namespace Vexa::Containers
