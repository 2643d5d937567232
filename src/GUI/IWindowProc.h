#pragma once

namespace Vexa::GUI {

class INativeEvent;

// The processing a window message gets without the framework's handlers.
class IWindowProc {
 public:
  // Runs the procedure that was in place before the framework attached (else
  // DefWindowProcA) only when the event is addressed to the own window, and
  // stores its answer with INativeEvent::SetResult (0 when not run).
  virtual void CallDefaultProc(INativeEvent& event) = 0;
  virtual ~IWindowProc() = default;
};

}  // namespace Vexa::GUI
