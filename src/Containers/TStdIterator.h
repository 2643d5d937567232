#pragma once

#include "Containers/TIIterator.h"

namespace Vexa {
namespace Containers {

// Iterators over a standard container (a list or a hash map), presenting each
// element through TConverter::Convert (see TStdConverters.h). They hold the
// container without owning it; the container must not change during a walk.
// Hash maps are visited in their internal order.

template <class T, class TContainer, class TConverter>
class TStdConstIterator : public virtual TIConstIterator<T> {
 public:
  explicit TStdConstIterator(const TContainer& container)
      : m_pContainer(&container), m_position(container.end()) {}

  bool IsEnd() const override { return m_position == m_pContainer->end(); }
  void GoToEnd() override { m_position = m_pContainer->end(); }
  void GoToFirst() override { m_position = m_pContainer->begin(); }
  void Next() override {
    if (!IsEnd()) ++m_position;
  }
  const T* GetCurrent() const override { return TConverter::Convert(*m_position); }

 private:
  const TContainer* m_pContainer;
  typename TContainer::const_iterator m_position;
};

template <class T, class TContainer, class TConverter>
class TStdIterator : public virtual TIIterator<T> {
 public:
  explicit TStdIterator(TContainer& container) : m_pContainer(&container), m_position(container.end()) {}

  bool IsEnd() const override { return m_position == m_pContainer->end(); }
  void GoToEnd() override { m_position = m_pContainer->end(); }
  void GoToFirst() override { m_position = m_pContainer->begin(); }
  void Next() override {
    if (!IsEnd()) ++m_position;
  }
  const T* GetCurrent() const override { return TConverter::Convert(*m_position); }
  T* GetCurrent() override { return TConverter::Convert(*m_position); }

 protected:
  TContainer* m_pContainer;
  typename TContainer::iterator m_position;
};

// Two-way walk over a list. The end is a sentinel on both sides: Previous from
// the first element moves to the end, and Previous at the end stays there.
template <class T, class TContainer, class TConverter>
class TStd2WaysIterator : public TStdIterator<T, TContainer, TConverter>, public virtual TI2WaysIterator<T> {
  using Base = TStdIterator<T, TContainer, TConverter>;

 public:
  explicit TStd2WaysIterator(TContainer& container) : Base(container) {}

  using Base::GetCurrent;

  void GoToLast() override {
    this->m_position = this->m_pContainer->end();
    if (!this->m_pContainer->empty()) --this->m_position;
  }

  void Previous() override {
    if (this->IsEnd()) return;
    if (this->m_position == this->m_pContainer->begin())
      this->m_position = this->m_pContainer->end();
    else
      --this->m_position;
  }
};

// Value iterator (keys of a map, for instance); TConverter::Convert returns V.
template <class V, class TContainer, class TConverter>
class TStdConstValueIterator : public virtual TIConstValueIterator<V> {
 public:
  explicit TStdConstValueIterator(const TContainer& container)
      : m_pContainer(&container), m_position(container.end()) {}

  bool IsEnd() const override { return m_position == m_pContainer->end(); }
  void GoToEnd() override { m_position = m_pContainer->end(); }
  void GoToFirst() override { m_position = m_pContainer->begin(); }
  void Next() override {
    if (!IsEnd()) ++m_position;
  }
  V GetCurrent() const override { return TConverter::Convert(*m_position); }

 private:
  const TContainer* m_pContainer;
  typename TContainer::const_iterator m_position;
};

}  // namespace Containers
}  // namespace Vexa
