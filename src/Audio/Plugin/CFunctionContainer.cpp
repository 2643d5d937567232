/*
 * Swaps one owned function pointer for another, so that each stored function is deleted once: by
 * Assign, by the destructor or by Replace's caller.
 */
#include "Audio/Plugin/CFunctionContainer.h"

namespace Vexa::Audio::Plugin {

CFunctionContainer::~CFunctionContainer() {
  delete m_pFunction;
  m_pFunction = nullptr;
}

void CFunctionContainer::Assign(const Math::IFunction& function) { delete Replace(function.Clone()); }

Math::IFunction* CFunctionContainer::Replace(Math::IFunction* function) {
  Math::IFunction* previous = m_pFunction;
  m_pFunction = function;
  return previous;
}

}  // namespace Vexa::Audio::Plugin
