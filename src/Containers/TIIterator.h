#pragma once

namespace Vexa::Containers {

// Iterators over elements of interface T. A new iterator stands at the end.
// A full walk: GoToFirst, then while !IsEnd(): GetCurrent, Next.
// GetCurrent is valid only when not at the end; Next at the end stays there.
template <class T>
class TIConstIterator {
 public:
  virtual bool IsEnd() const = 0;
  virtual void GoToEnd() = 0;
  virtual void GoToFirst() = 0;
  virtual void Next() = 0;
  virtual const T* GetCurrent() const = 0;
  virtual ~TIConstIterator() = default;
};

template <class T>
class TIIterator : public virtual TIConstIterator<T> {
 public:
  using TIConstIterator<T>::GetCurrent;
  virtual T* GetCurrent() = 0;
};

// Previous from the first element moves to the end.
template <class T>
class TIConst2WaysIterator : public virtual TIConstIterator<T> {
 public:
  virtual void GoToLast() = 0;
  virtual void Previous() = 0;
};

template <class T>
class TI2WaysIterator : public virtual TIIterator<T>, public virtual TIConst2WaysIterator<T> {
 public:
  using TIIterator<T>::GetCurrent;
};

// Iterator handing out values (keys of a map, for instance) rather than elements.
template <class V>
class TIConstValueIterator {
 public:
  virtual bool IsEnd() const = 0;
  virtual void GoToEnd() = 0;
  virtual void GoToFirst() = 0;
  virtual void Next() = 0;
  virtual V GetCurrent() const = 0;
  virtual ~TIConstValueIterator() = default;
};

}  // namespace Vexa::Containers
