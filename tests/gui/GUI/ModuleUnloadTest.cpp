/*
 * Loads real DLLs and checks what happens around their unloading. One wrapper loads the product
 * DLL and reaches its COM entry points, to see that DllCanUnloadNow follows living objects and
 * server locks. The other loads a probe DLL that adapts a foreign window, then unloads it while
 * the window is still adapted and checks that the window got its old procedure back. Both wrappers
 * load in the constructor and free in the destructor, and tests must ask IsLoaded or check a
 * result before relying on them.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <vector>

#include "GUI/WindowProperties.h"
#include "Product/ProductDefinition.h"
#include "gui/Support/TestWindow.h"

using VexaTest::CTestWindow;

namespace {

// GetProcAddress's answer as the entry point's own type.
template <class TFunction>
TFunction EntryPoint(HMODULE module, const char* name) {
  // A null module gives a null function, the same answer as a missing export, so callers have one
  // case to check.
  return module ? reinterpret_cast<TFunction>(reinterpret_cast<void*>(GetProcAddress(module, name)))
                : nullptr;
}

using CanUnloadNow = HRESULT(STDAPICALLTYPE*)();
using GetClassObject = HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**);

// The product DLL loaded for one test, with its entry points.
class CLoadedProduct {
 public:
  // When loading fails, the entry points keep their null initialisers and IsLoaded answers false.
  CLoadedProduct() : m_module(LoadLibraryA(VEXA_PRODUCT_DLL)) {
    if (!m_module) return;
    m_canUnload = EntryPoint<CanUnloadNow>(m_module, "DllCanUnloadNow");
    m_getClassObject = EntryPoint<GetClassObject>(m_module, "DllGetClassObject");
  }
  // Objects obtained from the DLL have to be released before this runs, since their code lies
  // inside it.
  ~CLoadedProduct() {
    if (m_module) FreeLibrary(m_module);
  }
  // A copy would free the same module handle a second time.
  CLoadedProduct(const CLoadedProduct&) = delete;
  CLoadedProduct& operator=(const CLoadedProduct&) = delete;

  // Must be true before CanUnload or Factory is called: both call through their pointers without a
  // check.
  bool IsLoaded() const { return m_module && m_canUnload && m_getClassObject; }
  HRESULT CanUnload() const { return m_canUnload(); }
  // The caller owns the returned reference and has to release it; a failed request gives null.
  IClassFactory* Factory() const {
    IClassFactory* factory = nullptr;
    if (FAILED(m_getClassObject(VexaExt::DXPlugin::CLSID_VantrelGain, IID_IClassFactory,
                                reinterpret_cast<void**>(&factory))))
      return nullptr;
    return factory;
  }

 private:
  HMODULE m_module;
  CanUnloadNow m_canUnload = nullptr;
  GetClassObject m_getClassObject = nullptr;
};

TEST(ProductModuleUnload, AnswersFalseWhileAnObjectOrALockLivesAndStaysUsableAfterTrue) {
  CLoadedProduct product;
  ASSERT_TRUE(product.IsLoaded()) << VEXA_PRODUCT_DLL;
  EXPECT_EQ(S_OK, product.CanUnload());
  // The second round shows that an earlier S_OK answer leaves the DLL usable as long as it is
  // loaded.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    IClassFactory* factory = product.Factory();
    ASSERT_NE(nullptr, factory);
    IUnknown* filter = nullptr;
    ASSERT_EQ(S_OK, factory->CreateInstance(nullptr, IID_IUnknown, reinterpret_cast<void**>(&filter)));
    // With the factory released, the filter is the one object left to hold the module.
    factory->Release();
    EXPECT_EQ(S_FALSE, product.CanUnload());
    filter->Release();
    EXPECT_EQ(S_OK, product.CanUnload());

    factory = product.Factory();
    ASSERT_NE(nullptr, factory);
    ASSERT_EQ(S_OK, factory->LockServer(TRUE));
    // Here no object is left, so S_FALSE can come from the server lock alone.
    factory->Release();
    EXPECT_EQ(S_FALSE, product.CanUnload());
    // The lock is undone through a new factory, so it has to be counted for the module and not for
    // one factory object.
    factory = product.Factory();
    ASSERT_EQ(S_OK, factory->LockServer(FALSE));
    factory->Release();
    EXPECT_EQ(S_OK, product.CanUnload());
  }
}

// The windows of this thread that the window owns.
struct SOwnedSearch {
  HWND owner;
  std::vector<HWND> found;
};

// Gets the search through the LPARAM of the enumeration; returning TRUE keeps the enumeration
// going after a match.
BOOL CALLBACK CollectOwned(HWND window, LPARAM data) {
  SOwnedSearch* search = reinterpret_cast<SOwnedSearch*>(data);
  if (GetWindow(window, GW_OWNER) == search->owner) search->found.push_back(window);
  return TRUE;
}

std::vector<HWND> OwnedWindows(HWND owner) {
  SOwnedSearch search = {owner, {}};
  // The enumeration finishes before the call returns, so passing the address of a local is enough.
  EnumThreadWindows(GetCurrentThreadId(), &CollectOwned, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

// A module of its own with the toolkit inside, loaded and unloaded by the test.
class CLoadedProbe {
 public:
  CLoadedProbe() : m_module(LoadLibraryA(VEXA_UNLOAD_PROBE_DLL)) {
    if (!m_module) return;
    // A module handle is the address where the image is mapped. The DOS header there gives the
    // offset of the NT headers, whose SizeOfImage gives the end: base 0x10000000 and size 0x5000
    // cover addresses up to, but not including, 0x10005000. If loading failed both bounds stay 0
    // and Contains is false for any address.
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(m_module);
    const auto* nt =
        reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(m_module) + dos->e_lfanew);
    m_begin = reinterpret_cast<uintptr_t>(m_module);
    m_end = m_begin + nt->OptionalHeader.SizeOfImage;
  }
  // Harmless after an explicit Unload, which leaves the handle null.
  ~CLoadedProbe() { Unload(); }
  CLoadedProbe(const CLoadedProbe&) = delete;
  CLoadedProbe& operator=(const CLoadedProbe&) = delete;

  bool Adapt(HWND window) const {
    using Adapter = BOOL (*)(HWND);
    auto adapt = EntryPoint<Adapter>(m_module, "VexaProbeAdapt");
    return adapt && adapt(window);
  }
  int CountAdapters() const {
    using Counter = int (*)();
    auto count = EntryPoint<Counter>(m_module, "VexaProbeCountAdapters");
    // -1 tells a missing module or export from a real count of 0.
    return count ? count() : -1;
  }
  // Unloads the module: its static destructors run.
  void Unload() {
    if (m_module) FreeLibrary(m_module);
    m_module = nullptr;
  }
  bool IsLoaded() const { return m_module != nullptr; }
  // Whether the address lies in the module's image (also once it is gone).
  bool Contains(LONG_PTR address) const {
    return static_cast<uintptr_t>(address) >= m_begin && static_cast<uintptr_t>(address) < m_end;
  }

 private:
  HMODULE m_module;
  uintptr_t m_begin = 0;
  uintptr_t m_end = 0;
};

TEST(ModuleUnload, AWindowStillAdaptedWhenTheModuleGoesKeepsWorkingAndCanBeDestroyed) {
  int seen = 0;
  CTestWindow foreign([&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_USER + 7) return false;
    ++seen;
    result = 42;
    return true;
  });
  ASSERT_TRUE(foreign.Handle());
  // Read before the probe touches the window, as the value that unloading must restore.
  const LONG_PTR original = GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC);
  CLoadedProbe probe;
  ASSERT_TRUE(probe.IsLoaded()) << VEXA_UNLOAD_PROBE_DLL;
  ASSERT_TRUE(probe.Adapt(foreign.Handle()));
  EXPECT_EQ(1, probe.CountAdapters());
  ASSERT_NE(original, GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC));
  ASSERT_NE(nullptr, GetPropA(foreign.Handle(), Vexa::GUI::kWidgetPropertyName));
  probe.Unload();
  EXPECT_EQ(original, GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC));
  // A property left behind would point a module loaded again at a dead object.
  EXPECT_EQ(nullptr, GetPropA(foreign.Handle(), Vexa::GUI::kWidgetPropertyName));
  // The answer 42 comes from the lambda above, so the message reached the window's own procedure
  // again.
  EXPECT_EQ(42, SendMessageA(foreign.Handle(), WM_USER + 7, 0, 0));
  EXPECT_EQ(1, seen);

  // The module's hidden window stays with the window (owned by it) and goes
  // when it is destroyed, without calling into the unloaded code.
  const std::vector<HWND> owned = OwnedWindows(foreign.Handle());
  EXPECT_EQ(1u, owned.size());
  // A procedure inside the unloaded image would crash at the next message to that window.
  for (HWND window : owned) EXPECT_FALSE(probe.Contains(GetWindowLongPtrA(window, GWLP_WNDPROC)));
  foreign.Destroy();
  VexaTest::PumpFor(20);
  for (HWND window : owned) EXPECT_FALSE(IsWindow(window));
}

TEST(ModuleUnload, TheModuleLoadedAgainAdaptsAWindowItLeftAfresh) {
  CTestWindow foreign;
  {
    CLoadedProbe probe;
    ASSERT_TRUE(probe.Adapt(foreign.Handle()));
    probe.Unload();
  }
  CLoadedProbe again;
  ASSERT_TRUE(again.Adapt(foreign.Handle()));
  // The count starts afresh with the newly loaded module: one for this window, and 0 once it is
  // destroyed.
  EXPECT_EQ(1, again.CountAdapters());
  EXPECT_NE(nullptr, GetPropA(foreign.Handle(), Vexa::GUI::kWidgetPropertyName));
  foreign.Destroy();
  EXPECT_EQ(0, again.CountAdapters());
}

}  // namespace
