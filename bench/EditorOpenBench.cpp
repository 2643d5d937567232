// Time from IPluginGUI::Open to the factory skin's first painted frame: a
// filter with its editor made in process, as the module makes it, over the
// data folder the build puts beside VantrelGain.dll; the editor opened in a
// window of its own, shown, and painted at once. Plain timing loop under Wine
// (with a display); the first open, which also loads fonts and pictures for
// the first time, is printed apart from the later ones.
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Audio/Plugin/AudioPluginModelFactory.h"
#include "Audio/Plugin/Editor/CAudioPluginModel.h"
#include "Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "DXPlugin/CDXPlug.h"
#include "DXPlugin/DXModule.h"
#include "Product/ProductDefinition.h"

namespace DX = VexaExt::DXPlugin;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRuns = 20;

// The DLL's path as the build lays it out, beside this program's folder.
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
  windowClass.lpszClassName = "EditorOpenBench";
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
  RegisterClassA(&windowClass);
  return CreateWindowExA(0, "EditorOpenBench", "editor_open_bench", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                         320, 240, nullptr, nullptr, windowClass.hInstance, nullptr);
}

void Pump() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Whether the window shows the skin's controls: more than a few hundred
// pixels of its client area differ from the skin's background.
bool ShowsControls(HWND window) {
  RECT area = {};
  GetClientRect(window, &area);
  if (area.right <= 0 || area.bottom <= 0) return false;
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = area.right;
  info.bmiHeader.biHeight = -area.bottom;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HDC screen = GetDC(window);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HGDIOBJ old = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, area.right, area.bottom, screen, 0, 0, SRCCOPY);
  int differing = 0;
  const auto* pixels = static_cast<const uint32_t*>(bits);
  for (long i = 0; pixels && i < static_cast<long>(area.right) * area.bottom; ++i)
    if ((pixels[i] & 0xFFFFFFu) != 0x262A30u) ++differing;
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(window, screen);
  return differing > 500;
}

// One open on a new filter: milliseconds to Open's return and to the first
// painted frame; negative when the skin did not load.
bool OpenOnce(Vexa::Audio::Plugin::CAudioPluginDllConfig& config, HWND window, double& opened,
              double& painted) {
  auto* editor = new Vexa::Audio::Plugin::CAudioPluginSkinGUI(config.GetDefaultSettings().GetDataFolder());
  HRESULT result = S_OK;
  VexaExt::DirectShow::CUnknown* made =
      DX::CreateDXPlug(nullptr, &result, editor, &DX::GetProductInfo(), DX::kOutputRefreshRate,
                       DX::CreateCoreFilter(), DX::GetDXPlugModule(), &config);
  if (!made) return false;
  auto* plug = static_cast<DX::CDXPlug*>(static_cast<VexaExt::DirectShow::CBaseFilter*>(made));
  plug->NonDelegatingAddRef();
  const Clock::time_point start = Clock::now();
  const bool open = editor->Open(window);
  opened = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  editor->Show(true);
  HWND host = static_cast<HWND>(editor->GetWindowHandle());
  // The frame counts as painted when the window's pixels show it (each
  // look costs a read-back of the window).
  bool shown = false;
  while (!shown && std::chrono::duration<double>(Clock::now() - start).count() < 5.0) {
    Pump();
    shown = ShowsControls(host);
  }
  painted = shown ? std::chrono::duration<double, std::milli>(Clock::now() - start).count() : -1;
  const bool loaded = open && shown && editor->GetSkinWindow().IsLoaded();
  editor->Close();
  Pump();
  plug->NonDelegatingRelease();
  return loaded;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main() {
  char temp[MAX_PATH] = {};
  GetTempPathA(MAX_PATH, temp);
  const std::string prefs = std::string(temp) + "editor_open_bench-" + std::to_string(GetCurrentProcessId());
  CreateDirectoryA(prefs.c_str(), nullptr);
  int status = 0;
  {
    // As the module does: the factory skin shows the plug-in model's objects.
    Vexa::Audio::Plugin::SetAudioPluginModelMaker(&Vexa::Audio::Plugin::CAudioPluginModel::Create);
    Vexa::Audio::Plugin::CAudioPluginDllConfig config(ProductDllPath().c_str(), prefs.c_str());
    std::printf("factory skin: %s\\Skins\\default.xml\n", config.GetDefaultSettings().GetDataFolder());
    HWND window = MakeWindow();
    Pump();
    std::vector<double> opens, paints;
    double firstOpen = 0, firstPaint = 0;
    for (int run = 0; run <= kRuns && status == 0; ++run) {
      double opened = 0, painted = 0;
      if (!OpenOnce(config, window, opened, painted)) {
        std::printf("the factory skin did not load or was not painted within 5 s\n");
        status = 1;
        break;
      }
      if (run == 0) {
        firstOpen = opened;
        firstPaint = painted;
      } else {
        opens.push_back(opened);
        paints.push_back(painted);
      }
    }
    if (status == 0) {
      std::printf("first open:  Open %.2f ms, first painted frame %.2f ms\n", firstOpen, firstPaint);
      std::printf("later opens: Open %.2f ms, first painted frame %.2f ms (median of %d; best %.2f ms)\n",
                  Median(opens), Median(paints), kRuns, *std::min_element(paints.begin(), paints.end()));
    }
    DestroyWindow(window);
    Vexa::Audio::Plugin::SetAudioPluginModelMaker(nullptr);
  }
  std::string globalPref = prefs + "\\global.pref";
  DeleteFileA(globalPref.c_str());
  RemoveDirectoryA(prefs.c_str());
  return status;
}
