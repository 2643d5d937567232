#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "GUI/CWin32ThreadInvoker.h"
#include "gui/Support/TestWindow.h"

namespace VexaTest {

// A GUI-thread invoker under test with the window it delivers to.
class CInvokerUnderTest {
 public:
  virtual ~CInvokerUnderTest() = default;
  virtual Vexa::System::IThreadInvoker& Invoker() = 0;
  // The window whose destruction ends the invoker's target.
  virtual void DestroyWindowOfTarget() = 0;
};

// A widget's invoker: the window's own procedure runs the invocation
// messages, as a widget's pre-processing does, and clears the target on
// WM_DESTROY.
class CWindowInvokerHost : public CInvokerUnderTest {
 public:
  CWindowInvokerHost()
      : m_window([this](HWND, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
          if (Vexa::GUI::CWin32ThreadInvokerBase::IsInvocationMessage(message, lParam)) {
            invoker.Run(reinterpret_cast<Vexa::GUI::CInvocationBlock*>(wParam));
            result = 0;
            return true;
          }
          if (message == WM_DESTROY) invoker.SetTargetWindow(nullptr);
          return false;
        }) {
    invoker.SetTargetWindow(m_window.Handle());
  }

  Vexa::System::IThreadInvoker& Invoker() override { return invoker; }
  void DestroyWindowOfTarget() override { m_window.Destroy(); }
  HWND Window() const { return m_window.Handle(); }

  Vexa::GUI::CWin32WindowThreadInvoker invoker;

 private:
  CTestWindow m_window;
};

// An adapter's invoker: a hidden window of its own, owned by a window that
// belongs to other code.
class CHiddenInvokerHost : public CInvokerUnderTest {
 public:
  CHiddenInvokerHost() : invoker(m_owner.Handle()) {}

  Vexa::System::IThreadInvoker& Invoker() override { return invoker; }
  // The hidden window goes with its owner.
  void DestroyWindowOfTarget() override { m_owner.Destroy(); }
  HWND Owner() const { return m_owner.Handle(); }

 private:
  CTestWindow m_owner;

 public:
  Vexa::GUI::CWin32ThreadInvoker invoker;
};

struct SInvokerKind {
  const char* name;
  std::unique_ptr<CInvokerUnderTest> (*make)();
};

inline std::unique_ptr<CInvokerUnderTest> MakeWindowInvoker() {
  return std::make_unique<CWindowInvokerHost>();
}
inline std::unique_ptr<CInvokerUnderTest> MakeHiddenInvoker() {
  return std::make_unique<CHiddenInvokerHost>();
}

inline const SInvokerKind kInvokerKinds[] = {{"WindowInvoker", &MakeWindowInvoker},
                                             {"HiddenWindowInvoker", &MakeHiddenInvoker}};

inline std::string InvokerKindName(const SInvokerKind& kind) { return kind.name; }
inline void PrintTo(const SInvokerKind& kind, std::ostream* out) { *out << kind.name; }

}  // namespace VexaTest
