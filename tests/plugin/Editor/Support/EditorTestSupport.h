#pragma once

#include <windows.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Audio/Plugin/AudioPluginModelFactory.h"
#include "Audio/Plugin/Editor/CAudioPluginModel.h"
#include "Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "DXPlugin/CDXPlug.h"
#include "DXPlugin/DXModule.h"
#include "DXPlugin/IDXCustomData.h"
#include "Product/ProductDefinition.h"
#include "Sdk/DMO/MediaParams.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/DibCanvas.h"
#include "gui/Support/TestWindow.h"

namespace EditorTest {

namespace DX = VexaExt::DXPlugin;
using Vexa::Audio::Plugin::CAudioPluginSkinGUI;

// The factory skin as the repository keeps it.
inline std::string FactorySkinText() {
  std::ifstream file(std::filesystem::path(VEXA_DATA_DIR) / "VantrelGain data" / "Skins" / "default.xml",
                     std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// The factory skin's pictures as the build draws them beside the DLL.
const char* const kFactoryArt[] = {"gain_knob.bmp", "bypass.bmp"};
inline std::filesystem::path BuiltFactoryArt(const char* name) {
  return std::filesystem::path(VEXA_PRODUCT_DATA_DIR) / "Skins" / name;
}

// Frame `frame` of a vertical film strip of square frames `size` wide.
struct SFrame {
  std::vector<uint32_t> pixels;
  int size = 0;
};
inline SFrame ReadStripFrame(const char* name, int size, int frame) {
  SFrame result;
  std::vector<uint32_t> strip;
  int width = 0, height = 0;
  if (!VexaTest::ReadBmpFile(BuiltFactoryArt(name).string(), strip, width, height) || width != size ||
      height < (frame + 1) * size)
    return result;
  result.size = size;
  result.pixels.assign(strip.begin() + static_cast<size_t>(frame) * size * size,
                       strip.begin() + static_cast<size_t>(frame + 1) * size * size);
  return result;
}

// The top-left corner where the picture shows the frame pixel for pixel, or
// (-1, -1).
inline POINT FindFrame(const std::vector<uint32_t>& pixels, int width, int height, const SFrame& frame) {
  const int n = frame.size;
  for (int top = 0; n > 0 && top + n <= height; ++top)
    for (int left = 0; left + n <= width; ++left) {
      bool same = true;
      for (int y = 0; y < n && same; ++y)
        for (int x = 0; x < n && same; ++x)
          same = (pixels[static_cast<size_t>(top + y) * width + left + x] & 0xFFFFFFu) ==
                 (frame.pixels[static_cast<size_t>(y) * n + x] & 0xFFFFFFu);
      if (same) return POINT{left, top};
    }
  return POINT{-1, -1};
}

// A root skin of the given size and colour, using the named plug-in objects
// through links from persistent parameters of its own.
inline std::string RootSkin(int width, int height, const char* color = "#204060",
                            const std::string& body = std::string()) {
  return "<SKIN background_color=\"" + std::string(color) + "\" width=\"" + std::to_string(width) +
         "\" height=\"" + std::to_string(height) + "\">" + body + "</SKIN>";
}

// The plug-in model files as the build copies them beside the DLL.
const char* const kProductModels[] = {"model.model", "shared.model"};

// A folder of the test's own laid out as beside the DLL: "VantrelGain data"
// with its "Skins" (the factory skin in it) and, with the factory skin, its
// "Model" files (the skin shows their objects), the preferences in a folder of
// their own, and a filter made over them as the module makes it, with its
// editor and plug-in model. Each bench has its own folders, so tests never
// share global.pref or a shared model.
class CEditorBench {
 public:
  explicit CEditorBench(const std::string& tag, bool withFactorySkin = true) {
    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    static int serial = 0;
    m_root =
        std::filesystem::path(temp) /
        ("vexa-editor-" + tag + "-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++serial));
    std::filesystem::create_directories(m_root / "VantrelGain data" / "Skins");
    config.reset(new Vexa::Audio::Plugin::CAudioPluginDllConfig((m_root / "VantrelGain.dll").string().c_str(),
                                                                (m_root / "prefs").string().c_str()));
    if (withFactorySkin) {
      WriteSkin("default.xml", FactorySkinText());
      std::error_code ignored;
      for (const char* art : kFactoryArt)
        std::filesystem::copy_file(BuiltFactoryArt(art), m_root / "VantrelGain data" / "Skins" / art,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
      std::filesystem::create_directories(m_root / "VantrelGain data" / "Model");
      for (const char* model : kProductModels)
        std::filesystem::copy_file(std::filesystem::path(VEXA_PRODUCT_DATA_DIR) / "Model" / model,
                                   m_root / "VantrelGain data" / "Model" / model,
                                   std::filesystem::copy_options::overwrite_existing, ignored);
      // As the module does before it makes an instance.
      Vexa::Audio::Plugin::SetAudioPluginModelMaker(&Vexa::Audio::Plugin::CAudioPluginModel::Create);
      m_setModelMaker = true;
    }
  }
  ~CEditorBench() {
    Release();
    if (m_setModelMaker) Vexa::Audio::Plugin::SetAudioPluginModelMaker(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
  }
  CEditorBench(const CEditorBench&) = delete;
  CEditorBench& operator=(const CEditorBench&) = delete;

  // A new filter with a new editor; the previous one is released.
  bool Create() {
    Release();
    editor = new CAudioPluginSkinGUI(DataFolder().c_str());
    HRESULT result = S_OK;
    VexaExt::DirectShow::CUnknown* made =
        DX::CreateDXPlug(nullptr, &result, editor, &DX::GetProductInfo(), DX::kOutputRefreshRate,
                         DX::CreateCoreFilter(), DX::GetDXPlugModule(), config.get());
    plug = made ? static_cast<DX::CDXPlug*>(static_cast<VexaExt::DirectShow::CBaseFilter*>(made)) : nullptr;
    if (!plug) {
      editor = nullptr;
      return false;
    }
    plug->NonDelegatingAddRef();
    return true;
  }
  void Release() {
    if (plug) plug->NonDelegatingRelease();
    plug = nullptr;
    editor = nullptr;
  }

  IBaseFilter* Filter() const { return static_cast<IBaseFilter*>(plug); }
  template <class T>
  T* Query(REFIID iid) const {
    T* object = nullptr;
    if (FAILED(Filter()->QueryInterface(iid, reinterpret_cast<void**>(&object)))) return nullptr;
    return object;
  }
  float GetParam(DWORD index) const {
    float value = -1000.f;
    if (auto* params = Query<VexaExt::DMO::IMediaParams>(VexaExt::DMO::IID_IMediaParams)) {
      params->GetParam(index, &value);
      params->Release();
    }
    return value;
  }
  HRESULT SetParam(DWORD index, float value) const {
    auto* params = Query<VexaExt::DMO::IMediaParams>(VexaExt::DMO::IID_IMediaParams);
    if (!params) return E_NOINTERFACE;
    const HRESULT hr = params->SetParam(index, value);
    params->Release();
    return hr;
  }

  // The data folder in the framework's form (no trailing separator).
  std::string DataFolder() const { return config->GetDefaultSettings().GetDataFolder(); }
  // Writes a file under the data folder's "Skins" and answers its Windows path.
  std::string WriteSkin(const std::string& name, const std::string& text) {
    const std::filesystem::path path = m_root / "VantrelGain data" / "Skins" / name;
    std::ofstream(path, std::ios::binary) << text;
    return SkinPath(name);
  }
  std::string SkinPath(const std::string& name) const { return DataFolder() + "\\Skins\\" + name; }
  void RemoveSkin(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(m_root / "VantrelGain data" / "Skins" / name, ignored);
  }
  std::string GlobalSkin() const {
    char* text = nullptr;
    config->GetDefaultSettings().GetSkinFile(&text);
    std::string result = text ? text : "";
    delete[] text;
    return result;
  }
  void SetGlobalSkin(const std::string& path) { config->GetDefaultSettings().SetSkinFile(path.c_str()); }

  std::unique_ptr<Vexa::Audio::Plugin::CAudioPluginDllConfig> config;
  DX::CDXPlug* plug = nullptr;
  CAudioPluginSkinGUI* editor = nullptr;  // owned by the filter

 private:
  std::filesystem::path m_root;
  bool m_setModelMaker = false;
};

// The fallback chain's boxes and chooser, recorded in order; the chooser
// answers the queued paths one after the other, then cancels.
class CRecordingPrompts : public virtual CAudioPluginSkinGUI::IPrompts {
 public:
  void ShowError(HWND, const char* text, const char* caption) override {
    log.push_back(std::string("box ") + caption + ": " + text);
  }
  void ShowInformation(HWND, const char* text, const char* caption) override {
    log.push_back(std::string("box ") + caption + ": " + text);
  }
  bool ChooseFile(Vexa::GUI::IObject*, const char* title, const char* initialPath, char** path) override {
    log.push_back(std::string("choose ") + title + (initialPath ? std::string(" at ") + initialPath : ""));
    if (answers.empty()) return false;
    const std::string answer = answers.front();
    answers.pop_front();
    *path = new char[answer.size() + 1];
    std::copy(answer.c_str(), answer.c_str() + answer.size() + 1, *path);
    return true;
  }

  // The preset dialogs answer the queued preset paths, then cancel.
  bool ChoosePresetFile(Vexa::GUI::IObject*, const char* title, bool save, char** path) override {
    log.push_back(std::string(save ? "save " : "open ") + title);
    if (presetAnswers.empty()) return false;
    const std::string answer = presetAnswers.front();
    presetAnswers.pop_front();
    *path = new char[answer.size() + 1];
    std::copy(answer.c_str(), answer.c_str() + answer.size() + 1, *path);
    return true;
  }
  void OpenDocument(const char* target) override { log.push_back(std::string("shell ") + target); }

  std::vector<std::string> log;
  std::deque<std::string> answers;
  std::deque<std::string> presetAnswers;
};

// The pixels of a window as painted (0x00RRGGBB, top row first).
inline std::vector<uint32_t> CaptureWindow(HWND window, int& width, int& height) {
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  VexaTest::PumpFor(60);
  RECT place = {};
  GetClientRect(window, &place);
  width = place.right;
  height = place.bottom;
  if (width <= 0 || height <= 0) return {};
  VexaTest::CDibCanvas canvas(width, height);
  HDC dc = GetDC(window);
  BitBlt(canvas.Dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(window, dc);
  std::vector<uint32_t> pixels = canvas.Pixels();
  for (uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
  return pixels;
}

}  // namespace EditorTest
