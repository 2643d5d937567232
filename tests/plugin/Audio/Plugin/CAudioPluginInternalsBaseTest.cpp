/*
 * Builds plugin cores over a scripted test filter and checks what construction, editor connection,
 * sample rate changes and destruction leave behind. Most tests get their core from a CCoreBench,
 * which also holds the configuration whose default settings object is shared by the cores made
 * with it. Changes made to that object are read back through a core's MIDI controller, and three
 * flags on the core decide whether they arrive there. Filters and editors are handed over as raw
 * pointers that the core deletes, so no test frees them; a shared log string shows the order in
 * which they go.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <new>
#include <string>
#include <thread>

#include "Audio/Plugin/CAudioPluginInternals.h"
#include "Audio/Plugin/CConstMTCaptureCurveFactories.h"
#include "Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Audio/Plugin/MIDICCMapping.h"
#include "plugin/Support/PluginCoreTestSupport.h"

using namespace PluginTest;
using Plugin::CAudioPluginInternals;

namespace {

// Each triple holds minimum, maximum and default. The core puts bypass in front of these two, so
// p0 is input 1 with the range -60 to 60 and p1 is input 2 with the default 0.5.
CFilterRecipe TwoParamRecipe() {
  CFilterRecipe recipe;
  recipe.params = {{-60.f, 60.f, 0.f}, {0.f, 1.f, 0.5f}};
  recipe.outputParams = 2;
  return recipe;
}

std::string DisplayText(const Objects::IConstParamInfo& info, float value) {
  // Starts as null so that a converter which leaves the pointer alone gives an empty string, and
  // delete[] on null does nothing.
  char* text = nullptr;
  info.GetValueToText()->ValueToText(value, text);
  // The text has to be copied before the array is released, as the pointer is useless afterwards.
  std::string result = text ? text : "";
  delete[] text;
  return result;
}

TEST(CAudioPluginInternalsBaseTest, BypassComesFirstAndEveryParameterHasItsSettings) {
  CCoreBench bench("core-params");
  // The last argument keeps the bench from connecting the core, so the checks see only what
  // construction set up.
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), nullptr, false);
  const auto& inputs = core.GetInputParamsInfo();
  // Stops the test on a wrong count, because the lines below dereference entries 0 to 2.
  ASSERT_EQ(3, inputs.GetCount());
  const Objects::IConstParamInfo& bypass = *inputs.GetAt(0);
  EXPECT_STREQ("Bypass", bypass.GetName());
  EXPECT_EQ(Objects::kParamTypeBoolean, bypass.GetType());
  EXPECT_EQ(0.f, bypass.GetMin());
  EXPECT_EQ(1.f, bypass.GetMax());
  EXPECT_EQ(0.f, bypass.GetDefaultValue());
  EXPECT_EQ("Off", DisplayText(bypass, 0.f));
  EXPECT_EQ("On", DisplayText(bypass, 1.f));
  EXPECT_STREQ("p0", inputs.GetAt(1)->GetName());
  EXPECT_STREQ("p1", inputs.GetAt(2)->GetName());

  EXPECT_EQ(2, core.GetOutputParamsInfo().GetCount());
  // Bypass counts as an input, so the input controller list has three entries, while the output
  // and automation lists have two and no entry for bypass.
  EXPECT_EQ(3, core.GetMIDIController().GetInputCCSettings().GetCount());
  EXPECT_EQ(2, core.GetMIDIController().GetOutputCCSettings().GetCount());
  EXPECT_EQ(2, core.GetMIDIController().GetAutomationSettings().GetCount());
  EXPECT_STREQ("User", core.GetProgramName().GetText());
  EXPECT_EQ(128, core.GetHistory().GetMaxDepth());
}

TEST(CAudioPluginInternalsBaseTest, InstanceStartsWithTheGlobalDefaults) {
  CCoreBench bench("core-start");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), nullptr, false);
  const Plugin::IMIDICCSettings& inputs = core.GetMIDIController().GetInputCCSettings();
  // Up to 128 inputs, parameter i listens to CC i; outputs run from channel 1 CC 1.
  EXPECT_EQ(2, inputs.GetAt(2)->GetCCNumber());
  // A controller setting starts with the range of its parameter, so entry 1 takes the 60 from p0.
  EXPECT_EQ(60.f, inputs.GetAt(1)->GetMax());
  EXPECT_EQ(1, core.GetMIDIController().GetOutputCCSettings().GetAt(0)->GetChannel());
  EXPECT_EQ(2, core.GetMIDIController().GetOutputCCSettings().GetAt(1)->GetCCNumber());
  EXPECT_FALSE(core.GetMIDIController().GetAutomationSettings().GetAt(0)->IsEnabled());
  // All three flags start out true: a new core follows the global defaults until a flag is
  // cleared.
  EXPECT_TRUE(core.GetMIDIInputDefault().GetValue());
  EXPECT_TRUE(core.GetMIDIOutputDefault().GetValue());
  EXPECT_TRUE(core.GetAutomationOutputDefault().GetValue());
}

TEST(CAudioPluginInternalsBaseTest, ProductInformationFallsBackToTheFiltersThenToAnEmptyOne) {
  CCoreBench bench("core-product");
  const Objects::CProductInfo given("Given", "2.0", "(c) given", "web");
  {
    // Built directly instead of through the bench to pass product information; the braces end each
    // core before the next one is made.
    CAudioPluginInternals core(new CTestFilter(TwoParamRecipe()), nullptr, &given, bench.config, 20.0);
    EXPECT_STREQ("Given", core.GetProductInfo().GetName());
    // The names match but the addresses differ, so the core answers from an object of its own and
    // not from the caller's.
    EXPECT_NE(&given, &core.GetProductInfo());
  }
  {
    CAudioPluginInternals core(new CTestFilter(TwoParamRecipe()), nullptr, nullptr, bench.config, 20.0);
    EXPECT_STREQ("Test Filter", core.GetProductInfo().GetName());
  }
  {
    // Without a filter the core still stands: bypass is the only input left, the other lists are
    // empty and the product texts are empty strings, not null pointers.
    CAudioPluginInternals core(nullptr, nullptr, nullptr, bench.config, 20.0);
    EXPECT_STREQ("", core.GetProductInfo().GetName());
    EXPECT_STREQ("", core.GetProductInfo().GetVersion());
    EXPECT_EQ(1, core.GetInputParamsInfo().GetCount());
    EXPECT_EQ(0, core.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(0, core.GetPresets().GetCount());
  }
}

TEST(CAudioPluginInternalsBaseTest, ConnectGUIHandsTheEditorTheWholeRecord) {
  CCoreBench bench("core-connect");
  // The core owns the editor, so this pointer may be used only while the core lives.
  CFakeEditor* editor = new CFakeEditor();
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()), editor, false);
  // Being given to the constructor does not connect the editor; that takes the call to ConnectGUI
  // below.
  EXPECT_EQ(nullptr, editor->connections);
  std::unique_ptr<CTestParams> params = MakeInputParams(core);
  CTestOutputParams outputParams(2);
  Plugin::CConstMTCaptureCurveFactories curves(core.GetFilter()->GetOutputCurvesInfo(),
                                               core.GetFilter()->GetOutputCurves(), &core.GetLock());
  core.ConnectGUI(params.get(), &outputParams, &curves);

  const Plugin::IPluginGUIConnections* record = editor->connections;
  // Has to stop the test when null, since each check below reads through the record.
  ASSERT_NE(nullptr, record);
  // The entries are compared by address: the editor must work on the core's live objects, because
  // edits to a copy would not reach the core.
  EXPECT_EQ(&core.GetProductInfo(), record->GetProductInfo());
  EXPECT_EQ(&core.GetFilter()->GetProcessInfo(), record->GetProcessInfo());
  EXPECT_EQ(params.get(), record->GetInputParams());
  EXPECT_EQ(&outputParams, record->GetOutputParams());
  EXPECT_EQ(&curves, record->GetOutputCurves());
  EXPECT_EQ(nullptr, record->GetAudioPluginModel());
  // The record refers to the core through its ISerializable base, whose address can differ from
  // that of the whole object, so the cast picks that base for the comparison.
  EXPECT_EQ(static_cast<Vexa::Serialization::ISerializable*>(&core), record->GetPluginState());
  EXPECT_EQ(&core.GetHistory(), record->GetHistoryManager());
  EXPECT_EQ(&core.GetMIDIController(), record->GetMIDIController());
  EXPECT_EQ(&bench.config.GetDefaultSettings(), record->GetDefaultSettings());
  EXPECT_EQ(&core.GetMIDIInputDefault(), record->GetMIDIInputDefault());
  EXPECT_EQ(&core.GetMIDIOutputDefault(), record->GetMIDIOutputDefault());
  EXPECT_EQ(&core.GetAutomationOutputDefault(), record->GetAutomationOutputDefault());
  EXPECT_EQ(&core.GetPresets(), record->GetPresets());
  EXPECT_EQ(&bench.config.GetDataPath(), record->GetDataPath());
  EXPECT_EQ(params.get(), core.GetInputParams());

  core.DisconnectGUI();
  EXPECT_EQ(nullptr, editor->connections);
  // The parameters and curves are declared after the bench and would be destroyed before it.
  // Ending the core here makes it go first, while the objects it was given still exist.
  bench.core.reset();
}

TEST(CAudioPluginInternalsBaseTest, DestructionDisconnectsTheEditorThenDeletesItThenTheFilter) {
  CCoreBench bench("core-destroy");
  std::string log;
  bench.Create(new CTestFilter(TwoParamRecipe(), &log), new CFakeEditor(&log));
  bench.core.reset();
  // Each step appends one word and a space. The editor is disconnected before it is deleted, and
  // the filter goes last, so the editor never outlives the filter it shows.
  EXPECT_EQ("editor-connected editor-disconnected editor filter ", log);
}

// A filter that fails while a core is being built over it: in the core's
// member list (its output descriptions) or late in its construction (its
// output clock).
class CFailingFilter : public CTestFilter {
 public:
  enum EFailure { kInOutputParams, kInOutputSync };
  CFailingFilter(EFailure where, std::string* log) : CTestFilter(TwoParamRecipe(), log), failure(where) {}
  using CTestFilter::GetOutputParamsInfo;
  TParamsInfo& GetOutputParamsInfo() override {
    // Throws before the base class answers. With the other failure chosen this getter works
    // normally, so construction gets past it and fails later.
    if (failure == kInOutputParams) throw std::bad_alloc();
    return CTestFilter::GetOutputParamsInfo();
  }
  DSP::IOutputDataSync* GetOutputDataSync() override {
    if (failure == kInOutputSync) throw std::bad_alloc();
    return nullptr;
  }

 private:
  EFailure failure;
};

TEST(CAudioPluginInternalsBaseTest, AFailedConstructionFreesTheFilterAndEditorAndLeavesNoListener) {
  for (const CFailingFilter::EFailure where :
       {CFailingFilter::kInOutputParams, CFailingFilter::kInOutputSync}) {
    SCOPED_TRACE(where);
    CCoreBench bench("core-failing");
    // The first core sizes the global defaults.
    bench.Create(new CTestFilter(TwoParamRecipe()));
    // The defaults keep their sizes after this core is gone, so the failing core below meets lists
    // that are already filled.
    bench.core.reset();
    std::string log;
    // A constructor that throws gets no destructor call for its object, so the filter and the
    // editor have to be freed while the exception unwinds.
    EXPECT_THROW(CAudioPluginInternals(new CFailingFilter(where, &log), new CFakeEditor(&log), nullptr,
                                       bench.config, 20.0),
                 std::bad_alloc);
    // No connect or disconnect entry appears, because the editor was never connected; the deletion
    // order is the same as in a normal end.
    EXPECT_EQ("editor filter ", log);
    // The process-wide settings notify no core that is gone.
    Plugin::CAudioPluginDefaultSettings& globals = bench.config.GetDefaultSettings();
    // The sizes follow the recipe: two parameters plus bypass make three inputs, and there are two
    // outputs. A listener left behind by the failed core would be called by the three Set calls
    // below.
    Plugin::CMIDICCSettings inputs(3);
    globals.GetInputCCSettings(inputs);
    inputs.GetAt(1)->SetChannel(4);
    globals.SetInputCCSettings(inputs);
    Plugin::CMIDICCSettings outputs(2);
    globals.GetOutputCCSettings(outputs);
    outputs.GetAt(0)->SetCCNumber(12);
    globals.SetOutputCCSettings(outputs);
    Plugin::CAutomationSettings automation(2);
    globals.GetOutputAutomationSettings(automation);
    // Inverts the flag instead of setting it, so the value changes whatever the defaults held.
    automation.GetAt(1)->Enable(!automation.GetAt(1)->IsEnabled());
    globals.SetOutputAutomationSettings(automation);
    // A core made afterwards follows them.
    CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
    EXPECT_EQ(4, core.GetMIDIController().GetInputCCSettings().GetAt(1)->GetChannel());
  }
}

TEST(CAudioPluginInternalsBaseTest, GlobalDefaultsReachAnInstanceOnlyWhileItFollowsThem) {
  struct Case {
    const char* group;
    // A pointer to the getter of the flag lets one loop body drive all three groups.
    Vexa::DataModel::CBool& (Plugin::CAudioPluginInternalsBase::*flag)();
    std::function<void(Plugin::CAudioPluginDefaultSettings&)> changeGlobals;
    std::function<bool(Plugin::CAudioPluginInternalsBase&)> reached;
  };
  const Case cases[] = {
      {"input CC", &Plugin::CAudioPluginInternalsBase::GetMIDIInputDefault,
       [](Plugin::CAudioPluginDefaultSettings& globals) {
         Plugin::CMIDICCSettings list(3);
         // The setter takes a whole list, so the current one is read first and a single entry is
         // altered; the others keep their values.
         globals.GetInputCCSettings(list);
         list.GetAt(2)->SetChannel(9);
         globals.SetInputCCSettings(list);
       },
       [](Plugin::CAudioPluginInternalsBase& core) {
         return core.GetMIDIController().GetInputCCSettings().GetAt(2)->GetChannel() == 9;
       }},
      {"output CC", &Plugin::CAudioPluginInternalsBase::GetMIDIOutputDefault,
       [](Plugin::CAudioPluginDefaultSettings& globals) {
         Plugin::CMIDICCSettings list(2);
         globals.GetOutputCCSettings(list);
         list.GetAt(1)->SetCCNumber(77);
         globals.SetOutputCCSettings(list);
       },
       [](Plugin::CAudioPluginInternalsBase& core) {
         return core.GetMIDIController().GetOutputCCSettings().GetAt(1)->GetCCNumber() == 77;
       }},
      {"automation", &Plugin::CAudioPluginInternalsBase::GetAutomationOutputDefault,
       [](Plugin::CAudioPluginDefaultSettings& globals) {
         Plugin::CAutomationSettings list(2);
         globals.GetOutputAutomationSettings(list);
         list.GetAt(0)->Enable(true);
         globals.SetOutputAutomationSettings(list);
       },
       [](Plugin::CAudioPluginInternalsBase& core) {
         return core.GetMIDIController().GetAutomationSettings().GetAt(0)->IsEnabled();
       }},
  };
  for (const Case& test : cases) {
    for (const bool follows : {true, false}) {
      // A new bench for each round is needed because a core takes the defaults as they stand when
      // it is made: a change from the round before would show even in a core that does not follow.
      CCoreBench bench("core-follow");
      CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
      (core.*test.flag)().SetValue(follows);
      test.changeGlobals(bench.config.GetDefaultSettings());
      // Following must show the change and not following must hide it, so the flag itself is the
      // expected answer.
      EXPECT_EQ(follows, test.reached(core)) << test.group << (follows ? " following" : " own");
    }
  }
}

TEST(CAudioPluginInternalsBaseTest, GlobalDefaultsChangedOnOneThreadWhileAnotherMapsControllersThroughThem) {
  CCoreBench bench("core-race");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
  Plugin::CAudioPluginDefaultSettings& globals = bench.config.GetDefaultSettings();
  // Both references are taken once and used through all later changes, so the core has to update
  // its entries in place and not replace them.
  const Plugin::IMIDICCSetting& gain = *core.GetMIDIController().GetInputCCSettings().GetAt(1);
  const Plugin::IAutomationSetting& level = *core.GetMIDIController().GetAutomationSettings().GetAt(0);
  // The settings dialog, on the GUI thread, switches between two settings.
  auto change = [&](int i) {
    Plugin::CMIDICCSettings inputs(3);
    globals.GetInputCCSettings(inputs);
    Plugin::IMIDICCSetting& setting = *inputs.GetAt(1);
    // Odd numbers give channel 3 with the range -10 to 10, even ones channel 0 with 0 to 1.
    setting.SetChannel(i % 2 ? 3 : 0);
    setting.SetCCNumber(7);
    setting.SetCurve(i % 2 ? 6 : 8);
    setting.SetMin(i % 2 ? -10.f : 0.f);
    setting.SetMax(i % 2 ? 10.f : 1.f);
    setting.Enable(true);
    globals.SetInputCCSettings(inputs);
    Plugin::CAutomationSettings automation(2);
    globals.GetOutputAutomationSettings(automation);
    automation.GetAt(0)->Enable(i % 2 == 0);
    globals.SetOutputAutomationSettings(automation);
  };
  // Runs before the thread starts, so that the entry has left its initial range of -60 to 60,
  // whose values would count as out of range.
  change(1);
  std::atomic<bool> done{false};
  std::atomic<int> outOfRange{0};
  // The streaming thread maps incoming controllers and sends automation.
  std::thread streaming([&] {
    while (!done.load()) {
      // Matching and mapping are separate calls and the setting may change between them. The
      // bounds therefore cover both settings, as 0 to 1 lies within -10 to 10.
      if (Plugin::MatchesCCMessage(gain, 3, 7)) {
        const float value = Plugin::MapCCValueToParam(gain, 100);
        if (!(value >= -10.f && value <= 10.f)) ++outOfRange;
      }
      (void)level.IsEnabled();
    }
  });
  // The last call has i = 299, which is odd, so the instance must end on channel 3 with maximum 10
  // and automation off.
  for (int i = 0; i < 300; ++i) change(i);
  done = true;
  streaming.join();
  EXPECT_EQ(0, outOfRange.load());
  // The instance followed the last change.
  EXPECT_EQ(3, gain.GetChannel());
  EXPECT_FLOAT_EQ(10.f, gain.GetMax());
  EXPECT_FALSE(level.IsEnabled());
}

TEST(CAudioPluginInternalsBaseTest, ASecondInstanceTakesTheGlobalDefaultsAsTheyStand) {
  CCoreBench bench("core-second");
  // The file has to exist before the first core is made, because that is when the rate is taken
  // from it.
  WriteFile(bench.temp.Native("prefs/global.pref"),
            "<GlobalSettings><version>2</version><outputRefreshRate>10</outputRefreshRate></GlobalSettings>");
  CAudioPluginInternals first(new CTestFilter(TwoParamRecipe()), nullptr, nullptr, bench.config, 20.0);
  // The 10 from the file wins over the 20.0 passed to the constructor.
  EXPECT_EQ(10.0, first.GetOutputSync().GetRefreshRate());

  // The file now says 5, but the checks below still expect 10: the defaults in memory count once
  // they are loaded, and neither the file nor the 40.0 passed to the second core replaces them.
  WriteFile(bench.temp.Native("prefs/global.pref"),
            "<GlobalSettings><version>2</version><outputRefreshRate>5</outputRefreshRate></GlobalSettings>");
  Plugin::CMIDICCSettings list(3);
  bench.config.GetDefaultSettings().GetInputCCSettings(list);
  list.GetAt(1)->SetCCNumber(100);
  bench.config.GetDefaultSettings().SetInputCCSettings(list);

  CAudioPluginInternals second(new CTestFilter(TwoParamRecipe()), nullptr, nullptr, bench.config, 40.0);
  EXPECT_EQ(10.0, bench.config.GetDefaultSettings().GetOutputRefreshRate());
  EXPECT_EQ(10.0, second.GetOutputSync().GetRefreshRate());
  EXPECT_EQ(100, second.GetMIDIController().GetInputCCSettings().GetAt(1)->GetCCNumber());
}

TEST(CAudioPluginInternalsBaseTest, SampleRateSetsTheOutputPeriodTheFadeAndTheFilter) {
  struct Case {
    const char* refreshRate;
    double sampleRate;
    bool resetParams;
    int period;
    float step;
  };
  // The period is the sample rate divided by the refresh rate, 44100 / 20 = 2205 samples. The fade
  // step is one over a hundredth of the sample rate, 1 / 441 at 44100 and 1 / 480 at 48000. A zero
  // rate gives zero instead of a division by zero.
  const Case cases[] = {{"20", 44100.0, true, 2205, 1.f / 441.f},
                        {"0", 48000.0, false, 0, 1.f / 480.f},
                        {"20", 0.0, true, 0, 0.f}};
  for (const Case& test : cases) {
    CCoreBench bench("core-rate");
    WriteFile(bench.temp.Native("prefs/global.pref"),
              std::string("<GlobalSettings><version>2</version><outputRefreshRate>") + test.refreshRate +
                  "</outputRefreshRate></GlobalSettings>");
    CTestFilter* filter = new CTestFilter(TwoParamRecipe());
    CAudioPluginInternals& core = bench.Create(filter);
    // Making the core may already have initialised the filter, so only the calls after this point
    // are counted.
    const int initialised = filter->initializeCount;
    core.SetSampleRate(test.resetParams, test.sampleRate);
    EXPECT_EQ(test.period, core.GetOutputSync().GetPeriod()) << test.sampleRate;
    // Output is due straight after a rate change, even with a period of 0.
    EXPECT_TRUE(core.GetOutputSync().IsDue()) << test.sampleRate;
    EXPECT_FLOAT_EQ(test.step, core.GetBypassManager().GetStep()) << test.sampleRate;
    EXPECT_EQ(1.f, core.GetBypassManager().GetMix());
    EXPECT_EQ(initialised + 1, filter->initializeCount);
    EXPECT_EQ(test.resetParams, filter->lastResetParams);
    EXPECT_EQ(test.sampleRate, filter->GetSampleRate());
  }
}

TEST(CAudioPluginInternalsBaseTest, ConnectionsRecordCopiesAnotherOrClearsItself) {
  CCoreBench bench("core-record");
  CAudioPluginInternals& core = bench.Create(new CTestFilter(TwoParamRecipe()));
  Plugin::CGUIConnections copy;
  // The bench has connected this core, so the record being copied holds real pointers.
  copy.CopyFrom(&core.GetConnections());
  EXPECT_EQ(core.GetConnections().GetInputParams(), copy.GetInputParams());
  EXPECT_EQ(core.GetConnections().GetPresets(), copy.GetPresets());
  EXPECT_EQ(core.GetConnections().GetDataPath(), copy.GetDataPath());
  EXPECT_EQ(core.GetConnections().GetAutomationOutputDefault(), copy.GetAutomationOutputDefault());
  // A null source is allowed and empties the record, so no pointer from the earlier copy stays
  // behind.
  copy.CopyFrom(nullptr);
  EXPECT_EQ(nullptr, copy.GetInputParams());
  EXPECT_EQ(nullptr, copy.GetPresets());
  EXPECT_EQ(nullptr, copy.GetDataPath());
  EXPECT_EQ(nullptr, copy.GetPluginState());
}

}  // namespace
