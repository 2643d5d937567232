/*
 * Checks which named objects RegisterPluginSkinObjects puts into a skin model for a given set of
 * plug-in connections, and how those objects stay tied to the parameters and MIDI settings behind
 * them. A fake plug-in supplies the inputs, the output, the curve and the controller; the fixture
 * exposes the names a skin would use, registers, and the tests then look the objects up again by
 * name. A write through such an object is expected in the core at once, while a change made in the
 * core is read back after a tick of the manual timer. Names have to be exposed before registering,
 * because the exposure limits what is created.
 */
#include "Audio/Plugin/Editor/RegisterPluginSkinObjects.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

#include "Audio/Plugin/CGUIConnections.h"
#include "Audio/Plugin/CMIDIController.h"
#include "Audio/Plugin/CMTCaptureCurveFactory.h"
#include "Containers/TPointersValueVector.h"
#include "DataModel/Objects/CParamInfo.h"
#include "Math/CConstant.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelExposure.h"
#include "SkinEngine/ObjectLookups.h"
#include "foundation/Support/TestHelpers.h"
#include "foundation/System/CManualTimerProvider.h"
#include "plugin/Support/PluginCoreTestSupport.h"

namespace {

using namespace Vexa;
using Audio::Plugin::RegisterPluginSkinObjects;
using DataModel::Objects::CParamInfo;

// Output curves as the host adapter hands them over.
class CTestCurves : public virtual Audio::Plugin::IOutputCurves {
 public:
  // The list gets its full length here and never grows later, and each item is a heap object of
  // its own, so the pointers from GetAt stay valid as long as the list lives.
  explicit CTestCurves(int count) {
    for (int i = 0; i < count; ++i) m_items.emplace_back(new Audio::Plugin::CMTCaptureCurveFactory());
  }
  int GetCount() const override { return static_cast<int>(m_items.size()); }
  // The index goes unchecked into the vector: callers keep it within 0 and GetCount() - 1.
  const DataModel::Objects::IConstCaptureCurveFactory* GetAt(int index) const override {
    return m_items[static_cast<size_t>(index)].get();
  }
  DataModel::Objects::IConstCaptureCurveFactory* GetAt(int index) override {
    return m_items[static_cast<size_t>(index)].get();
  }
  Audio::Plugin::CMTCaptureCurveFactory& Item(int index) { return *m_items[static_cast<size_t>(index)]; }

 private:
  std::vector<std::unique_ptr<Audio::Plugin::CMTCaptureCurveFactory>> m_items;
};

// Inputs "Bypass" and "Gain" (dB, -24..24), output "Level" (dB, "%.1f"), one
// output curve and a MIDI controller, as the plug-in core connects them.
class CFakePlugin {
 public:
  // Members are initialised in the order of their declaration, so the lists and the controller
  // exist before the body stores their addresses.
  CFakePlugin() : inputs(2), outputs(1), curves(1), controller(1, 2) {
    inputs.Item(0).GetWritableInfo().Assign(
        CParamInfo("Bypass", 0.f, DataModel::Objects::kParamTypeBoolean, 1.f, 0.f));
    // The second argument is the minimum and the fourth the maximum, as the limits test reads them
    // back: 24 at the top for "Gain", -60 at the bottom for "Level".
    CParamInfo gain("Gain", -24.f, DataModel::Objects::kParamTypeFloat, 24.f, 0.f);
    gain.AssignUnit("dB");
    inputs.Item(1).GetWritableInfo().Assign(gain);
    CParamInfo level("Level", -60.f, DataModel::Objects::kParamTypeFloat, 0.f, -60.f);
    level.AssignUnit("dB");
    outputs.Item(0).GetWritableInfo().Assign(level);
    // These are addresses of this object's own members, so the connections hold only while the
    // object stays where it was built.
    connections.inputParams = &inputs;
    connections.outputParams = &outputs;
    connections.outputCurves = &curves;
    connections.midiController = &controller;
  }

  PluginTest::CTestParams inputs;
  PluginTest::CTestOutputParams outputs;
  CTestCurves curves;
  Audio::Plugin::CMIDIController controller;
  // Declared after the members it points to, so it is destroyed before them.
  Audio::Plugin::CGUIConnections connections;
};

// The model is declared last and therefore destroyed first, while the plug-in, the timers and the
// exposure still exist.
class RegisterPluginSkinObjectsTest : public ::testing::Test {
 protected:
  RegisterPluginSkinObjectsTest() : model(&timers, nullptr) {}
  // Drops the registered objects while the parameters and timers they are tied to are still alive.
  ~RegisterPluginSkinObjectsTest() override { model.Clear(); }

  // Exposes the used names and then registers against them. A command that is left out goes in as
  // null, and a test that wants other connections changes plugin.connections before the call.
  void Register(std::initializer_list<const char*> used, Core::ICommand* state = nullptr,
                Core::ICommand* edited = nullptr, Core::ICommand* midiIn = nullptr,
                Core::ICommand* midiOut = nullptr) {
    for (const char* id : used) exposure.Expose(id);
    RegisterPluginSkinObjects(plugin.connections, model, &exposure, state, edited, midiIn, midiOut);
  }
  // Tells only that the name is known, whatever kind of object it is: "dsp.output0" passes here
  // although FindParamObject returns null for it.
  bool Has(const char* id) { return model.GetObjects()->Find(id) != nullptr; }

  CFakePlugin plugin;
  VexaTest::CManualTimerProvider timers;
  SkinEngine::CSkinModelExposure exposure;
  SkinEngine::CSkinModel model;
};

TEST_F(RegisterPluginSkinObjectsTest, OnlyNamedObjectsAreCreatedWithTheirNamesAndRanges) {
  Register({"dsp.input1", "midi.input1.cc"});

  EXPECT_NE(nullptr, SkinEngine::FindParamObject("dsp.input1", model.GetObjects()));
  EXPECT_FALSE(Has("dsp.input0"));
  EXPECT_FALSE(Has("dsp.output0"));
  EXPECT_FALSE(Has("dsp.output_curve0"));
  EXPECT_FALSE(Has("midi.input1.channel"));
  EXPECT_FALSE(Has("midi.input0.cc"));
  // Present although the skin did not name it; its channel part was not named either and stays
  // away.
  EXPECT_TRUE(Has("midi.last_message"));
  EXPECT_FALSE(Has("midi.last_message.channel"));

  DataModel::Objects::ICaptureParam* cc = SkinEngine::FindParamObject("midi.input1.cc", model.GetObjects());
  ASSERT_NE(nullptr, cc);
  // The name is built from the parameter of the same index, here input 1, "Gain".
  EXPECT_STREQ("Gain CC", cc->GetInfo().GetName());
  // 0 to 127 is the range of a MIDI controller number.
  EXPECT_EQ(0.f, cc->GetInfo().GetMin());
  EXPECT_EQ(127.f, cc->GetInfo().GetMax());
  EXPECT_EQ(65.f, cc->GetInfo().GetDefaultValue());
}

TEST_F(RegisterPluginSkinObjectsTest, SkinWritesReachTheCoreAndCoreChangesArriveAtTheTick) {
  Register({"dsp.input1", "midi.input1.cc"});
  DataModel::Objects::ICaptureParam* gain = SkinEngine::FindParamObject("dsp.input1", model.GetObjects());
  ASSERT_NE(nullptr, gain);
  gain->SetValue(6.f);
  // There is no tick in between, so the write has to pass through synchronously.
  EXPECT_EQ(6.f, plugin.inputs.Item(1).GetValue());

  DataModel::Objects::ICaptureParam* cc = SkinEngine::FindParamObject("midi.input1.cc", model.GetObjects());
  ASSERT_NE(nullptr, cc);
  cc->SetValue(20.f);
  EXPECT_EQ(20, plugin.controller.GetInputCCSettings().GetAt(1)->GetCCNumber());
  // Changes the setting behind the proxy, which last wrote 20; the new 33 is looked for after the
  // tick.
  plugin.controller.GetInputCCSettings().GetAt(1)->SetCCNumber(33);
  timers.Tick();
  EXPECT_EQ(33.f, cc->GetValue());
}

// Counts the runs of each command: an input parameter runs state and edited, an input MIDI setting
// state and midiIn, an output setting state and midiOut. The commands are locals while the model
// belongs to the fixture, so the model has to be cleared before this function returns.
TEST_F(RegisterPluginSkinObjectsTest, CommandsFollowInputAndSettingProxiesUntilTheModelIsCleared) {
  int state = 0, edited = 0, midiIn = 0, midiOut = 0;
  VexaTest::CLambdaCommand stateCommand([&] { ++state; });
  VexaTest::CLambdaCommand editedCommand([&] { ++edited; });
  VexaTest::CLambdaCommand midiInCommand([&] { ++midiIn; });
  VexaTest::CLambdaCommand midiOutCommand([&] { ++midiOut; });
  Register({"dsp.input0", "dsp.output0", "midi.input1.channel", "midi.output0.enabled"}, &stateCommand,
           &editedCommand, &midiInCommand, &midiOutCommand);

  SkinEngine::FindParamObject("dsp.input0", model.GetObjects())->SetValue(1.f);
  EXPECT_EQ(1, state);
  EXPECT_EQ(1, edited);
  EXPECT_EQ(0, midiIn);

  SkinEngine::FindParamObject("midi.input1.channel", model.GetObjects())->SetValue(3.f);
  EXPECT_EQ(1, midiIn);
  EXPECT_EQ(0, midiOut);
  // The state count is a running total: one from "dsp.input0", one from the channel.
  EXPECT_EQ(2, state);
  SkinEngine::FindParamObject("midi.output0.enabled", model.GetObjects())->SetValue(1.f);
  EXPECT_EQ(1, midiOut);
  EXPECT_TRUE(plugin.controller.GetOutputCCSettings().GetAt(0)->IsEnabled());

  // Output parameters carry no subscription.
  plugin.outputs.Item(0).SetValue(-3.f);
  timers.Tick();
  // The third run came from "midi.output0.enabled"; the output's new value and the tick added
  // none.
  EXPECT_EQ(3, state);

  // After the model is gone, core changes reach nothing of it (ASan checks).
  model.Clear();
  plugin.inputs.Item(0).SetValue(0.f);
  plugin.controller.GetInputCCSettings().GetAt(1)->SetChannel(5);
  timers.Tick();
  EXPECT_EQ(3, state);
  // Clearing has also ended the timer registrations, not just the listeners on the core.
  EXPECT_EQ(0, timers.GetTimerCount());
}

TEST_F(RegisterPluginSkinObjectsTest, AnInputOfType3ChangesTheStateButRunsNoEditedCommand) {
  // Set before registering, so the type is already 3 whenever the registration or the proxy reads
  // it.
  plugin.inputs.Item(0).GetWritableInfo().SetType(static_cast<DataModel::Objects::EParamType>(3));
  int state = 0, edited = 0;
  VexaTest::CLambdaCommand stateCommand([&] { ++state; });
  VexaTest::CLambdaCommand editedCommand([&] { ++edited; });
  Register({"dsp.input0", "dsp.input1"}, &stateCommand, &editedCommand);

  SkinEngine::FindParamObject("dsp.input0", model.GetObjects())->SetValue(1.f);
  EXPECT_EQ(1, state);
  EXPECT_EQ(0, edited);
  // The counter-check: input 1 keeps its float type, so both counts rise by one. Without it, an
  // edited command that was never connected would pass as well.
  SkinEngine::FindParamObject("dsp.input1", model.GetObjects())->SetValue(3.f);
  EXPECT_EQ(2, state);
  EXPECT_EQ(1, edited) << "the other input still runs it";
}

// A proxy used only through its paused flag must live as long as the model.
TEST_F(RegisterPluginSkinObjectsTest, PausedOnlyCurveProxyLivesWithTheModelAndPauses) {
  Register({"dsp.output_curve0.paused"});
  // The curve itself has no entry in the model, so nothing but the paused flag can show that its
  // proxy exists.
  EXPECT_FALSE(Has("dsp.output_curve0"));
  DataModel::Objects::ICaptureParam* paused =
      SkinEngine::FindParamObject("dsp.output_curve0.paused", model.GetObjects());
  ASSERT_NE(nullptr, paused);
  EXPECT_EQ(0.f, paused->GetValue());
  paused->SetValue(1.f);
  EXPECT_EQ(1.f, paused->GetValue());
  // One tick runs while paused and one after resuming; a proxy destroyed too early would be
  // touched here.
  timers.Tick();
  paused->SetValue(0.f);
  EXPECT_EQ(0.f, paused->GetValue());
  timers.Tick();
}

TEST_F(RegisterPluginSkinObjectsTest, PausedFlagsAreNamedByTheirExposedName) {
  Register({"dsp.input1.paused", "dsp.output0.paused"});
  EXPECT_FALSE(Has("dsp.input1"));
  EXPECT_FALSE(Has("dsp.output0"));
  for (const char* name : {"dsp.input1.paused", "dsp.output0.paused"}) {
    SCOPED_TRACE(name);
    DataModel::Objects::ICaptureParam* paused = SkinEngine::FindParamObject(name, model.GetObjects());
    ASSERT_NE(nullptr, paused);
    // The flag carries its lookup name, unlike the MIDI settings, whose names derive from the
    // parameter's.
    EXPECT_STREQ(name, paused->GetInfo().GetName());
    paused->SetValue(1.f);
    EXPECT_EQ(1.f, paused->GetValue());
  }
}

TEST_F(RegisterPluginSkinObjectsTest, WithoutExposureEveryObjectOfEveryIndexExists) {
  // A null exposure lifts the limit, so the parts no skin asked for are created for every index
  // too.
  RegisterPluginSkinObjects(plugin.connections, model, nullptr, nullptr, nullptr, nullptr, nullptr);
  for (const char* id : {"dsp.input0",           "dsp.input1",
                         "dsp.input0.paused",    "dsp.input1.paused",
                         "dsp.output0",          "dsp.output0.paused",
                         "dsp.output_curve0",    "dsp.output_curve0.paused",
                         "midi.last_message",    "midi.last_message.channel",
                         "midi.last_message.cc", "midi.input0.channel",
                         "midi.input1.cc",       "midi.input1.min",
                         "midi.input1.max",      "midi.input1.enabled",
                         "midi.output0.channel", "midi.output0.cc",
                         "midi.output0.min",     "midi.output0.max",
                         "midi.output0.enabled"}) {
    EXPECT_TRUE(Has(id)) << id;
  }
  // The output exists, as the loop has just shown, but only for reading: the writable lookup has
  // to refuse what the read-only one finds.
  EXPECT_EQ(nullptr, SkinEngine::FindParamObject("dsp.output0", model.GetObjects()));
  EXPECT_NE(nullptr, SkinEngine::FindReadOnlyParamObject("dsp.output0", model.GetObjects()));
}

TEST_F(RegisterPluginSkinObjectsTest, SettingLimitsCopyTheirParametersRecord) {
  Register({"midi.output0.min", "midi.input1.max", "midi.input1.enabled", "midi.last_message.channel"});
  const DataModel::Objects::IConstParamInfo& min =
      SkinEngine::FindParamObject("midi.output0.min", model.GetObjects())->GetInfo();
  // Name, unit and range come from output 0: "Level" becomes "Level min", with dB and -60 taken
  // over unchanged.
  EXPECT_STREQ("Level min", min.GetName());
  EXPECT_STREQ("dB", min.GetUnit());
  EXPECT_EQ(-60.f, min.GetMin());
  const DataModel::Objects::IConstParamInfo& max =
      SkinEngine::FindParamObject("midi.input1.max", model.GetObjects())->GetInfo();
  EXPECT_STREQ("Gain max", max.GetName());
  EXPECT_EQ(24.f, max.GetMax());
  EXPECT_STREQ("Gain Enabled",
               SkinEngine::FindParamObject("midi.input1.enabled", model.GetObjects())->GetInfo().GetName());
  const DataModel::Objects::IConstCaptureParam* channel =
      SkinEngine::FindReadOnlyParamObject("midi.last_message.channel", model.GetObjects());
  ASSERT_NE(nullptr, channel);
  EXPECT_STREQ("Channel", channel->GetInfo().GetName());
  // MIDI channels are counted from 1 to 16 here, not from 0.
  EXPECT_EQ(1.f, channel->GetInfo().GetMin());
  EXPECT_EQ(16.f, channel->GetInfo().GetMax());
}

TEST_F(RegisterPluginSkinObjectsTest, MissingPartsOfTheConnectionsLimitWhatIsCreated) {
  plugin.connections.midiController = nullptr;
  // Without a controller the parameters still register, but the MIDI names are left out, even
  // "midi.last_message", which otherwise appears unasked.
  Register({"dsp.input1", "midi.input1.cc"});
  EXPECT_TRUE(Has("dsp.input1"));
  EXPECT_FALSE(Has("midi.last_message"));
  EXPECT_FALSE(Has("midi.input1.cc"));
  // Empties the model so that the second half cannot find objects left by the first.
  model.Clear();

  plugin.connections.midiController = &plugin.controller;
  plugin.connections.inputParams = nullptr;
  // With no exposure everything is asked for, so what is absent below is absent because of the
  // missing input list. That one gap also holds back the output and the MIDI objects, although
  // their parts are connected.
  RegisterPluginSkinObjects(plugin.connections, model, nullptr, nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(Has("midi.last_message"));
  EXPECT_FALSE(Has("dsp.output0"));
  EXPECT_FALSE(Has("midi.output0.cc"));
}

}  // namespace
