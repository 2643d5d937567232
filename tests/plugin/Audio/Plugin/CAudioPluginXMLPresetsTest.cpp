/*
 * Tests the preset bank of a plug-in core: presets come from an XML file in the data folder, and
 * from the filter's own list when that file is missing or unusable. CBankBench puts a bank file in
 * place before it creates the bench, so the core finds it when a test calls Create. The tests then
 * apply presets and look at parameters, MIDI and automation settings, program name and editor
 * skin. Others cover waiting for the core lock, names read from several threads, and a very deeply
 * nested file.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Audio/Plugin/CAudioPluginInternals.h"
#include "Audio/Plugin/CAudioPluginXMLPresets.h"
#include "Serialization/CMemDataObject.h"
#include "plugin/Support/PluginCoreTestSupport.h"

using namespace PluginTest;
using Plugin::CAudioPluginInternals;

namespace {

// p0 in dB, p1 a fraction, one output parameter; one built-in preset.
CFilterRecipe PresetRecipe() {
  CFilterRecipe recipe;
  recipe.params = {{-60.f, 60.f, 0.f}, {0.f, 1.f, 0.5f}};
  recipe.outputParams = 1;
  // The name occurs in no bank text used here, so reading it back shows that the filter's own list
  // was taken.
  recipe.legacy = {{0, "Built-in", {3.f, 0.f}}};
  return recipe;
}

// A bench whose data folder holds the given bank text, or the fixture.
struct CBankBench {
  // Null selects the fixture file. The text is only read during construction, so the caller's
  // string need not outlive it.
  explicit CBankBench(const std::string* bank = nullptr) : folder("bank") {
    const std::filesystem::path target = folder.Native("Presets/factory.presets");
    std::filesystem::create_directories(target.parent_path());
    if (bank)
      WriteFile(target, *bank);
    else
      std::filesystem::copy_file(std::filesystem::path(VEXA_TEST_FIXTURES) / "Presets" / "factory.presets",
                                 target);
    bench.reset(new CCoreBench("bank-core", folder.Framework("Presets\\factory.presets")));
  }

  // Declared before bench, so the folder is there when the bench is built and is destroyed only
  // after it.
  CTempFolder folder;
  std::unique_ptr<CCoreBench> bench;
};

TEST(CAudioPluginXMLPresetsTest, FactoryBankComesFromTheFileAndNamesFollowProgName) {
  CBankBench bank;
  CAudioPluginInternals& core = bank.bench->Create(new CTestFilter(PresetRecipe()), new CFakeEditor());
  Plugin::IPresets& presets = core.GetPresets();
  // All four come from the file: the built-in preset is not added to them, and entries without a
  // name or content still count.
  ASSERT_EQ(4, presets.GetCount());
  EXPECT_STREQ("Warm", presets.GetAt(0)->GetName());
  EXPECT_STREQ("Loud, own MIDI", presets.GetAt(1)->GetName());
  // Preset2 has no name, Preset3 no object at all.
  EXPECT_STREQ("", presets.GetAt(2)->GetName());
  EXPECT_STREQ("", presets.GetAt(3)->GetName());
}

TEST(CAudioPluginXMLPresetsTest, ApplyingAPresetRestoresItsWholeState) {
  CBankBench bank;
  CFakeEditor* editor = new CFakeEditor();
  CAudioPluginInternals& core = bank.bench->Create(new CTestFilter(PresetRecipe()), editor);
  CTestParams& params = *bank.bench->params;

  EXPECT_TRUE(core.GetPresets().GetAt(1)->Apply());
  EXPECT_STREQ("Loud, own MIDI", core.GetProgramName().GetText());
  // Item 0 is the bypass parameter, so p0 and p1 of the recipe are items 1 and 2.
  EXPECT_EQ(1.f, params.Item(0).GetValue());
  EXPECT_EQ(12.f, params.Item(1).GetValue());
  EXPECT_EQ(1.f, params.Item(2).GetValue());
  EXPECT_FALSE(core.GetMIDIInputDefault().GetValue());
  // The CC settings use the same index as the parameters: 1 is the gain.
  const Plugin::IMIDICCSetting& gain = *core.GetMIDIController().GetInputCCSettings().GetAt(1);
  EXPECT_EQ(2, gain.GetChannel());
  EXPECT_EQ(7, gain.GetCCNumber());
  EXPECT_TRUE(gain.IsEnabled());
  EXPECT_TRUE(core.GetMIDIOutputDefault().GetValue());
  EXPECT_FALSE(core.GetAutomationOutputDefault().GetValue());
  EXPECT_TRUE(core.GetMIDIController().GetAutomationSettings().GetAt(0)->IsEnabled());
  EXPECT_EQ("loud.xml", editor->skin);

  // Applied on top of the other preset, so each value checked must be overwritten and not merely
  // left at its default: gain goes from 12 to -6 and the MIDI input default back to true.
  EXPECT_TRUE(core.GetPresets().GetAt(0)->Apply());
  EXPECT_STREQ("Warm", core.GetProgramName().GetText());
  EXPECT_EQ(-6.f, params.Item(1).GetValue());
  EXPECT_TRUE(core.GetMIDIInputDefault().GetValue());
  EXPECT_EQ("warm.xml", editor->skin);
}

TEST(CAudioPluginXMLPresetsTest, PresetsWithMissingPartsApplyTheReadingDefaults) {
  CBankBench bank;
  CFakeEditor* editor = new CFakeEditor();
  CAudioPluginInternals& core = bank.bench->Create(new CTestFilter(PresetRecipe()), editor);
  CTestParams& params = *bank.bench->params;
  // Moved off the defaults first, so the 0 and "default.xml" below can only come from applying the
  // preset.
  params.Item(1).SetValue(20.f);
  editor->skin = "mine.xml";

  // Preset2 holds only a version and Bypass: applied, so the answer is yes.
  EXPECT_TRUE(core.GetPresets().GetAt(2)->Apply());
  EXPECT_STREQ("Default", core.GetProgramName().GetText());
  EXPECT_EQ(1.f, params.Item(0).GetValue());
  EXPECT_EQ(0.f, params.Item(1).GetValue());
  EXPECT_EQ("default.xml", editor->skin);

  // Preset3 is counted but not there: nothing changes.
  params.Item(1).SetValue(20.f);
  EXPECT_FALSE(core.GetPresets().GetAt(3)->Apply());
  EXPECT_EQ(20.f, params.Item(1).GetValue());
  EXPECT_STREQ("Default", core.GetProgramName().GetText());
}

TEST(CAudioPluginXMLPresetsTest, MissingOrBrokenBankFallsBackToTheFiltersOwnPresets) {
  struct Case {
    const char* name;
    const char* text;  // null: no file at all
  };
  // Each text fails at another stage: no XML, unfinished XML, then a count that is absent, not a
  // number, negative or too large. 2000000000 still fits a 32-bit int, so it is the amount that is
  // refused and not the number's form. Without a count even a complete Preset0 is ignored.
  const Case cases[] = {
      {"no file", nullptr},
      {"not XML", "factory presets, version 1"},
      {"cut short", "<Presets><PresetCount>1</PresetCount><Preset0><version>2</vers"},
      {"no count", "<Presets><Preset0><version>2</version><progName>A</progName></Preset0></Presets>"},
      {"count no number", "<Presets><PresetCount>one</PresetCount></Presets>"},
      {"negative count", "<Presets><PresetCount>-1</PresetCount></Presets>"},
      {"huge count", "<Presets><PresetCount>2000000000</PresetCount></Presets>"},
  };
  for (const Case& test : cases) {
    std::unique_ptr<CBankBench> bank;
    std::unique_ptr<CCoreBench> plain;
    CCoreBench* bench = nullptr;
    if (test.text) {
      const std::string text = test.text;
      bank.reset(new CBankBench(&text));
      bench = bank->bench.get();
    } else {
      // A bench made without a bank path stands for the missing file.
      plain.reset(new CCoreBench("bank-none"));
      bench = plain.get();
    }
    CAudioPluginInternals& core = bench->Create(new CTestFilter(PresetRecipe()));
    ASSERT_EQ(1, core.GetPresets().GetCount()) << test.name;
    EXPECT_STREQ("Built-in", core.GetPresets().GetAt(0)->GetName()) << test.name;
  }
}

// A count of 0 is a valid answer, so the built-in preset does not step in, unlike with a broken
// file. The name of the root element does not matter.
TEST(CAudioPluginXMLPresetsTest, BankFileWithoutPresetsIsAnEmptyBank) {
  const std::string text = "<Whatever><PresetCount>0</PresetCount></Whatever>";
  CBankBench bank(&text);
  CAudioPluginInternals& core = bank.bench->Create(new CTestFilter(PresetRecipe()));
  EXPECT_EQ(0, core.GetPresets().GetCount());
}

TEST(CAudioPluginXMLPresetsTest, WithoutBankAndBuiltInPresetsTheBankIsEmpty) {
  CCoreBench bench("bank-empty");
  CFilterRecipe recipe = PresetRecipe();
  recipe.legacy.clear();
  CAudioPluginInternals& core = bench.Create(new CTestFilter(recipe));
  EXPECT_EQ(0, core.GetPresets().GetCount());
}

// The promises fix the order: Apply starts only once the holder thread has the lock, and the lock
// is freed only after the test has seen that nothing changed.
TEST(CAudioPluginXMLPresetsTest, ApplyingWaitsForTheCoreLock) {
  CBankBench bank;
  CAudioPluginInternals& core = bank.bench->Create(new CTestFilter(PresetRecipe()));
  std::promise<void> locked;
  std::promise<void> release;
  std::thread holder([&] {
    core.GetLock().Lock();
    locked.set_value();
    release.get_future().wait();
    core.GetLock().Unlock();
  });
  locked.get_future().wait();
  auto applying = std::async(std::launch::async, [&] { return core.GetPresets().GetAt(0)->Apply(); });
  EXPECT_EQ(std::future_status::timeout, applying.wait_for(std::chrono::milliseconds(50)));
  // Still the default while Apply waits; it becomes -6 only after the release.
  EXPECT_EQ(0.f, bank.bench->params->Item(1).GetValue());
  release.set_value();
  EXPECT_TRUE(applying.get());
  holder.join();
  EXPECT_EQ(-6.f, bank.bench->params->Item(1).GetValue());
}

// Compares the pointer as well as the text over 4 x 2000 calls: a name rebuilt on each call could
// read the same and still leave earlier pointers dangling.
TEST(CAudioPluginXMLPresetsTest, ANameHandedOutStaysInPlaceWhileOtherThreadsAskForIt) {
  CBankBench bank;
  CAudioPluginInternals& core = bank.bench->Create(new CTestFilter(PresetRecipe()));
  const Plugin::IPreset& preset = *core.GetPresets().GetAt(1);
  const char* const first = preset.GetName();
  ASSERT_STREQ("Loud, own MIDI", first);
  // The host's thread lists the presets while the editor's shows them.
  std::vector<std::thread> readers;
  // The readers only count mismatches; the verdict is given after they have been joined.
  std::atomic<int> wrong{0};
  for (int t = 0; t < 4; ++t) {
    readers.emplace_back([&] {
      for (int i = 0; i < 2000; ++i) {
        const char* name = preset.GetName();
        if (name != first || std::string(name) != "Loud, own MIDI") ++wrong;
      }
    });
  }
  for (std::thread& reader : readers) reader.join();
  EXPECT_EQ(0, wrong.load());
  EXPECT_STREQ("Loud, own MIDI", first);
}

TEST(CAudioPluginXMLPresetsTest, ProgramNameReaderReadsOnlyTheName) {
  Vexa::Serialization::CMemDataObject state;
  Plugin::CProgramNameDeSerializer reader;
  // Without the key the reader reports failure, and its name is an empty string, not null.
  EXPECT_FALSE(reader.DeSerialize(state));
  EXPECT_STREQ("", reader.GetName());
  state.WriteString("progName", "Named");
  EXPECT_TRUE(reader.DeSerialize(state));
  EXPECT_STREQ("Named", reader.GetName());
}

// The file is well formed and announces one preset, but 100000 nested elements must make it
// unusable without exhausting the stack. Both banks would have a count of 1, so it is the name
// that tells them apart.
TEST(CAudioPluginXMLPresetsTest, DeeplyNestedBankFallsBackToTheBuiltInPresets) {
  std::string bank = "<?xml version=\"1.0\" ?><Bank><PresetCount>1</PresetCount><Preset0>";
  for (int i = 0; i < 100000; ++i) bank += "<a>";
  for (int i = 0; i < 100000; ++i) bank += "</a>";
  bank += "</Preset0></Bank>";
  CBankBench deep(&bank);
  CAudioPluginInternals& core = deep.bench->Create(new CTestFilter(PresetRecipe()));
  ASSERT_EQ(1, core.GetPresets().GetCount());
  EXPECT_STREQ("Built-in", core.GetPresets().GetAt(0)->GetName());
}

}  // namespace
