#pragma once

#include "Containers/TIIterator.h"

namespace Vexa::Containers {

// Iterators over a standard container (a list or a hash map), presenting each
// element through TConverter::Convert (see TStdConverters.h). They hold the
// container without owning it; the container must not change during a walk.
// Hash maps are visited in their internal order.

// The walk they share: a position in a container held without owning it.
// TInterface declares the walk; TContainer is the held type (const for the
// const iterators) and TPosition its iterator.
template <class TInterface, class TContainer, class TPosition>
class TStdWalk : public virtual TInterface {
 public:
  explicit TStdWalk(TContainer& container) : m_pContainer(&container), m_position(container.end()) {}

  bool IsEnd() const override { return m_position == m_pContainer->end(); }
  void GoToEnd() override { m_position = m_pContainer->end(); }
  void GoToFirst() override { m_position = m_pContainer->begin(); }
  void Next() override {
    if (!IsEnd()) ++m_position;
  }

 protected:
  TContainer* m_pContainer;
  TPosition m_position;
};

// A const walk that presents each element as TConverter::Convert gives it.
template <class TInterface, class TCurrent, class TContainer, class TConverter>
class TStdConstWalk : public TStdWalk<TInterface, const TContainer, typename TContainer::const_iterator> {
 public:
  explicit TStdConstWalk(const TContainer& container)
      : TStdWalk<TInterface, const TContainer, typename TContainer::const_iterator>(container) {}

  TCurrent GetCurrent() const override { return TConverter::Convert(*this->m_position); }
};

template <class T, class TContainer, class TConverter>
using TStdConstIterator = TStdConstWalk<TIConstIterator<T>, const T*, TContainer, TConverter>;

template <class T, class TContainer, class TConverter>
class TStdIterator : public TStdWalk<TIIterator<T>, TContainer, typename TContainer::iterator> {
 public:
  explicit TStdIterator(TContainer& container)
      : TStdWalk<TIIterator<T>, TContainer, typename TContainer::iterator>(container) {}

  const T* GetCurrent() const override { return TConverter::Convert(*this->m_position); }
  T* GetCurrent() override { return TConverter::Convert(*this->m_position); }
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
using TStdConstValueIterator = TStdConstWalk<TIConstValueIterator<V>, V, TContainer, TConverter>;

}  // namespace Vexa::Containers
