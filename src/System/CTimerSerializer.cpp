/*
 * Runs many timers from a single timer of the base provider. Each tick adds the base period to the
 * entries' counters and runs the commands whose counter has reached their period. Adding or
 * removing a timer recomputes the base period, and a change registers the single timer anew
 * through Enable.
 */
#include "System/CTimerSerializer.h"

#include <algorithm>
#include <vector>

namespace Vexa::System {

namespace {

const int kStep = 10;

// Euclid's method. A first argument of 0 yields the other one, (0, 30) becoming (30, 0), which
// lets RemoveTimer start its loop from 0.
int GreatestCommonDivisor(int a, int b) {
  while (b != 0) {
    const int rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

}  // namespace

CTimerSerializer::CTimerSerializer(ITimerProvider* baseProvider)
    : m_basePeriod(-1), m_pBaseProvider(baseProvider), m_enabled(true) {}

CTimerSerializer::~CTimerSerializer() { m_entries.clear(); }

void CTimerSerializer::Execute() {
  // Commands may add or remove timers: run a snapshot, and skip entries that
  // were removed meanwhile (their commands may be gone).
  const std::vector<std::shared_ptr<SEntry>> snapshot(m_entries.begin(), m_entries.end());
  // Kept for the whole tick: a command may change m_basePeriod by adding or removing a timer, but
  // the time that has passed is still the old period.
  const int basePeriod = m_basePeriod;
  for (const std::shared_ptr<SEntry>& entry : snapshot) {
    if (entry->removed) continue;
    entry->counter += basePeriod;
    if (entry->counter >= entry->period) {
      // Periods of 20 and 30 share a base of 10, so their counters get here at every second and
      // third tick.
      entry->counter = 0;
      if (entry->command) entry->command->Execute();
    }
  }
}

void CTimerSerializer::AddTimer(int milliseconds, Core::ICommand* command) {
  // Limited before rounding: a huge period would overflow the rounding.
  const int limited = std::min(std::max(milliseconds, kStep), kMaxPeriod);
  // Rounds up: 25 gives (25 + 9) / 10 * 10 = 30.
  const int period = (limited + kStep - 1) / kStep * kStep;
  m_entries.push_back(std::make_shared<SEntry>(SEntry{command, 0, period, false}));
  int basePeriod = m_basePeriod == -1 ? period : GreatestCommonDivisor(m_basePeriod, period);
  if (basePeriod == 0) basePeriod = kStep;
  SetBasePeriod(basePeriod);
}

void CTimerSerializer::RemoveTimer(Core::ICommand*& command, bool destroy) {
  for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
    if ((*entry)->command == command) {
      (*entry)->removed = true;
      m_entries.erase(entry);
      break;
    }
  }
  if (destroy) {
    delete command;
    command = nullptr;
  }
  if (m_entries.empty()) {
    Unregister();
    m_basePeriod = -1;
    return;
  }
  int basePeriod = 0;
  for (const std::shared_ptr<SEntry>& entry : m_entries)
    basePeriod = GreatestCommonDivisor(basePeriod, entry->period);
  if (basePeriod < kStep) basePeriod = kStep;
  SetBasePeriod(basePeriod);
}

void CTimerSerializer::SetBasePeriod(int basePeriod) {
  if (basePeriod == m_basePeriod) return;
  m_basePeriod = basePeriod;
  if (m_enabled) {
    // The base provider gets the period only in AddTimer, so the timer is removed and added again.
    // A disabled serializer just stores the period for a later Enable.
    Enable(false);
    Enable(true);
  }
}

void CTimerSerializer::Unregister() {
  if (!m_pBaseProvider) return;
  Core::ICommand* self = this;
  m_pBaseProvider->RemoveTimer(self, false);
}

void CTimerSerializer::Enable(bool enable) {
  if (enable == m_enabled) return;
  m_enabled = enable;
  if (m_enabled && m_basePeriod != -1) {
    if (m_pBaseProvider) m_pBaseProvider->AddTimer(m_basePeriod, this);
  } else {
    Unregister();
  }
  m_enableChanged.Notify();
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* baseProvider) {
  // Disabled first, so that the timer leaves the old provider before the pointer changes.
  Enable(false);
  m_pBaseProvider = baseProvider;
  Enable(true);
}

void CTimerSerializer::ResetCounters() {
  for (const std::shared_ptr<SEntry>& entry : m_entries) entry->counter = 0;
}

}  // namespace Vexa::System
