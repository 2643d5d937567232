/*
 * Checks that two descriptive containers hold their own data: a CProcessInfo copy keeps its port
 * texts after the source changes, and CLegacyPresets serves presets from an array handed to it.
 * The tests build their own objects and share no state.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Audio/DSP/CLegacyPresets.h"
#include "Audio/DSP/CProcessInfo.h"
#include "audio/Support/AudioTestSupport.h"

using namespace Vexa::Audio::DSP;
using AudioTest::ToVector;
using AudioTest::Values;

namespace {

TEST(CProcessInfoTest, DefaultPortsAreInAndOutAndCopiesAreDeep) {
  CProcessInfo info(2, 3);
  ASSERT_EQ(2, info.GetInputsInfo().GetCount());
  ASSERT_EQ(3, info.GetOutputsInfo().GetCount());
  EXPECT_STREQ("In", info.GetInputsInfo().GetAt(1)->GetName());
  EXPECT_STREQ("", info.GetInputsInfo().GetAt(1)->GetComment());
  EXPECT_STREQ("Out", info.GetOutputsInfo().GetAt(2)->GetName());

  info.GetInputs().GetVector()[0].SetName("Side chain");
  info.GetInputs().GetVector()[0].SetComment("key");
  const CProcessInfo copy(info);
  info.GetInputs().GetVector()[0].SetName("Changed");
  EXPECT_STREQ("Side chain", copy.GetInputsInfo().GetAt(0)->GetName());
  EXPECT_STREQ("key", copy.GetInputsInfo().GetAt(0)->GetComment());
  EXPECT_EQ(3, copy.GetOutputsInfo().GetCount());
  // A negative port count gives an empty list.
  EXPECT_EQ(0, CProcessInfo(-1, 0).GetInputsInfo().GetCount());
}

TEST(CLegacyPresetsTest, OwnsCopiesOfItsPresets) {
  std::unique_ptr<CLegacyPreset> original(new CLegacyPreset(1, "Random", nullptr, Values({0, 1})));
  // The test deletes neither the array nor its two elements; both are handed over to presets.
  ILegacyPreset** array = new ILegacyPreset*[2];
  array[0] = new CLegacyPreset(*original);
  array[1] = new CLegacyPreset(0, "Loud", "text", Values({6}));
  // Destroying the source before the first read shows that the copied preset does not point into
  // it.
  original.reset();
  const CLegacyPresets presets(array, 2, 1);
  ASSERT_EQ(2, presets.GetCount());
  EXPECT_EQ(1, presets.GetCurrentIndex());
  EXPECT_EQ(1, presets.GetPreset(0)->GetType());
  EXPECT_STREQ("Random", presets.GetPreset(0)->GetName());
  // A null text reads back as an empty string, so callers can print it unchecked.
  EXPECT_STREQ("", presets.GetPreset(0)->GetText());
  EXPECT_EQ((std::vector<float>{0, 1}), ToVector(presets.GetPreset(0)->GetValues()));
  EXPECT_STREQ("text", presets.GetPreset(1)->GetText());
  // Valid indices are 0 and 1; one past the end and -1 both give null.
  EXPECT_EQ(nullptr, presets.GetPreset(2));
  EXPECT_EQ(nullptr, presets.GetPreset(-1));
  EXPECT_EQ(0, CLegacyPresets().GetCount());
}

}  // namespace
