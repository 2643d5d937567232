// CPU time an open, idle editor costs: a filter with its editor made in
// process, as the module makes it, over the data folder the build puts beside
// VantrelGain.dll; the factory skin opened in a window of its own, shown and
// left alone while the main thread waits for messages as a host's loop does.
// The process's user and kernel time (GetProcessTimes: every thread, the
// message-loop thread of the plug-in model included) over ten seconds, first
// with the filter alone, then with its editor open. Run under Wine with a
// display: scripts/wine-run build/win/bench/editor_idle_bench.exe
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "Audio/Plugin/AudioPluginModelFactory.h"
#include "Audio/Plugin/Editor/CAudioPluginModel.h"
#include "Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "DXPlugin/CDXPlug.h"
#include "DXPlugin/DXModule.h"
#include "Product/ProductDefinition.h"

namespace DX = VexaExt::DXPlugin;

namespace {

constexpr DWORD kMeasureMs = 10000;
constexpr DWORD kSettleMs = 1000;

std::string ProductDllPath() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string folder(path);
  folder.erase(folder.find_last_of('\\'));
  return folder + "\\..\\src\\Product\\VantrelGain.dll";
}

HWND MakeWindow() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = "EditorIdleBench";
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, "EditorIdleBench", "editor_idle_bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                         480, 300, nullptr, nullptr, windowClass.hInstance, nullptr);
}

// Dispatches messages for `ms`, sleeping between them as GetMessage would;
// answers the number of messages dispatched.
long RunLoopFor(DWORD ms) {
  long dispatched = 0;
  const DWORD start = GetTickCount();
  for (;;) {
    const DWORD elapsed = GetTickCount() - start;
    if (elapsed >= ms) break;
    MsgWaitForMultipleObjects(0, nullptr, FALSE, ms - elapsed, QS_ALLINPUT);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
      ++dispatched;
    }
  }
  return dispatched;
}

// User plus kernel time of the whole process, in milliseconds.
double ProcessCpuMs() {
  FILETIME created, exited, kernel, user;
  if (!GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user)) return 0;
  auto ticks = [](const FILETIME& time) {
    return (static_cast<uint64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
  };
  return static_cast<double>(ticks(kernel) + ticks(user)) / 10000.0;
}

struct SFigures {
  double cpuMs = 0;
  double wallMs = 0;
  long messages = 0;
};

SFigures Measure() {
  SFigures figures;
  const double cpuStart = ProcessCpuMs();
  const DWORD wallStart = GetTickCount();
  figures.messages = RunLoopFor(kMeasureMs);
  figures.wallMs = static_cast<double>(GetTickCount() - wallStart);
  figures.cpuMs = ProcessCpuMs() - cpuStart;
  return figures;
}

void Print(const char* what, const SFigures& figures) {
  const double seconds = figures.wallMs / 1000.0;
  std::printf(
      "%s: %.0f ms CPU (user + kernel) in %.1f s, %.1f ms per second (%.2f %% of one core), "
      "%ld messages dispatched\n",
      what, figures.cpuMs, seconds, figures.cpuMs / seconds, figures.cpuMs / figures.wallMs * 100.0,
      figures.messages);
}

}  // namespace

int main() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string prefs = std::string(temp) + "editor_idle_bench-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(prefs.c_str(), nullptr);
  int status = 0;
  {
    // As the module does before it makes an instance: the core builds its
    // plug-in model (the factory skin shows its objects) through this maker.
    Vexa::Audio::Plugin::SetAudioPluginModelMaker(&Vexa::Audio::Plugin::CAudioPluginModel::Create);
    Vexa::Audio::Plugin::CAudioPluginDllConfig config(ProductDllPath().c_str(), prefs.c_str());
    std::printf("factory skin: %s\\Skins\\default.xml\n", config.GetDefaultSettings().GetDataFolder());
    HWND window = MakeWindow();
    auto* editor = new Vexa::Audio::Plugin::CAudioPluginSkinGUI(config.GetDefaultSettings().GetDataFolder());
    HRESULT result = S_OK;
    VexaExt::DirectShow::CUnknown* made =
        DX::CreateDXPlug(nullptr, &result, editor, &DX::GetProductInfo(), DX::kOutputRefreshRate,
                         DX::CreateCoreFilter(), DX::GetDXPlugModule(), &config);
    auto* plug =
        made ? static_cast<DX::CDXPlug*>(static_cast<VexaExt::DirectShow::CBaseFilter*>(made)) : nullptr;
    if (!plug) {
      std::printf("the filter could not be made\n");
      status = 1;
    } else {
      plug->NonDelegatingAddRef();
      RunLoopFor(kSettleMs);
      const SFigures alone = Measure();
      if (!editor->Open(window) || !editor->GetSkinWindow().IsLoaded()) {
        std::printf("the factory skin did not load\n");
        status = 1;
      } else {
        editor->Show(true);
        RunLoopFor(kSettleMs);
        const SFigures open = Measure();
        Print("filter alone, no editor", alone);
        Print("editor open and idle    ", open);
        std::printf("the open editor adds %.1f ms CPU per second\n",
                    open.cpuMs / (open.wallMs / 1000.0) - alone.cpuMs / (alone.wallMs / 1000.0));
        editor->Close();
        RunLoopFor(100);
      }
      plug->NonDelegatingRelease();
      Vexa::Audio::Plugin::SetAudioPluginModelMaker(nullptr);
    }
    DestroyWindow(window);
  }
  std::string globalPref = prefs + "\\global.pref";
  DeleteFileA(globalPref.c_str());
  RemoveDirectoryA(prefs.c_str());
  return status;
}
