/*
 * Each active stage takes a low part off what remains of the signal, and the last remainder
 * becomes the top band. SetBandCount chooses how many stages ProcessSample runs, none after
 * construction. Copying and Reset work on the whole allocation, so idle stages stay ready for a
 * later, higher band count. The compensation cascades are only stored, counted, copied and cleared
 * here.
 */
#include "Audio/DSP/Algorithm/CBandSplitter.h"

namespace Vexa::Audio::DSP::Algorithm {

namespace {

int Limit(int value, int lowest, int highest) {
  return value < lowest ? lowest : (value > highest ? highest : value);
}

}  // namespace

CCrossoverStage::CCrossoverStage(int order) : lowpass1(order), lowpass2(order), allpass(order) {}

// The three orders must change together: the subtraction in ProcessSample relies on an allpass
// that matches the two lowpasses.
void CCrossoverStage::SetOrder(int order) {
  lowpass1.SetOrder(order);
  lowpass2.SetOrder(order);
  allpass.SetOrder(order);
}

// One call designs lowpass1 and the allpass for the same angle. Copying before it would leave
// lowpass2 at the previous angle.
void CCrossoverStage::Design(float angle) {
  lowpass1.Design(angle, allpass);
  lowpass2.CopyCoefficients(lowpass1);
}

void CCrossoverStage::Reset() {
  lowpass1.Reset();
  lowpass2.Reset();
  allpass.Reset();
}

CBandSplitter::CBandSplitter(int stageTotal, int compensationTotal, int maxOrder)
    : stages(nullptr),
      stageCount(stageTotal > 0 ? stageTotal : 0),
      crossoverCount(0),
      compensations(nullptr),
      compensationCapacity(compensationTotal > 0 ? compensationTotal : 0),
      compensationCount(0) {
  if (stageCount > 0) {
    stages = new CCrossoverStage[stageCount];
    // new[] default-constructs the stages with order 0, so each one is then assigned from a stage
    // built for maxOrder.
    const CCrossoverStage sized(maxOrder);
    for (int i = 0; i < stageCount; ++i) stages[i] = sized;
  }
  if (compensationCapacity > 0) {
    compensations = new TButterworthFilter<double>[compensationCapacity];
    const TButterworthFilter<double> sized(maxOrder);
    for (int i = 0; i < compensationCapacity; ++i) compensations[i] = sized;
  }
}

// The initialisers read the source's counts, not the members: stages is declared before
// stageCount, which is not yet set when the array is allocated.
CBandSplitter::CBandSplitter(const CBandSplitter& source)
    : stages(source.stageCount > 0 ? new CCrossoverStage[source.stageCount] : nullptr),
      stageCount(source.stageCount),
      crossoverCount(source.crossoverCount),
      compensations(source.compensationCapacity > 0
                        ? new TButterworthFilter<double>[source.compensationCapacity]
                        : nullptr),
      compensationCapacity(source.compensationCapacity),
      compensationCount(source.compensationCount) {
  CopyFrom(source);
}

CBandSplitter& CBandSplitter::operator=(const CBandSplitter& source) {
  if (this == &source) return *this;
  if (stageCount != source.stageCount) {
    delete[] stages;
    stageCount = source.stageCount;
    stages = stageCount > 0 ? new CCrossoverStage[stageCount] : nullptr;
  }
  if (compensationCapacity != source.compensationCapacity) {
    delete[] compensations;
    compensationCapacity = source.compensationCapacity;
    compensations = compensationCapacity > 0 ? new TButterworthFilter<double>[compensationCapacity] : nullptr;
  }
  crossoverCount = source.crossoverCount;
  compensationCount = source.compensationCount;
  CopyFrom(source);
  return *this;
}

CBandSplitter::~CBandSplitter() {
  delete[] stages;
  delete[] compensations;
}

// Both arrays must already have the source's sizes.
void CBandSplitter::CopyFrom(const CBandSplitter& source) {
  for (int i = 0; i < stageCount; ++i) stages[i] = source.stages[i];
  for (int i = 0; i < compensationCapacity; ++i) compensations[i] = source.compensations[i];
}

void CBandSplitter::SetBandCount(int bands) {
  // bands - 1 would overflow for the lowest int.
  const int crossovers = bands > 0 ? bands - 1 : 0;
  // With 3 stages and 2 compensation cascades, 4 bands give 3 and 2, and 9 bands give the same.
  // One band gives 0 crossovers, and the -1 that follows is raised to 0.
  crossoverCount = Limit(crossovers, 0, stageCount);
  compensationCount = Limit(crossoverCount - 1, 0, compensationCapacity);
}

void CBandSplitter::ProcessSample(double x, double* bands) {
  double rest = x;
  for (int i = 0; i < crossoverCount; ++i) {
    CCrossoverStage& stage = stages[i];
    const double low = stage.lowpass2.ProcessSample(stage.lowpass1.ProcessSample(rest));
    bands[i] = low;
    // The allpass must get the same input as lowpass1, so rest is replaced only here. Low and rest
    // then add up to the allpass output, not to the stage's input.
    rest = stage.allpass.ProcessSample(rest) - low;
  }
  // With two crossovers this is bands[2]; with none, x goes unchanged to bands[0].
  bands[crossoverCount] = rest;
}

void CBandSplitter::Reset() {
  for (int i = 0; i < stageCount; ++i) stages[i].Reset();
  for (int i = 0; i < compensationCapacity; ++i) compensations[i].Reset();
}

}  // namespace Vexa::Audio::DSP::Algorithm
