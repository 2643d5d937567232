/*
 * Checks how a plugin core writes its state and reads it back as XML text, as an in-memory object
 * and as a file, and how undo and redo move between states. A read answers complete, partial or
 * rejected: a rejected state must leave the core and its editor as they were, while a partial one
 * is applied and its gaps are filled from defaults. Several tests first make the core unlike its
 * defaults, because a value that was reset or left alone by mistake would not show otherwise. The
 * text a core writes also serves as its fingerprint, so two instances, or one before and after a
 * read, are compared as whole strings.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "Audio/Plugin/CAudioPluginInternals.h"
#include "Serialization/CMemDataObject.h"
#include "plugin/Support/PluginCoreTestSupport.h"

using namespace PluginTest;
using Plugin::CAudioPluginInternals;
using Plugin::EStateRead;
using Plugin::kStateReadComplete;
using Plugin::kStateReadPartial;
using Plugin::kStateReadRejected;

namespace {

// Bypass, p0 in dB, p1 a fraction; one output parameter.
CFilterRecipe TwoParamRecipe() {
  CFilterRecipe recipe;
  recipe.params = {{-60.f, 60.f, 0.f}, {0.f, 1.f, 0.5f}};
  // With one output parameter the output and automation lists have one entry each, which is why
  // the states below give them a settingCount of 1.
  recipe.outputParams = 1;
  return recipe;
}

// Wraps the body in a root element, so a test spells out only the part it is about; another root
// name makes a document that is no preset.
EStateRead ReadBody(CAudioPluginInternals& core, const std::string& body,
                    const std::string& root = "Preset") {
  const std::string text = "<" + root + ">" + body + "</" + root + ">";
  return core.ReadStateText(text.c_str(), static_cast<int>(text.size()));
}

// The names of the root's children in order, from one line of state text.
std::vector<std::string> TopLevelKeys(const std::string& text) {
  std::vector<std::string> keys;
  size_t position = text.find("<Preset>");
  // Text without the root gives an empty list, which then fails the comparison in the caller.
  if (position == std::string::npos) return keys;
  // Skips the eight characters of the root tag, so that depth 0 means a direct child of the root.
  position += 8;
  int depth = 0;
  while ((position = text.find('<', position)) != std::string::npos) {
    // A tag name ends at a space, a slash or the closing bracket. For a closing tag this finds its
    // leading slash, which does no harm as the name is not used there.
    const size_t end = text.find_first_of(" />", position + 1);
    const bool closing = text[position + 1] == '/';
    // The tag closes itself when the nearest slash and bracket pair ends at the nearest bracket.
    // In "<GUI />" the pair starts at offset 5 and the bracket is at 6, so the test holds; in
    // "<bypass>0</bypass>" the first bracket comes long before any pair.
    const bool empty = text.find("/>", position) == text.find('>', position) - 1;
    if (closing) {
      --depth;
    } else {
      // Only names met at depth 0 are kept. For inputParams the name is stored and the depth
      // becomes 1, so paramCount and param0 are passed over until the closing tag brings the depth
      // back to 0.
      if (depth == 0) keys.push_back(text.substr(position + 1, end - position - 1));
      // An element that closes itself has no closing tag to lower the depth again, so it must not
      // raise it.
      if (!empty) ++depth;
    }
    position = end;
  }
  if (!keys.empty() && keys.back() == "Preset") keys.pop_back();
  return keys;
}

// A state unlike the defaults in every part.
void MakeDistinctive(CCoreBench& bench, CFakeEditor* editor) {
  // The bench must hold a connected core, because the parameter values are set through its params.
  Plugin::CAudioPluginInternals& core = *bench.core;
  core.SetProgramName("Mine");
  // Item 0 is bypass, so p0 and p1 are items 1 and 2.
  bench.params->Item(0).SetValue(1.f);
  bench.params->Item(1).SetValue(12.f);
  bench.params->Item(2).SetValue(0.75f);
  // Clearing the flag puts the core's own list into the written state. While the flag is set, the
  // channel and number changed below would not appear there.
  core.GetMIDIInputDefault().SetValue(false);
  core.GetMIDIController().GetInputCCSettings().GetAt(1)->SetChannel(5);
  core.GetMIDIController().GetInputCCSettings().GetAt(2)->SetCCNumber(42);
  core.GetMIDIOutputDefault().SetValue(false);
  core.GetMIDIController().GetOutputCCSettings().GetAt(0)->SetCurve(3);
  core.GetAutomationOutputDefault().SetValue(false);
  core.GetMIDIController().GetAutomationSettings().GetAt(0)->Enable(true);
  // Tests without an editor pass null and go without this part.
  if (editor) editor->skin = "mine.xml";
}

TEST(CAudioPluginInternalsTest, DefaultInstanceWritesTheStateKeysInOrder) {
  CCoreBench bench("state-default");
  CAudioPluginInternals& core = bench.Create(new DSP::TStereoFromMonoFilter<DSP::Filters::CGain>());
  // The whole text is compared, so the order of keys and the spelling of empty elements count too.
  // Bypass has its own key and is not in paramCount, which is 1 for the single gain parameter. No
  // lists follow the flags, since all three are set, and without an editor the GUI part is empty.
  EXPECT_EQ(
      "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><version>2</version><progName>User</progName>"
      "<bypass>0</bypass><inputParams><paramCount>1</paramCount><param0>0</param0></inputParams>"
      "<MIDIInputDefault>1</MIDIInputDefault><MIDIOutputDefault>1</MIDIOutputDefault><GUI /><model />"
      "<AutomationOutputDefault>1</AutomationOutputDefault></Preset>",
      StateText(core));
}

TEST(CAudioPluginInternalsTest, ConditionalKeysAppearRightAfterTheirFlags) {
  struct Case {
    const char* name;
    // An unconnected core has no parameter values to write, so both bypass and inputParams are
    // missing from its state.
    bool connect;
    // Sets all three flags at once; when false, each group's list must come directly after its
    // flag.
    bool followGlobals;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"connected, following",
       true,
       true,
       {"version", "progName", "bypass", "inputParams", "MIDIInputDefault", "MIDIOutputDefault", "GUI",
        "model", "AutomationOutputDefault"}},
      {"not connected",
       false,
       true,
       {"version", "progName", "MIDIInputDefault", "MIDIOutputDefault", "GUI", "model",
        "AutomationOutputDefault"}},
      {"own settings",
       true,
       false,
       {"version", "progName", "bypass", "inputParams", "MIDIInputDefault", "MIDIInputSettings",
        "MIDIOutputDefault", "MIDIOutputSettings", "GUI", "model", "AutomationOutputDefault",
        "AutomationOutputSettings"}},
  };
  for (const Case& test : cases) {
    CCoreBench bench("state-keys");
    CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), nullptr, test.connect);
    core.GetMIDIInputDefault().SetValue(test.followGlobals);
    core.GetMIDIOutputDefault().SetValue(test.followGlobals);
    core.GetAutomationOutputDefault().SetValue(test.followGlobals);
    EXPECT_EQ(test.keys, TopLevelKeys(StateText(core))) << test.name;
  }
}

TEST(CAudioPluginInternalsTest, InputParamsHoldTheFilterParametersButNotBypass) {
  CCoreBench bench("state-params");
  CFilterRecipe recipe;
  recipe.params = {{0.f, 1.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 1.f, 0.f}};
  CAudioPluginInternals& core = bench.Create(new CTestFilter(recipe));
  bench.params->Item(0).SetValue(1.f);
  // Item 3 is the third filter parameter, because item 0 is bypass. The state counts without
  // bypass, so this value must come out as param2.
  bench.params->Item(3).SetValue(0.5f);
  const std::string text = StateText(core);
  EXPECT_NE(std::string::npos,
            text.find("<bypass>1</bypass><inputParams><paramCount>3</paramCount><param0>0</param0>"
                      "<param1>0</param1><param2>0.5</param2></inputParams>"))
      << text;
}

TEST(CAudioPluginInternalsTest, StateRoundTripsThroughXmlAndMemory) {
  for (const bool throughText : {true, false}) {
    CCoreBench bench("state-trip");
    CFakeEditor* editor = new CFakeEditor();
    bench.Create(new CTestFilter(TwoParamRecipe()), editor);
    MakeDistinctive(bench, editor);
    const std::string written = StateText(*bench.core);

    // A second bench gives the copy its own defaults and parameters, so nothing can reach it
    // except through the state.
    CCoreBench other("state-trip-other");
    CFakeEditor* otherEditor = new CFakeEditor();
    CAudioPluginInternals& copy = other.Create(new CTestFilter(TwoParamRecipe()), otherEditor);
    if (throughText) {
      EXPECT_EQ(kStateReadComplete, copy.ReadStateText(written.c_str(), static_cast<int>(written.size())));
    } else {
      Vexa::Serialization::CMemDataObject memory;
      // The memory route skips the text, so the typed object must carry the same values as the
      // XML.
      ASSERT_TRUE(bench.core->Serialize(memory));
      EXPECT_TRUE(copy.DeSerialize(memory));
    }
    EXPECT_EQ(written, StateText(copy)) << (throughText ? "xml" : "memory");
    // Equal texts alone would also pass if a value were missing from both, so some values are
    // checked directly in the copy.
    EXPECT_EQ("mine.xml", otherEditor->skin);
    EXPECT_STREQ("Mine", copy.GetProgramName().GetText());
    EXPECT_EQ(5, copy.GetMIDIController().GetInputCCSettings().GetAt(1)->GetChannel());
  }
}

// Damaged or foreign states must not leave a half-applied instance behind.
TEST(CAudioPluginInternalsTest, BrokenStatesLeaveTheInstanceAsItWas) {
  // These values are valid and come before the damage in most cases. A reader that applied values
  // as it met them would already have renamed the program to Other and cleared bypass by the time
  // it failed.
  const std::string good = "<version>2</version><progName>Other</progName><bypass>0</bypass>";
  struct Case {
    const char* name;
    std::string body;
    const char* root;
  };
  // The damage sits at different depths: the root name, plain values, counts and items inside a
  // list. Some cases put valid items first, such as channel 2 in setting0 ahead of the number
  // "ten" in setting1, so a list must be checked to its end before any of it is used.
  const Case cases[] = {
      {"wrong root", good, "Presets"},
      {"version no number", "<version>two</version><progName>Other</progName>", "Preset"},
      {"bypass no number", "<version>2</version><progName>Other</progName><bypass>off</bypass>", "Preset"},
      {"bypass not finite", "<version>2</version><bypass>nan</bypass>", "Preset"},
      {"flag no bool", good + "<MIDIInputDefault>yes</MIDIInputDefault>", "Preset"},
      {"param no number",
       good + "<inputParams><paramCount>2</paramCount><param0>-3</param0><param1>high</param1></inputParams>",
       "Preset"},
      {"count no number",
       good + "<inputParams><paramCount>many</paramCount><param0>-3</param0></inputParams>", "Preset"},
      {"huge param count",
       good + "<inputParams><paramCount>2147483647</paramCount><param0>-3</param0></inputParams>", "Preset"},
      {"negative param count", good + "<inputParams><paramCount>-2</paramCount></inputParams>", "Preset"},
      {"huge setting count",
       good + "<MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>99999999</settingCount>"
              "</MIDIInputSettings>",
       "Preset"},
      {"setting count no number",
       good + "<MIDIOutputDefault>0</MIDIOutputDefault><MIDIOutputSettings><settingCount>x</settingCount>"
              "</MIDIOutputSettings>",
       "Preset"},
      {"automation flag no bool", good + "<AutomationOutputDefault>2</AutomationOutputDefault>", "Preset"},
      // Damage inside the items of the settings lists, the good items first.
      {"controller number no number",
       good + "<MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>3</settingCount>"
              "<setting0><channel>2</channel><number>9</number></setting0>"
              "<setting1><channel>3</channel><number>ten</number></setting1></MIDIInputSettings>",
       "Preset"},
      {"controller flag no bool",
       good + "<MIDIOutputDefault>0</MIDIOutputDefault><MIDIOutputSettings><settingCount>1</settingCount>"
              "<setting0><channel>2</channel><enabled>maybe</enabled></setting0></MIDIOutputSettings>",
       "Preset"},
      {"controller range not finite",
       good + "<MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>3</settingCount>"
              "<setting0><channel>2</channel></setting0><setting2><min>0</min><max>inf</max></setting2>"
              "</MIDIInputSettings>",
       "Preset"},
      {"controller item no object",
       good + "<MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>3</settingCount>"
              "<setting0><channel>2</channel></setting0><setting1>7</setting1></MIDIInputSettings>",
       "Preset"},
      {"automation item flag no bool",
       good + "<AutomationOutputDefault>0</AutomationOutputDefault><AutomationOutputSettings>"
              "<settingCount>1</settingCount><setting0><version>1</version><enabled>5</enabled></setting0>"
              "</AutomationOutputSettings>",
       "Preset"},
      {"automation item version no number",
       good + "<AutomationOutputDefault>0</AutomationOutputDefault><AutomationOutputSettings>"
              "<settingCount>1</settingCount><setting0><version>one</version><enabled>1</enabled></setting0>"
              "</AutomationOutputSettings>",
       "Preset"},
  };
  for (const Case& test : cases) {
    CCoreBench bench("state-broken");
    CFakeEditor* editor = new CFakeEditor();
    CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), editor);
    MakeDistinctive(bench, editor);
    const std::string before = StateText(core);
    CEventLog events;
    // Comparing texts would miss a value that was changed and then put back. The listeners would
    // catch that, since either change raises an event.
    events.Listen(bench.params->Item(1).GetValueChangedEvent(), "p0");
    events.Listen(core.GetMIDIInputDefault().GetValueChangedEvent(), "flag");
    // Making the bench may have read the editor's part already, so the count is compared with this
    // value and not with zero.
    const int editorReads = editor->reads;

    EXPECT_EQ(kStateReadRejected, ReadBody(core, test.body, test.root)) << test.name;
    EXPECT_EQ(before, StateText(core)) << test.name;
    EXPECT_EQ("", events.Take()) << test.name;
    // The editor must not be asked to read its part when the rest of the state is refused, as its
    // changes could not be seen in the core.
    EXPECT_EQ(editorReads, editor->reads) << test.name;
  }
}

TEST(CAudioPluginInternalsTest, TextThatIsNoDocumentIsRejected) {
  CCoreBench bench("state-notxml");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
  const std::string before = StateText(core);
  // The text ends inside an open element, so it is not well-formed, although the version before it
  // could be read.
  const std::string cut = "<Preset><version>2</version><progName>Cut";
  EXPECT_EQ(kStateReadRejected, core.ReadStateText(cut.c_str(), static_cast<int>(cut.size())));
  // Null text of length 0 is answered like any other unreadable state.
  EXPECT_EQ(kStateReadRejected, core.ReadStateText(nullptr, 0));
  EXPECT_EQ(before, StateText(core));
}

// The typed in-memory object tells a value of the wrong type from a missing one.
TEST(CAudioPluginInternalsTest, WrongTypesInMemoryAreRejected) {
  using Vexa::Serialization::CMemDataObject;
  struct Case {
    const char* name;
    // A plain function pointer is enough, because the lambdas below capture nothing.
    void (*write)(CMemDataObject&);
  };
  // Each change keeps the key but stores it with another type, so the reader must not treat it as
  // missing and fall back to a default.
  const Case cases[] = {
      {"version as text", [](CMemDataObject& m) { m.WriteString("version", "2"); }},
      {"name as number", [](CMemDataObject& m) { m.WriteInt("progName", 7); }},
      {"params as number", [](CMemDataObject& m) { m.WriteFloat("inputParams", 1.f); }},
      {"flag as text", [](CMemDataObject& m) { m.WriteString("MIDIOutputDefault", "1"); }},
      {"editor part as number", [](CMemDataObject& m) { m.WriteInt("GUI", 1); }},
  };
  for (const Case& test : cases) {
    CCoreBench bench("state-types");
    CFakeEditor* editor = new CFakeEditor();
    CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), editor);
    MakeDistinctive(bench, editor);
    CMemDataObject state;
    ASSERT_TRUE(core.Serialize(state));
    // The rest of the state equals the core, so the name is altered to make a wrongly applied
    // state visible. This has to come before the case's own change, or it would overwrite the
    // number stored as progName.
    state.WriteString("progName", "Other");
    test.write(state);
    const std::string before = StateText(core);
    EXPECT_EQ(kStateReadRejected, core.ReadState(state)) << test.name;
    EXPECT_EQ(before, StateText(core)) << test.name;
  }
}

TEST(CAudioPluginInternalsTest, PartialStatesApplyWhatTheyHoldAndDefaultTheRest) {
  struct Case {
    const char* name;
    std::string body;
    const char* programName;
    float bypass, p0, p1;
    bool midiInputDefault;
    const char* skin;
  };
  // Completes a state with the parts a case does not ask about, so that only the gap in its name
  // makes the result partial.
  const std::string flags =
      "<MIDIInputDefault>1</MIDIInputDefault><MIDIOutputDefault>1</MIDIOutputDefault>"
      "<AutomationOutputDefault>1</AutomationOutputDefault><model />";
  // A missing name becomes "Default", not the "User" of a new core. In the case with one value
  // missing, param1 is absent, so p1 goes to its default of 0.5 and not to the 0.75 it held
  // before.
  const Case cases[] = {
      {"only the version", "<version>2</version>", "Default", 0.f, 0.f, 0.5f, true, "default.xml"},
      {"no name",
       "<version>2</version><bypass>1</bypass><inputParams><paramCount>2</paramCount><param0>6</param0>"
       "<param1>0.25</param1></inputParams><GUI><skin>a.xml</skin></GUI>" +
           flags,
       "Default", 1.f, 6.f, 0.25f, true, "a.xml"},
      {"one value missing",
       "<version>2</version><progName>Half</progName><bypass>0</bypass><inputParams><paramCount>2</"
       "paramCount>"
       "<param0>-6</param0></inputParams><GUI><skin>a.xml</skin></GUI>" +
           flags,
       "Half", 0.f, -6.f, 0.5f, true, "a.xml"},
      {"no editor part",
       "<version>2</version><progName>NoGui</progName><bypass>1</bypass><inputParams><paramCount>2</"
       "paramCount>"
       "<param0>3</param0><param1>1</param1></inputParams>" +
           flags,
       "NoGui", 1.f, 3.f, 1.f, true, "default.xml"},
      {"own settings missing",
       "<version>2</version><progName>Own</progName><bypass>0</bypass><inputParams><paramCount>2</paramCount>"
       "<param0>1</param0><param1>0</param1></inputParams><MIDIInputDefault>0</MIDIInputDefault>"
       "<MIDIOutputDefault>1</MIDIOutputDefault><GUI><skin>a.xml</skin></GUI><model />"
       "<AutomationOutputDefault>1</AutomationOutputDefault>",
       "Own", 0.f, 1.f, 0.f, false, "a.xml"},
  };
  for (const Case& test : cases) {
    CCoreBench bench("state-partial");
    CFakeEditor* editor = new CFakeEditor();
    CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), editor);
    // Gives each value something other than its default, so a gap that kept the old value would be
    // noticed.
    MakeDistinctive(bench, editor);
    EXPECT_EQ(kStateReadPartial, ReadBody(core, test.body)) << test.name;
    EXPECT_STREQ(test.programName, core.GetProgramName().GetText()) << test.name;
    EXPECT_EQ(test.bypass, bench.params->Item(0).GetValue()) << test.name;
    EXPECT_EQ(test.p0, bench.params->Item(1).GetValue()) << test.name;
    EXPECT_EQ(test.p1, bench.params->Item(2).GetValue()) << test.name;
    // The last case says 0 but brings no list: the flag stays cleared as the state asks, while the
    // settings themselves come from the global defaults.
    EXPECT_EQ(test.midiInputDefault, core.GetMIDIInputDefault().GetValue()) << test.name;
    EXPECT_TRUE(core.GetMIDIOutputDefault().GetValue()) << test.name;
    EXPECT_TRUE(core.GetAutomationOutputDefault().GetValue()) << test.name;
    // A state without an editor part resets the editor as well, from mine.xml to default.xml.
    EXPECT_EQ(test.skin, editor->skin) << test.name;
    // Missing or not, the settings are the global defaults now.
    Plugin::CMIDICCSettings globals(3);
    bench.config.GetDefaultSettings().GetInputCCSettings(globals);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(globals.GetAt(i)->GetChannel(),
                core.GetMIDIController().GetInputCCSettings().GetAt(i)->GetChannel());
      EXPECT_EQ(globals.GetAt(i)->GetCCNumber(),
                core.GetMIDIController().GetInputCCSettings().GetAt(i)->GetCCNumber());
    }
    // The entry was enabled before the read, so false shows that the automation list was reset
    // too.
    EXPECT_FALSE(core.GetMIDIController().GetAutomationSettings().GetAt(0)->IsEnabled()) << test.name;
  }
}

// Reading "inputParams" without "paramCount" used to reset every value it had
// just read back to its default.
TEST(CAudioPluginInternalsTest, ValuesPresentInTheStateAreKeptWithoutACount) {
  CCoreBench bench("state-nocount");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
  EXPECT_EQ(kStateReadPartial,
            ReadBody(core,
                     "<version>2</version><progName>P</progName><bypass>0</bypass>"
                     "<inputParams><param0>-12</param0><param1>0.125</param1></inputParams>"));
  // Both values can be held exactly by a float, so they are compared without a tolerance.
  EXPECT_EQ(-12.f, bench.params->Item(1).GetValue());
  EXPECT_EQ(0.125f, bench.params->Item(2).GetValue());
}

TEST(CAudioPluginInternalsTest, StoredCountDoesNotLimitTheParametersRead) {
  struct Case {
    const char* count;
    EStateRead expected;
  };
  // The filter has two parameters. A count that is too small, too large or zero neither stops them
  // from being read nor makes the result partial.
  const Case cases[] = {{"1", kStateReadComplete}, {"5", kStateReadComplete}, {"0", kStateReadComplete}};
  for (const Case& test : cases) {
    CCoreBench bench("state-count");
    CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
    // The body also has a param2 that belongs to no parameter of this filter; it is passed over
    // without making the result partial.
    const std::string body =
        std::string("<version>2</version><progName>C</progName><bypass>0</bypass><inputParams>") +
        "<paramCount>" + test.count +
        "</paramCount><param0>7</param0><param1>0.75</param1>"
        "<param2>9</param2></inputParams><MIDIInputDefault>1</MIDIInputDefault>"
        "<MIDIOutputDefault>1</MIDIOutputDefault><GUI /><model />"
        "<AutomationOutputDefault>1</AutomationOutputDefault>";
    EXPECT_EQ(test.expected, ReadBody(core, body)) << test.count;
    EXPECT_EQ(7.f, bench.params->Item(1).GetValue()) << test.count;
    EXPECT_EQ(0.75f, bench.params->Item(2).GetValue()) << test.count;
  }
}

TEST(CAudioPluginInternalsTest, VersionOneStateTakesTheAutomationSettingsFromTheGlobalDefaults) {
  CCoreBench bench("state-v1");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
  // Clears the automation flag and enables the entry first, so the checks below can fail if the
  // old values are simply kept.
  MakeDistinctive(bench, nullptr);
  EXPECT_EQ(kStateReadComplete,
            ReadBody(core,
                     "<version>1</version><progName>Old</progName><bypass>0</bypass><inputParams>"
                     "<paramCount>2</paramCount><param0>0</param0><param1>0</param1></inputParams>"
                     "<MIDIInputDefault>1</MIDIInputDefault><MIDIOutputDefault>1</MIDIOutputDefault>"
                     "<GUI /><model /><AutomationOutputDefault>0</AutomationOutputDefault>"
                     "<AutomationOutputSettings><settingCount>1</settingCount><setting0><version>1</version>"
                     "<enabled>1</enabled></setting0></AutomationOutputSettings>"));
  // The state says 0 for this flag and enables its entry. Below version 2 neither is used: the
  // flag goes back to true and the entry to the global value, which is off. The result still
  // counts as complete.
  EXPECT_TRUE(core.GetAutomationOutputDefault().GetValue());
  EXPECT_FALSE(core.GetMIDIController().GetAutomationSettings().GetAt(0)->IsEnabled());
}

// States of other releases: without a version (or 0) they are read with the
// rules before version 2, a later version for the keys this one knows.
TEST(CAudioPluginInternalsTest, StatesWithoutVersionOrOfALaterVersionLoadTheirGain) {
  const std::string body =
      "<progName>Song</progName><bypass>0</bypass><inputParams><paramCount>2</paramCount>"
      "<param0>-9.5</param0><param1>0.25</param1></inputParams><MIDIInputDefault>1</MIDIInputDefault>"
      "<MIDIOutputDefault>1</MIDIOutputDefault><GUI><skin>song.xml</skin></GUI><model />"
      "<AutomationOutputDefault>0</AutomationOutputDefault><AutomationOutputSettings>"
      "<settingCount>1</settingCount><setting0><version>1</version><enabled>1</enabled></setting0>"
      "</AutomationOutputSettings>";
  struct Case {
    const char* name;
    std::string state;
    EStateRead expected;
    // Whether the automation part of the body is used, which holds from version 2 on.
    bool automationRead;
  };
  // Leaving the version out is a gap and gives a partial result, while a written 0 gives a
  // complete one, although both are read by the same rules. The unknown futureKey does not make
  // the result partial.
  const Case cases[] = {
      {"no version", body, kStateReadPartial, false},
      {"version 0", "<version>0</version>" + body, kStateReadComplete, false},
      {"version 3", "<version>3</version>" + body + "<futureKey><x>1</x></futureKey>", kStateReadComplete,
       true},
      {"version 250", "<version>250</version>" + body, kStateReadComplete, true},
  };
  for (const Case& test : cases) {
    CCoreBench bench("state-versions");
    CFakeEditor* editor = new CFakeEditor();
    CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), editor);
    MakeDistinctive(bench, editor);
    EXPECT_EQ(test.expected, ReadBody(core, test.state)) << test.name;
    EXPECT_STREQ("Song", core.GetProgramName().GetText()) << test.name;
    EXPECT_EQ(0.f, bench.params->Item(0).GetValue()) << test.name;
    EXPECT_EQ(-9.5f, bench.params->Item(1).GetValue()) << test.name;
    EXPECT_EQ(0.25f, bench.params->Item(2).GetValue()) << test.name;
    EXPECT_EQ("song.xml", editor->skin) << test.name;
    // The body clears this flag, so it is false exactly when the automation part was read, and
    // true when the defaults took its place.
    EXPECT_EQ(!test.automationRead, core.GetAutomationOutputDefault().GetValue()) << test.name;
    EXPECT_EQ(test.automationRead, core.GetMIDIController().GetAutomationSettings().GetAt(0)->IsEnabled())
        << test.name;
  }
}

// The editor says "Invalid preset file" when DeSerialize answers false, so
// that answer is kept for states that were not applied.
TEST(CAudioPluginInternalsTest, DeSerializeAnswersWhetherTheStateWasApplied) {
  using Vexa::Serialization::CMemDataObject;
  struct Case {
    const char* name;
    void (*change)(CMemDataObject&);
    bool applied;
  };
  // Removed keys and even an empty object are applied, with defaults for the gaps. Only a value
  // that is present but unusable is refused: a text where a number belongs, or a number of the
  // right type that is not finite.
  const Case cases[] = {
      {"whole", [](CMemDataObject&) {}, true},
      {"no program name", [](CMemDataObject& m) { m.RemoveValue("progName"); }, true},
      {"no editor part", [](CMemDataObject& m) { m.RemoveValue("GUI"); }, true},
      {"no version", [](CMemDataObject& m) { m.RemoveValue("version"); }, true},
      {"empty", [](CMemDataObject& m) { m.Clear(); }, true},
      {"bypass as text", [](CMemDataObject& m) { m.WriteString("bypass", "0"); }, false},
      {"bypass not finite", [](CMemDataObject& m) { m.WriteFloat("bypass", std::nanf("")); }, false},
  };
  for (const Case& test : cases) {
    CCoreBench bench("state-answer");
    CFakeEditor* editor = new CFakeEditor();
    CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), editor);
    CMemDataObject state;
    // The state is taken before the core is changed below, so applying it has something to undo.
    ASSERT_TRUE(core.Serialize(state));
    state.WriteString("progName", "Other");
    test.change(state);
    MakeDistinctive(bench, editor);
    EXPECT_EQ(test.applied, core.DeSerialize(state)) << test.name;
    // "Mine" survives only if nothing was applied. Otherwise the name is "Other", or the default
    // when the key was removed.
    EXPECT_EQ(test.applied, std::string(core.GetProgramName().GetText()) != "Mine") << test.name;
  }
}

TEST(CAudioPluginInternalsTest, DeeplyNestedStatesAreRefusedAsTextAndAsFile) {
  std::string deep = "<Preset><version>2</version><progName>Deep</progName><GUI>";
  // The elements are all closed again in order, so the depth is the only reason to refuse this
  // text.
  for (int i = 0; i < 100000; ++i) deep += "<a>";
  for (int i = 0; i < 100000; ++i) deep += "</a>";
  deep += "</GUI></Preset>";
  CCoreBench bench("state-deep");
  // An editor is present because without one the GUI part, which holds the deep nesting, would be
  // skipped on reading.
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), new CFakeEditor());
  const std::string before = StateText(core);
  EXPECT_EQ(kStateReadRejected, core.ReadStateText(deep.c_str(), static_cast<int>(deep.size())));
  const std::string path = bench.temp.Framework("deep.preset");
  // The same file is named in two forms: the native one for writing it here and the framework one
  // that the core is given.
  WriteFile(bench.temp.Native("deep.preset"), deep);
  EXPECT_EQ(kStateReadRejected, core.LoadStateFile(path.c_str()));
  EXPECT_EQ(before, StateText(core));
}

TEST(CAudioPluginInternalsTest, SettingsOfAFollowedGroupAreNeitherWrittenNorRead) {
  CCoreBench bench("state-follow");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
  EXPECT_EQ(std::string::npos, StateText(core).find("MIDIInputSettings"));
  // Even a damaged list is left alone while the flag says to follow.
  EXPECT_EQ(
      kStateReadComplete,
      ReadBody(core,
               "<version>2</version><progName>F</progName><bypass>0</bypass><inputParams>"
               "<paramCount>2</paramCount><param0>0</param0><param1>0</param1></inputParams>"
               "<MIDIInputDefault>1</MIDIInputDefault><MIDIInputSettings><settingCount>-4</settingCount>"
               "<setting1><channel>9</channel></setting1></MIDIInputSettings>"
               "<MIDIOutputDefault>1</MIDIOutputDefault><GUI /><model />"
               "<AutomationOutputDefault>1</AutomationOutputDefault>"));
  // Entry 1 still has the global channel 0; the 9 from the ignored list did not get through.
  EXPECT_EQ(0, core.GetMIDIController().GetInputCCSettings().GetAt(1)->GetChannel());
}

TEST(CAudioPluginInternalsTest, ShortSettingsListLeavesTheRestAtTheGlobalDefaults) {
  CCoreBench bench("state-short");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
  // Puts channel 5 on entry 1, which the one-item list below does not mention.
  MakeDistinctive(bench, nullptr);
  EXPECT_EQ(
      kStateReadPartial,
      ReadBody(core,
               "<version>2</version><progName>S</progName><bypass>0</bypass><inputParams>"
               "<paramCount>2</paramCount><param0>0</param0><param1>0</param1></inputParams>"
               "<MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>1</settingCount>"
               "<setting0><channel>3</channel><version>1</version><number>7</number><enabled>1</enabled>"
               "<curve>Linear</curve><min>0</min><max>1</max></setting0></MIDIInputSettings>"
               "<MIDIOutputDefault>1</MIDIOutputDefault><GUI /><model />"
               "<AutomationOutputDefault>1</AutomationOutputDefault>"));
  // The list has three entries and the state fills only the first, so the result is partial and
  // the rest must come from somewhere other than the old values.
  const Plugin::IMIDICCSettings& settings = core.GetMIDIController().GetInputCCSettings();
  EXPECT_EQ(3, settings.GetAt(0)->GetChannel());
  EXPECT_EQ(7, settings.GetAt(0)->GetCCNumber());
  // Item 1 carried channel 5 before; the globals have channel 0.
  EXPECT_EQ(0, settings.GetAt(1)->GetChannel());
  // Filling the gaps from the defaults does not make the core follow them: the flag keeps the 0
  // from the state.
  EXPECT_FALSE(core.GetMIDIInputDefault().GetValue());
}

TEST(CAudioPluginInternalsTest, WithoutEditorTheEditorPartIsWrittenEmptyAndSkippedOnReading) {
  CCoreBench bench("state-noeditor");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
  // Both keys are written even when empty, so the set of keys does not depend on an editor being
  // there.
  EXPECT_NE(std::string::npos, StateText(core).find("<GUI /><model />"));
  // The editor and model parts have contents that nobody here can take, yet the result is
  // complete, as skipping them does not count as a gap.
  EXPECT_EQ(kStateReadComplete,
            ReadBody(core,
                     "<version>2</version><progName>G</progName><bypass>0</bypass><inputParams>"
                     "<paramCount>2</paramCount><param0>0</param0><param1>0</param1></inputParams>"
                     "<MIDIInputDefault>1</MIDIInputDefault><MIDIOutputDefault>1</MIDIOutputDefault>"
                     "<GUI><skin>x.xml</skin><anything>1</anything></GUI><model><m>1</m></model>"
                     "<AutomationOutputDefault>1</AutomationOutputDefault>"));
  EXPECT_STREQ("G", core.GetProgramName().GetText());
}

TEST(CAudioPluginInternalsTest, ReadingWaitsForTheCoreLock) {
  CCoreBench bench("state-lock");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
  const std::string text = "<Preset><version>2</version><progName>Locked</progName></Preset>";
  std::promise<void> locked;
  std::promise<void> release;
  // The lock is taken and released on a thread of its own. If the reading thread held it, a lock
  // that its owner may take again would let the read through and prove nothing.
  std::thread holder([&] {
    core.GetLock().Lock();
    locked.set_value();
    // Keeps the lock held until the test has seen the read waiting.
    release.get_future().wait();
    core.GetLock().Unlock();
  });
  // Without this wait the read could start before the lock is taken and finish at once.
  locked.get_future().wait();
  // Runs on another thread because the call blocks until the lock is free; made here, it would
  // never reach the release below.
  auto reading = std::async(std::launch::async,
                            [&] { return core.ReadStateText(text.c_str(), static_cast<int>(text.size())); });
  // A timeout means the read has not finished. A slow start of its thread gives the same answer,
  // so a busy machine does not fail this check.
  EXPECT_EQ(std::future_status::timeout, reading.wait_for(std::chrono::milliseconds(50)));
  release.set_value();
  // The text holds only a version and a name, so the result is partial once the lock is free.
  EXPECT_EQ(kStateReadPartial, reading.get());
  holder.join();
  EXPECT_STREQ("Locked", core.GetProgramName().GetText());
}

TEST(CAudioPluginInternalsTest, StateFileIsWrittenAndReadBack) {
  CCoreBench bench("state-file");
  CFakeEditor* editor = new CFakeEditor();
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), editor);
  MakeDistinctive(bench, editor);
  const std::string path = bench.temp.Framework("user.preset");
  ASSERT_TRUE(core.SaveStateFile(path.c_str()));
  // No temporary file may remain next to the preset after a successful save.
  EXPECT_FALSE(std::filesystem::exists(bench.temp.Native("user.preset.tmp")));

  CCoreBench other("state-file-other");
  CAudioPluginInternals& copy = other.Create(new CTestFilter(TwoParamRecipe()), new CFakeEditor());
  // The copy belongs to another bench with its own defaults, so equal texts below show that the
  // file carries the whole state.
  EXPECT_EQ(kStateReadComplete, copy.LoadStateFile(path.c_str()));
  EXPECT_EQ(StateText(core), StateText(copy));
  // A file that does not exist is answered as rejected, not with an exception.
  EXPECT_EQ(kStateReadRejected, copy.LoadStateFile(bench.temp.Framework("missing.preset").c_str()));
}

TEST(CAudioPluginInternalsTest, UndoReturnsToTheStateOfTheLastSnapshot) {
  CCoreBench bench("state-undo");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
  // The first snapshot holds p0 at 0 and the name User. It must be taken before the changes, since
  // undo can only return to a state that was saved.
  core.GetHistory().SaveState();
  bench.params->Item(1).SetValue(-20.f);
  core.SetProgramName("Changed");
  // The second snapshot holds the changed values. Undo then goes back to the first one, and redo
  // comes forward to this one with p0 at -20.
  core.GetHistory().SaveState();
  // Stops here if nothing can be undone, as the checks after Undo would then say nothing about it.
  ASSERT_TRUE(core.GetHistory().CanUndo());
  core.GetHistory().Undo();
  EXPECT_EQ(0.f, bench.params->Item(1).GetValue());
  EXPECT_STREQ("User", core.GetProgramName().GetText());
  core.GetHistory().Redo();
  EXPECT_EQ(-20.f, bench.params->Item(1).GetValue());
}

}  // namespace
