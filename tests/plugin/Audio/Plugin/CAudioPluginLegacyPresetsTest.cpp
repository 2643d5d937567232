/*
 * Checks the legacy presets that a filter recipe carries, from the list the core exposes down to
 * the values left in its connected parameters. Each test builds a core around a test filter,
 * applies entries fetched through GetPresets, then reads the parameters and the program name back.
 * Item 0 is the bypass and the filter's own parameters follow from item 1, so recipe value n lands
 * in item n + 1.
 */
#include <gtest/gtest.h>

#include <string>

#include "Audio/Plugin/CAudioPluginInternals.h"
#include "Audio/Plugin/CAudioPluginLegacyPresets.h"
#include "plugin/Support/PluginCoreTestSupport.h"

using namespace PluginTest;
using Plugin::CAudioPluginInternals;

namespace {

// Three parameters with distinct ranges and the built-in presets of the table.
CFilterRecipe LegacyRecipe() {
  CFilterRecipe recipe;
  recipe.params = {{-60.f, 60.f, 0.f}, {10.f, 20.f, 15.f}, {0.f, 1.f, 0.5f}};
  // The leading number is the kind: 0 writes its values as they stand, while 1 reads them as
  // marks, so {0, 1, 0} randomises only the second parameter.
  recipe.legacy = {
      {0, "Fixed", {-12.f, 11.f, 0.25f}},
      {1, "Shake second", {0.f, 1.f, 0.f}},
      {0, "Short", {30.f}},
      {7, "Unknown kind", {1.f, 1.f, 1.f}},
  };
  return recipe;
}

// The starting values differ from those of "Fixed", and bypass starts at 1, so a write that never
// happened shows up.
struct CLegacyBench {
  CLegacyBench() : bench("legacy") {
    core = &bench.Create(new CTestFilter(LegacyRecipe()));
    bench.params->Item(0).SetValue(1.f);
    bench.params->Item(1).SetValue(5.f);
    bench.params->Item(2).SetValue(12.f);
    bench.params->Item(3).SetValue(0.75f);
  }
  float Value(int index) { return bench.params->Item(index).GetValue(); }

  CCoreBench bench;
  CAudioPluginInternals* core;
};

TEST(CAudioPluginLegacyPresetsTest, BankListsTheFiltersPresetsByName) {
  CLegacyBench legacy;
  Plugin::IPresets& presets = legacy.core->GetPresets();
  ASSERT_EQ(4, presets.GetCount());
  EXPECT_STREQ("Fixed", presets.GetAt(0)->GetName());
  EXPECT_STREQ("Unknown kind", presets.GetAt(3)->GetName());
  EXPECT_STREQ("", Plugin::CAudioPluginLegacyPreset().GetName());
  // Index 9 lies past the four entries: the name is empty and Apply reports failure.
  EXPECT_STREQ("", Plugin::CAudioPluginLegacyPreset(legacy.core, 9).GetName());
  EXPECT_FALSE(Plugin::CAudioPluginLegacyPreset(legacy.core, 9).Apply());
}

TEST(CAudioPluginLegacyPresetsTest, FixedPresetsSetBypassOffAndTheirValues) {
  struct Case {
    int preset;
    float p0, p1, p2;
  };
  // A short list leaves the parameters beyond it alone; an unknown kind
  // changes no filter parameter.
  const Case cases[] = {{0, -12.f, 11.f, 0.25f}, {2, 30.f, 12.f, 0.75f}, {3, 5.f, 12.f, 0.75f}};
  for (const Case& test : cases) {
    // A fresh bench per case keeps one preset's values from passing as another's untouched ones;
    // "Short" must leave 12 and 0.75 in place.
    CLegacyBench legacy;
    Plugin::IPreset& preset = *legacy.core->GetPresets().GetAt(test.preset);
    EXPECT_TRUE(preset.Apply());
    EXPECT_EQ(0.f, legacy.Value(0)) << test.preset;
    EXPECT_EQ(test.p0, legacy.Value(1)) << test.preset;
    EXPECT_EQ(test.p1, legacy.Value(2)) << test.preset;
    EXPECT_EQ(test.p2, legacy.Value(3)) << test.preset;
    EXPECT_STREQ(preset.GetName(), legacy.core->GetProgramName().GetText());
  }
}

TEST(CAudioPluginLegacyPresetsTest, RandomPresetMovesOnlyTheMarkedParameterWithinItsRange) {
  CLegacyBench legacy;
  bool moved = false;
  // One random draw may repeat the current value, so a single change in twenty rounds is enough.
  for (int round = 0; round < 20; ++round) {
    const float before = legacy.Value(2);
    EXPECT_TRUE(legacy.core->GetPresets().GetAt(1)->Apply());
    EXPECT_EQ(0.f, legacy.Value(0));
    EXPECT_EQ(5.f, legacy.Value(1));
    EXPECT_EQ(0.75f, legacy.Value(3));
    EXPECT_GE(legacy.Value(2), 10.f);
    EXPECT_LE(legacy.Value(2), 20.f);
    if (legacy.Value(2) != before) moved = true;
  }
  EXPECT_TRUE(moved);
  EXPECT_STREQ("Shake second", legacy.core->GetProgramName().GetText());
}

TEST(CAudioPluginLegacyPresetsTest, WithoutConnectedParametersOnlyTheNameChanges) {
  CCoreBench bench("legacy-unconnected");
  // The final false leaves the parameters unconnected; Apply must still succeed.
  CAudioPluginInternals& core = bench.Create(new CTestFilter(LegacyRecipe()), nullptr, false);
  EXPECT_TRUE(core.GetPresets().GetAt(0)->Apply());
  EXPECT_STREQ("Fixed", core.GetProgramName().GetText());
}

}  // namespace
