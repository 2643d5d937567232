// Load time against widget count: a skin whose one REPEAT makes 1000, 5000
// and 20000 TEXT widgets, loaded by a skin window in a frame window of its
// own (Windows; run under Wine with a display), a MODEL whose one REPEAT
// makes as many parameters, and one whose REPEATs make as many formula
// objects, a third each of parameters, curves and surfaces (everywhere).
// Prints the load time, the time per widget or object and the ratio to the
// smallest count; a linear load keeps the time per widget flat. Best of
// three runs each.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "CoreUtilities/CMemMessageLog.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/CSkinModelFactory.h"
#include "SkinEngine/CSkinParser.h"

#if defined(_WIN32)
#include <windows.h>

#include "GUI/CWindow.h"
#include "SkinEngine/UI/CGUISkinWindow.h"
#endif

namespace {

using Clock = std::chrono::steady_clock;
constexpr int kCounts[] = {1000, 5000, 20000};
constexpr int kRuns = 3;

std::string WriteFile(const std::string& name, const std::string& text) {
  const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
  std::ofstream(path, std::ios::binary) << text;
  return path.string();
}

double ModelSeconds(const std::string& path) {
  Vexa::CoreUtilities::CMemMessageLog log;
  Vexa::SkinEngine::CSkinParser parser(&log);
  Vexa::SkinEngine::CSkinModel model(nullptr, nullptr, &log);
  Vexa::SkinEngine::CSkinModelFactory factory(&log, &parser, &model, nullptr);
  const auto start = Clock::now();
  const bool ok = factory.ParseModel(path.c_str());
  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  if (!ok) std::printf("  (model load failed)\n");
  return seconds;
}

#if defined(_WIN32)
void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

double SkinSeconds(const std::string& path) {
  Vexa::GUI::CFrameWindow frame;
  frame.SetTitle("skin load bench");
  frame.SetSize(Vexa::Core::C2DSize(640, 480));
  frame.Show(false);
  if (!frame.Create(nullptr)) return -1.0;
  ShowWindow(frame.GetHandle(), SW_SHOWNOACTIVATE);
  Pump();
  double seconds = -1.0;
  {
    Vexa::SkinEngine::CGUISkinWindow skin;
    skin.SetShowReport(false);
    skin.SetSkinFilePath(path.c_str());
    skin.Show(true);
    const auto start = Clock::now();
    Vexa::GUI::IWidget* content = frame.GetContent();
    const bool ok = content && skin.CreateInWidget(*content);
    Pump();
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!ok || !skin.IsLoaded()) std::printf("  (skin load failed)\n");
    skin.Destroy();
  }
  frame.Destroy();
  Pump();
  return seconds;
}
#endif

template <class F>
void Measure(const char* what, const char* unit, F load) {
  std::printf("%s\n%8s %12s %14s %8s\n", what, "count", "load (ms)", "per item (us)", "ratio");
  double first = 0.0;
  for (int count : kCounts) {
    double best = 1e30;
    for (int run = 0; run < kRuns; ++run) best = std::min(best, load(count));
    if (first == 0.0) first = best;
    std::printf("%8d %12.1f %14.2f %8.2f  (%s)\n", count, best * 1e3, best * 1e6 / count, best / first, unit);
  }
}

}  // namespace

int main() {
  Measure("MODEL: parameters from one REPEAT", "params", [](int count) {
    const std::string path = WriteFile("vexa_skin_load_bench.model",
                                       "<MODEL><REPEAT count=\"" + std::to_string(count) +
                                           "\"><PARAM id=\"p$index$\" exposed=\"true\"/></REPEAT></MODEL>");
    return ModelSeconds(path);
  });
  Measure("MODEL: formula objects from three REPEATs", "formulas", [](int count) {
    // A third of the count each (the surfaces take the rest), every formula
    // over a parameter of its own.
    const auto repeat = [](int times, const std::string& body) {
      return "<REPEAT count=\"" + std::to_string(times) + "\">" + body + "</REPEAT>";
    };
    const std::string path =
        WriteFile("vexa_skin_load_bench_formulas.model",
                  "<MODEL>" +
                      repeat(count / 3,
                             "<PARAM id=\"a$index$\"/><FORMULA_PARAM id=\"fp$index$\" "
                             "formula=\"a$index$ * 2 + 1 / (1 + a$index$ ^ 2)\" exposed=\"true\"/>") +
                      repeat(count / 3,
                             "<PARAM id=\"b$index$\"/><FORMULA_CURVE id=\"fc$index$\" "
                             "formula=\"sin(x * pi) * b$index$ + 0.5\" exposed=\"true\"/>") +
                      repeat(count - 2 * (count / 3),
                             "<PARAM id=\"c$index$\"/><FORMULA_SURFACE id=\"fs$index$\" "
                             "formula=\"min(x, y) * c$index$ - max(x, y) / 4\" exposed=\"true\"/>") +
                      "</MODEL>");
    return ModelSeconds(path);
  });
#if defined(_WIN32)
  Measure("SKIN: TEXT widgets from one REPEAT, in a skin window", "widgets", [](int count) {
    const std::string path =
        WriteFile("vexa_skin_load_bench.xml",
                  "<SKIN width=\"600\" height=\"400\" show_warnings=\"false\"><COLUMN>"
                  "<REPEAT count=\"" +
                      std::to_string(count) + "\"><TEXT text=\"t$index$\"/></REPEAT></COLUMN></SKIN>");
    return SkinSeconds(path);
  });
#endif
  return 0;
}
