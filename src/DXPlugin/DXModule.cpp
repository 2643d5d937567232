#include "DXPlugin/DXModule.h"

#include <cstring>
#include <new>

#include "Audio/Plugin/TAudioPluginConfig.h"

namespace VexaExt::DXPlugin {

namespace {

const char* const kDXPluginsKey = "DXPlugins\\";
const char* const kMfxSoftSynthsKey = "MfxSoftSynths\\";
// The longest texts the host keys are written from.
const int kClassIdTextBytes = 64;
const int kNameBytes = 260;

bool AnsiName(const WCHAR* name, std::string& text) {
  char buffer[kNameBytes];
  const int bytes =
      WideCharToMultiByte(CP_ACP, 0, name ? name : L"", -1, buffer, kNameBytes, nullptr, nullptr);
  if (bytes <= 0) return false;
  text.assign(buffer);
  return true;
}

LONG SetText(HKEY key, const char* name, const std::string& value) {
  // With its terminator, as readers of REG_SZ expect.
  return RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                        static_cast<DWORD>(value.size() + 1));
}

// Creates root + class text with the template's name; false when the key
// cannot be created or the name does not convert.
bool WriteHostKey(const char* root, const std::string& classText, const WCHAR* name) {
  HKEY key = nullptr;
  if (RegCreateKeyA(HKEY_CLASSES_ROOT, (std::string(root) + classText).c_str(), &key) != ERROR_SUCCESS)
    return false;
  std::string description;
  const bool converted = AnsiName(name, description);
  if (converted) {
    SetText(key, "Description", description);
    SetText(key, "HelpFilePath", "");
    SetText(key, "HelpFileTopic", "");
  }
  RegCloseKey(key);
  return converted;
}

// The object of a template, asked for IAMovieSetup through COM as a host
// would; null when it cannot be made.
IAMovieSetup* CreateSetup(const DirectShow::CFactoryTemplate& entry) {
  if (!entry.m_lpfnNew) return nullptr;
  IAMovieSetup* setup = nullptr;
  if (FAILED(CoCreateInstance(*entry.m_ClsID, nullptr, CLSCTX_INPROC_SERVER, IID_IAMovieSetup,
                              reinterpret_cast<void**>(&setup))))
    return nullptr;
  return setup;
}

// COM for the calls above, whatever the caller (regsvr32 or a host) set up.
class CComScope {
 public:
  CComScope() : result(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  ~CComScope() {
    if (SUCCEEDED(result)) CoUninitialize();
  }
  CComScope(const CComScope&) = delete;
  CComScope& operator=(const CComScope&) = delete;

 private:
  HRESULT result;
};

// The module's COM registration (add) or its removal, then step for each
// template under COM. A step that answers false ends the run at once with
// the module's own result; a failed allocation gives E_OUTOFMEMORY.
template <class TStep>
HRESULT ChangeModuleRegistration(const DirectShow::CFactoryTemplate* templates, int count, bool add,
                                 TStep step) {
  const HRESULT result = DirectShow::ModuleRegisterServer(templates, count, add);
  if (FAILED(result)) return result;
  try {
    CComScope com;
    for (int i = 0; i < count; ++i) {
      if (!step(templates[i])) return result;
    }
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

}  // namespace

bool ClassIdText(REFCLSID classId, std::string& text) {
  WCHAR wide[kClassIdTextBytes];
  if (!StringFromGUID2(classId, wide, kClassIdTextBytes)) return false;
  char narrow[kClassIdTextBytes];
  if (WideCharToMultiByte(CP_ACP, 0, wide, -1, narrow, kClassIdTextBytes, nullptr, nullptr) <= 0)
    return false;
  text.assign(narrow);
  return true;
}

std::wstring BuildFilterName(const char* productName) {
  std::string name = productName ? productName : "";
  const std::string from = "Vantrel's";
  const std::string to = "Vantrel";
  for (size_t at = name.find(from); at != std::string::npos; at = name.find(from, at + to.size()))
    name.replace(at, from.size(), to);
  const int count = MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, nullptr, 0);
  if (count <= 0) return std::wstring();
  std::wstring wide(static_cast<size_t>(count), L'\0');
  MultiByteToWideChar(CP_ACP, 0, name.c_str(), -1, &wide[0], count);
  wide.resize(static_cast<size_t>(count - 1));
  return wide;
}

LONG DeleteKeyTree(HKEY parent, const char* name) {
  HKEY key = nullptr;
  LONG error = RegOpenKeyExA(parent, name, 0, KEY_ALL_ACCESS, &key);
  if (error != ERROR_SUCCESS) return error;
  char child[257];
  while (RegEnumKeyA(key, 0, child, sizeof(child)) == ERROR_SUCCESS) {
    error = DeleteKeyTree(key, child);
    if (error != ERROR_SUCCESS) {
      RegCloseKey(key);
      return error;
    }
  }
  RegCloseKey(key);
  return RegDeleteKeyA(parent, name);
}

HRESULT RegisterDXModule(const DirectShow::CFactoryTemplate* templates, int count) {
  return ChangeModuleRegistration(templates, count, true, [](const DirectShow::CFactoryTemplate& entry) {
    if (!entry.m_pAMovieSetup_Filter) return true;
    if (IAMovieSetup* setup = CreateSetup(entry)) {
      setup->Register();
      setup->Release();
    }
    std::string classText;
    if (!ClassIdText(*entry.m_ClsID, classText)) return false;
    WriteHostKey(kDXPluginsKey, classText, entry.m_Name);
    return WriteHostKey(kMfxSoftSynthsKey, classText, entry.m_Name);
  });
}

HRESULT UnregisterDXModule(const DirectShow::CFactoryTemplate* templates, int count) {
  return ChangeModuleRegistration(templates, count, false, [](const DirectShow::CFactoryTemplate& entry) {
    if (IAMovieSetup* setup = CreateSetup(entry)) {
      setup->Unregister();
      setup->Release();
    }
    std::string classText;
    if (!ClassIdText(*entry.m_ClsID, classText)) return false;
    DeleteKeyTree(HKEY_CLASSES_ROOT, (kDXPluginsKey + classText).c_str());
    DeleteKeyTree(HKEY_CLASSES_ROOT, (kMfxSoftSynthsKey + classText).c_str());
    return true;
  });
}

bool IsRegisteredAsSoftSynth(const DirectShow::CFactoryTemplate* templates, int count) {
  for (int i = 0; i < count; ++i) {
    const DirectShow::CFactoryTemplate& entry = templates[i];
    if (!entry.m_pAMovieSetup_Filter) continue;
    std::string classText;
    if (!ClassIdText(*entry.m_ClsID, classText)) continue;
    HKEY key = nullptr;
    if (RegOpenKeyA(HKEY_CLASSES_ROOT, (kMfxSoftSynthsKey + classText).c_str(), &key) != ERROR_SUCCESS)
      return false;
    RegCloseKey(key);
  }
  return true;
}

DirectShow::CUnknown* CreateDXPlug(IUnknown* owner, HRESULT* result, Vexa::Audio::Plugin::IPluginGUI* gui,
                                   const Vexa::DataModel::Objects::IConstProductInfo* productInfo,
                                   double outputRefreshRate, Vexa::Audio::DSP::IFilter* dspFilter,
                                   const CDXPlugModule& module,
                                   Vexa::Audio::Plugin::IStaticSettings* staticSettings) {
  if (!dspFilter) {
    delete gui;
    return nullptr;
  }
  Vexa::Audio::Plugin::IStaticSettings* settings = staticSettings;
  try {
    dspFilter->Initialize(kInitialSampleRate, nullptr, true);
    // The process-wide configuration is made on first use, which may fail.
    if (!settings) settings = &Vexa::Audio::Plugin::GetStaticConfig();
  } catch (...) {
    delete dspFilter;
    delete gui;
    if (result) *result = E_OUTOFMEMORY;
    return nullptr;
  }
  CDXPlug* plug = nullptr;
  try {
    plug = new (std::nothrow)
        CDXPlug(gui, owner, result, dspFilter, productInfo, outputRefreshRate, module, settings);
  } catch (...) {
    // The core took the DSP filter and the editor over when its construction
    // began (nothing before it can fail), and freed them as it unwound.
    if (result) *result = E_OUTOFMEMORY;
    return nullptr;
  }
  if (!plug) {
    // Nothing took them over.
    delete dspFilter;
    delete gui;
    if (result) *result = E_OUTOFMEMORY;
    return nullptr;
  }
  return static_cast<DirectShow::CBaseFilter*>(plug);
}

}  // namespace VexaExt::DXPlugin
