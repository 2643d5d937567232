// The factory skin on real windows: its response graph follows the gain, its
// Zoom switch edits the per-instance plug-in model and its Value switch the
// model every instance of the process shares.
#include <gtest/gtest.h>
#include <objbase.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "SkinEngine/ObjectLookups.h"
#include "Support/TestFilters.h"
#include "System/IThreadInvoker.h"
#include "foundation/Support/TestHelpers.h"
#include "graphics/Support/ScreenshotFile.h"
#include "plugin/Editor/Support/EditorTestSupport.h"
#include "skin/Support/SkinInput.h"
#include "skin/tools/SkinArt.h"

namespace {

using namespace EditorTest;
using Vexa::SkinEngine::ISkinModel;
using VexaTest::CTestWindow;
using VexaTest::PumpUntil;

// The response graph's height in the factory skin, and its range: the gain
// curve's -40..+40 dB, or half of it zoomed.
constexpr int kGraphHeight = 65;
constexpr float kGraphDecibels = 80.f;

VexaTest::SWindowPlace Place(int x, int y) {
  VexaTest::SWindowPlace place;
  place.x = x;
  place.y = y;
  place.width = 420;
  place.height = 240;
  return place;
}

Vexa::DataModel::Objects::ICaptureParam* FindSkinParam(CAudioPluginSkinGUI& editor, const char* id) {
  ISkinModel* model = editor.GetSkinWindow().GetSkinUI().GetModel();
  if (!model || !model->GetObjects()->Find(id)) return nullptr;
  return Vexa::SkinEngine::FindParamObject(id, model->GetObjects());
}

// A parameter of a plug-in model, read on the model's own thread.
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

// An editor of the bench's filter (or of a second filter over the bench's
// folders) opened in a window of its own and shown.
struct SOpenEditor {
  SOpenEditor(CAudioPluginSkinGUI* gui, int x) : editor(gui), window({}, nullptr, Place(x, 100)) {
    opened = editor->Open(window.Handle());
    editor->Show(true);
    host = static_cast<HWND>(editor->GetWindowHandle());
  }
  ~SOpenEditor() { editor->Close(); }
  std::vector<uint32_t> Capture() { return CaptureWindow(host, width, height); }
  void Click(POINT at) const {
    const HWND root = editor->GetSkinWindow().GetHandle();
    SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
    SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
    SkinTest::SendMouse(root, at, WM_LBUTTONUP, 0);
  }

  CAudioPluginSkinGUI* editor;
  CTestWindow window;
  bool opened = false;
  HWND host = nullptr;
  int width = 0, height = 0;
};

// A second filter with its editor over the same data folder and settings.
struct SSecondFilter {
  explicit SSecondFilter(CEditorBench& bench) {
    editor = new CAudioPluginSkinGUI(bench.DataFolder().c_str());
    HRESULT result = S_OK;
    VexaExt::DirectShow::CUnknown* made =
        DX::CreateDXPlug(nullptr, &result, editor, &DX::GetProductInfo(), DX::kOutputRefreshRate,
                         DX::CreateCoreFilter(), DX::GetDXPlugModule(), bench.config.get());
    plug = made ? static_cast<DX::CDXPlug*>(static_cast<VexaExt::DirectShow::CBaseFilter*>(made)) : nullptr;
    if (plug) plug->NonDelegatingAddRef();
  }
  ~SSecondFilter() {
    if (plug) plug->NonDelegatingRelease();
  }
  DX::CDXPlug* plug = nullptr;
  CAudioPluginSkinGUI* editor = nullptr;  // owned by the filter
};

// The bench's filter in a graph that was run once and stopped, as in a host:
// the DSP core takes parameter values only after streaming set its sample
// rate, and a stopped filter refreshes its curves at each change.
class CStoppedGraph {
 public:
  explicit CStoppedGraph(CEditorBench& bench) : m_bench(bench) {
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    m_source = VexaTest::CTestSource::Create();
    m_sink = VexaTest::CTestSink::Create();
    m_source->offered = {VexaTest::AudioType(WAVE_FORMAT_PCM, 2, 44100, 16)};
    const VexaExt::DirectShow::CMediaType type = VexaTest::AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
    ok = VexaTest::ConnectPins(m_source->pin, bench.plug->InputPin()) == S_OK &&
         VexaTest::ConnectPins(bench.plug->OutputPin(), m_sink->pin, &type) == S_OK;
    IBaseFilter* chain[] = {m_sink, bench.Filter(), m_source};
    for (IBaseFilter* filter : chain) ok = ok && filter->Run(0) == S_OK;
    for (IBaseFilter* filter : chain) filter->Stop();
  }
  ~CStoppedGraph() {
    m_source->pin.Disconnect();
    m_bench.plug->InputPin().Disconnect();
    m_bench.plug->OutputPin().Disconnect();
    m_sink->pin.Disconnect();
    m_source->Release();
    m_sink->Release();
    // The filter's last references to COM objects go before COM does.
    m_bench.Release();
    CoUninitialize();
  }
  CStoppedGraph(const CStoppedGraph&) = delete;
  CStoppedGraph& operator=(const CStoppedGraph&) = delete;

  bool ok = false;

 private:
  CEditorBench& m_bench;
  VexaTest::CTestSource* m_source;
  VexaTest::CTestSink* m_sink;
};

// The switch pictures: frame 0 off, frame 1 on.
std::vector<uint32_t> SwitchFrame(int frame) {
  std::vector<uint32_t> strip;
  int width = 0, height = 0;
  if (!VexaTest::ReadBmpFile(BuiltFactoryArt("bypass.bmp").string(), strip, width, height) ||
      width != SkinArt::kBypassWidth || height != 2 * SkinArt::kBypassHeight)
    return {};
  const size_t size = static_cast<size_t>(width) * SkinArt::kBypassHeight;
  return std::vector<uint32_t>(strip.begin() + frame * size, strip.begin() + (frame + 1) * size);
}

// The centres of every place where the window shows the switch frame, top row
// first.
std::vector<POINT> FindSwitches(const std::vector<uint32_t>& pixels, int width, int height, int frame) {
  const std::vector<uint32_t> picture = SwitchFrame(frame);
  const int w = SkinArt::kBypassWidth, h = SkinArt::kBypassHeight;
  std::vector<POINT> found;
  for (int top = 0; !picture.empty() && top + h <= height; ++top)
    for (int left = 0; left + w <= width; ++left) {
      bool same = true;
      for (int y = 0; y < h && same; ++y)
        for (int x = 0; x < w && same; ++x)
          same = (pixels[static_cast<size_t>(top + y) * width + left + x] & 0xFFFFFFu) ==
                 (picture[static_cast<size_t>(y) * w + x] & 0xFFFFFFu);
      if (same) found.push_back(POINT{left + w / 2, top + h / 2});
    }
  return found;
}

// The row the response curve is drawn on: the row with the most pixels of
// its green (green well above red and blue); -1 without any.
int CurveRow(const std::vector<uint32_t>& pixels, int width, int height) {
  int best = -1, bestCount = 0;
  for (int y = 0; y < height; ++y) {
    int count = 0;
    for (int x = 0; x < width; ++x) {
      const uint32_t p = pixels[static_cast<size_t>(y) * width + x];
      const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      if (g > 0x60 && g - r > 0x20 && g - b > 0x10) ++count;
    }
    if (count > bestCount) {
      bestCount = count;
      best = y;
    }
  }
  return bestCount >= 40 ? best : -1;
}

// Rows above the 0 dB row where the curve of `decibels` lies, for a graph
// showing `range` decibels.
float RowsAbove(float decibels, float range) { return decibels / range * (kGraphHeight - 1); }

TEST(FactorySkin, TheResponseCurveLiesAtTheGainsHeightAndMovesWhenTheGainChanges) {
  CEditorBench bench("response");
  ASSERT_TRUE(bench.Create());
  CStoppedGraph graph(bench);
  ASSERT_TRUE(graph.ok);
  SOpenEditor open(bench.editor, 100);
  ASSERT_TRUE(open.opened);
  std::vector<uint32_t> pixels = open.Capture();
  const int level = CurveRow(pixels, open.width, open.height);
  ASSERT_NE(-1, level) << "the curve is drawn at 0 dB";
  std::printf("screenshot: %s\n",
              VexaTest::SaveScreenshot("editor-factory-response-0dB", pixels.data(), open.width, open.height)
                  .c_str());

  // Written through the skin's gain object, as its controls do.
  auto* skinGain = FindSkinParam(*bench.editor, "dsp.input1");
  ASSERT_NE(nullptr, skinGain);
  const float gains[] = {20.f, -20.f, 30.f, -35.f, 0.f};
  for (const float gain : gains) {
    skinGain->SetValue(gain);
    const float expected = level - RowsAbove(gain, kGraphDecibels);
    int row = -1;
    PumpUntil(
        [&] {
          pixels = open.Capture();
          row = CurveRow(pixels, open.width, open.height);
          return row != -1 && std::abs(row - expected) <= 2.f;
        },
        3000);
    EXPECT_NEAR(expected, row, 2.f) << gain << " dB";
    if (gain == 20.f)
      std::printf("screenshot: %s\n", VexaTest::SaveScreenshot("editor-factory-response-plus20dB",
                                                               pixels.data(), open.width, open.height)
                                          .c_str());
  }

  // Turned by the user: the knob dragged up with real mouse messages.
  const SFrame middle =
      ReadStripFrame("gain_knob.bmp", SkinArt::kGainKnobFrame, SkinArt::kGainKnobFrames / 2);
  const POINT corner = FindFrame(pixels, open.width, open.height, middle);
  ASSERT_NE(-1, corner.x) << "the knob at 0 dB";
  const POINT at{corner.x + SkinArt::kGainKnobFrame / 2, corner.y + SkinArt::kGainKnobFrame / 2};
  const HWND root = bench.editor->GetSkinWindow().GetHandle();
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  for (int step = 1; step <= 5; ++step)
    SkinTest::SendMouse(root, POINT{at.x, at.y - 5 * step}, WM_MOUSEMOVE, MK_LBUTTON);
  SkinTest::SendMouse(root, POINT{at.x, at.y - 25}, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(50);
  const float dragged = bench.GetParam(1);
  ASSERT_GT(dragged, 5.f) << "the drag raised the gain";
  const float expected = level - RowsAbove(dragged, kGraphDecibels);
  int row = -1;
  PumpUntil(
      [&] {
        pixels = open.Capture();
        row = CurveRow(pixels, open.width, open.height);
        return row != -1 && std::abs(row - expected) <= 2.f;
      },
      3000);
  EXPECT_NEAR(expected, row, 2.f) << "after the drag to " << dragged << " dB";
  std::printf("screenshot: %s\n", VexaTest::SaveScreenshot("editor-factory-response-dragged", pixels.data(),
                                                           open.width, open.height)
                                      .c_str());
}

// Real input on the knob: the system's mouse, as a user drags. Shift is held
// in the thread's keyboard state: under Xvfb, Wine takes the modifiers from
// the X server, which never sees a Shift sent with SendInput.
class CRealKnobDrag {
 public:
  explicit CRealKnobDrag(POINT screen) : m_start(screen) {}
  ~CRealKnobDrag() {
    if (m_shift) Shift(false);
    if (m_down) Button(false);
    SetCursorPos(1270, 1010);  // away from later test windows
  }
  void MoveTo(int dy) {
    SetCursorPos(m_start.x, m_start.y + dy);
    VexaTest::PumpFor(20);
  }
  void Button(bool down) {
    INPUT input = {};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = down ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_LEFTUP;
    SendInput(1, &input, sizeof(INPUT));
    m_down = down;
    VexaTest::PumpFor(20);
  }
  void Shift(bool down) {
    BYTE keys[256] = {};
    GetKeyboardState(keys);
    keys[VK_SHIFT] = keys[VK_LSHIFT] = down ? 0x80 : 0;
    SetKeyboardState(keys);
    m_shift = down;
  }

 private:
  POINT m_start;
  bool m_down = false, m_shift = false;
};

// The knob has 31 pictures but 0.1 dB positions: a pixel of drag is 0.6 dB,
// 0.1 dB with Shift held, and a drag lands on round tenths such as -6.0 dB.
TEST(FactorySkin, ARealDragMovesTheGainSixTenthsOfADecibelAPixelATenthWithShiftAndLandsOnMinusSix) {
  CEditorBench bench("knob");
  ASSERT_TRUE(bench.Create());
  SOpenEditor open(bench.editor, 100);
  ASSERT_TRUE(open.opened);
  // The editor inside may take the focus: the window only has to be in front.
  open.window.Activate();
  ASSERT_EQ(open.window.Handle(), GetForegroundWindow());
  std::vector<uint32_t> pixels = open.Capture();
  const SFrame middle =
      ReadStripFrame("gain_knob.bmp", SkinArt::kGainKnobFrame, SkinArt::kGainKnobFrames / 2);
  const POINT corner = FindFrame(pixels, open.width, open.height, middle);
  ASSERT_NE(-1, corner.x) << "the knob at 0 dB";
  ASSERT_FLOAT_EQ(0.f, bench.GetParam(1));
  POINT at{corner.x + SkinArt::kGainKnobFrame / 2, corner.y + SkinArt::kGainKnobFrame / 2};
  ClientToScreen(open.host, &at);

  // Each step: (Shift held, pixels from the press point, the gain after it).
  struct SStep {
    bool fine;
    int dy;
    float gain;
  };
  const struct {
    const char* what;
    std::vector<SStep> steps;
  } drags[] = {
      {"one pixel up, then ten pixels below the press point",
       {{false, -1, 0.6f}, {false, -2, 1.2f}, {false, 10, -6.f}}},
      {"with Shift: one pixel up, then one down past the press point",
       {{true, -1, -5.9f}, {true, -2, -5.8f}, {true, 1, -6.1f}}},
      {"Shift let go in mid-drag: coarse again from where it was", {{true, -3, -5.8f}, {false, -4, -5.2f}}},
  };
  for (const auto& drag : drags) {
    SCOPED_TRACE(drag.what);
    CRealKnobDrag mouse(at);
    mouse.MoveTo(0);
    // A press soon after the last release would be a double click.
    VexaTest::PumpFor(GetDoubleClickTime() + 100);
    if (drag.steps.front().fine) mouse.Shift(true);
    const float before = bench.GetParam(1);
    mouse.Button(true);
    float last = before;
    int lastDy = 0;
    for (const SStep& step : drag.steps) {
      if (step.fine != drag.steps.front().fine) mouse.Shift(step.fine);
      mouse.MoveTo(step.dy);
      PumpUntil([&] { return std::abs(bench.GetParam(1) - step.gain) < 1e-3f; }, 2000);
      const float gain = bench.GetParam(1);
      EXPECT_NEAR(step.gain, gain, 1e-3f) << step.dy << " pixels";
      EXPECT_LE(std::abs(gain - last), (step.fine ? 0.1f : 0.6f) * std::abs(step.dy - lastDy) + 1e-3f)
          << "at most 0.6 dB a pixel, 0.1 dB with Shift";
      last = gain;
      lastDy = step.dy;
    }
    mouse.Button(false);
    // Where the drag ended it stays: the release writes nothing.
    VexaTest::PumpFor(100);
    EXPECT_NEAR(drag.steps.back().gain, bench.GetParam(1), 1e-3f);
  }
  pixels = open.Capture();
  std::printf("screenshot: %s\n",
              VexaTest::SaveScreenshot("editor-factory-knob-dragged", pixels.data(), open.width, open.height)
                  .c_str());
}

TEST(FactorySkin, TheZoomSwitchEditsThePerInstanceModelOnItsThreadAndFiresTheStateChangedEvent) {
  CEditorBench bench("zoom");
  ASSERT_TRUE(bench.Create());
  CStoppedGraph graph(bench);
  ASSERT_TRUE(graph.ok);
  Vexa::Audio::Plugin::IAudioPluginModel* pluginModel = bench.plug->GetInternals().GetAudioPluginModel();
  ASSERT_NE(nullptr, pluginModel);
  ASSERT_NE(nullptr, pluginModel->GetModel()) << "the product's model.model parses without error";
  SOpenEditor open(bench.editor, 100);
  ASSERT_TRUE(open.opened);
  auto* scale = FindSkinParam(*bench.editor, "instance.meter_scale");
  ASSERT_NE(nullptr, scale);
  // A proxy: the model's own object lives on the message-loop thread.
  EXPECT_NE(pluginModel->GetModel()->GetObjects()->Find("meter_scale"),
            bench.editor->GetSkinWindow().GetSkinUI().GetModel()->GetObjects()->Find("instance.meter_scale"));
  EXPECT_FLOAT_EQ(0.f, scale->GetValue());

  std::vector<uint32_t> pixels = open.Capture();
  const int level = CurveRow(pixels, open.width, open.height);
  ASSERT_NE(-1, level);
  // Bypass and Zoom off, Value on; Zoom is the lower of the two off.
  const std::vector<POINT> off = FindSwitches(pixels, open.width, open.height, 0);
  ASSERT_EQ(2u, off.size());
  ASSERT_EQ(1u, FindSwitches(pixels, open.width, open.height, 1).size());
  const POINT zoom = off[1];
  ASSERT_GT(zoom.y, off[0].y);

  auto* skinGain = FindSkinParam(*bench.editor, "dsp.input1");
  ASSERT_NE(nullptr, skinGain);
  skinGain->SetValue(10.f);
  ASSERT_TRUE(PumpUntil([&] { return bench.GetParam(1) == 10.f; }, 3000));
  int changes = 0;
  VexaTest::CLambdaCommand counter([&] { ++changes; });
  bench.editor->GetStateChangedEvent().AppendListener(&counter);
  open.Click(zoom);
  EXPECT_TRUE(PumpUntil([&] { return ReadOnLoop(pluginModel->GetModel(), "meter_scale") == 1.f; }, 3000));
  EXPECT_TRUE(PumpUntil([&] { return changes > 0; }, 3000));
  bench.editor->GetStateChangedEvent().RemoveListener(&counter);
  EXPECT_FLOAT_EQ(1.f, scale->GetValue());
  EXPECT_FLOAT_EQ(0.f, bench.GetParam(0)) << "the click reached the Zoom switch, not Bypass";

  // Zoomed, 10 dB lies as high as 20 dB unzoomed.
  const float expected = level - RowsAbove(10.f, kGraphDecibels / 2);
  int row = -1;
  PumpUntil(
      [&] {
        pixels = open.Capture();
        row = CurveRow(pixels, open.width, open.height);
        return row != -1 && std::abs(row - expected) <= 2.f;
      },
      3000);
  EXPECT_NEAR(expected, row, 2.f);
  const std::vector<POINT> on = FindSwitches(pixels, open.width, open.height, 1);
  EXPECT_NE(on.end(),
            std::find_if(on.begin(), on.end(), [&](POINT p) { return p.x == zoom.x && p.y == zoom.y; }))
      << "the switch shows it on";
  std::printf(
      "screenshot: %s\n",
      VexaTest::SaveScreenshot("editor-factory-zoomed", pixels.data(), open.width, open.height).c_str());
}

TEST(FactorySkin, TwoInstancesShowTheSharedValueSwitchAsOneValueAndHideTheValueTogether) {
  CEditorBench bench("shared");
  ASSERT_TRUE(bench.Create());
  SSecondFilter second(bench);
  ASSERT_NE(nullptr, second.plug);
  ISkinModel* shared = bench.plug->GetInternals().GetAudioPluginModel()->GetSharedModel();
  ASSERT_NE(nullptr, shared) << "the product's shared.model parses without error";
  ASSERT_EQ(shared, second.plug->GetInternals().GetAudioPluginModel()->GetSharedModel());

  SOpenEditor first(bench.editor, 100);
  SOpenEditor other(second.editor, 560);
  ASSERT_TRUE(first.opened);
  ASSERT_TRUE(other.opened);
  auto* firstTips = FindSkinParam(*bench.editor, "shared.show_value");
  auto* otherTips = FindSkinParam(*second.editor, "shared.show_value");
  ASSERT_NE(nullptr, firstTips);
  ASSERT_NE(nullptr, otherTips);
  auto* firstShown = FindSkinParam(*bench.editor, "gain_value.visible");
  auto* otherShown = FindSkinParam(*second.editor, "gain_value.visible");
  ASSERT_NE(nullptr, firstShown);
  ASSERT_NE(nullptr, otherShown);
  EXPECT_FLOAT_EQ(1.f, firstShown->GetValue());
  EXPECT_NE(firstTips, otherTips) << "each skin has its own proxy";

  // Each click in one editor shows in both, on and off again.
  struct {
    SOpenEditor* clicked;
    float value;
  } cases[] = {{&first, 0.f}, {&other, 1.f}, {&first, 0.f}};
  for (const auto& c : cases) {
    std::vector<uint32_t> pixels = c.clicked->Capture();
    const std::vector<POINT> found =
        FindSwitches(pixels, c.clicked->width, c.clicked->height, c.value == 0.f);
    ASSERT_EQ(c.value == 0.f ? 1u : 3u, found.size());
    // Value is the last switch, bottom right.
    c.clicked->Click(found.back());
    EXPECT_TRUE(PumpUntil([&] { return ReadOnLoop(shared, "show_value") == c.value; }, 3000)) << c.value;
    EXPECT_TRUE(
        PumpUntil([&] { return firstTips->GetValue() == c.value && otherTips->GetValue() == c.value; }, 3000))
        << c.value;
    EXPECT_TRUE(PumpUntil(
        [&] { return firstShown->GetValue() == c.value && otherShown->GetValue() == c.value; }, 3000))
        << "both editors show or hide the value under the knob: " << c.value;
    for (SOpenEditor* open : {&first, &other}) {
      bool shown = false;
      PumpUntil(
          [&] {
            pixels = open->Capture();
            shown = FindSwitches(pixels, open->width, open->height, 1).size() == (c.value == 1.f ? 1u : 0u);
            return shown;
          },
          3000);
      EXPECT_TRUE(shown) << "both show " << c.value;
    }
  }
  std::vector<uint32_t> pixels = other.Capture();
  std::printf("screenshot: %s\n",
              VexaTest::SaveScreenshot("editor-factory-shared-off", pixels.data(), other.width, other.height)
                  .c_str());
}

}  // namespace
