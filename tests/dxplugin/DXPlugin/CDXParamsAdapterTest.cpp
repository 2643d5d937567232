/*
 * Checks the adapters that present DX media parameters as capturable parameters, over a real
 * CMediaParams with a test filter, owner and host. A value set through an adapter goes to the
 * media parameters, which call the fixture back in NotifyParamChanged, and the fixture passes the
 * index to both adapter lists, whose events the tests record. Indexes run through one sequence:
 * Bypass 0, Gain 1, Width 2, Level 3. The remaining tests cover adapters without media parameters
 * and the stored state, which leaves Bypass out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CoreUtilities/TDynamicCollection.h"
#include "DXPlugin/CDXParamsAdapter.h"
#include "Serialization/CMemDataObject.h"
#include "dxplugin/Support/DXTestSupport.h"
#include "plugin/Support/PluginTestSupport.h"

namespace {

using namespace DXTest;
using DX::CConstDXParamsAdapter;
using DX::CDXParamsAdapter;
using Vexa::Serialization::CMemDataObject;
using TInfos = Vexa::CoreUtilities::TDynamicCollection<CParamInfo, Vexa::DataModel::Objects::IConstParamInfo>;

// The DX filter's arrangement: descriptions "Bypass" and the filter's two
// inputs, its output, the media parameters, and adapters that the media
// parameters notify through the filter.
class CDXParamsAdapterTest : public testing::Test, public DX::IMediaParamsOwner {
 protected:
  void SetUp() override {
    filter.AddParam("Gain", -60, 60, 0);
    filter.AddParam("Width", 0, 2, 1);
    filter.AddOutput("Level", -100, 0, -100);
    inputInfos.GetVector().SetSize(3, true);
    inputInfos.GetVector()[0] = CParamInfo("Bypass", 0, Vexa::DataModel::Objects::kParamTypeBoolean, 1, 0);
    inputInfos.GetVector()[1] = CParamInfo("Gain", -60, Vexa::DataModel::Objects::kParamTypeFloat, 60, 0);
    inputInfos.GetVector()[2] = CParamInfo("Width", 0, Vexa::DataModel::Objects::kParamTypeFloat, 2, 1);
    outputInfos.GetVector().SetSize(1, true);
    outputInfos.GetVector()[0] =
        CParamInfo("Level", -100, Vexa::DataModel::Objects::kParamTypeFloat, 0, -100);
    inputs.reset(new CDXParamsAdapter(inputInfos));
    // The 3 is the DX index of the first output, right after the three inputs; it must follow the
    // size of inputInfos.
    outputs.reset(new CConstDXParamsAdapter(outputInfos, 3));
    ASSERT_EQ(S_OK, DX::CMediaParams::Create(&filter, &owner, &params, this));
    owner.params = params;
    inputs->SetMediaParams(params, params);
    outputs->SetMediaParams(params, params);
    params->SetUICallback(&host);
  }
  // The host callback and the owner are fixture members, so the media parameters let go of both
  // before the fixture's reference is dropped.
  void TearDown() override {
    params->SetUICallback(nullptr);
    params->DisconnectOwner();
    params->Release();
  }

  // Both lists get every index unfiltered. An index outside a list's own range must have no effect
  // there: a change of 1 fires "gain" but not "level".
  void NotifyParamChanged(DWORD index) override {
    inputs->NotifyValueChanged(static_cast<int>(index));
    outputs->NotifyValueChanged(static_cast<int>(index));
  }
  void ApplyParamsWhenIdle() override {}

  Vexa::DataModel::Objects::ICaptureParam& Input(int j) { return *inputs->GetAt(j); }

  CListFilter filter;
  TInfos inputInfos;
  TInfos outputInfos;
  std::unique_ptr<CDXParamsAdapter> inputs;
  std::unique_ptr<CConstDXParamsAdapter> outputs;
  CTestOwner owner;
  CHostCallback host;
  // A counted reference from Create, released in TearDown, hence no smart pointer.
  DX::CMediaParams* params = nullptr;
  PluginTest::CEventLog events;
};

TEST_F(CDXParamsAdapterTest, ElementsAreTheDXParametersWithTheirDescriptions) {
  ASSERT_EQ(3, inputs->GetCount());
  EXPECT_STREQ("Bypass", Input(0).GetInfo().GetName());
  EXPECT_STREQ("Width", Input(2).GetInfo().GetName());
  EXPECT_FLOAT_EQ(1.f, Input(2).GetValue());
  ASSERT_EQ(1, outputs->GetCount());
  EXPECT_STREQ("Level", outputs->GetAt(0)->GetInfo().GetName());
  // Outputs cannot be set through their adapter list, so the test writes index 3 directly on the
  // media parameters.
  ASSERT_EQ(S_OK, params->SetParam(3, -20.f));
  EXPECT_FLOAT_EQ(-20.f, outputs->GetAt(0)->GetValue());
  EXPECT_EQ(3, outputs->GetVector()[0].GetDXIndex());
}

TEST_F(CDXParamsAdapterTest, SettingAValueGoesThroughTheHostAndFiresOncePerChange) {
  events.Listen(Input(1).GetValueChangedEvent(), "gain");
  events.Listen(outputs->GetAt(0)->GetValueChangedEvent(), "level");
  // 100 is above Gain's maximum, so the parameter ends at 60, yet the host is told the value as it
  // was requested.
  Input(1).SetValue(100.f);
  EXPECT_FLOAT_EQ(60.f, Input(1).GetValue());
  EXPECT_EQ("gain", events.Take());
  EXPECT_EQ((std::vector<std::string>{"changed 1 =100"}), host.log);
  // The value is already 60 after the clamping, so no event may fire.
  Input(1).SetValue(60.f);
  EXPECT_EQ("", events.Take());
  // A change made by the host reaches the same event.
  ASSERT_EQ(S_OK, params->SetParam(1, -6.f));
  ASSERT_EQ(S_OK, params->SetParam(3, -3.f));
  EXPECT_EQ("gain level", events.Take());
}

TEST_F(CDXParamsAdapterTest, ACaptureIsAFlagThatTellsTheHostOnce) {
  events.Listen(Input(1).GetCaptureStartedEvent(), "started");
  events.Listen(Input(1).GetCaptureEndedEvent(), "ended");
  // Stopping before any start must stay silent, as must the second start and the second stop
  // below; otherwise the host would see unbalanced begin and end calls.
  Input(1).StopCapture();
  Input(1).StartCapture();
  Input(1).StartCapture();
  EXPECT_TRUE(Input(1).IsCaptured());
  EXPECT_TRUE(params->GetEnvelope(1).IsCaptured());
  Input(1).StopCapture();
  Input(1).StopCapture();
  EXPECT_EQ("started ended", events.Take());
  EXPECT_EQ((std::vector<std::string>{"begin 1", "end 1"}), host.log);
  EXPECT_FALSE(params->GetEnvelope(1).IsCaptured());
}

// A separate suite name is needed because GoogleTest does not let TEST and TEST_F share one.
// Without media parameters a value has nowhere to go, so it reads 0 and fires nothing, while the
// capture flag lives in the adapter and still works.
TEST(CDXParamAdapterAlone, ReadsZeroAndWritesNothingWithoutMediaParams) {
  TInfos infos(1);
  CDXParamsAdapter adapters(infos);
  PluginTest::CEventLog events;
  events.Listen(adapters.GetAt(0)->GetValueChangedEvent(), "changed");
  adapters.GetAt(0)->SetValue(5.f);
  EXPECT_EQ(0.f, adapters.GetAt(0)->GetValue());
  adapters.GetAt(0)->StartCapture();
  EXPECT_TRUE(adapters.GetAt(0)->IsCaptured());
  EXPECT_EQ("", events.Take());
}

TEST_F(CDXParamsAdapterTest, TheStateHoldsTheParametersAfterBypass) {
  // Bypass is changed too, to show that it is not stored: "param0" is Gain, at index 1, and
  // "param1" is Width, at index 2.
  Input(0).SetValue(1.f);
  Input(1).SetValue(-12.f);
  Input(2).SetValue(0.5f);
  CMemDataObject state;
  ASSERT_TRUE(inputs->Serialize(state));
  int count = 0;
  float value = 0;
  EXPECT_TRUE(state.ReadInt("paramCount", count));
  EXPECT_EQ(2, count);
  EXPECT_TRUE(state.ReadFloat("param0", value));
  EXPECT_FLOAT_EQ(-12.f, value);
  EXPECT_TRUE(state.ReadFloat("param1", value));
  EXPECT_FLOAT_EQ(0.5f, value);
  // The count and two values, so nothing was written for Bypass.
  EXPECT_EQ(3, state.GetItemsCount());
}

// With a single description there is nothing after Bypass to store, and reading the empty state
// succeeds. With more parameters, a state without a count makes DeSerialize return false, as the
// table below shows.
TEST(CDXParamsAdapterState, BypassAloneWritesAndReadsNothing) {
  TInfos infos(1);
  CDXParamsAdapter adapters(infos);
  CMemDataObject state;
  EXPECT_TRUE(adapters.Serialize(state));
  EXPECT_EQ(0, state.GetItemsCount());
  EXPECT_TRUE(adapters.DeSerialize(state));
}

TEST_F(CDXParamsAdapterTest, ReadingSetsStoredValuesAndDefaultsTheMissingOnes) {
  struct Case {
    const char* what;
    bool writeCount;
    int count;
    std::vector<std::pair<const char*, float>> values;
    bool result;
    float gain;
    float width;
  };
  const Case cases[] = {
      {"complete", true, 2, {{"param0", -6.f}, {"param1", 2.f}}, true, -6.f, 2.f},
      {"a larger count reads what the filter has",
       true,
       9,
       {{"param0", -5.f}, {"param1", 0.f}, {"param2", 7.f}},
       true,
       -5.f,
       0.f},
      {"a smaller count still reads every stored value",
       true,
       1,
       {{"param0", -4.f}, {"param1", 0.25f}},
       true,
       -4.f,
       0.25f},
      {"a missing value takes its default", true, 2, {{"param0", -3.f}}, true, -3.f, 1.f},
      {"without a count the values are kept, the answer is false",
       false,
       0,
       {{"param0", -2.f}, {"param1", 1.5f}},
       false,
       -2.f,
       1.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Neither 33 nor 1.75 is a default or an expected result, so a value left untouched shows up.
    // In the case without "param1", Width must become its default 1 rather than stay at 1.75.
    Input(1).SetValue(33.f);
    Input(2).SetValue(1.75f);
    CMemDataObject state;
    if (c.writeCount) state.WriteInt("paramCount", c.count);
    for (const auto& value : c.values) state.WriteFloat(value.first, value.second);
    EXPECT_EQ(c.result, inputs->DeSerialize(state));
    EXPECT_FLOAT_EQ(c.gain, Input(1).GetValue());
    EXPECT_FLOAT_EQ(c.width, Input(2).GetValue());
  }
}

}  // namespace
