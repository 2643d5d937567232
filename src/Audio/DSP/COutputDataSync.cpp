/*
 * Decides when output data is due by comparing a running sample count with a period derived from
 * two rates. AddSamples advances the count, IsDue compares it and ResetCounter starts the next
 * interval; a change of either rate recomputes the period. The mux holds no count of its own and
 * forwards to the syncs its two filters return.
 */
#include "Audio/DSP/COutputDataSync.h"

#include <climits>
#include <cmath>

#include "Audio/DSP/IFilter.h"

namespace Vexa::Audio::DSP {

namespace {

// trunc(sampleRate / hz), 0 for a rate of 0. A quotient that is not a number
// or beyond int would be undefined as an int, so it is held at the limits.
int PeriodOf(double sampleRate, double hz) {
  if (hz == 0.0) return 0;
  // Fractions are dropped: 44100 / 40 = 1102.5 gives 1102 samples.
  const double samples = std::trunc(sampleRate / hz);
  if (std::isnan(samples)) return 0;
  if (samples >= static_cast<double>(INT_MAX)) return INT_MAX;
  if (samples <= static_cast<double>(INT_MIN)) return INT_MIN;
  return static_cast<int>(samples);
}

}  // namespace

// With 3000 samples counted at 44100 Hz, going from 20 to 10 refreshes moves the period from 2205
// to 4410, so a refresh that was due has to wait again.
void COutputDataSync::SetRefreshRate(double hz) {
  refreshRate = hz;
  period = PeriodOf(sampleRate, hz);
}

void COutputDataSync::SetSampleRate(double rate) {
  sampleRate = rate;
  period = PeriodOf(rate, refreshRate);
  counter = period;
}

void COutputDataSync::AddSamples(int n) {
  // The sum is formed in 64 bits because int overflow would be undefined before it could be
  // clamped.
  const long long sum = static_cast<long long>(counter) + n;
  counter = sum > INT_MAX ? INT_MAX : (sum < INT_MIN ? INT_MIN : static_cast<int>(sum));
}

void COutputDataSync::UpdatePeriod() { period = PeriodOf(sampleRate, refreshRate); }

bool COutputDataSyncMux::IsDue() const {
  const IOutputDataSync* firstSync = first ? first->GetOutputDataSync() : nullptr;
  const IOutputDataSync* secondSync = second ? second->GetOutputDataSync() : nullptr;
  return (firstSync && firstSync->IsDue()) || (secondSync && secondSync->IsDue());
}

// Both counters restart, even if only one sync was due, so the pair begins its next interval
// together.
void COutputDataSyncMux::ResetCounter() {
  if (IOutputDataSync* sync = first ? first->GetOutputDataSync() : nullptr) sync->ResetCounter();
  if (IOutputDataSync* sync = second ? second->GetOutputDataSync() : nullptr) sync->ResetCounter();
}

void COutputDataSyncMux::SetRefreshRate(double hz) {
  if (IOutputDataSync* sync = first ? first->GetOutputDataSync() : nullptr) sync->SetRefreshRate(hz);
  if (IOutputDataSync* sync = second ? second->GetOutputDataSync() : nullptr) sync->SetRefreshRate(hz);
}

double COutputDataSyncMux::GetRefreshRate() const {
  double rate = 0.0;
  if (const IOutputDataSync* sync = first ? first->GetOutputDataSync() : nullptr) {
    if (sync->GetRefreshRate() > rate) rate = sync->GetRefreshRate();
  }
  if (const IOutputDataSync* sync = second ? second->GetOutputDataSync() : nullptr) {
    if (sync->GetRefreshRate() > rate) rate = sync->GetRefreshRate();
  }
  return rate;
}

}  // namespace Vexa::Audio::DSP
