#pragma once

#include <list>
#include <memory>

#include "Core/CEventProvider.h"
#include "Core/ICommand.h"
#include "Core/IEnable.h"
#include "System/ITimerProvider.h"

namespace Vexa::System {

// Multiplexes any number of timers onto one timer of a base provider, which
// ticks at the greatest common divisor of their periods (in 10 ms steps).
// Takes no lock: entries are changed and ticked on the base provider's thread.
class CTimerSerializer : public virtual Core::ICommand,
                         public virtual ITimerProvider,
                         public virtual Core::IEnable {
 public:
  explicit CTimerSerializer(ITimerProvider* baseProvider);
  ~CTimerSerializer() override;

  CTimerSerializer(const CTimerSerializer&) = delete;
  CTimerSerializer& operator=(const CTimerSerializer&) = delete;

  // The tick, at the base period.
  void Execute() override;

  // The longest period a timer gets, the longest refresh period of the
  // objects that use timers.
  static constexpr int kMaxPeriod = 1000000;

  // The period is raised to 10, rounded up to a multiple of 10 and limited to
  // kMaxPeriod; a command added twice has two entries.
  void AddTimer(int milliseconds, Core::ICommand* command) override;
  // Removes the command's first entry.
  void RemoveTimer(Core::ICommand*& command, bool destroy) override;

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider& GetEnableChangedEvent() const override { return m_enableChanged; }
  void Enable(bool enable) override;

  // Moves the single timer to another base provider; enabled afterwards.
  void SetTimerProvider(ITimerProvider* baseProvider);
  // Puts every timer back in phase.
  void ResetCounters();

  // -1 while there is no entry.
  int GetBasePeriod() const { return m_basePeriod; }

 private:
  struct SEntry {
    Core::ICommand* command;
    int counter;
    int period;
    bool removed;
  };

  void SetBasePeriod(int basePeriod);
  void Unregister();

  // Shared so that a tick's snapshot keeps entries removed by its commands.
  std::list<std::shared_ptr<SEntry>> m_entries;
  int m_basePeriod;
  ITimerProvider* m_pBaseProvider;
  bool m_enabled;
  mutable Core::CEventProvider m_enableChanged;
};

}  // namespace Vexa::System
