#pragma once

#include <string>
#include <vector>

#include "Core/ICommand.h"
#include "System/ITimerProvider.h"

namespace VexaTest {

// Stands in for a window's timer provider: keeps the registered commands with
// their periods and runs them only when the test calls Tick. Logs every call,
// so tests can see registrations come and go. One thread only.
class CManualTimerProvider : public Vexa::System::ITimerProvider {
 public:
  void AddTimer(int milliseconds, Vexa::Core::ICommand* command) override {
    m_log.push_back("add " + std::to_string(milliseconds));
    for (auto& timer : m_timers) {
      if (timer.first == command) {
        timer.second = milliseconds;
        return;
      }
    }
    m_timers.emplace_back(command, milliseconds);
  }

  void RemoveTimer(Vexa::Core::ICommand*& command, bool destroy) override {
    m_log.push_back("remove");
    for (auto timer = m_timers.begin(); timer != m_timers.end(); ++timer) {
      if (timer->first == command) {
        m_timers.erase(timer);
        break;
      }
    }
    if (destroy) {
      delete command;
      command = nullptr;
    }
  }

  // One tick of every registered timer, in registration order.
  void Tick() {
    const auto timers = m_timers;
    for (const auto& timer : timers)
      if (GetPeriod(timer.first) != -1) timer.first->Execute();
  }

  // The command's period, -1 when it is not registered.
  int GetPeriod(const Vexa::Core::ICommand* command) const {
    for (const auto& timer : m_timers)
      if (timer.first == command) return timer.second;
    return -1;
  }

  int GetTimerCount() const { return static_cast<int>(m_timers.size()); }

  // "add <period>" and "remove", in call order; TakeLog empties it.
  std::vector<std::string> TakeLog() {
    std::vector<std::string> log;
    log.swap(m_log);
    return log;
  }

 private:
  std::vector<std::pair<Vexa::Core::ICommand*, int>> m_timers;
  std::vector<std::string> m_log;
};

}  // namespace VexaTest
