// The editor's skin shows the plug-in models' exposed objects through
// proxies: values cross between the GUI thread and the message-loop thread.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Audio/Plugin/AudioPluginModelFactory.h"
#include "Audio/Plugin/Editor/CAudioPluginModel.h"
#include "Serialization/CMemDataObject.h"
#include "SkinEngine/ObjectLookups.h"
#include "System/IThreadInvoker.h"
#include "foundation/Support/TestHelpers.h"
#include "graphics/Support/ScreenshotFile.h"
#include "plugin/Editor/Support/EditorTestSupport.h"

namespace {

using namespace EditorTest;
using Vexa::SkinEngine::ISkinModel;
using VexaTest::CTestWindow;

// The module's model maker while a test runs.
class CModelMakerScope {
 public:
  // The maker is a module-wide setting, so this object has to exist before a bench creates its
  // plug-in. The tests declare it ahead of the bench, which also means it is destroyed after the
  // bench.
  CModelMakerScope() {
    Vexa::Audio::Plugin::SetAudioPluginModelMaker(&Vexa::Audio::Plugin::CAudioPluginModel::Create);
  }
  // Resets to null instead of restoring an earlier maker, so two of these scopes must not be
  // nested: the inner one would leave the outer one without a maker.
  ~CModelMakerScope() { Vexa::Audio::Plugin::SetAudioPluginModelMaker(nullptr); }
};

// Looks an object up in the skin's own model, where ids carry the plug-in model's id as a prefix,
// as in "instance.scale". Returns null when the skin has no model or the id is absent.
Vexa::DataModel::Objects::ICaptureParam* FindSkinParam(CAudioPluginSkinGUI& editor, const char* id) {
  ISkinModel* model = editor.GetSkinWindow().GetSkinUI().GetModel();
  if (!model || !model->GetObjects()->Find(id)) return nullptr;
  return Vexa::SkinEngine::FindParamObject(id, model->GetObjects());
}

// A parameter of a plug-in model, on the model's own thread.
float ReadOnLoop(ISkinModel* model, const char* id) {
  // Lies outside the ranges the tests use, so a parameter that isn't found can't pass for a real
  // value.
  float value = -1000.f;
  // The lambda writes to a local by reference and that local is returned straight after, so the
  // call must wait until the lambda has run.
  model->GetThreadInvoker()->Invoke(
      new VexaTest::CLambdaCommand([&] {
        if (auto* param = Vexa::SkinEngine::FindParamObject(id, model->GetObjects()))
          value = param->GetValue();
      }),
      true);
  return value;
}

// An unknown id is ignored without an error; callers notice it only because the change they wait
// for never arrives.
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
  // The temporary stream closes at the end of the statement, so the file is complete on disk
  // before the plug-in is created.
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
  // The skin is chosen before the editor opens, so the window comes up with My.xml and the ids
  // looked up below exist.
  bench.editor->DeSerialize(choice);

  CTestWindow window({}, nullptr, VexaTest::SWindowPlace{});
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  auto* scale = FindSkinParam(*bench.editor, "instance.scale");
  auto* tips = FindSkinParam(*bench.editor, "shared.tips");
  ASSERT_NE(nullptr, scale);
  ASSERT_NE(nullptr, tips);
  // The defaults from the model files, 2 and 1, must be readable right after opening, with no
  // pumping in between.
  EXPECT_FLOAT_EQ(2.f, scale->GetValue());
  EXPECT_FLOAT_EQ(1.f, tips->GetValue());
  // Not the model's own objects: those live on the other thread.
  EXPECT_NE(pluginModel->GetModel()->GetObjects()->Find("scale"),
            bench.editor->GetSkinWindow().GetSkinUI().GetModel()->GetObjects()->Find("instance.scale"));

  // Skin to model: the write happens on this thread and reaches the model's thread later, hence
  // the polling for up to 3000 ms.
  scale->SetValue(7.f);
  EXPECT_TRUE(VexaTest::PumpUntil([&] { return ReadOnLoop(pluginModel->GetModel(), "scale") == 7.f; }, 3000));
  // Model to skin, this time through the shared model, so both directions and both models are
  // covered.
  WriteOnLoop(pluginModel->GetSharedModel(), "tips", 4.f);
  EXPECT_TRUE(VexaTest::PumpUntil([&] { return tips->GetValue() == 4.f; }, 3000));
  bench.editor->Close();
}

// Columns holding dark pixels: the width of the drawn text.
int InkColumns(const std::vector<uint32_t>& pixels, int width, int height) {
  // Rows are stored one after another, so pixel (x, y) is at y * width + x. A pixel is dark when
  // its three low bytes are all below 0x60: 0x404040 counts, 0x808080 doesn't. The break keeps a
  // column from counting twice.
  int columns = 0;
  for (int x = 0; x < width; ++x) {
    for (int y = 0; y < height; ++y) {
      const uint32_t p = pixels[y * width + x];
      if (((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60) {
        ++columns;
        break;
      }
    }
  }
  return columns;
}

// A change made on the model's own thread (a link, another instance through
// the shared model) is a change of the editor's state, and the skin shows it.
TEST(CAudioPluginSkinGUIModel, ModelChangesOnItsThreadFireTheEditorsStateChangedEventAndShowInTheSkin) {
  CModelMakerScope maker;
  CEditorBench bench("model-relay");
  const std::filesystem::path folder = std::filesystem::path(bench.DataFolder()) / "Model";
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "model.model")
      << R"(<MODEL id="instance"><PARAM id="scale" max="100000" default="2" persistent="true" exposed="true"/></MODEL>)";
  std::ofstream(folder / "shared.model")
      << R"(<MODEL id="shared"><PARAM id="tips" max="10" default="1" persistent="true" exposed="true"/></MODEL>)";
  // Black text on white suits the dark-pixel count. Only "scale" is drawn; "tips" is merely linked
  // to a parameter, so changing it leaves the text width alone.
  bench.WriteSkin(
      "Text.xml",
      R"(<SKIN width="200" height="40" background_color="#FFFFFF" text_color="#000000" font_size="20">)"
      R"(<PARAM_TEXT param_id="instance.scale" content="{value}" value_format=".0"/>)"
      R"(<PARAM id="t" max="10"/><PARAM_LINK from="shared.tips" to="t"/></SKIN>)");
  ASSERT_TRUE(bench.Create());
  Vexa::Audio::Plugin::IAudioPluginModel* pluginModel = bench.plug->GetInternals().GetAudioPluginModel();
  ASSERT_NE(nullptr, pluginModel);
  ASSERT_NE(nullptr, pluginModel->GetModel());
  ASSERT_NE(nullptr, pluginModel->GetSharedModel());
  Vexa::Serialization::CMemDataObject choice;
  choice.WriteBool("useDefault", false);
  choice.WriteString("skinFile", "Skins\\Text.xml");
  bench.editor->DeSerialize(choice);

  CTestWindow window({}, nullptr, VexaTest::SWindowPlace{});
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  bench.editor->Show(true);
  HWND host = static_cast<HWND>(bench.editor->GetWindowHandle());
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = CaptureWindow(host, width, height);
  ASSERT_EQ(200, width);
  // The width of the default "2" is the yardstick for the wider text later.
  const int oneDigit = InkColumns(pixels, width, height);
  ASSERT_GT(oneDigit, 0) << "\"2\" is drawn";

  int changes = 0;
  // Registered by address, so it has to stay alive until RemoveListener at the end.
  VexaTest::CLambdaCommand counter([&] { ++changes; });
  bench.editor->GetStateChangedEvent().AppendListener(&counter);
  struct SCase {
    const char* name;
    bool shared;
    const char* id;
    float value;
  } cases[] = {{"per-instance", false, "scale", 88888.f}, {"shared", true, "tips", 6.f}};
  for (const SCase& c : cases) {
    // Cleared for each case, so events counted in the first one can't satisfy the second.
    changes = 0;
    WriteOnLoop(c.shared ? pluginModel->GetSharedModel() : pluginModel->GetModel(), c.id, c.value);
    EXPECT_TRUE(VexaTest::PumpUntil([&] { return changes > 0; }, 3000)) << c.name;
  }
  // The repaint comes some time after the write, so each poll captures the window anew. Five
  // digits need well over three times the width of one: if "2" covers 9 columns, "88888" has to
  // cover more than 27.
  EXPECT_TRUE(VexaTest::PumpUntil(
      [&] {
        pixels = CaptureWindow(host, width, height);
        return InkColumns(pixels, width, height) > 3 * oneDigit;
      },
      3000))
      << "\"88888\" is drawn";
  const std::string png = VexaTest::SaveScreenshot("editor-model-param-text", pixels.data(), width, height);
  std::printf("screenshot: %s\n", png.c_str());

  // Closed, the editor no longer hears the model; reopened, it does again.
  bench.editor->Close();
  // Lets notifications still under way arrive before the count is cleared.
  VexaTest::PumpFor(20);
  changes = 0;
  WriteOnLoop(pluginModel->GetModel(), "scale", 5.f);
  // Absence can't be polled for, so the test allows a fixed time in which a stray event would show
  // up.
  VexaTest::PumpFor(50);
  EXPECT_EQ(0, changes);
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  // Events raised by opening itself are let through first, so the count that follows comes from
  // the write of 6, which differs from the 5 set while closed.
  VexaTest::PumpFor(20);
  changes = 0;
  WriteOnLoop(pluginModel->GetModel(), "scale", 6.f);
  EXPECT_TRUE(VexaTest::PumpUntil([&] { return changes > 0; }, 3000));
  bench.editor->GetStateChangedEvent().RemoveListener(&counter);
  bench.editor->Close();
}

}  // namespace
