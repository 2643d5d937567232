/*
 * Tests how window classes are registered, recorded and removed, and which activation context is
 * current while that happens. The manager tests register uniquely named classes in the running
 * executable and ask the system as well as the manager what exists. The context tests compare the
 * common controls loaded before, inside and after a scope, and read the manifest resource out of
 * the product DLL. The invoker tests go through the shared manager from GetInstance, so
 * UnregisterAll there also drops classes that earlier invokers left registered.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <string>

#include "GUI/CActivationContextScope.h"
#include "GUI/CWin32ThreadInvoker.h"
#include "GUI/CWin32WindowClassManager.h"
#include "GUI/GUIModule.h"
#include "gui/Support/TestWindow.h"

using Vexa::GUI::CActivationContextScope;
using Vexa::GUI::CWin32ThreadInvoker;
using Vexa::GUI::CWin32WindowClassManager;
using Vexa::GUI::GetModuleActivationContext;
using VexaTest::CTestWindow;

namespace {

// The process id keeps names apart between test processes and the counter between calls: a first
// call with "once" in process 812 gives "VexaClassTest-once-812-1".
std::string UniqueClassName(const char* what) {
  static int serial = 0;
  char name[96];
  std::snprintf(name, sizeof(name), "VexaClassTest-%s-%lu-%d", what, GetCurrentProcessId(), ++serial);
  return name;
}

// The result points into name's buffer, so the string must outlive every use of the structure; the
// tests therefore keep the name in a local.
WNDCLASSA PlainClass(const std::string& name) {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.lpszClassName = name.c_str();
  return windowClass;
}

// Asks the system under the same module handle that PlainClass uses, so a class is found whether
// or not a manager recorded it.
bool ClassExists(const std::string& name) {
  WNDCLASSA found = {};
  return GetClassInfoA(GetModuleHandleA(nullptr), name.c_str(), &found) != 0;
}

// Notes the activation context that is current while the class is registered.
class CObservedClassManager : public CWin32WindowClassManager {
 public:
  HANDLE contextDuringRegistration = nullptr;

 protected:
  // GetCurrentActCtx adds a reference, given back at once because the handle is kept only for
  // comparing. The base call then does the real registration, so the class exists afterwards as
  // usual.
  ATOM CallRegisterClass(const WNDCLASSA& windowClass) override {
    HANDLE current = nullptr;
    if (GetCurrentActCtx(&current)) {
      contextDuringRegistration = current;
      ReleaseActCtx(current);
    }
    return CWin32WindowClassManager::CallRegisterClass(windowClass);
  }
};

TEST(WindowClassManagerTest, RecordsAClassOnlyWhenItsRegistrationSucceeds) {
  CWin32WindowClassManager manager;
  const std::string name = UniqueClassName("once");
  WNDCLASSA windowClass = PlainClass(name);
  EXPECT_TRUE(manager.RegisterWindowClass(windowClass));
  EXPECT_TRUE(manager.IsRecorded(name.c_str()));
  EXPECT_FALSE(manager.RegisterWindowClass(windowClass));

  // A class other code registered: refused and never recorded, so the
  // manager does not unregister it either.
  const std::string foreign = UniqueClassName("foreign");
  WNDCLASSA foreignClass = PlainClass(foreign);
  ASSERT_NE(0, RegisterClassA(&foreignClass));
  EXPECT_FALSE(manager.RegisterWindowClass(foreignClass));
  EXPECT_FALSE(manager.IsRecorded(foreign.c_str()));

  manager.UnregisterAll();
  EXPECT_FALSE(ClassExists(name));
  EXPECT_FALSE(manager.IsRecorded(name.c_str()));
  EXPECT_TRUE(ClassExists(foreign));
  // UnregisterAll left this class alone, so the test has to remove it itself.
  UnregisterClassA(foreign.c_str(), GetModuleHandleA(nullptr));
}

TEST(WindowClassManagerTest, RefusesAClassWithoutANameText) {
  CWin32WindowClassManager manager;
  // The temporary name is gone after this statement, so its pointer must be replaced before the
  // structure is used.
  WNDCLASSA windowClass = PlainClass("");
  windowClass.lpszClassName = nullptr;
  EXPECT_FALSE(manager.RegisterWindowClass(windowClass));
  // Windows reads a name pointer that fits in 16 bits as a class atom, not an address. The manager
  // has to refuse it without reading text through it.
  windowClass.lpszClassName = reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(0xC123));
  EXPECT_FALSE(manager.RegisterWindowClass(windowClass));
}

TEST(WindowClassManagerTest, DestroyingTheManagerUnregistersItsClasses) {
  const std::string name = UniqueClassName("unload");
  {
    CWin32WindowClassManager manager;
    WNDCLASSA windowClass = PlainClass(name);
    ASSERT_TRUE(manager.RegisterWindowClass(windowClass));
    // Proves the class was there, so the check after the scope cannot pass for a class that never
    // existed.
    ASSERT_TRUE(ClassExists(name));
  }
  EXPECT_FALSE(ClassExists(name));
}

TEST(WindowClassManagerTest, RegistrationRunsWithTheModuleActivationContextCurrent) {
  const HANDLE module = GetModuleActivationContext();
  ASSERT_NE(INVALID_HANDLE_VALUE, module) << "the executable carries no manifest resource 2";
  HANDLE outside = nullptr;
  ASSERT_TRUE(GetCurrentActCtx(&outside));
  if (outside) ReleaseActCtx(outside);
  // If both were equal, the check after registration would pass even when the manager activated
  // nothing.
  EXPECT_NE(module, outside);

  CObservedClassManager manager;
  const std::string name = UniqueClassName("context");
  WNDCLASSA windowClass = PlainClass(name);
  ASSERT_TRUE(manager.RegisterWindowClass(windowClass));
  EXPECT_EQ(module, manager.contextDuringRegistration);
  manager.UnregisterAll();
}

// The file LoadLibraryA takes for the common controls: the system's version
// 5, or under the version 6 manifest the side-by-side assembly's copy.
std::string CommonControlsFile() {
  // The name has no path, so the activation context current at the call decides which file is
  // loaded.
  HMODULE library = LoadLibraryA("comctl32.dll");
  if (!library) return "";
  char path[MAX_PATH] = {};
  GetModuleFileNameA(library, path, MAX_PATH);
  FreeLibrary(library);
  std::string lower(path);
  // The later search is case-sensitive, so the path is lowered first. The cast matters because
  // tolower is undefined for negative char values.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Expects a lowercase path and wants all three marks; a copy in system32 already fails on
// "winsxs".
bool IsVersionSixAssembly(const std::string& path) {
  return path.find("winsxs") != std::string::npos && path.find("common-controls") != std::string::npos &&
         path.find("_6.0.") != std::string::npos;
}

TEST(ActivationContextTest, TheModuleManifestBringsInVersionSixOfTheCommonControls) {
  // Taken before any scope, so that version 6 further down can only come from the activation.
  EXPECT_FALSE(IsVersionSixAssembly(CommonControlsFile())) << CommonControlsFile();
  {
    CActivationContextScope scope;
    ASSERT_TRUE(scope.IsActive());
    HANDLE current = nullptr;
    ASSERT_TRUE(GetCurrentActCtx(&current));
    EXPECT_EQ(GetModuleActivationContext(), current);
    if (current) ReleaseActCtx(current);
    EXPECT_TRUE(IsVersionSixAssembly(CommonControlsFile())) << CommonControlsFile();
    {
      // Ends before the next check, which shows that leaving a nested scope keeps the outer
      // context current.
      CActivationContextScope nested;
      EXPECT_TRUE(nested.IsActive());
    }
    EXPECT_TRUE(IsVersionSixAssembly(CommonControlsFile())) << CommonControlsFile();
  }
  HANDLE after = nullptr;
  ASSERT_TRUE(GetCurrentActCtx(&after));
  EXPECT_NE(GetModuleActivationContext(), after);
  if (after) ReleaseActCtx(after);
}

TEST(ActivationContextTest, TheProductDllCarriesTheManifestResource) {
  // Mapped as data only: the DLL's entry point does not run, but its resources can be read.
  HMODULE dll = LoadLibraryExA(VEXA_PRODUCT_DLL, nullptr, LOAD_LIBRARY_AS_DATAFILE);
  ASSERT_TRUE(dll) << VEXA_PRODUCT_DLL;
  HRSRC manifest = FindResourceA(dll, MAKEINTRESOURCEA(2), MAKEINTRESOURCEA(24));
  ASSERT_TRUE(manifest);
  const DWORD size = SizeofResource(dll, manifest);
  const char* text = static_cast<const char*>(LockResource(LoadResource(dll, manifest)));
  ASSERT_TRUE(text);
  // Resource data has no terminating zero, so the length must come from SizeofResource. The copy
  // also stays valid after the DLL is freed.
  const std::string content(text, size);
  EXPECT_NE(std::string::npos, content.find("Microsoft.Windows.Common-Controls"));
  EXPECT_NE(std::string::npos, content.find("version=\"6.0.0.0\""));
  FreeLibrary(dll);
}

TEST(InvokerWindowClassTest, IsNamedAfterTheModuleHandleAndRegisteredOnce) {
  char expected[128];
  std::snprintf(expected, sizeof(expected), "%p::_Vexa_GUI_ThreadInvokerWindow64_",
                static_cast<void*>(GetModuleHandleA(nullptr)));
  CTestWindow owner;
  CWin32ThreadInvoker first(owner.Handle());
  // The class already exists by now, so this invoker must get its window without a fresh
  // registration.
  CWin32ThreadInvoker second(owner.Handle());
  ASSERT_TRUE(IsWindow(first.GetTargetWindow()));
  ASSERT_TRUE(IsWindow(second.GetTargetWindow()));
  char name[128] = {};
  GetClassNameA(first.GetTargetWindow(), name, sizeof(name));
  EXPECT_STREQ(expected, name);
  EXPECT_EQ(expected, Vexa::GUI::MakeWindowClassName(CWin32ThreadInvoker::kWindowClassSuffix));

  CWin32WindowClassManager& registry = CWin32WindowClassManager::GetInstance();
  EXPECT_TRUE(registry.IsRecorded(expected));
  const std::string sameName = expected;
  WNDCLASSA again = PlainClass(sameName);
  // A refused duplicate must leave the existing record in place, or UnregisterAll would later miss
  // the class.
  EXPECT_FALSE(registry.RegisterWindowClass(again));
  EXPECT_TRUE(registry.IsRecorded(expected));
}

TEST(InvokerWindowClassTest, IsGoneAfterUnregisterAll) {
  char expected[128];
  std::snprintf(expected, sizeof(expected), "%p::_Vexa_GUI_ThreadInvokerWindow64_",
                static_cast<void*>(GetModuleHandleA(nullptr)));
  CWin32WindowClassManager& registry = CWin32WindowClassManager::GetInstance();
  {
    CTestWindow owner;
    CWin32ThreadInvoker invoker(owner.Handle());
    ASSERT_TRUE(ClassExists(expected));
  }
  // No window of the class is left, so the class can go.
  registry.UnregisterAll();
  EXPECT_FALSE(ClassExists(expected));
  EXPECT_FALSE(registry.IsRecorded(expected));

  // An invoker made later registers it again.
  CTestWindow owner;
  CWin32ThreadInvoker invoker(owner.Handle());
  EXPECT_TRUE(IsWindow(invoker.GetTargetWindow()));
  // Fails if an invoker merely remembers that the class was registered once and skips doing it
  // again.
  EXPECT_TRUE(registry.IsRecorded(expected));
}

}  // namespace
