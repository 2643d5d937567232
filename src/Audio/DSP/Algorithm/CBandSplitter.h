#pragma once

#include "Audio/DSP/Algorithm/TButterworthFilter.h"

namespace Vexa::Audio::DSP::Algorithm {

// One crossover: the low part is the signal through lowpass1 then lowpass2
// (the square of a Butterworth lowpass, a Linkwitz-Riley lowpass of twice the
// order), the rest is the signal through the allpass minus the low part.
// The three cascades always have the same order.
class CCrossoverStage {
 public:
  // All three cascades of the order (and of that capacity).
  explicit CCrossoverStage(int order = 0);

  void SetOrder(int order);
  // lowpass1 and the allpass for the cut-off angle, then lowpass2 = lowpass1.
  void Design(float angle);
  void Reset();

  TButterworthFilter<double> lowpass1;
  TButterworthFilter<double> lowpass2;
  TButterworthFilter<double> allpass;
};

// Splits a signal into up to stageCount + 1 bands with crossover stages in
// series: each stage takes the low part off what is left and hands on the
// allpass-filtered rest. The owner sums the bands back through compensation
// cascades (copies of the later stages' allpasses) so that every band has
// gone through the same allpasses.
//
// Stages and compensation cascades are allocated at construction and copy
// only; SetBandCount and processing never allocate.
class CBandSplitter {
 public:
  // The stages and compensation cascades with capacity for maxOrder; band
  // count 1 (no active stage).
  CBandSplitter(int stageTotal, int compensationTotal, int maxOrder);
  CBandSplitter(const CBandSplitter& source);
  CBandSplitter& operator=(const CBandSplitter& source);
  ~CBandSplitter();

  // Active stages bands - 1 and active compensation cascades bands - 2, each
  // kept between 0 and what was allocated, so a wild count never reaches past
  // the arrays.
  void SetBandCount(int bands);
  // bands receives crossoverCount + 1 values.
  void ProcessSample(double x, double* bands);
  // Clears the states of every stage and compensation cascade.
  void Reset();

  int GetStageCount() const { return stageCount; }
  int GetCompensationCapacity() const { return compensationCapacity; }
  int GetCrossoverCount() const { return crossoverCount; }
  int GetCompensationCount() const { return compensationCount; }
  // Indices below the allocated counts.
  CCrossoverStage& GetStage(int index) { return stages[index]; }
  const CCrossoverStage& GetStage(int index) const { return stages[index]; }
  TButterworthFilter<double>& GetCompensation(int index) { return compensations[index]; }
  const TButterworthFilter<double>& GetCompensation(int index) const { return compensations[index]; }

 private:
  void CopyFrom(const CBandSplitter& source);

  CCrossoverStage* stages;
  int stageCount;
  int crossoverCount;
  TButterworthFilter<double>* compensations;
  int compensationCapacity;
  int compensationCount;
};

}  // namespace Vexa::Audio::DSP::Algorithm
