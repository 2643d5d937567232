#pragma once

#include "Containers/TIVector.h"

namespace Vexa::Containers {

// Presents an element of type S as a T (S derives from T).
template <class S, class T>
struct TIdentityConverter {
  static T* Convert(S* element) { return element; }
  static const T* Convert(const S* element) { return element; }
};

// Re-types a vector, optionally as a window of it: element i of the adapter
// is source element start + i. Count -1 (the default) follows the source's
// count on every call. The source is not owned.
template <class S, class T, class TSourceVector = TIConstVector<S>,
          class TConverter = TIdentityConverter<S, T>>
class TConstVectorAdapter : public virtual TIConstVector<T> {
 public:
  explicit TConstVectorAdapter(const TSourceVector& source) : m_pConstSource(&source) {}

  int GetCount() const override { return m_count != -1 ? m_count : m_pConstSource->GetCount(); }
  const T* GetAt(int index) const override {
    return TConverter::Convert(m_pConstSource->GetAt(index + m_start));
  }

  void SetStart(int start) { m_start = start; }
  int GetStart() const { return m_start; }
  // -1 follows the source's count.
  void SetCount(int count) { m_count = count; }

 protected:
  const TSourceVector* m_pConstSource;
  int m_start = 0;
  int m_count = -1;
};

template <class S, class T, class TSourceVector = TIVector<S>, class TConverter = TIdentityConverter<S, T>>
class TVectorAdapter : public TConstVectorAdapter<S, T, TSourceVector, TConverter>,
                       public virtual TIVector<T> {
  using Base = TConstVectorAdapter<S, T, TSourceVector, TConverter>;

 public:
  explicit TVectorAdapter(TSourceVector& source) : Base(source), m_pSource(&source) {}

  using Base::GetAt;
  T* GetAt(int index) override { return TConverter::Convert(m_pSource->GetAt(index + this->m_start)); }

 private:
  TSourceVector* m_pSource;
};

}  // namespace Vexa::Containers
