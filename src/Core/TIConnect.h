#pragma once

namespace Vexa::Core {

// Attaches to an object; null detaches.
template <class T>
class TIConnect {
 public:
  virtual void Connect(T* object) = 0;
  virtual ~TIConnect() = default;
};

}  // namespace Vexa::Core
