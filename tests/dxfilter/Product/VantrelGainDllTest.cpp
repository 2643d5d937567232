// VantrelGain.dll as hosts meet it: registered with regsvr32 in the prefix,
// loaded, its exports read, its classes made through COM.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DXPlugin/CDXPlugPropPage.h"
#include "Product/ProductDefinition.h"
#include "Sdk/DMO/MediaParams.h"
#include "Sdk/Mfx/MfxInterfaces.h"
#include "Support/DXFilterSupport.h"

namespace {

using namespace DXFilterTest;
namespace Mfx = VexaExt::Mfx;

// Returns regsvr32's exit code, where 0 means success. The path is quoted because it may contain
// spaces, and the callers pass /s so that no message box holds up the run.
DWORD Regsvr32(const std::wstring& options) {
  return RunProcess(L"regsvr32.exe " + options + L" \"" + VantrelGainDllPath() + L"\"").exitCode;
}

bool KeyExists(const std::wstring& path) {
  HKEY key = nullptr;
  // Every failure to open counts as absent, not just a key that does not exist.
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// The text of a REG_SZ value, or "<missing>".
std::wstring Value(const std::wstring& path, const wchar_t* name) {
  wchar_t data[512] = {};
  // One character less than the buffer is offered. The registry does not guarantee a terminator on
  // stored strings, and the last element, zero from the initialiser, then ends the text.
  DWORD size = sizeof(data) - sizeof(wchar_t);
  DWORD type = 0;
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return L"<missing>";
  // A null name reads the key's default value. Data longer than the offered size gives an error
  // and so ends up as "<missing>" too.
  const LONG error = RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(data), &size);
  RegCloseKey(key);
  if (error != ERROR_SUCCESS || type != REG_SZ) return L"<missing>";
  return data;
}

// Windows paths ignore case, so both sides are lowered before they are compared.
std::wstring Lower(std::wstring text) {
  for (wchar_t& c : text) c = static_cast<wchar_t>(towlower(c));
  return text;
}

// The class IDs in text form, as they appear in the registry key names.
const std::wstring kFilter = ClassText(VexaExt::DXPlugin::CLSID_VantrelGain);
const std::wstring kPage = ClassText(VexaExt::DXPlugin::CLSID_VantrelGainPropertyPage);

TEST(VantrelGainDllTest, RegistrationWritesTheComAndHostKeysAndUnregistrationRemovesThem) {
  ASSERT_EQ(0u, Regsvr32(L"/s"));
  // COM finds the DLL through the default value of InprocServer32, so it must hold the path of the
  // file under test.
  EXPECT_EQ(Lower(VantrelGainDllPath()), Lower(Value(L"CLSID\\" + kFilter + L"\\InprocServer32", nullptr)));
  EXPECT_EQ(L"Both", Value(L"CLSID\\" + kFilter + L"\\InprocServer32", L"ThreadingModel"));
  EXPECT_EQ(L"Both", Value(L"CLSID\\" + kPage + L"\\InprocServer32", L"ThreadingModel"));
  for (const wchar_t* root : {L"DXPlugins\\", L"MfxSoftSynths\\"}) {
    const std::wstring key = root + kFilter;
    EXPECT_EQ(L"Vantrel Gain (Stereo)", Value(key, L"Description")) << root;
    // An empty result differs from "<missing>": the value must exist as a REG_SZ and hold no text.
    EXPECT_EQ(L"", Value(key, L"HelpFilePath")) << root;
    EXPECT_EQ(L"", Value(key, L"HelpFileTopic")) << root;
    // The property page is no plug-in of its own.
    EXPECT_FALSE(KeyExists(root + kPage)) << root;
  }

  ASSERT_EQ(0u, Regsvr32(L"/u /s"));
  for (const std::wstring& key :
       {L"CLSID\\" + kFilter, L"CLSID\\" + kPage, L"DXPlugins\\" + kFilter, L"MfxSoftSynths\\" + kFilter})
    EXPECT_FALSE(KeyExists(key)) << std::string(key.begin(), key.end());
  // Removing what is not there succeeds.
  EXPECT_EQ(0u, Regsvr32(L"/u /s"));
  // The other tests find the plug-in registered.
  ASSERT_EQ(0u, Regsvr32(L"/s"));
}

// The names the DLL exports, read from its export directory.
std::vector<std::string> ExportedNames(HMODULE module) {
  std::vector<std::string> names;
  // The handle of a loaded module is its base address. The offsets in the headers are relative to
  // it, which is why each step below adds base.
  const BYTE* base = reinterpret_cast<const BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  // A module that exports nothing has no directory to read, so the list stays empty.
  if (directory.VirtualAddress == 0) return names;
  const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
  // The table holds 32-bit offsets to the names, in 64-bit modules as well, hence DWORD and not a
  // pointer type.
  const auto* nameTable = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
  for (DWORD i = 0; i < exports->NumberOfNames; ++i)
    names.push_back(reinterpret_cast<const char*>(base + nameTable[i]));
  return names;
}

TEST(VantrelGainDllTest, EntryPointsAreExportedAndEveryRegistrationFlagIsTrueAfterLoad) {
  HMODULE module = LoadLibraryW(VantrelGainDllPath().c_str());
  ASSERT_NE(nullptr, module);
  for (const char* entry :
       {"DllGetClassObject", "DllCanUnloadNow", "DllRegisterServer", "DllUnregisterServer"})
    EXPECT_NE(nullptr, reinterpret_cast<void*>(GetProcAddress(module, entry))) << entry;
  int flags = 0;
  for (const std::string& name : ExportedNames(module)) {
    // The names are matched by parts and passed on unaltered, because GetProcAddress needs the
    // exact exported spelling.
    if (name.find("TStaticFactory") == std::string::npos || name.find("registered") == std::string::npos)
      continue;
    ++flags;
    // GetProcAddress serves exported data as well as functions; here it gives the address of a
    // bool inside the DLL. The DLL's static initialisers have run by the time LoadLibraryW
    // returns, so the flag can be read at once.
    const bool* flag = reinterpret_cast<const bool*>(GetProcAddress(module, name.c_str()));
    ASSERT_NE(nullptr, flag) << name;
    EXPECT_TRUE(*flag) << name;
  }
  // The loop alone would pass if no name matched. The exact count catches a registration that is
  // absent from the exports, and it has to be changed whenever one is added or removed.
  EXPECT_EQ(142, flags);

  using TCanUnload = HRESULT(STDAPICALLTYPE*)();
  using TGetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  // Through void*: FARPROC has no parameters of its own.
  auto canUnload =
      reinterpret_cast<TCanUnload>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
  auto getClassObject =
      reinterpret_cast<TGetClassObject>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  ASSERT_NE(nullptr, canUnload);
  ASSERT_NE(nullptr, getClassObject);
  // Nothing has been made from the module yet, so it may be unloaded.
  EXPECT_EQ(S_OK, canUnload());
  // A non-null start value shows that the refused request clears the pointer.
  void* factory = reinterpret_cast<void*>(1);
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE, getClassObject(GUID_NULL, IID_IClassFactory, &factory));
  EXPECT_EQ(nullptr, factory);
  EXPECT_EQ(E_POINTER, getClassObject(VexaExt::DXPlugin::CLSID_VantrelGain, IID_IClassFactory, nullptr));
  ASSERT_EQ(S_OK, getClassObject(VexaExt::DXPlugin::CLSID_VantrelGain, IID_IClassFactory, &factory));
  // A class factory is alive: the module must stay.
  EXPECT_EQ(S_FALSE, canUnload());
  static_cast<IClassFactory*>(factory)->Release();
  EXPECT_EQ(S_OK, canUnload());
  EXPECT_TRUE(FreeLibrary(module));
}

// What a host may keep of a filter after releasing the filter itself.
IUnknown* HoldMediaParams(IBaseFilter* filter) {
  IUnknown* held = nullptr;
  // The result is not checked here; the test using it stops on a null. The pointer is kept as
  // IUnknown because only Release is called on it.
  filter->QueryInterface(VexaExt::DMO::IID_IMediaParams, reinterpret_cast<void**>(&held));
  return held;
}

IUnknown* HoldControllerNames(IBaseFilter* filter) {
  Mfx::IMfxSoftSynth* synth = nullptr;
  if (FAILED(filter->QueryInterface(Mfx::IID_IMfxSoftSynth, reinterpret_cast<void**>(&synth))))
    return nullptr;
  Mfx::IMfxNameList* names = nullptr;
  synth->GetControllerNames(&names);
  // The soft synth interface is let go at once, so that the name list is the one thing still held
  // when the caller releases the filter.
  synth->Release();
  return names;
}

IUnknown* HoldPinEnumerator(IBaseFilter* filter) {
  IEnumPins* pins = nullptr;
  filter->EnumPins(&pins);
  return pins;
}

IUnknown* HoldMediaTypeEnumerator(IBaseFilter* filter) {
  IPin* input = nullptr;
  if (FAILED(filter->FindPin(L"Input", &input))) return nullptr;
  IEnumMediaTypes* types = nullptr;
  input->EnumMediaTypes(&types);
  // Released so that the enumerator, and not the pin, is what keeps the module in use.
  input->Release();
  return types;
}

// Each round makes a filter, takes one object from it, releases the filter and asks the module
// after each step whether it may go.
TEST(VantrelGainDllTest, TheModuleStaysLoadedWhileAnyOfItsObjectsIsHeld) {
  // The name lists are offered to soft synths only.
  ASSERT_EQ(0u, Regsvr32(L"/s"));
  HMODULE module = LoadLibraryW(VantrelGainDllPath().c_str());
  ASSERT_NE(nullptr, module);
  using TCanUnload = HRESULT(STDAPICALLTYPE*)();
  using TGetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);
  // The exports are called directly and not through COM, so the references counted are those the
  // test itself takes.
  auto canUnload =
      reinterpret_cast<TCanUnload>(reinterpret_cast<void*>(GetProcAddress(module, "DllCanUnloadNow")));
  auto getClassObject =
      reinterpret_cast<TGetClassObject>(reinterpret_cast<void*>(GetProcAddress(module, "DllGetClassObject")));
  ASSERT_NE(nullptr, canUnload);
  ASSERT_NE(nullptr, getClassObject);

  struct Case {
    const char* what;
    IUnknown* (*hold)(IBaseFilter*);
  };
  const Case cases[] = {{"IMediaParams", HoldMediaParams},
                        {"the controller name list", HoldControllerNames},
                        {"a pin enumerator", HoldPinEnumerator},
                        {"a media type enumerator", HoldMediaTypeEnumerator}};
  for (const Case& c : cases) {
    // Adds the case to every failure message in this round, as the checks are the same for all of
    // them.
    SCOPED_TRACE(c.what);
    IClassFactory* factory = nullptr;
    ASSERT_EQ(S_OK, getClassObject(VexaExt::DXPlugin::CLSID_VantrelGain, IID_IClassFactory,
                                   reinterpret_cast<void**>(&factory)));
    IBaseFilter* filter = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IBaseFilter, reinterpret_cast<void**>(&filter)));
    // The factory alone would keep the module in use, as the test above shows, so it must go
    // before the held object is examined.
    factory->Release();
    IUnknown* held = c.hold(filter);
    // Fatal, because held is released below without a null check.
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(S_FALSE, canUnload());
    filter->Release();
    // The filter is gone (or kept only by what is held): the module must stay.
    EXPECT_EQ(S_FALSE, canUnload());
    held->Release();
    // The last reference is gone, so the answer must turn back to S_OK. An object leaked in one
    // round would also spoil this check in the rounds after it.
    EXPECT_EQ(S_OK, canUnload());
  }
  EXPECT_TRUE(FreeLibrary(module));
}

TEST(VantrelGainDllTest, ComMakesTheRegisteredFilterAsASoftSynthAndItsPropertyPage) {
  ASSERT_EQ(0u, Regsvr32(L"/s"));
  IBaseFilter* filter = nullptr;
  // COM looks the DLL up in the registry, which is why registration comes first; COM must also be
  // initialised on this thread.
  ASSERT_EQ(S_OK, CoCreateInstance(VexaExt::DXPlugin::CLSID_VantrelGain, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IBaseFilter, reinterpret_cast<void**>(&filter)));
  Mfx::IMfxSoftSynth* synth = nullptr;
  EXPECT_EQ(S_OK, filter->QueryInterface(Mfx::IID_IMfxSoftSynth, reinterpret_cast<void**>(&synth)));
  // The check before it does not stop the test, so the pointer may be null, as with port below.
  if (synth) synth->Release();
  Mfx::IMfxInputPort* port = nullptr;
  EXPECT_EQ(S_OK, filter->QueryInterface(Mfx::IID_IMfxInputPort, reinterpret_cast<void**>(&port)));
  if (port) port->Release();
  filter->Release();

  IPropertyPage* page = nullptr;
  EXPECT_EQ(S_OK, CoCreateInstance(VexaExt::DXPlugin::CLSID_VantrelGainPropertyPage, nullptr,
                                   CLSCTX_INPROC_SERVER, IID_IPropertyPage, reinterpret_cast<void**>(&page)));
  ASSERT_NE(nullptr, page);
  // Not a filter: a host cannot take it for one.
  IBaseFilter* notFilter = reinterpret_cast<IBaseFilter*>(1);
  // The pointer starts as 1, so finding null afterwards proves that the refusal cleared it.
  EXPECT_EQ(E_NOINTERFACE, page->QueryInterface(IID_IBaseFilter, reinterpret_cast<void**>(&notFilter)));
  EXPECT_EQ(nullptr, notFilter);
  page->Release();
}

}  // namespace
