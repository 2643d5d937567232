#pragma once

#include "GUI/IKeyboardTarget.h"

namespace Vexa::GUI {

// Forwards every keyboard operation to an inner target (not owned) when there
// is one; without one the calls do nothing and no key is wanted. A derived
// target that finds its inner one at each call overrides GetInner.
class CKeyboardTarget : public virtual IKeyboardTarget {
 public:
  explicit CKeyboardTarget(IKeyboardTarget* inner = nullptr) : m_pInner(inner) {}

  void OnKeyDown(const IKeyEvent& event) override;
  void OnKeyUp(const IKeyEvent& event) override;
  void OnHotKey(const IHotKeyEvent& event) override;
  bool WantsKey(const IKeyEvent& event) override;
  void OnFocusGained(const IEvent& event) override;
  void OnFocusLost(const IEvent& event) override;

 private:
  // The target of the next call; here the one given at construction.
  virtual IKeyboardTarget* GetInner();

  IKeyboardTarget* m_pInner;
};

}  // namespace Vexa::GUI
