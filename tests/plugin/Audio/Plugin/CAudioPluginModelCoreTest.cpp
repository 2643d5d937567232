/*
 * Runs a plug-in core together with a skin model loaded from a file written for the test, and
 * checks how saved state and locking behave between the two. The bench installs the model maker,
 * builds the core and connects its parameters; Set and Get then reach model parameters through the
 * model's thread invoker. One test carries a model value from one core to another through the
 * state text. The other makes model writes and state reads compete from two threads and fails if
 * they stop making progress.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

#include "Audio/Plugin/CAudioPluginInternals.h"
#include "Audio/Plugin/Editor/CAudioPluginModel.h"
#include "SkinEngine/CXercesLibrary.h"
#include "SkinEngine/ObjectLookups.h"
#include "System/IThreadInvoker.h"
#include "foundation/Support/TestHelpers.h"
#include "foundation/System/ThreadTestHelpers.h"
#include "plugin/Support/PluginCoreTestSupport.h"

using namespace PluginTest;
using Plugin::CAudioPluginInternals;

namespace {

// Adds the model file to the test paths by filling the inherited m_modelFile once the base is
// built.
class CModelPaths : public CTestPaths {
 public:
  CModelPaths(const std::string& preferences, const std::string& bank, const std::string& model)
      : CTestPaths(preferences, bank) {
    m_modelFile.Assign(model.c_str());
  }
};

// A core over a per-instance model file of the test's, its parameters
// connected; the module's model maker installed meanwhile.
class CModelCoreBench {
 public:
  // ModelPath writes the file while config is being initialised, so the file exists before the
  // core is created. The maker is installed ahead of the core for the same reason.
  CModelCoreBench(const std::string& tag, const std::string& modelText)
      : temp(tag),
        config(temp.Framework("prefs"), temp.Framework("none\\factory.presets"), ModelPath(modelText)) {
    Plugin::SetAudioPluginModelMaker(&Plugin::CAudioPluginModel::Create);
    CFilterRecipe recipe;
    recipe.params = {{-60.f, 60.f, 0.f}};
    core.reset(new CAudioPluginInternals(new CTestFilter(recipe), nullptr, nullptr, config, 20.0));
    params = MakeInputParams(*core);
    core->ConnectGUI(params.get(), nullptr, nullptr);
  }
  ~CModelCoreBench() {
    // The core goes first, while the maker is still installed and the parameters it was connected
    // to are still alive.
    core.reset();
    Plugin::SetAudioPluginModelMaker(nullptr);
  }

  Vexa::SkinEngine::ISkinModel* Model() const {
    Plugin::IAudioPluginModel* model = core->GetConnections().GetAudioPluginModel();
    return model ? model->GetModel() : nullptr;
  }
  // Does the lookup and the write on the model's own thread. An unknown id changes nothing, and
  // Model() must not be null, which the tests assert beforehand.
  void Set(const char* id, float value) const {
    Vexa::SkinEngine::ISkinModel* model = Model();
    model->GetThreadInvoker()->Invoke(
        new VexaTest::CLambdaCommand([model, id, value] {
          if (auto* param = Vexa::SkinEngine::FindParamObject(id, model->GetObjects()))
            param->SetValue(value);
        }),
        true);
  }
  // The command writes into a local by reference, so this relies on the true argument making
  // Invoke wait until it has run. A result of -1000 means the id was not found.
  float Get(const char* id) const {
    float result = -1000.f;
    Vexa::SkinEngine::ISkinModel* model = Model();
    model->GetThreadInvoker()->Invoke(
        new VexaTest::CLambdaCommand([model, id, &result] {
          if (auto* param = Vexa::SkinEngine::FindParamObject(id, model->GetObjects()))
            result = param->GetValue();
        }),
        true);
    return result;
  }

  // Declared before config, whose initialiser already uses the folder.
  CTempFolder temp;
  Plugin::TAudioPluginConfig<CModelPaths> config;
  std::unique_ptr<CTestParams> params;
  std::unique_ptr<CAudioPluginInternals> core;

 private:
  std::string ModelPath(const std::string& text) {
    const std::string path = temp.Native("instance.model").string();
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed out.
    std::ofstream(path) << text;
    return path;
  }
};

class CAudioPluginModelCoreTest : public ::testing::Test {
 protected:
  // The loop thread's parsers must not release the XML library last.
  CAudioPluginModelCoreTest() : xerces(Vexa::SkinEngine::CXercesLibrary::Acquire()) {}
  ~CAudioPluginModelCoreTest() override {
    // Only a successful Acquire is paired with a Release.
    if (xerces) Vexa::SkinEngine::CXercesLibrary::Release();
  }
  bool xerces;
};

const char kScaleModel[] =
    R"(<MODEL id="instance"><PARAM id="scale" max="10" default="2" persistent="true" exposed="true"/></MODEL>)";

TEST_F(CAudioPluginModelCoreTest, TheStateCarriesThePerInstanceModelUnderItsIdIntoAnotherInstance) {
  CModelCoreBench first("model-core-a", kScaleModel);
  ASSERT_NE(nullptr, first.Model());
  first.Set("scale", 6.f);
  const std::string text = StateText(*first.core);
  // The model's id, "instance", becomes the element that wraps its state.
  const size_t model = text.find("<model><instance><state>");
  ASSERT_NE(std::string::npos, model) << text;

  CModelCoreBench second("model-core-b", kScaleModel);
  ASSERT_NE(nullptr, second.Model());
  // Starting from the default 2 shows that the later 6 can only come from the text.
  EXPECT_FLOAT_EQ(2.f, second.Get("scale"));
  EXPECT_NE(Plugin::kStateReadRejected,
            second.core->ReadStateText(text.c_str(), static_cast<int>(text.size())));
  EXPECT_FLOAT_EQ(6.f, second.Get("scale"));
}

// The host adapter's parameters take the core lock when written; a link of
// the model writes one on the message-loop thread while a host thread keeps
// reading states, whose model part waits for that thread.
TEST_F(CAudioPluginModelCoreTest, AModelLinkWritingACoreParameterDoesNotDeadlockAStateRead) {
  // The link feeds driver into dsp.input1, which the bench sees as item 1. The persistent "kept"
  // gives the state a model part to read.
  CModelCoreBench bench("model-core-link",
                        R"(<MODEL id="instance"><PARAM id="driver" min="-60" max="60" default="0"/>)"
                        R"(<PARAM id="kept" max="10" default="2" persistent="true"/>)"
                        R"(<PARAM_LINK from="driver" to="dsp.input1"/></MODEL>)");
  ASSERT_NE(nullptr, bench.Model());
  CAudioPluginInternals& core = *bench.core;
  std::atomic<int> writes{0};
  VexaTest::CLambdaCommand lockTaker([&core, &writes] {
    core.GetLock().Lock();
    core.GetLock().Unlock();
    ++writes;
  });
  // The adapter's write path takes the core lock (to apply the value) on the
  // writing thread, here the message-loop thread.
  bench.params->Item(1).SetAfterWrite(&lockTaker);
  // Tries the link before any competing thread starts: 12 set on driver must arrive in item 1.
  bench.Set("driver", 12.f);
  ASSERT_FLOAT_EQ(12.f, bench.params->Item(1).GetValue());
  const std::string state = StateText(core);

  std::atomic<bool> readerDone{false};
  std::atomic<bool> writerDone{false};
  std::thread reader([&] {
    for (int i = 0; i < 200; ++i) core.ReadStateText(state.c_str(), static_cast<int>(state.size()));
    readerDone = true;
  });
  std::thread writer([&] {
    // Alternating -20 and 20 makes every call a real change of value.
    for (int i = 0; i < 200; ++i) bench.Set("driver", (i % 2) ? 20.f : -20.f);
    writerDone = true;
  });
  if (!VexaTest::WaitUntil([&] { return readerDone && writerDone; }, 60000)) {
    // The threads are stuck for good; nothing could end them.
    std::fprintf(stderr, "deadlock: reader %d, writer %d\n", readerDone.load() ? 1 : 0,
                 writerDone.load() ? 1 : 0);
    // Joining would hang and destroying a joinable thread would terminate, so the process leaves
    // at once without running destructors.
    std::_Exit(1);
  }
  reader.join();
  writer.join();
  // Shows that the locking path really ran during the contest; the bound stays well below the 200
  // writes instead of demanding one callback for each.
  EXPECT_GT(writes.load(), 100);
  // lockTaker is a local declared after bench and dies before it, so the parameter must drop its
  // pointer first.
  bench.params->Item(1).SetAfterWrite(nullptr);
}

}  // namespace
