#pragma once

#include <windows.h>

#include <unordered_map>

#include "Core/ICommand.h"
#include "System/ITimerProvider.h"

namespace Vexa::GUI {

// The timers of a native widget or window, run by Win32 window timers of the
// owner's window. The command pointer is the timer identifier (SetTimer's
// nIDEvent), so a command is registered once per provider. Timers may be
// added before the window exists: they are recorded and armed by RearmTimers
// when the window is created, and again for every later window of the owner.
//
// The owner type answers GetHandle () -> HWND (IWidget, IWindow). Its message
// pre-processing calls RunTimer for every WM_TIMER and its WM_CREATE
// post-processing calls RearmTimers. Not locked: add, remove and run belong
// to the GUI thread that owns the window; other threads go through the
// owner's thread invoker.
template <class TOwner>
class TGUIWin32TimerProvider : public virtual System::ITimerProvider {
 public:
  // The owner is not owned.
  explicit TGUIWin32TimerProvider(TOwner* owner) : m_pOwner(owner) {}
  // Commands are not deleted and no KillTimer is issued: the window's timers
  // die with the window.
  ~TGUIWin32TimerProvider() override = default;

  TGUIWin32TimerProvider(const TGUIWin32TimerProvider&) = delete;
  TGUIWin32TimerProvider& operator=(const TGUIWin32TimerProvider&) = delete;

  // Arms the timer when the window exists and records the period. A command
  // already recorded gets the new period, so a window created later runs
  // the period last asked for. A null command is ignored.
  void AddTimer(int milliseconds, Core::ICommand* command) override {
    if (!command) return;
    HWND window = Window();
    if (window) SetTimer(window, Identifier(command), static_cast<UINT>(milliseconds), nullptr);
    m_timers[command] = milliseconds;
  }

  // Stops the timer when the window exists and forgets the command; with
  // destroy true deletes it and nulls the caller's pointer, otherwise both
  // stay as they were.
  void RemoveTimer(Core::ICommand*& command, bool destroy) override {
    HWND window = Window();
    if (window && command) KillTimer(window, Identifier(command));
    m_timers.erase(command);
    if (destroy && command) {
      delete command;
      command = nullptr;
    }
  }

  // Runs the command whose identifier a WM_TIMER carries. Only recorded
  // identifiers run (a timer set by other code on the same window carries
  // one that is not): false for those and for null.
  bool RunTimer(UINT_PTR identifier) {
    Core::ICommand* command = reinterpret_cast<Core::ICommand*>(identifier);
    if (!command || m_timers.find(command) == m_timers.end()) return false;
    command->Execute();
    return true;
  }

  // Arms every recorded timer on the owner's (new) window.
  void RearmTimers() {
    HWND window = Window();
    if (!window) return;
    for (const auto& timer : m_timers)
      SetTimer(window, Identifier(timer.first), static_cast<UINT>(timer.second), nullptr);
  }

  // The recorded period, -1 for a command that is not recorded.
  int GetPeriod(const Core::ICommand* command) const {
    auto found = m_timers.find(const_cast<Core::ICommand*>(command));
    return found == m_timers.end() ? -1 : found->second;
  }

 private:
  static UINT_PTR Identifier(Core::ICommand* command) { return reinterpret_cast<UINT_PTR>(command); }
  HWND Window() const { return m_pOwner ? m_pOwner->GetHandle() : nullptr; }

  TOwner* m_pOwner;
  std::unordered_map<Core::ICommand*, int> m_timers;
};

}  // namespace Vexa::GUI
