#pragma once

#include "Math/IFunction.h"

namespace Vexa::Audio::Plugin {

// The owned-function slot of an output-curve factory: empty at first, then
// its own clone of whatever it is given.
class CFunctionContainer {
 public:
  CFunctionContainer() = default;
  CFunctionContainer(const CFunctionContainer&) = delete;
  CFunctionContainer& operator=(const CFunctionContainer&) = delete;
  ~CFunctionContainer();

  // Stores a clone; the previous function is deleted after the clone is
  // taken, so a function may be assigned its own held function.
  void Assign(const Math::IFunction& function);
  // Takes the function over and hands back the previous one (the caller owns it).
  Math::IFunction* Replace(Math::IFunction* function);
  const Math::IFunction* Get() const { return m_pFunction; }

 private:
  Math::IFunction* m_pFunction = nullptr;
};

}  // namespace Vexa::Audio::Plugin
