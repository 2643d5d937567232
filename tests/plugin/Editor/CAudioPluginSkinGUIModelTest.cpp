// The editor's skin shows the plug-in models' exposed objects through
// proxies: values cross between the GUI thread and the message-loop thread.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>

#include "Audio/Plugin/AudioPluginModelFactory.h"
#include "Audio/Plugin/Editor/CAudioPluginModel.h"
#include "Serialization/CMemDataObject.h"
#include "SkinEngine/ObjectLookups.h"
#include "System/IThreadInvoker.h"
#include "foundation/Support/TestHelpers.h"
#include "plugin/Editor/Support/EditorTestSupport.h"

namespace {

using namespace EditorTest;
using Vexa::SkinEngine::ISkinModel;
using VexaTest::CTestWindow;

// The module's model maker while a test runs.
class CModelMakerScope {
 public:
  CModelMakerScope() {
    Vexa::Audio::Plugin::SetAudioPluginModelMaker(&Vexa::Audio::Plugin::CAudioPluginModel::Create);
  }
  ~CModelMakerScope() { Vexa::Audio::Plugin::SetAudioPluginModelMaker(nullptr); }
};

Vexa::DataModel::Objects::ICaptureParam* FindSkinParam(CAudioPluginSkinGUI& editor, const char* id) {
  ISkinModel* model = editor.GetSkinWindow().GetSkinUI().GetModel();
  if (!model || !model->GetObjects()->Find(id)) return nullptr;
  return Vexa::SkinEngine::FindParamObject(id, model->GetObjects());
}

// A parameter of a plug-in model, on the model's own thread.
float ReadOnLoop(ISkinModel* model, const char* id) {
  float value = -1000.f;
  model->GetThreadInvoker()->Invoke(
      new VexaTest::CLambdaCommand([&] {
        if (auto* param = Vexa::SkinEngine::FindParamObject(id, model->GetObjects()))
          value = param->GetValue();
      }),
      true);
  return value;
}

void WriteOnLoop(ISkinModel* model, const char* id, float value) {
  model->GetThreadInvoker()->Invoke(
      new VexaTest::CLambdaCommand([&] {
        if (auto* param = Vexa::SkinEngine::FindParamObject(id, model->GetObjects())) param->SetValue(value);
      }),
      true);
}

TEST(CAudioPluginSkinGUIModel, TheSkinEditsThePluginModelsThroughProxies) {
  CModelMakerScope maker;
  CEditorBench bench("model");
  const std::filesystem::path folder = std::filesystem::path(bench.DataFolder()) / "Model";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "model.model")
      << R"(<MODEL id="instance"><PARAM id="scale" max="10" default="2" persistent="true" exposed="true"/></MODEL>)";
  std::ofstream(folder / "shared.model")
      << R"(<MODEL id="shared"><PARAM id="tips" max="10" default="1" exposed="true"/></MODEL>)";
  bench.WriteSkin("My.xml", RootSkin(80, 50, "#305070",
                                     R"(<PARAM id="a" max="10"/><PARAM_LINK from="instance.scale" to="a"/>)"
                                     R"(<PARAM id="b" max="10"/><PARAM_LINK from="shared.tips" to="b"/>)"));
  ASSERT_TRUE(bench.Create());
  Vexa::Audio::Plugin::IAudioPluginModel* pluginModel = bench.plug->GetInternals().GetAudioPluginModel();
  ASSERT_NE(nullptr, pluginModel);
  ASSERT_NE(nullptr, pluginModel->GetModel());
  ASSERT_NE(nullptr, pluginModel->GetSharedModel());
  Vexa::Serialization::CMemDataObject choice;
  choice.WriteBool("useDefault", false);
  choice.WriteString("skinFile", "Skins\\My.xml");
  bench.editor->DeSerialize(choice);

  CTestWindow window({}, nullptr, VexaTest::SWindowPlace{});
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  auto* scale = FindSkinParam(*bench.editor, "instance.scale");
  auto* tips = FindSkinParam(*bench.editor, "shared.tips");
  ASSERT_NE(nullptr, scale);
  ASSERT_NE(nullptr, tips);
  EXPECT_FLOAT_EQ(2.f, scale->GetValue());
  EXPECT_FLOAT_EQ(1.f, tips->GetValue());
  // Not the model's own objects: those live on the other thread.
  EXPECT_NE(pluginModel->GetModel()->GetObjects()->Find("scale"),
            bench.editor->GetSkinWindow().GetSkinUI().GetModel()->GetObjects()->Find("instance.scale"));

  scale->SetValue(7.f);
  EXPECT_TRUE(VexaTest::PumpUntil([&] { return ReadOnLoop(pluginModel->GetModel(), "scale") == 7.f; }, 3000));
  WriteOnLoop(pluginModel->GetSharedModel(), "tips", 4.f);
  EXPECT_TRUE(VexaTest::PumpUntil([&] { return tips->GetValue() == 4.f; }, 3000));
  bench.editor->Close();
}

}  // namespace
