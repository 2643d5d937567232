// Cost per widget of a skin window with many widgets: building (reading the
// skin and making its widgets), one full paint and unloading, for 100, 1,000
// and 5,000 TEXT widgets, and unloading 1,000 and 5,000 PARAM_TEXT widgets
// bound to one parameter. Plain timing loop under Wine with a display:
//   scripts/wine-run build/win/bench/skin_window_bench.exe
// Medians of a few runs; the targets are printed beside the figures. One case
// alone: skin_window_bench.exe text|bound COUNT.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "GUI/CWindow.h"
#include "SkinEngine/UI/CGUISkinWindow.h"

using Clock = std::chrono::steady_clock;

namespace {

// Odd, so that the median is a run that was really measured.
constexpr int kRuns = 5;
constexpr int kPerRow = 40;

double Milliseconds(Clock::time_point since) {
  return std::chrono::duration<double, std::milli>(Clock::now() - since).count();
}

// Takes a copy, so sorting leaves the caller's order alone. The list must not be empty; five
// values give index 2, the middle one.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Handles what is queued for this thread's windows and returns once the queue is empty, as
// PeekMessageA does not wait.
void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// count widgets in rows of kPerRow; each TEXT shows a text of its own, each
// PARAM_TEXT shows the one parameter.
std::string MakeSkin(int count, bool bound) {
  std::string skin =
      "<SKIN background_color=\"#202020\" text_color=\"#E0E0E0\" font_size=\"11\" show_warnings=\"false\">\n";
  if (bound) skin += "<PARAM id=\"gain\" min=\"0\" max=\"100\" default=\"25\"/>\n";
  skin += "<COLUMN>\n";
  // The last row takes the remainder: 100 widgets become rows of 40, 40 and 20.
  for (int i = 0; i < count; i += kPerRow) {
    skin += "<ROW>";
    for (int j = i; j < std::min(count, i + kPerRow); ++j) {
      if (bound)
        skin += "<PARAM_TEXT param_id=\"gain\" value_format=\".0\"/>";
      else
        skin += "<TEXT value=\"t" + std::to_string(j) + "\"/>";
    }
    skin += "</ROW>\n";
  }
  skin += "</COLUMN>\n</SKIN>\n";
  return skin;
}

std::string WriteSkin(int count, bool bound) {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  // The process id keeps two benches running at once from overwriting each other's skin.
  // GetTempPathA ends its result with a backslash, so the name can follow directly.
  const std::string path = std::string(temp) + "skin_window_bench-" + std::to_string(GetCurrentProcessId()) +
                           "-" + std::to_string(count) + (bound ? "-bound" : "") + ".xml";
  std::ofstream(path, std::ios::binary) << MakeSkin(count, bound);
  return path;
}

struct STimes {
  double build = 0, paint = 0, unload = 0;
  bool ok = true;
};

// Runs one whole life of a skin window inside the shared frame, which stays open between runs.
// Messages are pumped only after the paint and after the unload, outside the timed spans.
STimes MeasureOnce(Vexa::GUI::CFrameWindow& frame, const std::string& path) {
  STimes times;
  Vexa::SkinEngine::CGUISkinWindow skin;
  skin.SetSkinFilePath(path.c_str());
  skin.Show(true);
  Clock::time_point start = Clock::now();
  Vexa::GUI::IWidget* content = frame.GetContent();
  // The order matters: a null content stops the chain before it is dereferenced, and IsLoaded is
  // asked only once the window exists.
  times.ok = content && skin.CreateInWidget(*content) && skin.IsLoaded();
  times.build = Milliseconds(start);
  // The first paint draws every widget; later ones copy the window's buffer.
  start = Clock::now();
  // RDW_UPDATENOW has the painting done before the call returns, so the clock covers it, and
  // RDW_ALLCHILDREN brings in the skin's windows below the frame. Pumping messages before this
  // point could let a pending paint run first and leave only the cheaper repaint to measure.
  RedrawWindow(frame.GetHandle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  times.paint = Milliseconds(start);
  Pump();
  start = Clock::now();
  // Destroyed explicitly so that the unloading is timed, not left to the destructor.
  skin.Destroy();
  times.unload = Milliseconds(start);
  Pump();
  return times;
}

// Every run reads the same file again, so it is deleted only after the last one. The three medians
// are taken separately and may come from different runs; one failed run marks the whole result as
// failed.
STimes Measure(Vexa::GUI::CFrameWindow& frame, int count, bool bound) {
  const std::string path = WriteSkin(count, bound);
  std::vector<double> builds, paints, unloads;
  STimes result;
  MeasureOnce(frame, path);  // warm: fonts and code paths
  for (int run = 0; run < kRuns; ++run) {
    const STimes times = MeasureOnce(frame, path);
    result.ok = result.ok && times.ok;
    builds.push_back(times.build);
    paints.push_back(times.paint);
    unloads.push_back(times.unload);
  }
  DeleteFileA(path.c_str());
  result.build = Median(builds);
  result.paint = Median(paints);
  result.unload = Median(unloads);
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  Vexa::GUI::CFrameWindow frame;
  frame.SetTitle("skin_window_bench");
  frame.SetPosition(Vexa::Core::C2DPoint(0, 0));
  frame.SetSize(Vexa::Core::C2DSize(1280, 1000));
  frame.Show(false);
  if (!frame.Create(nullptr)) {
    std::printf("no window (is there a display?)\n");
    return 1;
  }
  // Shows the frame without taking the focus from the window in use.
  ShowWindow(frame.GetHandle(), SW_SHOWNOACTIVATE);
  Pump();

  int status = 0;
  if (argc == 3) {
    const int count = std::atoi(argv[2]);
    // Any first argument other than "bound" measures TEXT widgets.
    const STimes t = Measure(frame, count, std::string(argv[1]) == "bound");
    std::printf("%s %d: build %.2f ms, paint %.2f ms, unload %.2f ms%s\n", argv[1], count, t.build, t.paint,
                t.unload, t.ok ? "" : "  (load failed)");
    frame.Destroy();
    return t.ok ? 0 : 1;
  }
  std::printf("TEXT widgets   build ms  us/widget   paint ms  us/widget  unload ms  us/widget\n");
  double paint1000 = 0;
  for (int count : {100, 1000, 5000}) {
    const STimes t = Measure(frame, count, false);
    if (!t.ok) status = 1;
    if (count == 1000) paint1000 = t.paint;
    // Milliseconds times 1000 over the count gives microseconds per widget: 200 ms for 5000
    // widgets is 40 us.
    std::printf("%12d %10.2f %10.2f %10.2f %10.2f %10.2f %10.2f%s\n", count, t.build, 1000 * t.build / count,
                t.paint, 1000 * t.paint / count, t.unload, 1000 * t.unload / count,
                t.ok ? "" : "  (load failed)");
  }
  std::printf("target: build at most 60 us per widget; paint of 1,000 text widgets %.2f ms (target 20 ms)\n",
              paint1000);

  std::printf("PARAM_TEXT widgets on one parameter: unload ms  us/widget\n");
  double unload1000 = 0, unload5000 = 0;
  for (int count : {1000, 5000}) {
    const STimes t = Measure(frame, count, true);
    if (!t.ok) status = 1;
    (count == 1000 ? unload1000 : unload5000) = t.unload;
    std::printf("%12d %22.2f %10.2f%s\n", count, t.unload, 1000 * t.unload / count,
                t.ok ? "" : "  (load failed)");
  }
  // Five times the widgets should take about five times as long if unloading is linear, so a limit
  // of 6 leaves some room for noise, while quadratic growth would show as about 25.
  std::printf("unload 5,000 / 1,000 on one parameter: %.2f (target at most 6)\n",
              unload1000 > 0 ? unload5000 / unload1000 : 0.0);
  frame.Destroy();
  Pump();
  return status;
}
