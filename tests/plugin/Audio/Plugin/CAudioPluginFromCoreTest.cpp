/*
 * Tests the plug-in that is built around a bare DSP filter: its parameter list, how changes travel
 * to the filter, bypass, output refresh and saved state. A recording filter stands in for real DSP
 * and logs the variation rows of each block and each SetParams call, and the tests read that log
 * after driving the processor. Setting a sample rate returns inputs to their defaults and leaves
 * the processor stopped; the first processed block starts it. Changes made while stopped arrive
 * through SetParams, changes made while streaming arrive as rows.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Audio/DSP/CAudioStream.h"
#include "Audio/DSP/CBaseCoreDSPFilter.h"
#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/CProcessInfo.h"
#include "Audio/Plugin/CAudioPluginFromCore.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "Containers/TPointersValueVector.h"
#include "Core/CDirty.h"
#include "DataModel/Objects/CProductInfo.h"
#include "Math/CConstant.h"
#include "Serialization/CXmlDataObject.h"
#include "plugin/Support/PluginTestSupport.h"

using namespace Vexa::Audio;
using Vexa::Audio::Plugin::CAudioPluginDllConfig;
using Vexa::Audio::Plugin::CAudioPluginFromCore;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::kParamTypeFloat;

namespace {

using TRows = std::vector<std::vector<float>>;

std::vector<float> ToVector(const Vexa::Containers::TIConstValueVector<float>& values) {
  std::vector<float> result;
  for (int i = 0; i < values.GetCount(); ++i) result.push_back(values.GetAt(i));
  return result;
}

// Two parameters "A" (-10..10, default 0) and "B" (0..1, default 0.5), one
// output "Blocks" and one curve, both the number of blocks processed so far.
// It keeps the rows of every block and every SetParams; output = input + 1.
class CRecordingFilter : public DSP::CBaseCoreDSPFilter {
 public:
  // The one curve is a member of the filter and the curve list holds a pointer to it, so that
  // pointer has to be set in each constructor.
  CRecordingFilter() : outputValues(1), curves(1), curveFlags(1), processInfo(1, 1) {
    paramsInfo.GetVector().SetSize(2, true);
    paramsInfo.GetVector()[0] = CParamInfo("A", -10.f, kParamTypeFloat, 10.f, 0.f);
    paramsInfo.GetVector()[1] = CParamInfo("B", 0.f, kParamTypeFloat, 1.f, 0.5f);
    outputParamsInfo.GetVector().SetSize(1, true);
    outputParamsInfo.GetVector()[0] = CParamInfo("Blocks", 0.f, kParamTypeFloat, 1e6f, 0.f);
    outputCurvesInfo.GetVector().SetSize(1, true);
    curves.SetPointerAt(0, &curve);
  }
  // Copies the base part, but gives the clone its own outputs, curve and empty log. Taking over
  // the source's curve pointer would leave it dangling once the source is gone. IFilter is a
  // virtual base, so this class has to initialise it itself.
  CRecordingFilter(const CRecordingFilter& source)
      : IFilter(), CBaseCoreDSPFilter(source), outputValues(1), curves(1), curveFlags(1), processInfo(1, 1) {
    curves.SetPointerAt(0, &curve);
  }

  IFilter* Clone() const override { return new CRecordingFilter(*this); }
  const Vexa::DataModel::Objects::IConstProductInfo& GetProductInfo() const override {
    static const Vexa::DataModel::Objects::CProductInfo info("Recorder", "2", "", "");
    return info;
  }
  const DSP::IProcessInfo& GetProcessInfo() const override { return processInfo; }
  void SetParams(const TValues& values) override { setParams.push_back(ToVector(values)); }
  void Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
               const DSP::IParamsVariations* variations) override {
    ++blocks;
    // Null variations are logged as an empty row list, so LastRows().empty() means that the block
    // carried no change.
    TRows rows;
    for (int r = 0; variations && r < variations->GetCount(); ++r)
      rows.push_back(ToVector(*variations->GetValues(r)));
    blockRows.push_back(rows);
    // Adding 1 makes processed sound differ from bypassed sound, which is what the bypass test
    // relies on.
    const DSP::IAudioStream& in = *inputs.GetAt(0);
    DSP::IAudioStream& out = *outputs.GetAt(0);
    for (int k = 0; k < sampleCount; ++k)
      out.GetData()[k * out.GetStride()] = in.GetData()[k * in.GetStride()] + 1.f;
  }
  const TValues& GetOutputParamsValues() const override { return outputValues; }
  const TCurves& GetOutputCurves() const override { return curves; }
  Vexa::Containers::TIVector<Vexa::Core::IDirty>& GetOutputCurvesDirtyFlags() override { return curveFlags; }

  int blocks = 0;
  int updates = 0;
  std::vector<TRows> blockRows;
  std::vector<std::vector<float>> setParams;

 protected:
  void UpdateOutputParamsValues() override {
    ++updates;
    outputValues.SetAt(0, static_cast<float>(blocks));
  }
  void UpdateOutputCurves() override {
    // Flags the curve as dirty only when the block count has moved on, so a refresh without new
    // blocks reports no change.
    if (curve.GetValue(0.f) == static_cast<float>(blocks)) return;
    curve.SetValue(static_cast<float>(blocks));
    curveFlags.GetVector()[0].SetDirty();
  }

 private:
  DSP::CParamsValues outputValues;
  Vexa::Math::CConstantFunction curve;
  Vexa::Containers::TPointersValueVector<Vexa::Math::IFunction> curves;
  Vexa::CoreUtilities::TDynamicCollection<Vexa::Core::CDirty, Vexa::Core::IDirty> curveFlags;
  DSP::CProcessInfo processInfo;
};

class CAudioPluginFromCoreTest : public ::testing::Test {
 protected:
  // The processor is a reference into the plug-in, and the plug-in takes the filter and the
  // config, so the members must stay declared in this order.
  CAudioPluginFromCoreTest()
      : temp("fromcore"),
        config(temp.Framework("Gain.dll").c_str(), temp.Framework().c_str()),
        filter(new CRecordingFilter),
        plugin(filter, nullptr, nullptr, config),
        processor(plugin.GetAudioProcessor()) {}

  // One block of n samples of value x; answers the output.
  std::vector<float> Run(int n, float x = 0.25f) {
    // The output starts at -9, so a sample that was not written can't pass for a processed or
    // bypassed one.
    std::vector<float> input(static_cast<size_t>(n), x), output(static_cast<size_t>(n), -9.f);
    DSP::CAudioStream in(input.data(), 0, n, 1), out(output.data(), 0, n, 1);
    DSP::CAudioStreams inputs(&in, 1), outputs(&out, 1);
    processor.Process(inputs, outputs, n);
    return output;
  }
  // Needs at least one block run before it.
  TRows LastRows() const { return filter->blockRows.back(); }
  Vexa::DataModel::Objects::ICaptureParam& Param(int index) { return *processor.GetParams().GetAt(index); }

  PluginTest::CTempFolder temp;
  CAudioPluginDllConfig config;
  CRecordingFilter* filter;  // owned by the plug-in
  CAudioPluginFromCore plugin;
  CAudioPluginFromCore::CAudioProcessor& processor;
};

// Index 0 is Bypass, so filter input i is parameter i + 1: "A" is 1 and "B" is 2, followed by the
// output at 3.
TEST_F(CAudioPluginFromCoreTest, ParametersAreBypassThenTheFiltersInputsThenItsOutputs) {
  const char* const names[] = {"Bypass", "A", "B", "Blocks"};
  const float defaults[] = {0.f, 0.f, 0.5f, 0.f};
  ASSERT_EQ(4, processor.GetParams().GetCount());
  for (int i = 0; i < 4; ++i) {
    EXPECT_STREQ(names[i], Param(i).GetInfo().GetName()) << i;
    EXPECT_EQ(defaults[i], Param(i).GetValue()) << i;
  }
  EXPECT_EQ(3, processor.GetInputParams().GetCount());
  EXPECT_EQ(1, processor.GetOutputParams().GetCount());
  EXPECT_EQ(&Param(3), processor.GetOutputParams().GetAt(0));
  // The editor's record holds the same objects.
  EXPECT_EQ(&processor.GetInputParams(), plugin.GetConnections().GetInputParams());
  EXPECT_EQ(1, plugin.GetConnections().GetOutputCurves()->GetCount());
  EXPECT_STREQ("Recorder", plugin.GetProductInfo().GetName());
}

TEST_F(CAudioPluginFromCoreTest, ChangeRampsOverOneBlockThenLandsOnceThenCarriesNoRows) {
  processor.SetSampleRate(44100.0);
  // Gets streaming started, so that the changes below go out as rows and not through SetParams.
  Run(100);
  EXPECT_TRUE(LastRows().empty());
  filter->setParams.clear();
  Param(1).SetValue(4.f);
  Param(2).SetValue(0.25f);
  Run(100);
  // The first row holds the start values and the second the change per sample: (4 - 0) / 100 =
  // 0.04 and (0.25 - 0.5) / 100 = -0.0025.
  EXPECT_EQ((TRows{{0.f, 0.5f}, {0.04f, -0.0025f}}), LastRows());
  Run(100);
  // The next block brings a single row with the exact targets, which removes any rounding left by
  // the ramp.
  EXPECT_EQ((TRows{{4.f, 0.25f}}), LastRows());
  Run(100);
  EXPECT_TRUE(LastRows().empty());
  EXPECT_TRUE(filter->setParams.empty()) << "while streaming, changes come only as rows";
}

TEST_F(CAudioPluginFromCoreTest, EmptyBlockAfterAChangeHasNoSlope) {
  processor.SetSampleRate(48000.0);
  Run(10);
  Param(1).SetValue(-3.f);
  Run(0);
  // With no samples to spread the change over, the slope must be 0 and not a division by zero.
  EXPECT_EQ((TRows{{0.f, 0.5f}, {0.f, 0.f}}), LastRows());
}

TEST_F(CAudioPluginFromCoreTest, BypassTakesValuesAboveOneHalfOnly) {
  struct Case {
    float value;
    bool active;
  } cases[] = {{0.f, true}, {0.5f, true}, {0.51f, false}, {1.f, false}};
  for (const Case& c : cases) {
    // Returns Bypass to 0 and stops the processor, so no case inherits the state of the one
    // before.
    processor.SetSampleRate(44100.0);
    Param(0).SetValue(c.value);
    Run(16);
    EXPECT_EQ(c.active, plugin.GetCore().GetBypassManager().IsActive()) << c.value;
  }
}

TEST_F(CAudioPluginFromCoreTest, ChangeWhileStoppedReachesTheFilterAtOnceWithoutALaterRamp) {
  processor.SetSampleRate(44100.0);
  filter->setParams.clear();
  const int updates = filter->updates;
  Param(1).SetValue(2.f);
  // One change gives one call, and that call carries the values of both filter inputs, not just
  // the changed one.
  ASSERT_EQ(1u, filter->setParams.size());
  EXPECT_EQ((std::vector<float>{2.f, 0.5f}), filter->setParams.back());
  EXPECT_GT(filter->updates, updates) << "outputs refreshed";
  // The filter already is at 2: the first block must not ramp from 0 again.
  Run(50);
  EXPECT_TRUE(LastRows().empty());
  EXPECT_TRUE(processor.IsStarted());

  Param(1).SetValue(3.f);
  EXPECT_EQ(1u, filter->setParams.size()) << "streaming: only rows";
  Run(50);
  EXPECT_EQ(2u, LastRows().size());

  // After Stop a change goes through SetParams again. It also carries the 3 that was set while
  // streaming.
  processor.Stop();
  EXPECT_FALSE(processor.IsStarted());
  Param(2).SetValue(1.f);
  ASSERT_EQ(2u, filter->setParams.size());
  EXPECT_EQ((std::vector<float>{3.f, 1.f}), filter->setParams.back());
}

TEST_F(CAudioPluginFromCoreTest, SampleRateReturnsInputsToTheirDefaults) {
  processor.SetSampleRate(44100.0);
  Param(0).SetValue(1.f);
  Param(1).SetValue(5.f);
  Param(2).SetValue(1.f);
  // The second rate change has to undo the three values set above, Bypass included.
  processor.SetSampleRate(96000.0);
  EXPECT_EQ(96000.0, filter->GetSampleRate());
  EXPECT_EQ(0.f, Param(0).GetValue());
  EXPECT_EQ(0.f, Param(1).GetValue());
  EXPECT_EQ(0.5f, Param(2).GetValue());
  Run(10);
  // The defaults are already in the filter when streaming starts, so there is no ramp from the old
  // values.
  EXPECT_TRUE(LastRows().empty());
  EXPECT_TRUE(plugin.GetCore().GetBypassManager().IsActive());
}

TEST_F(CAudioPluginFromCoreTest, OutputsAndChangedCurvesRefreshAtTheOutputPace) {
  PluginTest::CEventLog log;
  log.Listen(plugin.GetConnections().GetOutputCurves()->GetAt(0)->GetCurveChangedEvent(), "curve");
  // 44100 / 20 = 2205. Blocks two and three add up to 2000 samples and are not enough; the fourth
  // makes 3000, and the output jumps from 1 to 4.
  processor.SetSampleRate(44100.0);  // 20 refreshes per second: every 2205 samples
  // Drops events from the rate change, so that the next Take shows those of the first block alone.
  log.Take();
  Run(1000);  // due at once after a rate change
  EXPECT_EQ(1.f, Param(3).GetValue());
  EXPECT_EQ("curve", log.Take());
  // CreateCurve hands over a new object that the caller owns.
  std::unique_ptr<Vexa::Math::IFunction> shown(
      plugin.GetConnections().GetOutputCurves()->GetAt(0)->CreateCurve());
  EXPECT_EQ(1.f, shown->GetValue(0.f));
  Run(1000);
  Run(1000);
  EXPECT_EQ(1.f, Param(3).GetValue()) << "not due before 2205 samples";
  EXPECT_EQ("", log.Take());
  Run(1000);
  EXPECT_EQ(4.f, Param(3).GetValue());
  EXPECT_EQ("curve", log.Take());
  // The refresh has to clear the flag once the change was announced.
  EXPECT_FALSE(filter->GetOutputCurvesDirtyFlags().GetAt(0)->IsDirty());
}

TEST_F(CAudioPluginFromCoreTest, ProcessedAndBypassedBlocksGoThroughTheBypassManager) {
  processor.SetSampleRate(44100.0);
  // 0.25 and 1.25 are exact in binary, so comparing the floats directly is sound.
  EXPECT_EQ(std::vector<float>(8, 1.25f), Run(8, 0.25f));
  Param(0).SetValue(1.f);
  // The fade takes 441 samples at this rate, so the following block is purely the input.
  Run(2000);  // past the 10 ms fade
  EXPECT_EQ(std::vector<float>(8, 0.25f), Run(8, 0.25f));
}

TEST_F(CAudioPluginFromCoreTest, StateCarriesTheParametersIntoAnotherInstance) {
  processor.SetSampleRate(44100.0);
  Param(1).SetValue(-7.f);
  Param(2).SetValue(0.75f);
  Vexa::Serialization::CXmlDataObject state("Preset");
  ASSERT_TRUE(plugin.Serialize(state));

  CAudioPluginFromCore other(new CRecordingFilter, nullptr, nullptr, config);
  // Must come before DeSerialize: a rate change resets the inputs and would wipe out the restored
  // values.
  other.GetProcessor().SetSampleRate(44100.0);
  EXPECT_TRUE(other.DeSerialize(state));
  EXPECT_EQ(-7.f, other.GetProcessor().GetParams().GetAt(1)->GetValue());
  EXPECT_EQ(0.75f, other.GetProcessor().GetParams().GetAt(2)->GetValue());
}

TEST_F(CAudioPluginFromCoreTest, ParameterObjectsKeepTheirRangeAndIgnoreNaN) {
  struct Case {
    // 20 and -20 are limited to the range of "A". NaN leaves the 3.5 of the case before it, so the
    // order of the cases matters.
    float set, expected;
  } cases[] = {{20.f, 10.f}, {-20.f, -10.f}, {3.5f, 3.5f}, {std::nanf(""), 3.5f}};
  PluginTest::CEventLog log;
  log.Listen(Param(1).GetValueChangedEvent(), "changed");
  for (const Case& c : cases) {
    Param(1).SetValue(c.set);
    EXPECT_EQ(c.expected, Param(1).GetValue()) << c.set;
  }
  // Three events for four calls: the ignored NaN fires none, and neither does setting the same
  // value again below.
  EXPECT_EQ("changed changed changed", log.Take());
  Param(1).SetValue(3.5f);
  EXPECT_EQ("", log.Take());
}

}  // namespace
