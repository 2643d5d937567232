#pragma once

namespace Vexa::Core {

// How the last holder disposes of the shared instance; specialised where a
// plain delete is not safe on every thread (the message-loop thread).
template <class T>
struct TSingletonDeleter {
  static void Delete(T* instance) { delete instance; }
};

// A holder of one process-wide, reference-counted T. The first Get of the
// first holder creates it; the destruction of the last holder that called Get
// deletes it. Holders may live on different threads; one holder belongs to one
// thread. TLock is any lock with Lock and Unlock.
template <class T, class TLock>
class TSingletonInstance {
 public:
  TSingletonInstance() : m_acquired(false) {}
  TSingletonInstance(const TSingletonInstance&) = delete;
  TSingletonInstance& operator=(const TSingletonInstance&) = delete;

  virtual ~TSingletonInstance() {
    if (!m_acquired) return;
    T* released = nullptr;
    {
      CGuard guard(Shared().lock);
      if (--Shared().count == 0) {
        released = Shared().instance;
        Shared().instance = nullptr;
      }
    }
    // Outside the lock: deleting may wait for a thread that takes it.
    if (released) TSingletonDeleter<T>::Delete(released);
  }

  T* Get() {
    CGuard guard(Shared().lock);
    if (!m_acquired) {
      m_acquired = true;
      if (Shared().count++ == 0) Shared().instance = Create();
    }
    return Shared().instance;
  }

 protected:
  virtual T* Create() { return new T; }

 private:
  struct SShared {
    T* instance = nullptr;
    int count = 0;
    TLock lock;
  };

  class CGuard {
   public:
    explicit CGuard(TLock& lock) : m_lock(lock) { m_lock.Lock(); }
    ~CGuard() { m_lock.Unlock(); }
    CGuard(const CGuard&) = delete;
    CGuard& operator=(const CGuard&) = delete;

   private:
    TLock& m_lock;
  };

  static SShared& Shared() {
    static SShared shared;
    return shared;
  }

  bool m_acquired;
};

}  // namespace Vexa::Core
