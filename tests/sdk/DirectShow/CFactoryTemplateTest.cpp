// The class factory over a template table, the module's unload answer and registration.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "Sdk/DirectShow/CBaseFilter.h"
#include "Sdk/DirectShow/CFactoryTemplate.h"

namespace DS = VexaExt::DirectShow;

namespace {

// {3E1F5A7B-9C2D-4B6E-8A0F-1D3C5B7E9F42} .. 45: classes of this test only.
const CLSID kGood = {0x3e1f5a7b, 0x9c2d, 0x4b6e, {0x8a, 0x0f, 0x1d, 0x3c, 0x5b, 0x7e, 0x9f, 0x42}};
const CLSID kNull = {0x3e1f5a7b, 0x9c2d, 0x4b6e, {0x8a, 0x0f, 0x1d, 0x3c, 0x5b, 0x7e, 0x9f, 0x43}};
const CLSID kFailing = {0x3e1f5a7b, 0x9c2d, 0x4b6e, {0x8a, 0x0f, 0x1d, 0x3c, 0x5b, 0x7e, 0x9f, 0x44}};
const CLSID kThrowing = {0x3e1f5a7b, 0x9c2d, 0x4b6e, {0x8a, 0x0f, 0x1d, 0x3c, 0x5b, 0x7e, 0x9f, 0x45}};

// It adds no interface to those of CUnknown, which makes it fit for the E_NOINTERFACE case that
// asks for IPersist.
class CPlain : public DS::CUnknown {
 public:
  explicit CPlain(IUnknown* owner) : CUnknown(L"CPlain", owner) {}
};

// The result argument is left untouched, so the factory must have set it to a success code before
// the call for S_OK to come out.
DS::CUnknown* MakeGood(IUnknown* owner, HRESULT*) { return new CPlain(owner); }
DS::CUnknown* MakeNull(IUnknown*, HRESULT*) { return nullptr; }
// Both an error and an object come back. The factory has to report the error and also destroy the
// object, which the count of live objects checks.
DS::CUnknown* MakeFailing(IUnknown* owner, HRESULT* result) {
  *result = VFW_E_RUNTIME_ERROR;
  return new CPlain(owner);
}
// An exception must not cross the COM boundary; the factory turns this one into E_OUTOFMEMORY.
DS::CUnknown* MakeThrowing(IUnknown*, HRESULT*) { throw std::runtime_error("no"); }

const DS::AMOVIESETUP_MEDIATYPE kTypes[] = {{&MEDIATYPE_Audio, &GUID_NULL}};
const DS::AMOVIESETUP_PIN kPins[] = {{L"Input", FALSE, FALSE, FALSE, FALSE, &GUID_NULL, nullptr, 1, kTypes}};
// MERIT_DO_NOT_USE keeps the filter out of automatic graph building while it is registered. The 1
// is the number of entries in kPins.
const DS::AMOVIESETUP_FILTER kSetup = {&kGood, L"Vexa factory test", MERIT_DO_NOT_USE, 1, kPins};

// The entry with the setup record has to stay first: the registration test passes a count of 1 and
// so reaches this row alone.
const DS::CFactoryTemplate kTemplates[] = {
    {L"Vexa factory test", &kGood, MakeGood, nullptr, &kSetup},
    {L"null", &kNull, MakeNull, nullptr, nullptr},
    {L"failing", &kFailing, MakeFailing, nullptr, nullptr},
    {L"throwing", &kThrowing, MakeThrowing, nullptr, nullptr},
};
// Must equal the number of rows in kTemplates, as the lookup gets the bare array and this count.
const int kCount = 4;

// The caller owns the returned reference. A failed lookup is recorded and the pointer is returned
// all the same, so it may be null.
IClassFactory* FactoryFor(REFCLSID classId) {
  IClassFactory* factory = nullptr;
  EXPECT_EQ(S_OK, DS::ModuleGetClassObject(kTemplates, kCount, classId, IID_IClassFactory,
                                           reinterpret_cast<void**>(&factory)));
  return factory;
}

// StringFromGUID2 writes the braces too: 38 characters and the terminator, which fit in the 64.
// The prefix must therefore end in a backslash but bring no brace.
std::wstring KeyPath(const wchar_t* prefix, REFCLSID classId) {
  wchar_t id[64];
  StringFromGUID2(classId, id, 64);
  return std::wstring(prefix) + id;
}

// Any failure to open counts as absent, including a refused access.
bool KeyExists(const std::wstring& path) {
  HKEY key = nullptr;
  if (RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

// A null name reads the key's default value. The size is given in bytes, not characters: 260
// characters make 520 bytes. A missing value, one of another type or one that is too long gives
// the marker text, which differs from an empty string.
std::wstring StringValue(const std::wstring& path, const wchar_t* name) {
  wchar_t value[MAX_PATH] = {};
  DWORD bytes = sizeof(value);
  if (RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &bytes) !=
      ERROR_SUCCESS)
    return L"<none>";
  return value;
}

TEST(CFactoryTemplateTest, ClassObjectsExistOnlyForTheTablesClasses) {
  // Starts out non-null so that the check after the failed call proves that the output was
  // cleared.
  void* object = reinterpret_cast<void*>(1);
  const CLSID unknown = {0x3e1f5a7b, 0x9c2d, 0x4b6e, {0x8a, 0x0f, 0x1d, 0x3c, 0x5b, 0x7e, 0x9f, 0x99}};
  EXPECT_EQ(CLASS_E_CLASSNOTAVAILABLE,
            DS::ModuleGetClassObject(kTemplates, kCount, unknown, IID_IClassFactory, &object));
  EXPECT_EQ(nullptr, object);
  // The class is known this time, but what is asked for is an interface of the class object, and
  // the factory is no IBaseFilter.
  EXPECT_EQ(E_NOINTERFACE, DS::ModuleGetClassObject(kTemplates, kCount, kGood, IID_IBaseFilter, &object));
}

TEST(CFactoryTemplateTest, CreationAnswersFollowTheCreationFunction) {
  // Counts are compared with this starting value, so objects that were alive before the test do
  // not disturb it.
  const LONG before = DS::CBaseObject::ObjectsActive();
  struct Case {
    const char* name;
    const CLSID* classId;
    bool aggregated;
    IID iid;
    HRESULT expected;
  };
  const Case cases[] = {
      {"plain", &kGood, false, IID_IUnknown, S_OK},
      {"aggregated, asking IUnknown", &kGood, true, IID_IUnknown, S_OK},
      {"aggregated, asking another interface", &kGood, true, IID_IPersist, E_NOINTERFACE},
      {"unknown interface", &kGood, false, IID_IPersist, E_NOINTERFACE},
      {"null object", &kNull, false, IID_IUnknown, E_OUTOFMEMORY},
      {"reported error", &kFailing, false, IID_IUnknown, VFW_E_RUNTIME_ERROR},
      {"exception", &kThrowing, false, IID_IUnknown, E_OUTOFMEMORY},
  };
  // The created object never calls its owner here; the inner unknown is what comes back.
  struct COwner : IUnknown {
    // The owner lives on the stack, so its reference counts can be constants and nothing is ever
    // deleted through them.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
  } outerStandIn;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    IClassFactory* factory = FactoryFor(*test.classId);
    ASSERT_NE(nullptr, factory);
    IUnknown* object = reinterpret_cast<IUnknown*>(1);
    EXPECT_EQ(test.expected, factory->CreateInstance(test.aggregated ? &outerStandIn : nullptr, test.iid,
                                                     reinterpret_cast<void**>(&object)));
    if (SUCCEEDED(test.expected)) {
      ASSERT_NE(nullptr, object);
      // One release destroys the object even when it is aggregated, because IUnknown then yields
      // the inner object's own count and not the owner's.
      EXPECT_EQ(0u, object->Release());
    } else {
      EXPECT_EQ(nullptr, object);
    }
    // The factory is itself a counted object, so it has to go before the count is compared.
    factory->Release();
    // Nothing is left alive, whatever the outcome.
    EXPECT_EQ(before, DS::CBaseObject::ObjectsActive());
  }
}

TEST(CFactoryTemplateTest, TheModuleCanUnloadOnlyWithoutObjectsAndLocks) {
  ASSERT_EQ(S_OK, DS::ModuleCanUnloadNow()) << "objects of other tests still alive";
  IClassFactory* factory = FactoryFor(kGood);
  EXPECT_EQ(S_FALSE, DS::ModuleCanUnloadNow());
  IUnknown* object = nullptr;
  ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&object)));
  // The lock belongs to the module, not to this factory, and stays in force after the factory's
  // release.
  EXPECT_EQ(S_OK, factory->LockServer(TRUE));
  factory->Release();
  EXPECT_EQ(S_FALSE, DS::ModuleCanUnloadNow());
  object->Release();
  // Factory and object are both gone here, so the lock alone keeps the module loaded.
  EXPECT_EQ(S_FALSE, DS::ModuleCanUnloadNow());
  // Only LockServer(FALSE) lets it go; it needs a factory again.
  factory = FactoryFor(kGood);
  EXPECT_EQ(S_OK, factory->LockServer(FALSE));
  factory->Release();
  EXPECT_EQ(S_OK, DS::ModuleCanUnloadNow());
}

TEST(CFactoryTemplateTest, RegistrationWritesTheClassesAndTheFilterAndUnregistrationRemovesThem) {
  const std::wstring classKey = KeyPath(L"CLSID\\", kGood);
  // The filter's entry lies under the category's Instance key, apart from the class's own key, so
  // the two are checked separately.
  const std::wstring filterKey = KeyPath(L"CLSID\\{083863F1-70DE-11D0-BD40-00A0C911CE86}\\Instance\\", kGood);
  ASSERT_EQ(S_OK, DS::ModuleRegisterServer(kTemplates, 1, true));
  wchar_t module[MAX_PATH];
  // A null module handle gives the path of the running executable. The factory code is linked into
  // the test program, so that is the server path expected below.
  GetModuleFileNameW(nullptr, module, MAX_PATH);
  EXPECT_EQ(L"Vexa factory test", StringValue(classKey, nullptr));
  EXPECT_EQ(std::wstring(module), StringValue(classKey + L"\\InprocServer32", nullptr));
  EXPECT_EQ(L"Both", StringValue(classKey + L"\\InprocServer32", L"ThreadingModel"));
  EXPECT_TRUE(KeyExists(filterKey));
  EXPECT_EQ(L"Vexa factory test", StringValue(filterKey, L"FriendlyName"));

  ASSERT_EQ(S_OK, DS::ModuleRegisterServer(kTemplates, 1, false));
  EXPECT_FALSE(KeyExists(classKey));
  EXPECT_FALSE(KeyExists(filterKey));
  // Unregistering what is not registered succeeds.
  EXPECT_EQ(S_OK, DS::ModuleRegisterServer(kTemplates, 1, false));
}

// A filter with or without a registration record, for IAMovieSetup.
class CSetupFilter : public DS::CCritSec, public DS::CBaseFilter {
 public:
  // CCritSec is listed as the first base so that the lock exists before CBaseFilter receives its
  // address. The record is dereferenced here and kept by pointer, so it must be non-null and
  // outlive the filter.
  explicit CSetupFilter(const DS::AMOVIESETUP_FILTER* setup)
      : CBaseFilter(L"setup", nullptr, this, *setup->clsID), m_setup(setup) {}
  int GetPinCount() override { return 0; }
  DS::CBasePin* GetPin(int) override { return nullptr; }
  const DS::AMOVIESETUP_FILTER* GetSetupData() override { return m_withRecord ? m_setup : nullptr; }
  bool m_withRecord = true;

 private:
  const DS::AMOVIESETUP_FILTER* m_setup;
};

TEST(CFactoryTemplateTest, TheFilterRegistersItsOwnRecordThroughTheFilterMapper) {
  // An ID outside the table keeps these registry keys apart from those of the registration test
  // above. The record below stores its address, so it has to live as long as the record.
  const CLSID classId = {0x3e1f5a7b, 0x9c2d, 0x4b6e, {0x8a, 0x0f, 0x1d, 0x3c, 0x5b, 0x7e, 0x9f, 0x46}};
  const DS::AMOVIESETUP_FILTER setup = {&classId, L"Vexa setup test", MERIT_DO_NOT_USE, 1, kPins};
  const std::wstring filterKey =
      KeyPath(L"CLSID\\{083863F1-70DE-11D0-BD40-00A0C911CE86}\\Instance\\", classId);
  auto* filter = new CSetupFilter(&setup);
  filter->AddRef();
  IAMovieSetup* movieSetup = nullptr;
  ASSERT_EQ(S_OK, filter->QueryInterface(IID_IAMovieSetup, reinterpret_cast<void**>(&movieSetup)));
  EXPECT_EQ(S_OK, movieSetup->Register());
  EXPECT_EQ(L"Vexa setup test", StringValue(filterKey, L"FriendlyName"));
  EXPECT_EQ(S_OK, movieSetup->Unregister());
  EXPECT_FALSE(KeyExists(filterKey));
  // The same live filter now returns a null record, and Register answers S_FALSE: nothing to do,
  // but no error.
  filter->m_withRecord = false;
  EXPECT_EQ(S_FALSE, movieSetup->Register());
  movieSetup->Release();
  filter->Release();
}

}  // namespace
