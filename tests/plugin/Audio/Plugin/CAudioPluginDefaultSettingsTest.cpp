/*
 * Tests the stored defaults of an audio plug-in: MIDI controller mappings for inputs and outputs,
 * output automation switches, the skin path and the refresh rate. The fixture supplies folders and
 * parameter descriptions, and MakeSettings answers an object that has already read global.pref if
 * there is one, so a test prepares the file first and creates the object afterwards. Small helpers
 * turn setting lists into strings or flags, so that a whole list is compared in one expectation.
 * Round trips go through Save and a second MakeSettings on the same folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Audio/Plugin/CMIDIController.h"
#include "plugin/Support/PluginTestSupport.h"

using PluginTest::CEventLog;
using PluginTest::CParamsInfo;
using PluginTest::CTempFolder;
using PluginTest::MakeParamsInfo;
using PluginTest::ReadFile;
using PluginTest::WriteFile;
using Vexa::Audio::Plugin::CAudioPluginDefaultSettings;
using Vexa::Audio::Plugin::CAudioPluginDllFilePaths;
using Vexa::Audio::Plugin::CAutomationSettings;
using Vexa::Audio::Plugin::CMIDICCSettings;
using Vexa::Audio::Plugin::IMIDICCSetting;

namespace {

// Builds the deeply nested document of the unreadable-file test; a count of zero or less gives an
// empty string.
std::string Repeat(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// The range is cut to whole numbers, so -24.f reads "-24" and 0.9f would read "0". Expectations
// built on this text can't tell fractions apart; use whole limits in new cases.
std::string Describe(const IMIDICCSetting& s) {
  return "ch" + std::to_string(s.GetChannel()) + " cc" + std::to_string(s.GetCCNumber()) +
         (s.IsEnabled() ? " on " : " off ") + std::to_string(static_cast<int>(s.GetMin())) + ".." +
         std::to_string(static_cast<int>(s.GetMax())) + " curve" + std::to_string(s.GetCurve());
}

// One line per item in list order, so a failed comparison shows which index differs.
std::vector<std::string> Describe(const Vexa::Audio::Plugin::IMIDICCSettings& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.GetCount(); ++i) lines.push_back(Describe(*list.GetAt(i)));
  return lines;
}

// Automation items carry just an on/off state here, so flags are enough and no text form is
// needed.
std::vector<bool> Switches(const Vexa::Audio::Plugin::IAutomationSettings& list) {
  std::vector<bool> switches;
  for (int i = 0; i < list.GetCount(); ++i) switches.push_back(list.GetAt(i)->IsEnabled());
  return switches;
}

// A module Gain.dll in <temp>\Plugins and the user's data in <temp>\AppData:
// D = <temp>\Plugins\Gain data, P = <temp>\AppData\Vantrel Audio\Gain.
// The plug-in has Bypass and two filter parameters in, two outputs.
class CAudioPluginDefaultSettingsTest : public ::testing::Test {
 protected:
  // m_paths is built from folders inside m_temp, which works because m_temp is declared before it.
  CAudioPluginDefaultSettingsTest()
      : m_temp("settings"),
        m_paths(m_temp.Framework("Plugins\\Gain.dll").c_str(), m_temp.Framework("AppData").c_str()) {
    // These limits come back as the "min..max" part of the factory descriptions: the second input
    // gives "-24..24", the first output "-60..0".
    MakeParamsInfo(m_inputs, {{0.f, 1.f}, {-24.f, 24.f}, {0.f, 10.f}});
    MakeParamsInfo(m_outputs, {{-60.f, 0.f}, {0.f, 100.f}});
  }

  // The file is read by the time this returns: tests see saved values without calling Load. Write
  // or remove global.pref before the call, not after it.
  std::unique_ptr<CAudioPluginDefaultSettings> MakeSettings() {
    std::unique_ptr<CAudioPluginDefaultSettings> settings(
        new CAudioPluginDefaultSettings(m_paths, m_paths.GetDataFolder()));
    // The parameter descriptions give the number of items and their factory ranges, so no getter
    // is used before this step.
    settings->InitDefaultSettings(m_inputs, m_outputs);
    return settings;
  }

  std::filesystem::path PrefFile() const { return m_temp.Native("AppData/Vantrel Audio/Gain/global.pref"); }
  std::string DataFolder() const { return m_temp.Framework("Plugins\\Gain data"); }

  // The getter fills a list the caller has sized, here one item per input parameter.
  std::vector<std::string> Inputs(const CAudioPluginDefaultSettings& settings) const {
    CMICCList list(m_inputs.GetCount());
    settings.GetInputCCSettings(list);
    return Describe(list);
  }
  std::vector<std::string> Outputs(const CAudioPluginDefaultSettings& settings) const {
    CMICCList list(m_outputs.GetCount());
    settings.GetOutputCCSettings(list);
    return Describe(list);
  }
  // Fresh automation items start switched on, so a false in the result was really written by the
  // settings.
  std::vector<bool> Automation(const CAudioPluginDefaultSettings& settings) const {
    CAutomationSettings list(m_outputs.GetCount());
    settings.GetOutputAutomationSettings(list);
    return Switches(list);
  }
  // GetSkinFile hands out a new[] array that the caller must free; the text is copied into a
  // string before that.
  std::string Skin(const CAudioPluginDefaultSettings& settings) const {
    char* text = nullptr;
    settings.GetSkinFile(&text);
    std::string skin(text);
    delete[] text;
    return skin;
  }

  // Everything the settings hold, for comparing two of them.
  std::string Snapshot(const CAudioPluginDefaultSettings& settings) const {
    // The parts are joined by "|" in a fixed order: skin, inputs, outputs, automation, rate. Two
    // snapshots are equal when these texts match, with the ranges compared as whole numbers.
    std::string text = Skin(settings) + "|";
    for (const std::string& line : Inputs(settings)) text += line + ";";
    text += "|";
    for (const std::string& line : Outputs(settings)) text += line + ";";
    text += "|";
    for (bool on : Automation(settings)) text += on ? "1" : "0";
    return text + "|" + std::to_string(settings.GetOutputRefreshRate());
  }

  using CMICCList = CMIDICCSettings;

  // Keep this first: m_paths takes its folders from it during construction, and members are
  // destroyed in reverse order.
  CTempFolder m_temp;
  CAudioPluginDllFilePaths m_paths;
  CParamsInfo m_inputs;
  CParamsInfo m_outputs;
};

// With up to 128 inputs the channel is 0 and the controller number equals the index. The curve
// number 6 is the one saved as "Linear".
const std::vector<std::string> kFactoryInputs = {"ch0 cc0 off 0..1 curve6", "ch0 cc1 off -24..24 curve6",
                                                 "ch0 cc2 off 0..10 curve6"};
// Outputs count from 1 on channel 1, so index 0 has controller 1 and index 1 has controller 2.
const std::vector<std::string> kFactoryOutputs = {"ch1 cc1 off -60..0 curve6", "ch1 cc2 off 0..100 curve6"};

TEST_F(CAudioPluginDefaultSettingsTest, WithoutAFileTheFactoryDefaultsStand) {
  const auto settings = MakeSettings();
  EXPECT_EQ(kFactoryInputs, Inputs(*settings));
  EXPECT_EQ(kFactoryOutputs, Outputs(*settings));
  EXPECT_EQ((std::vector<bool>{false, false}), Automation(*settings));
  EXPECT_EQ(DataFolder() + "\\Skins\\default.xml", Skin(*settings));
  EXPECT_EQ(20.0, settings->GetOutputRefreshRate());
  EXPECT_STREQ("", settings->GetLoadProblem().GetText());
  // A missing file is no failure: Load answers true, the problem text stays empty, and reading
  // must not create the file.
  EXPECT_TRUE(settings->Load());
  EXPECT_FALSE(std::filesystem::exists(PrefFile()));
}

// Above 128 inputs, the channel is index / 128 + 1 and the number index % 128, with channels
// wrapping after 16: index 129 gives channel 2, number 1, and index 2048 gives channel 1, number
// 0. Outputs use index + 1 in the same way, so index 127 becomes 128, which is channel 2, number
// 0.
TEST_F(CAudioPluginDefaultSettingsTest, FactoryCCDefaultsFollowTheParameterCount) {
  struct Case {
    const char* name;
    bool input;
    int count;
    std::vector<std::pair<int, std::string>> expected;  // index, description
  };
  const Case cases[] = {
      {"128 inputs map straight", true, 128, {{0, "ch0 cc0"}, {127, "ch0 cc127"}}},
      {"130 inputs run in sequence",
       true,
       130,
       {{0, "ch1 cc0"}, {127, "ch1 cc127"}, {128, "ch2 cc0"}, {129, "ch2 cc1"}}},
      {"2049 inputs wrap to channel 1", true, 2049, {{2047, "ch16 cc127"}, {2048, "ch1 cc0"}}},
      {"3 outputs start at cc 1", false, 3, {{0, "ch1 cc1"}, {1, "ch1 cc2"}, {2, "ch1 cc3"}}},
      {"outputs run on", false, 129, {{126, "ch1 cc127"}, {127, "ch2 cc0"}, {128, "ch2 cc1"}}},
      {"2048 outputs wrap", false, 2048, {{2046, "ch16 cc127"}, {2047, "ch1 cc0"}}},
  };
  for (const Case& test : cases) {
    // All parameters share the range -1..1, so the expected text differs between items in channel
    // and number alone.
    std::vector<std::pair<float, float>> ranges(static_cast<size_t>(test.count), {-1.f, 1.f});
    CParamsInfo infos;
    MakeParamsInfo(infos, ranges);
    CParamsInfo none;
    CAudioPluginDefaultSettings settings(m_paths, m_paths.GetDataFolder());
    // The side not under test gets an empty description list, so its parameter count is zero.
    settings.InitDefaultSettings(test.input ? infos : none, test.input ? none : infos);
    CMIDICCSettings list(test.count);
    // Curve 3 differs from the factory curve 6. Finding it again afterwards shows that applying
    // the factory mapping leaves the curve as the caller set it.
    for (int i = 0; i < test.count; ++i) list.GetAt(i)->SetCurve(3);
    if (test.input)
      settings.ApplyInputCCSettings(list);
    else
      settings.ApplyOutputCCSettings(list);
    for (const auto& item : test.expected)
      EXPECT_EQ(item.second + " off -1..1 curve3", Describe(*list.GetAt(item.first)))
          << test.name << " item " << item.first;
  }
}

// The lists are longer than the three inputs and two outputs described, and the surplus items must
// keep what the caller had put there.
TEST_F(CAudioPluginDefaultSettingsTest, FactoryDefaultsTouchOnlyAsManyItemsAsThereAreDescriptions) {
  const auto settings = MakeSettings();
  CMIDICCSettings list(5);
  list.GetAt(3)->Enable(true);
  list.GetAt(3)->SetCCNumber(99);
  settings->ApplyInputCCSettings(list);
  EXPECT_EQ("ch0 cc2 off 0..10 curve6", Describe(*list.GetAt(2)));
  // Item 3 has no description, so its number 99 and its enabled state survive; channel 0, range
  // 0..0 and curve 6 are what a fresh item holds.
  EXPECT_EQ("ch0 cc99 on 0..0 curve6", Describe(*list.GetAt(3)));
  CAutomationSettings automation(3);
  settings->ApplyOutputAutomationSettings(automation);
  // The third switch stays on because fresh automation items are on and just the first two have an
  // output behind them.
  EXPECT_EQ((std::vector<bool>{false, false, true}), Switches(automation));
}

// Compares the whole file as text, so key order, indentation, number format and curve names are
// all fixed here. A change of the written format has to be matched in the expected string.
TEST_F(CAudioPluginDefaultSettingsTest, SaveWritesEveryKeyInOrderWithTheSkinRelativeToTheDataFolder) {
  const auto settings = MakeSettings();
  settings->SetSkinFile((DataFolder() + "\\Skins\\my.xml").c_str());
  CMIDICCSettings inputs(3);
  settings->GetInputCCSettings(inputs);
  // Item 1 alone is changed, so items 0 and 2 show how untouched factory values are written.
  inputs.GetAt(1)->Enable(true);
  inputs.GetAt(1)->SetChannel(2);
  inputs.GetAt(1)->SetCurve(8);
  settings->SetInputCCSettings(inputs);
  CAutomationSettings automation(2);
  automation.GetAt(0)->Enable(true);
  // Set explicitly, since a fresh automation item is on; the file then has one switch of either
  // state.
  automation.GetAt(1)->Enable(false);
  settings->SetOutputAutomationSettings(automation);
  ASSERT_TRUE(settings->Save());

  // The body of one controller item in the order the file has it. Limits and the curve are passed
  // as text, so the expectation spells out the number format, such as "-24" without decimals.
  const auto item = [](int channel, int number, bool enabled, const char* curve, const char* minimum,
                       const char* maximum, const std::string& indent) {
    return indent + "<channel>" + std::to_string(channel) + "</channel>\n" + indent +
           "<version>1</version>\n" + indent + "<number>" + std::to_string(number) + "</number>\n" + indent +
           "<enabled>" + (enabled ? "1" : "0") + "</enabled>\n" + indent + "<curve>" + curve + "</curve>\n" +
           indent + "<min>" + minimum + "</min>\n" + indent + "<max>" + maximum + "</max>\n";
  };
  // Items lie two levels below the root and their keys three, at four spaces per level.
  const std::string i2 = "        ";
  const std::string i3 = "            ";
  // No refresh rate appears among the keys: Save leaves it out, although a file that contains one
  // is honoured on reading.
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n"
      "<GlobalSettings>\n"
      "    <version>2</version>\n"
      "    <skinFile>Skins\\my.xml</skinFile>\n"
      "    <inputCCSettings>\n" +
      i2 + "<itemCount>3</itemCount>\n" + i2 + "<item0>\n" + item(0, 0, false, "Linear", "0", "1", i3) + i2 +
      "</item0>\n" + i2 + "<item1>\n" + item(2, 1, true, "Square", "-24", "24", i3) + i2 + "</item1>\n" + i2 +
      "<item2>\n" + item(0, 2, false, "Linear", "0", "10", i3) + i2 + "</item2>\n" +
      "    </inputCCSettings>\n"
      "    <outputCCSettings>\n" +
      i2 + "<itemCount>2</itemCount>\n" + i2 + "<item0>\n" + item(1, 1, false, "Linear", "-60", "0", i3) +
      i2 + "</item0>\n" + i2 + "<item1>\n" + item(1, 2, false, "Linear", "0", "100", i3) + i2 + "</item1>\n" +
      "    </outputCCSettings>\n"
      "    <outputAutomationSettings>\n" +
      i2 + "<itemCount>2</itemCount>\n" + i2 + "<item0>\n" + i3 + "<version>1</version>\n" + i3 +
      "<enabled>1</enabled>\n" + i2 + "</item0>\n" + i2 + "<item1>\n" + i3 + "<version>1</version>\n" + i3 +
      "<enabled>0</enabled>\n" + i2 + "</item1>\n" +
      "    </outputAutomationSettings>\n"
      "</GlobalSettings>\n";
  // The loop below removes the CR of each pair and searches on from the same position, which by
  // then holds the LF. Where lines end in LF alone it does nothing, so one expected text serves
  // both.
  std::string written = ReadFile(PrefFile());
  // A text file: Windows ends its lines with CR LF.
  for (size_t cr = written.find("\r\n"); cr != std::string::npos; cr = written.find("\r\n", cr))
    written.erase(cr, 1);
  EXPECT_EQ(expected, written);
  // Nothing of the temporary file is left.
  EXPECT_FALSE(std::filesystem::exists(PrefFile().string() + ".tmp"));
}

// The first object is gone before the second is made, so the values can reach the second one
// through the file alone.
TEST_F(CAudioPluginDefaultSettingsTest, SavedSettingsLoadBackKeyForKeyExceptTheRefreshRate) {
  std::string saved;
  {
    const auto settings = MakeSettings();
    settings->SetSkinFile((DataFolder() + "\\Skins\\Dark\\dark.xml").c_str());
    CMIDICCSettings inputs(3);
    settings->GetInputCCSettings(inputs);
    inputs.GetAt(2)->SetCCNumber(74);
    // Minimum above maximum is a legal, reversed mapping: 10..0 must come back in this order and
    // not be swapped or rejected.
    inputs.GetAt(2)->SetMin(10.f);
    inputs.GetAt(2)->SetMax(0.f);
    inputs.GetAt(2)->SetCurve(0);
    settings->SetInputCCSettings(inputs);
    CMIDICCSettings outputs(2);
    settings->GetOutputCCSettings(outputs);
    outputs.GetAt(0)->Enable(true);
    outputs.GetAt(0)->SetChannel(16);
    settings->SetOutputCCSettings(outputs);
    CAutomationSettings automation(2);
    automation.GetAt(1)->Enable(true);
    automation.GetAt(0)->Enable(false);
    settings->SetOutputAutomationSettings(automation);
    ASSERT_TRUE(settings->Save());
    saved = Snapshot(*settings);
  }
  const auto settings = MakeSettings();
  // The rate is part of the snapshot too, and matches because both objects use the default of 20.
  EXPECT_EQ(saved, Snapshot(*settings));
  EXPECT_EQ(DataFolder() + "\\Skins\\Dark\\dark.xml", Skin(*settings));
  EXPECT_EQ("ch0 cc74 off 10..0 curve0", Inputs(*settings)[2]);

  // A new default rate takes effect with the next Load, not at once. The saved file has no rate,
  // so Load then falls back to 30.
  settings->SetDefaultOutputRefreshRate(30.0);
  EXPECT_EQ(20.0, settings->GetOutputRefreshRate());
  EXPECT_TRUE(settings->Load());
  EXPECT_EQ(30.0, settings->GetOutputRefreshRate());
}

// Checks both directions: the text stored in the file, and the full path a fresh object makes of
// it.
TEST_F(CAudioPluginDefaultSettingsTest, SkinPathsInsideTheDataFolderAreStoredRelative) {
  struct Case {
    const char* name;
    std::string skin;
    std::string stored;
    std::string readBack;
  };
  const std::string data = DataFolder();
  std::string upper = data;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF, which a char beyond ASCII can have.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // The folder is matched without regard to case, and the path read back takes the data folder's
  // own spelling. In the neighbour case "Gain data2" begins with the text "Gain data" but is
  // another folder, so a plain prefix match would be wrong.
  const Case cases[] = {
      {"inside", data + "\\Skins\\my.xml", "Skins\\my.xml", data + "\\Skins\\my.xml"},
      {"inside, other case", upper + "\\Skins\\My.xml", "Skins\\My.xml", data + "\\Skins\\My.xml"},
      {"outside, drive", "E:\\Skins\\other.xml", "E:\\Skins\\other.xml", "E:\\Skins\\other.xml"},
      {"outside, rooted", "\\shared\\skins\\x.xml", "\\shared\\skins\\x.xml", "\\shared\\skins\\x.xml"},
      {"outside, network", "\\\\server\\skins\\x.xml", "\\\\server\\skins\\x.xml",
       "\\\\server\\skins\\x.xml"},
      {"a neighbour of the data folder", data + "2\\x.xml", data + "2\\x.xml", data + "2\\x.xml"},
  };
  // The file of one case is still there when the next begins; setting the skin and saving replaces
  // its path.
  for (const Case& test : cases) {
    {
      const auto settings = MakeSettings();
      settings->SetSkinFile(test.skin.c_str());
      ASSERT_TRUE(settings->Save()) << test.name;
    }
    const std::string text = ReadFile(PrefFile());
    EXPECT_NE(std::string::npos, text.find("<skinFile>" + test.stored + "</skinFile>")) << test.name;
    EXPECT_EQ(test.readBack, Skin(*MakeSettings())) << test.name;
  }
}

// What a file lacks, or holds in an unusable form, falls back to the factory value key by key.
// None of these cases counts as a load problem.
TEST_F(CAudioPluginDefaultSettingsTest, PartialFilesKeepTheFactoryDefaultsForWhatTheyLack) {
  struct Case {
    const char* name;
    std::string body;
    std::vector<std::string> inputs;
    std::vector<bool> automation;
    double rate;
  };
  // Both switches are on, the opposite of the factory state, so it shows whether this section was
  // read. The version key in front of it decides that: with 2 it is read, with 1 or none it is
  // skipped.
  const std::string enabledAutomation =
      "<outputAutomationSettings><itemCount>2</itemCount><item0><version>1</version><enabled>1</enabled></"
      "item0>"
      "<item1><version>1</version><enabled>1</enabled></item1></outputAutomationSettings>";
  // In the out-of-range case channel 99, number 500 and minimum "nan" are dropped, leaving 0, 1
  // and -24, while enabled, curve and maximum 3 of the same item are taken. That case also has no
  // itemCount, and its item1 is still read. An item3 beyond the three inputs is ignored.
  const Case cases[] = {
      {"only a refresh rate",
       "<version>2</version><outputRefreshRate>10</outputRefreshRate>",
       kFactoryInputs,
       {false, false},
       10.0},
      {"only a refresh rate, no version",
       "<outputRefreshRate>12</outputRefreshRate>",
       kFactoryInputs,
       {false, false},
       12.0},
      {"no version ignores automation", enabledAutomation, kFactoryInputs, {false, false}, 20.0},
      {"fewer items than parameters",
       "<version>2</version><inputCCSettings><itemCount>1</itemCount><item0><channel>3</channel>"
       "<version>1</version><number>9</number><enabled>1</enabled><curve>Exp</curve><min>0</min><max>1</max>"
       "</item0></inputCCSettings>",
       {"ch3 cc9 on 0..1 curve7", kFactoryInputs[1], kFactoryInputs[2]},
       {false, false},
       20.0},
      {"more items than parameters",
       "<version>2</version><inputCCSettings><itemCount>9</itemCount><item3><channel>3</channel></item3>"
       "</inputCCSettings>",
       kFactoryInputs,
       {false, false},
       20.0},
      {"version 1 ignores automation",
       "<version>1</version>" + enabledAutomation,
       kFactoryInputs,
       {false, false},
       20.0},
      {"version 2 reads automation",
       "<version>2</version>" + enabledAutomation,
       kFactoryInputs,
       {true, true},
       20.0},
      {"values out of range",
       "<version>2</version><outputRefreshRate>-5</outputRefreshRate><inputCCSettings><item1><channel>99</"
       "channel>"
       "<version>1</version><number>500</number><enabled>1</enabled><curve>Exp</curve><min>nan</min>"
       "<max>3</max></item1></inputCCSettings>",
       {kFactoryInputs[0], "ch0 cc1 on -24..3 curve7", kFactoryInputs[2]},
       {false, false},
       20.0},
      {"a rate that is no number",
       "<version>2</version><outputRefreshRate>inf</outputRefreshRate>",
       kFactoryInputs,
       {false, false},
       20.0},
  };
  for (const Case& test : cases) {
    // Written before MakeSettings, which reads it.
    WriteFile(PrefFile(), "<?xml version=\"1.0\" ?><GlobalSettings>" + test.body + "</GlobalSettings>");
    const auto settings = MakeSettings();
    EXPECT_STREQ("", settings->GetLoadProblem().GetText()) << test.name;
    EXPECT_EQ(test.inputs, Inputs(*settings)) << test.name;
    // No case has an output controller section, so the outputs must stay at their factory values
    // throughout.
    EXPECT_EQ(kFactoryOutputs, Outputs(*settings)) << test.name;
    EXPECT_EQ(test.automation, Automation(*settings)) << test.name;
    EXPECT_EQ(DataFolder() + "\\Skins\\default.xml", Skin(*settings)) << test.name;
    EXPECT_EQ(test.rate, settings->GetOutputRefreshRate()) << test.name;
  }
}

// A file that can't be read may still matter to the user, so saving must not overwrite it until a
// setting really differs.
TEST_F(CAudioPluginDefaultSettingsTest,
       AnUnreadableFileKeepsTheDefaultsIsReportedAndIsKeptUntilASettingChanges) {
  // A genuine saved file is the raw material for the truncated cases.
  std::string valid;
  {
    const auto settings = MakeSettings();
    settings->SetSkinFile("E:\\mine.xml");
    ASSERT_TRUE(settings->Save());
    valid = ReadFile(PrefFile());
  }
  struct Case {
    const char* name;
    std::string content;
  };
  // The binary case passes its length of 5 because the text begins with a zero byte, where a plain
  // string literal would end at once. The last case is well formed, but its 100000 levels must be
  // refused with a report rather than followed down.
  const Case cases[] = {
      {"cut short", valid.substr(0, valid.size() / 2)},
      {"cut before the root's end", valid.substr(0, valid.rfind("</GlobalSettings>"))},
      {"empty", ""},
      {"not XML", "skinFile=E:\\mine.xml\n"},
      {"binary", std::string("\x00\xff\xfe<\x01", 5)},
      {"another document", "<?xml version=\"1.0\" ?><Preset><name>x</name></Preset>"},
      {"nested too deep", "<?xml version=\"1.0\" ?><GlobalSettings><version>2</version>" +
                              Repeat("<a>", 100000) + Repeat("</a>", 100000) + "</GlobalSettings>"},
  };
  for (const Case& test : cases) {
    // The previous round ended by saving a valid file, which has to make way for this case's
    // content.
    std::filesystem::remove(PrefFile());
    WriteFile(PrefFile(), test.content);
    const auto settings = MakeSettings();
    EXPECT_EQ(kFactoryInputs, Inputs(*settings)) << test.name;
    EXPECT_EQ(DataFolder() + "\\Skins\\default.xml", Skin(*settings)) << test.name;
    const std::string problem = settings->GetLoadProblem().GetText();
    // The message has to name the file; its other wording is left open.
    EXPECT_NE(std::string::npos, problem.find("global.pref")) << test.name << ": " << problem;
    EXPECT_FALSE(settings->Load()) << test.name;

    // Saving what the user did not change leaves the user's file alone.
    EXPECT_TRUE(settings->Save()) << test.name;
    // Passing the current values back through the setters is no change, even though the setters
    // were called, so the file must stay protected.
    settings->SetSkinFile(Skin(*settings).c_str());
    CMIDICCSettings same(3);
    settings->GetInputCCSettings(same);
    settings->SetInputCCSettings(same);
    // Save answers true although it writes nothing: leaving the file alone is a success, not an
    // error.
    EXPECT_TRUE(settings->Save()) << test.name;
    EXPECT_EQ(test.content, ReadFile(PrefFile())) << test.name;

    // A real change is the user's decision to replace it.
    CMIDICCSettings changed(3);
    settings->GetInputCCSettings(changed);
    // One switch that differs from the current state is enough to lift the protection, and the
    // following Save writes a complete, readable file.
    changed.GetAt(0)->Enable(true);
    settings->SetInputCCSettings(changed);
    EXPECT_TRUE(settings->Save()) << test.name;
    const auto reread = MakeSettings();
    EXPECT_STREQ("", reread->GetLoadProblem().GetText()) << test.name;
    EXPECT_EQ("ch0 cc0 on 0..1 curve6", Inputs(*reread)[0]) << test.name;
  }
}

// The new content goes to a ".tmp" file first, so a failure there can't damage the settings
// already stored.
TEST_F(CAudioPluginDefaultSettingsTest, ASaveThatCannotBeWrittenLeavesTheOldFileWhole) {
  {
    const auto settings = MakeSettings();
    settings->SetSkinFile("E:\\first.xml");
    ASSERT_TRUE(settings->Save());
  }
  const std::string before = ReadFile(PrefFile());
  // The temporary file's place is taken, so nothing new can be written.
  std::filesystem::create_directories(PrefFile().string() + ".tmp");
  // This object is made after the directory has taken the temporary name, and still reads the
  // first file normally.
  const auto settings = MakeSettings();
  settings->SetSkinFile("E:\\second.xml");
  EXPECT_FALSE(settings->Save());
  EXPECT_EQ(before, ReadFile(PrefFile()));
  // A fresh object confirms that the old file is not just unchanged but still loads.
  EXPECT_EQ("E:\\first.xml", Skin(*MakeSettings()));
}

TEST_F(CAudioPluginDefaultSettingsTest, SaveReplacesAnEarlierFileAndAStaleTemporaryOne) {
  // A leftover temporary file must be overwritten, not taken for a reason to fail.
  WriteFile(PrefFile().string() + ".tmp", "left over from a crash");
  {
    const auto settings = MakeSettings();
    settings->SetSkinFile("E:\\first.xml");
    ASSERT_TRUE(settings->Save());
    // The second Save meets an existing global.pref, so it covers replacing a file where the first
    // covered creating one.
    settings->SetSkinFile("E:\\second.xml");
    ASSERT_TRUE(settings->Save());
  }
  EXPECT_EQ("E:\\second.xml", Skin(*MakeSettings()));
  EXPECT_FALSE(std::filesystem::exists(PrefFile().string() + ".tmp"));
}

TEST_F(CAudioPluginDefaultSettingsTest, SettersCopyIntoTheDefaultsAndFireTheirGroupEvent) {
  const auto settings = MakeSettings();
  CEventLog log;
  log.Listen(settings->GetInputCCSettingsChangedEvent(), "input");
  log.Listen(settings->GetOutputCCSettingsChangedEvent(), "output");
  log.Listen(settings->GetOutputAutomationSettingsChangedEvent(), "automation");
  log.Listen(settings->GetSkinFileChangedEvent(), "skin");

  // The skin setter is the exception: it stores the path without firing the skin event.
  settings->SetSkinFile("E:\\x.xml");
  EXPECT_EQ("", log.Take());
  CMIDICCSettings inputs(3);
  settings->GetInputCCSettings(inputs);
  // Setting the values just read still fires the event; the controller setter doesn't compare
  // before it notifies.
  settings->SetInputCCSettings(inputs);
  EXPECT_EQ("input", log.Take());
  // A list shorter than the parameters changes as many items as it has. Output 0 takes over
  // everything from the fresh item, including its range 0..0, and output 1 keeps its factory
  // values.
  CMIDICCSettings outputs(1);
  outputs.GetAt(0)->SetChannel(5);
  settings->SetOutputCCSettings(outputs);
  EXPECT_EQ("output", log.Take());
  EXPECT_EQ("ch5 cc0 off 0..0 curve6", Outputs(*settings)[0]);
  EXPECT_EQ(kFactoryOutputs[1], Outputs(*settings)[1]);
  // Left as created, with both items on, so the defaults must turn from off to on.
  CAutomationSettings automation(2);
  settings->SetOutputAutomationSettings(automation);
  EXPECT_EQ("automation", log.Take());
  EXPECT_EQ((std::vector<bool>{true, true}), Automation(*settings));

  char* skin = nullptr;
  // The default skin is still the factory path although another skin was set above; this array is
  // the caller's to free as well.
  settings->GetDefaultSkinFile(&skin);
  EXPECT_EQ(DataFolder() + "\\Skins\\default.xml", skin);
  delete[] skin;
  // A null target must be accepted and simply ignored.
  settings->GetSkinFile(nullptr);
}

TEST_F(CAudioPluginDefaultSettingsTest, TheDataFolderDefaultsToTheOneAboveTheSkinsFolder) {
  // Without a second argument the data folder is worked out from the paths object and has to equal
  // the one MakeSettings passes explicitly.
  CAudioPluginDefaultSettings settings(m_paths);
  EXPECT_EQ(DataFolder(), settings.GetDataFolder());
  // Compared with a literal, so a changed identifier shows up here.
  EXPECT_STREQ("{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}", settings.GetTypeID());
}

}  // namespace
