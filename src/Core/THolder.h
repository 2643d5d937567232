#pragma once

#include <utility>

namespace Vexa::Core {

// Base-from-member holder: inherit it first so that the held object is built
// before the class's other bases (which can then be given it) and destroyed
// after them. N only tells holders of the same type apart when one class needs two.
template <class T, int N = 0>
class THolder {
 public:
  template <class... Args>
  explicit THolder(Args&&... arguments) : m_held(std::forward<Args>(arguments)...) {}
  virtual ~THolder() = default;

  T& GetHeld() { return m_held; }
  const T& GetHeld() const { return m_held; }

 protected:
  T m_held;
};

// Same holder under the name widgets use for the viewer or control they wrap.
template <class T, int N = 0>
using TRefHolder = THolder<T, N>;

}  // namespace Vexa::Core
