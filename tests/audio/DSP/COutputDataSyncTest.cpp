/*
 * Checks the counter that tells when output data is due for a refresh. The period in samples comes
 * from the sample rate and the refresh rate, AddSamples moves the counter, and the data is due
 * once the counter reaches the period. The mux puts two filters' syncs behind one interface and
 * copes with filters that have none.
 */
#include <gtest/gtest.h>

#include <climits>

#include "Audio/DSP/COutputDataSync.h"
#include "audio/Support/AudioTestSupport.h"

using namespace Vexa::Audio::DSP;

namespace {

TEST(COutputDataSyncTest, PeriodIsTheSampleRateOverTheRefreshRate) {
  struct Case {
    double sampleRate;
    double hz;
    int period;
  };
  // The quotient is cut, not rounded: 22050 / 20.5 is about 1075.6 and gives 1075. A rate of 0
  // gives 0, and a quotient too large for an int is held at INT_MAX.
  const Case cases[] = {
      {44100, 20, 2205},   {48000, 20, 2400}, {44100, 30, 1470}, {44100, 7, 6300},
      {22050, 20.5, 1075}, {44100, 0, 0},     {0, 20, 0},        {44100, 1e-300, INT_MAX},
  };
  for (const Case& test : cases) {
    COutputDataSync sync;
    sync.SetRefreshRate(test.hz);
    sync.SetSampleRate(test.sampleRate);
    EXPECT_EQ(test.period, sync.GetPeriod()) << test.sampleRate << " Hz / " << test.hz;
    // Setting the rates in the other order gives the same period.
    COutputDataSync other;
    other.SetSampleRate(test.sampleRate);
    other.SetRefreshRate(test.hz);
    EXPECT_EQ(test.period, other.GetPeriod()) << test.sampleRate << " Hz / " << test.hz;
  }
}

TEST(COutputDataSyncTest, DueAtOnceAfterASampleRateThenEveryPeriod) {
  COutputDataSync sync;
  sync.SetRefreshRate(20.0);
  sync.SetSampleRate(44100.0);
  // Setting the sample rate makes the data due before any samples are counted. The reset then
  // starts a full period of 2205, so 2204 samples are one short.
  EXPECT_TRUE(sync.IsDue());
  sync.ResetCounter();
  sync.AddSamples(2204);
  EXPECT_FALSE(sync.IsDue());
  sync.AddSamples(1);
  EXPECT_TRUE(sync.IsDue());
}

TEST(COutputDataSyncTest, RateChangeKeepsTheCounter) {
  COutputDataSync sync;
  sync.SetRefreshRate(20.0);
  sync.SetSampleRate(44100.0);
  sync.ResetCounter();
  sync.AddSamples(1000);
  sync.SetRefreshRate(40.0);  // period 1102
  EXPECT_EQ(1000, sync.GetCounter());
  EXPECT_FALSE(sync.IsDue());
  // The 1000 samples counted under the old rate still count, so 102 more reach the new period.
  sync.AddSamples(102);
  EXPECT_TRUE(sync.IsDue());
  EXPECT_EQ(40.0, sync.GetRefreshRate());
}

TEST(COutputDataSyncTest, ZeroRateMakesEveryCheckDue) {
  COutputDataSync sync;
  sync.SetSampleRate(44100.0);
  sync.ResetCounter();
  // With no refresh rate the period is 0, which a counter of 0 already reaches.
  EXPECT_TRUE(sync.IsDue());
}

TEST(COutputDataSyncTest, CounterSaturatesWhenNeverReset) {
  COutputDataSync sync;
  sync.SetRefreshRate(1e-300);
  sync.SetSampleRate(44100.0);
  sync.ResetCounter();
  // The second call would overflow a plain int sum, which is undefined for signed values; the
  // counter stays at its maximum instead.
  for (int i = 0; i < 3; ++i) sync.AddSamples(INT_MAX);
  EXPECT_EQ(INT_MAX, sync.GetCounter());
  EXPECT_TRUE(sync.IsDue());
}

// A filter whose sync is switched on per instance.
class CSyncFilter : public AudioTest::CSpyFilter {
 public:
  // Can change its answer between calls, which lets a test switch a sync on after the mux was
  // built.
  IOutputDataSync* GetOutputDataSync() override {
    if (!hasSync) return nullptr;
    return &sync;
  }
  bool hasSync = false;
  COutputDataSync sync;
};

TEST(COutputDataSyncMuxTest, UsesOnlyThePresentSyncs) {
  CSyncFilter first;
  CSyncFilter second;
  COutputDataSyncMux mux(&first, &second);
  // With neither sync present the rate reads 0 and nothing is ever due.
  EXPECT_EQ(0.0, mux.GetRefreshRate());
  EXPECT_FALSE(mux.IsDue());

  second.hasSync = true;
  mux.SetRefreshRate(25.0);
  EXPECT_EQ(25.0, second.sync.GetRefreshRate());
  EXPECT_EQ(0.0, first.sync.GetRefreshRate());
  second.sync.SetSampleRate(44100.0);
  EXPECT_TRUE(mux.IsDue());
  // Reaches the second filter's counter through the mux, so the data is no longer due.
  mux.ResetCounter();
  EXPECT_FALSE(mux.IsDue());

  first.hasSync = true;
  first.sync.SetRefreshRate(50.0);
  EXPECT_EQ(50.0, mux.GetRefreshRate());
  // With both rates negative the mux reports 0 rather than either of them.
  first.sync.SetRefreshRate(-5.0);
  second.sync.SetRefreshRate(-2.0);
  EXPECT_EQ(0.0, mux.GetRefreshRate());
}

}  // namespace
