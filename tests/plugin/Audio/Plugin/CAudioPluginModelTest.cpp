/*
 * Exercises the two skin models a plug-in instance owns: one parsed for each instance, and one
 * parsed once and shared by reference count between instances that name the same file. The fixture
 * writes both files to a temp folder and passes their paths through the connections struct;
 * SetConnections then makes the model load them. Parameters are read and written on the loop
 * thread through a blocking Invoke, since the models live there. The timer test swaps the loop's
 * own ticking for hand ticks, and the last test parses the shipped files directly, without a
 * CAudioPluginModel.
 */
#include "Audio/Plugin/Editor/CAudioPluginModel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "Audio/Plugin/IAudioPluginDataPath.h"
#include "Core/TSingletonInstance.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CSharedObjectRegistry.h"
#include "SkinEngine/CXercesLibrary.h"
#include "SkinEngine/ModelFiles.h"
#include "SkinEngine/ObjectLookups.h"
#include "System/CCriticalSection.h"
#include "System/CMessageLoop.h"
#include "System/IThreadInvoker.h"
#include "foundation/Support/TestHelpers.h"
#include "plugin/Support/PluginTestSupport.h"

namespace {

using namespace Vexa;
using Audio::Plugin::CAudioPluginModel;
using Serialization::CSharedObjectRegistry;

// The two model files of a plug-in data folder, paths as the data path gives them.
class CTestDataPath : public Audio::Plugin::IAudioPluginDataPath {
 public:
  // The getters hand out these strings' own buffers, so assigning a new path invalidates a pointer
  // obtained before. The tests reassign a path only while no model is connected.
  std::string model;
  std::string shared;
  const char* GetModelFile() const override { return model.c_str(); }
  const char* GetSharedModelFile() const override { return shared.c_str(); }
  const char* GetManualFile() const override { return ""; }
  const char* GetGlobalSettingsFile() const override { return ""; }
  const char* GetDefaultSkinFile() const override { return ""; }
  const char* GetFactoryPresetsFile() const override { return ""; }
};

// The default 2 differs from every value the tests set (5 to 9), so reading 2 back proves a reload
// or a reset.
const char kInstanceModel[] =
    R"(<MODEL id="instance"><PARAM id="scale" max="10" default="2" persistent="true" exposed="true"/></MODEL>)";
// The tests set tips to 3, 4 or 5, so the default 1 likewise marks a model nobody has touched.
const char kSharedModel[] =
    R"(<MODEL id="shared"><PARAM id="tips" max="10" default="1" persistent="true" exposed="true"/></MODEL>)";

// Models are locals of the test bodies, so they are gone before this fixture releases Xerces and
// destroys the folder.
class CAudioPluginModelTest : public ::testing::Test {
 protected:
  CAudioPluginModelTest() : folder("plugin-model") {
    // The loop thread's parsers must not be the library's last user (a
    // libcrypto leak under LeakSanitizer otherwise).
    xerces = SkinEngine::CXercesLibrary::Acquire();
    paths.model = folder.Native("model.model").string();
    paths.shared = folder.Native("shared.model").string();
    Write(paths.model, kInstanceModel);
    Write(paths.shared, kSharedModel);
    // Only a pointer is stored, so a test can still redirect a path before it connects a model.
    connections.dataPath = &paths;
  }
  ~CAudioPluginModelTest() override {
    // Balances Acquire only if it succeeded.
    if (xerces) SkinEngine::CXercesLibrary::Release();
  }

  // The temporary stream closes at the end of the statement, so the whole text is on disk before a
  // parse starts. An existing file is replaced.
  static void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }

  // Runs body on the thread the model lives on and waits.
  static void OnLoop(SkinEngine::ISkinModel* model, std::function<void()> body) {
    // A null model fails here and returns before body runs, but only from this helper: the calling
    // test goes on, and Read then yields -1.
    ASSERT_NE(nullptr, model);
    // The wait is what allows Read and Set to capture their locals by reference.
    ASSERT_TRUE(model->GetThreadInvoker()->Invoke(new VexaTest::CLambdaCommand(std::move(body)), true));
  }
  static float Read(SkinEngine::ISkinModel* model, const char* id) {
    // Stays -1 when the id is not found; no test expects that value, so a missing parameter fails
    // the comparison.
    float value = -1.f;
    OnLoop(model, [&] {
      if (auto* param = SkinEngine::FindParamObject(id, model->GetObjects())) value = param->GetValue();
    });
    return value;
  }
  static void Set(SkinEngine::ISkinModel* model, const char* id, float value) {
    OnLoop(model, [&] {
      auto* param = SkinEngine::FindParamObject(id, model->GetObjects());
      // Leaves only the lambda: the failure is recorded and the test carries on with the value
      // unset.
      ASSERT_NE(nullptr, param) << id;
      param->SetValue(value);
    });
  }
  // Looks the entry up by the shared file's path; null means that no instance holds the shared
  // model. Call it afresh after each change, since the entry goes with the last holder.
  Serialization::CSharedObjectHolder* Holder() const {
    // The registry belongs to the loop thread; every model here is idle.
    return CSharedObjectRegistry::GetSharedModels().Find(paths.shared.c_str());
  }

  bool xerces = false;
  PluginTest::CTempFolder folder;
  CTestDataPath paths;
  Audio::Plugin::CGUIConnections connections;
};

// Proves the sharing in three ways: both instances return the same pointer, the registry counts 2
// holders, and tips reads 1 although the file on disk says 7 by then.
TEST_F(CAudioPluginModelTest, InstancesShareOneParseOfTheSharedFileUntilTheLastLetsGo) {
  auto first = std::make_unique<CAudioPluginModel>();
  first->SetConnections(&connections);
  SkinEngine::ISkinModel* shared = first->GetSharedModel();
  ASSERT_NE(nullptr, shared);
  EXPECT_STREQ("shared", shared->GetId());
  // A second parse would see the new default.
  Write(paths.shared, R"(<MODEL id="shared"><PARAM id="tips" max="10" default="7" exposed="true"/></MODEL>)");
  auto second = std::make_unique<CAudioPluginModel>();
  second->SetConnections(&connections);
  EXPECT_EQ(shared, second->GetSharedModel());
  ASSERT_NE(nullptr, Holder());
  EXPECT_EQ(2, Holder()->GetReferenceCount());
  EXPECT_FLOAT_EQ(1.f, Read(second->GetSharedModel(), "tips"));
  // The per-instance models stay separate objects even though they come from the same file.
  EXPECT_NE(first->GetModel(), second->GetModel());

  // 5 is neither the parsed default 1 nor the rewritten 7, so reading it after first is gone shows
  // that the same object lived on and was not parsed again.
  Set(first->GetSharedModel(), "tips", 5.f);
  first.reset();
  ASSERT_EQ(shared, second->GetSharedModel());
  EXPECT_EQ(1, Holder()->GetReferenceCount());
  EXPECT_FLOAT_EQ(5.f, Read(second->GetSharedModel(), "tips"));
  second.reset();
  EXPECT_EQ(nullptr, Holder());
}

TEST_F(CAudioPluginModelTest, AFileThatParsesWithAnErrorGivesNoModel) {
  // A repeated id is a parse error, though the XML itself is well formed.
  const char kDuplicate[] = R"(<MODEL id="x"><PARAM id="a"/><PARAM id="a"/></MODEL>)";
  struct SCase {
    const char* name;
    bool brokenInstance;
    bool brokenShared;
  } cases[] = {{"per-instance", true, false}, {"shared", false, true}, {"both", true, true}};
  // Each round's model is destroyed at the end of the round. Were it still alive, its shared entry
  // would serve the next round and the rewritten file would not be parsed.
  for (const SCase& c : cases) {
    Write(paths.model, c.brokenInstance ? kDuplicate : kInstanceModel);
    Write(paths.shared, c.brokenShared ? kDuplicate : kSharedModel);
    CAudioPluginModel model;
    model.SetConnections(&connections);
    // The files are judged apart: an error in one must not cost the instance the other model.
    EXPECT_EQ(c.brokenInstance, model.GetModel() == nullptr) << c.name;
    EXPECT_EQ(c.brokenShared, model.GetSharedModel() == nullptr) << c.name;
    // A dropped shared model leaves no entry behind for the next instance.
    EXPECT_EQ(c.brokenShared, Holder() == nullptr) << c.name;
  }
}

// Nobody sees the dropped file but the developer, in the diagnostic output
// (standard error here; the debugger output on Windows).
#if !defined(_WIN32)
TEST_F(CAudioPluginModelTest, ADroppedFileNamesItselfAndItsErrorsInTheDiagnosticOutput) {
  Write(paths.model, R"(<MODEL id="x"><PARAM id="twice"/><PARAM id="twice"/></MODEL>)");
  // The capture spans both the loading and the destruction of the model, so the check that the
  // shared path is absent covers both.
  testing::internal::CaptureStderr();
  {
    CAudioPluginModel model;
    model.SetConnections(&connections);
    EXPECT_EQ(nullptr, model.GetModel());
    EXPECT_NE(nullptr, model.GetSharedModel());
  }
  const std::string output = testing::internal::GetCapturedStderr();
  EXPECT_NE(std::string::npos, output.find(paths.model)) << output;
  EXPECT_NE(std::string::npos, output.find("'twice' : this object identifier already exists")) << output;
  EXPECT_EQ(std::string::npos, output.find(paths.shared)) << output;
}
#endif

TEST_F(CAudioPluginModelTest, MissingFilesGiveNoModelSilently) {
  paths.model = folder.Native("none.model").string();
  // An empty path counts as a missing file too; the line above covers a path with no file behind
  // it.
  paths.shared = "";
  CAudioPluginModel model;
  model.SetConnections(&connections);
  EXPECT_EQ(nullptr, model.GetModel());
  EXPECT_EQ(nullptr, model.GetSharedModel());
  Serialization::CMemDataObject state;
  // Having no model is no failure: saving succeeds and writes nothing, and reading that empty
  // state back succeeds as well.
  EXPECT_TRUE(model.Serialize(state));
  EXPECT_EQ(0, state.GetItemsCount());
  EXPECT_TRUE(model.DeSerialize(state));
}

TEST_F(CAudioPluginModelTest, ConnectingAgainKeepsTheSharedModelAndReloadsThePerInstanceOne) {
  CAudioPluginModel model;
  model.SetConnections(&connections);
  SkinEngine::ISkinModel* shared = model.GetSharedModel();
  Set(model.GetModel(), "scale", 9.f);
  Set(shared, "tips", 4.f);
  // The second connection parses the per-instance file again, so scale falls from 9 to its default
  // 2. The shared model is kept with tips at 4, and the count stays 1 because reconnecting must
  // not take a second reference.
  model.SetConnections(&connections);
  EXPECT_EQ(shared, model.GetSharedModel());
  EXPECT_EQ(1, Holder()->GetReferenceCount());
  EXPECT_FLOAT_EQ(4.f, Read(model.GetSharedModel(), "tips"));
  EXPECT_FLOAT_EQ(2.f, Read(model.GetModel(), "scale"));
  // Null connections drop both models. This was the only holder, so the registry entry disappears
  // too.
  model.SetConnections(nullptr);
  EXPECT_EQ(nullptr, model.GetModel());
  EXPECT_EQ(nullptr, model.GetSharedModel());
  EXPECT_EQ(nullptr, Holder());
}

TEST_F(CAudioPluginModelTest, PerInstanceValuesAreSavedUnderTheModelIdAndTheSharedOnesNever) {
  struct SCase {
    const char* file;
    // The key is the id of the MODEL element, or "model" when the element has none, as in the
    // second case.
    const char* key;
  } cases[] = {{kInstanceModel, "instance"},
               {R"(<MODEL><PARAM id="scale" max="10" default="2" persistent="true"/></MODEL>)", "model"}};
  for (const SCase& c : cases) {
    Write(paths.model, c.file);
    Serialization::CMemDataObject state;
    {
      // The saving model is gone before the restoring one is created, so the 6 read below can only
      // come from the state.
      CAudioPluginModel model;
      model.SetConnections(&connections);
      Set(model.GetModel(), "scale", 6.f);
      Set(model.GetSharedModel(), "tips", 3.f);
      EXPECT_TRUE(model.Serialize(state));
    }
    // One item although tips is declared persistent as well: shared values are left out of an
    // instance's state.
    EXPECT_EQ(1, state.GetItemsCount()) << c.key;
    EXPECT_TRUE(state.HasValue(c.key)) << c.key;
    CAudioPluginModel restored;
    restored.SetConnections(&connections);
    EXPECT_TRUE(restored.DeSerialize(state));
    EXPECT_FLOAT_EQ(6.f, Read(restored.GetModel(), "scale")) << c.key;
  }
}

// A plug-in state saved without the model (or with a broken entry) resets the
// model's persistent values as if nothing had been saved; the model still
// takes the next good state.
TEST_F(CAudioPluginModelTest, AStateWithoutAReadableModelEntryResetsTheModelAndKeepsIt) {
  CAudioPluginModel model;
  model.SetConnections(&connections);
  Serialization::CMemDataObject good;
  Set(model.GetModel(), "scale", 7.f);
  ASSERT_TRUE(model.Serialize(good));
  Set(model.GetModel(), "scale", 8.f);
  // Three unusable states: the key holds a number, the key is absent, or the key holds an object
  // with nothing in it.
  Serialization::CMemDataObject notAnObject;
  notAnObject.WriteInt("instance", 3);
  Serialization::CMemDataObject nothing;
  Serialization::CMemDataObject noState;
  Serialization::CMemDataObject emptyEntry;
  noState.WriteObject("instance", emptyEntry);
  for (Serialization::CMemDataObject* state : {&notAnObject, &nothing, &noState}) {
    // Set again in each round, otherwise the 2 left by the previous reset would satisfy the check.
    Set(model.GetModel(), "scale", 8.f);
    EXPECT_TRUE(model.DeSerialize(*state));
    ASSERT_NE(nullptr, model.GetModel());
    EXPECT_FLOAT_EQ(2.f, Read(model.GetModel(), "scale")) << "the default";
  }
  // The model stands at 2 after the loop, so 7 shows that the good state was really read.
  EXPECT_TRUE(model.DeSerialize(good));
  EXPECT_FLOAT_EQ(7.f, Read(model.GetModel(), "scale"));
}

TEST_F(CAudioPluginModelTest, ChangesOfEitherModelReachTheRelays) {
  CAudioPluginModel model;
  model.SetConnections(&connections);
  PluginTest::CEventLog events;
  events.Listen(*model.GetPersistentStateChangedEvent(), "state");
  Set(model.GetModel(), "scale", 5.f);
  // Searches instead of comparing, so the number of events per change is left open. Take also
  // empties the log, which keeps the next check to the shared model's change.
  EXPECT_NE(std::string::npos, events.Take().find("state"));
  Set(model.GetSharedModel(), "tips", 5.f);
  EXPECT_NE(std::string::npos, events.Take().find("state"));
  // Lets both models go while the log still exists; locals unwind in reverse, so events would
  // otherwise be destroyed first.
  model.SetConnections(nullptr);
}

// The loop's timers ticked by hand: its own timer is off meanwhile, so a
// probe's count moves only with Tick. The probe fires every tenth tick of
// its companion's 10 ms.
class CHandTickedLoopTimers {
 public:
  CHandTickedLoopTimers() : probe([this] { ++fired; }) {
    OnLoop([this] {
      System::CTimerSerializer& timers = Timers();
      // The loop is a singleton used beyond this object, so the previous setting is kept and put
      // back in the destructor.
      wasEnabled = timers.IsEnabled();
      timers.Enable(false);
      timers.AddTimer(100, &probe);
      timers.AddTimer(10, &companion);
    });
  }
  // Both commands are members whose addresses the loop's timers hold, so they must be taken out
  // before the members are destroyed. The loop's own ticking resumes only after that.
  ~CHandTickedLoopTimers() {
    OnLoop([this] {
      System::CTimerSerializer& timers = Timers();
      Core::ICommand* command = &probe;
      timers.RemoveTimer(command, false);
      command = &companion;
      timers.RemoveTimer(command, false);
      timers.Enable(wasEnabled);
    });
  }
  void Tick(int times) {
    OnLoop([this, times] {
      for (int i = 0; i < times; ++i) Timers().Execute();
    });
  }

  // Written on the loop thread and read by the test after Tick has returned; the blocking Invoke
  // orders the two, so no atomic is needed.
  int fired = 0;

 private:
  System::CTimerSerializer& Timers() { return loop.Get()->GetTimerSerializer(); }
  void OnLoop(std::function<void()> body) {
    // ASSERT_TRUE needs a function returning void, so the constructor and destructor go through
    // this helper.
    ASSERT_TRUE(loop.Get()->Invoke(new VexaTest::CLambdaCommand(std::move(body)), true));
  }

  // Declared before the commands and thus released after them.
  Core::TSingletonInstance<System::CMessageLoopThread, System::CCriticalSection> loop;
  VexaTest::CLambdaCommand probe;
  VexaTest::CLambdaCommand companion;
  bool wasEnabled = true;
};

// Objects a parse made start in phase: every timer of the loop counts its
// period afresh after each parse, a good or a dropped one.
TEST_F(CAudioPluginModelTest, EachParseRestartsTheCountOfEveryTimerOfTheLoop) {
  struct SCase {
    const char* name;
    bool withInstanceFile;  // else only the shared file is parsed
    bool broken;            // the per-instance file has an error
  } cases[] = {{"shared", false, false}, {"per-instance", true, false}, {"dropped per-instance", true, true}};
  for (const SCase& c : cases) {
    const std::string instancePath = paths.model;
    if (!c.withInstanceFile) paths.model = folder.Native("none.model").string();
    CAudioPluginModel model;
    // The per-instance cases reload with the shared model held: one parse.
    if (c.withInstanceFile) model.SetConnections(&connections);
    // Written after the first connection, so only the LoadModel below meets the broken text.
    Write(instancePath, c.broken ? R"(<MODEL><PARAM id="a"/><PARAM id="a"/></MODEL>)" : kInstanceModel);
    {
      CHandTickedLoopTimers timers;
      // Six ticks put the probe four short of firing. If the parse did not restart the count, it
      // would fire on the fourth of the next nine ticks; with the restart those nine give 0 and
      // the tenth gives 1.
      timers.Tick(6);
      if (c.withInstanceFile)
        model.LoadModel();
      else
        model.SetConnections(&connections);
      EXPECT_NE(nullptr, model.GetSharedModel()) << c.name;
      // A failed reload leaves no per-instance model, even though a good one was loaded before it.
      EXPECT_EQ(c.withInstanceFile && !c.broken, model.GetModel() != nullptr) << c.name;
      timers.Tick(9);
      EXPECT_EQ(0, timers.fired) << c.name << ": the count went on from before the parse";
      timers.Tick(1);
      EXPECT_EQ(1, timers.fired) << c.name;
    }
    // Disconnected before the path string is assigned and the good file restored for the next
    // case.
    model.SetConnections(nullptr);
    paths.model = instancePath;
    Write(paths.model, kInstanceModel);
  }
}

TEST(PluginModelFilesTest, TheShippedModelFilesParseWithoutError) {
  // This test does not use the fixture, so it holds the XML library itself.
  bool xerces = SkinEngine::CXercesLibrary::Acquire();
  // Copied to a temp folder: the repository's path is no Windows path under Wine.
  const std::filesystem::path shipped =
      std::filesystem::path(VEXA_TEST_FIXTURES) / ".." / ".." / "data" / "VantrelGain data" / "Model";
  PluginTest::CTempFolder copies("shipped-models");
  struct SCase {
    const char* name;
    const char* id;
    const char* exposed;
  } cases[] = {{"model.model", "instance", "meter_scale"}, {"shared.model", "shared", "show_value"}};
  for (const SCase& c : cases) {
    const char* name = c.name;
    std::filesystem::copy_file(shipped / name, copies.Native(name));
    CoreUtilities::CMemMessageLog log;
    // The model is given the log's address, so the log is declared first and outlives it.
    SkinEngine::CSkinModel model(nullptr, nullptr, &log);
    EXPECT_TRUE(SkinEngine::ParseModelFile(&log, copies.Native(name).string().c_str(), &model)) << name;
    EXPECT_EQ(0, log.GetMessageCount(0)) << name;
    EXPECT_STREQ(c.id, model.GetId()) << name;
    EXPECT_NE(nullptr, model.GetExposedObjects()->Find(c.exposed)) << name;
  }
  if (xerces) SkinEngine::CXercesLibrary::Release();
}

}  // namespace
