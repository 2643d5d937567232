#pragma once

#include "Audio/DSP/IOutputDataSync.h"

namespace Vexa::Audio::DSP {

class IFilter;

// Counts processed samples against a period of sampleRate / refreshRate
// samples (2205 at 44100 Hz and 20 refreshes per second). A rate of 0 makes
// the period 0, so every check is due.
class COutputDataSync : public virtual IOutputDataSync {
 public:
  COutputDataSync() = default;

  bool IsDue() const override { return counter >= period; }
  void ResetCounter() override { counter = 0; }
  // Keeps the counter, so the next refresh comes once it reaches the new period.
  void SetRefreshRate(double hz) override;
  double GetRefreshRate() const override { return refreshRate; }

  // Makes the next check due at once.
  void SetSampleRate(double rate);
  // Saturates instead of wrapping when nobody resets the counter.
  void AddSamples(int n);
  void UpdatePeriod();

  int GetCounter() const { return counter; }
  int GetPeriod() const { return period; }

 private:
  int counter = 0;
  int period = 0;
  double refreshRate = 0.0;
  double sampleRate = 0.0;
};

// The syncs of a two-filter wrapper's channels, asked of the filters on every
// call; only the ones present take part. Neither filter is owned.
class COutputDataSyncMux : public virtual IOutputDataSync {
 public:
  COutputDataSyncMux(IFilter* firstFilter, IFilter* secondFilter)
      : first(firstFilter), second(secondFilter) {}

  bool IsDue() const override;
  void ResetCounter() override;
  void SetRefreshRate(double hz) override;
  // The larger rate, never below 0.0 (0.0 when neither filter has a sync).
  double GetRefreshRate() const override;

  IFilter* first;
  IFilter* second;
};

}  // namespace Vexa::Audio::DSP
