#pragma once

namespace Vexa::Audio::DSP {

// Paces how often a filter's output values and curves are refreshed: when
// IsDue, the processor resets the counter and asks the filter to update.
class IOutputDataSync {
 public:
  virtual bool IsDue() const = 0;
  virtual void ResetCounter() = 0;
  virtual void SetRefreshRate(double hz) = 0;
  virtual double GetRefreshRate() const = 0;
  virtual ~IOutputDataSync() = default;
};

}  // namespace Vexa::Audio::DSP
