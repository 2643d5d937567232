#pragma once

#include "Core/IDestroy.h"

namespace Vexa::CoreUtilities {

// Makes any object deletable through IDestroy; it always owns the object.
template <class T>
class TDestroyAdapter : public virtual Core::IDestroy {
 public:
  explicit TDestroyAdapter(T* object) : m_pObject(object) {}
  TDestroyAdapter(const TDestroyAdapter&) = delete;
  TDestroyAdapter& operator=(const TDestroyAdapter&) = delete;
  ~TDestroyAdapter() override { delete m_pObject; }

  T* Get() const { return m_pObject; }

 private:
  T* m_pObject;
};

}  // namespace Vexa::CoreUtilities
