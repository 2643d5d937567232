#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "Graphics/C2DEmptyGraphics.h"
#include "guiwidgets/Support/FramedWidget.h"
#include "guiwidgets/Support/KnobTestSupport.h"
#include "widgets/Support/ControlsTestSupport.h"

namespace GUIWidgetsTest {

constexpr int kButtonSide = 24;
constexpr int kButtonCentre = kButtonSide / 2;
// A point of the adapter's window outside the widget.
constexpr int kOutside = kButtonSide + 20;

// A recording parameter that also logs, in order, "start", "stop" and each
// write as "=<value>", so a test can see that a write lies inside a capture.
class CLoggingParam : public ControlsTest::CRecordingParam {
 public:
  using CRecordingParam::CRecordingParam;
  void SetValue(float value) override {
    log.push_back("=" + Format(value));
    CRecordingParam::SetValue(value);
  }
  void StartCapture() override {
    log.push_back("start");
    CRecordingParam::StartCapture();
  }
  void StopCapture() override {
    log.push_back("stop");
    CRecordingParam::StopCapture();
  }
  void Forget() {
    starts = stops = 0;
    writes.clear();
    log.clear();
  }
  static std::string Format(float value) {
    char text[32];
    // -0 and 0 are one value.
    snprintf(text, sizeof(text), "%g", static_cast<double>(value + 0.f));
    return text;
  }

  std::vector<std::string> log;
};

// One solid test colour per state slot (strip s, frame 0 of FrameColor).
inline void FillStatePictures(Vexa::DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                              int w = kButtonSide, int h = kButtonSide) {
  for (int s = 0; s < 5; ++s) {
    auto picture = MakeStrip(s, 1, w, h);
    if (picture) graphics.SetNormalImage(s, *picture, nullptr);
  }
  graphics.UpdateSize();
}

// Gives each kind of button graphics its test pictures or its size.
inline void PrepareGraphics(Vexa::DataModel::GUIWidgets::CParamKnobGraphics& graphics) {
  FillKnobStrips(graphics, graphics.GetFramesCount(), kButtonSide, kButtonSide);
}
inline void PrepareGraphics(Vexa::DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics) {
  FillStatePictures(graphics);
}
inline void PrepareGraphics(Vexa::Graphics::C2DEmptyGraphics& graphics) {
  graphics.SetSize(Vexa::Core::C2DSize(kButtonSide, kButtonSide));
}

// A parameter widget on a logging parameter (default: its minimum), set up
// by the test, given its pictures or size, hosted in a shown frame window
// and fed real messages.
template <class TWidget>
struct THostedParamWidget {
  THostedParamWidget(Vexa::DataModel::Objects::EParamType type, float minimum, float maximum, float value,
                     const std::function<void(TWidget&)>& setup = {})
      : param(type, minimum, maximum, value, minimum), widget(&param) {
    if (setup) setup(widget);
    PrepareGraphics(widget.GetWidgetGraphics());
    frame.reset(new CFramedWidget(widget, "button"));
    input.reset(new CInputSender(frame->Handle()));
  }
  ~THostedParamWidget() {
    input.reset();
    frame.reset();
  }
  void Click() { input->Click(kButtonCentre, kButtonCentre); }
  void Press() { input->Mouse(WM_LBUTTONDOWN, kButtonCentre, kButtonCentre, MK_LBUTTON); }
  void Release(int x = kButtonCentre) { input->Mouse(WM_LBUTTONUP, x, kButtonCentre); }
  void DragOut() { input->Drag(kOutside, kButtonCentre); }
  void DragBack() { input->Drag(kButtonCentre, kButtonCentre); }
  // A click on the widget gives it the focus; the records start afresh.
  void Focus() {
    Click();
    widget.SetFocus(true);
    param.Forget();
  }
  float Normalized() { return widget.GetControl().GetNormalizedValue(); }
  // The state slot shown at the widget's centre.
  int ShownStrip() {
    const std::vector<uint32_t> pixels = frame->Capture();
    if (pixels.empty()) return -1;
    const uint32_t pixel = pixels[static_cast<size_t>(kButtonCentre * frame->width + kButtonCentre)];
    return IsFramePixel(pixel) ? StripOfPixel(pixel) : -1;
  }
  int ShownFrame() {
    const std::vector<uint32_t> pixels = frame->Capture();
    if (pixels.empty()) return -1;
    return FrameOfPixel(pixels[static_cast<size_t>(kButtonCentre * frame->width + kButtonCentre)]);
  }

  CLoggingParam param;
  TWidget widget;
  std::unique_ptr<CFramedWidget> frame;
  std::unique_ptr<CInputSender> input;
};

}  // namespace GUIWidgetsTest
