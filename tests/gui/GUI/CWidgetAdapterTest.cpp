/*
 * Exercises the adapters that let windows not made by the framework be used as IWidget, and the
 * child iterator built on them. WidgetForHandle creates an adapter on first use by replacing the
 * window's procedure; the adapter then lives until its window is destroyed or ReleaseModuleWindows
 * puts the old procedure back. Several tests expect absolute adapter counts, so each test must
 * leave no adapter behind for the next one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "Core/TCommand.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/CWin32WindowClassManager.h"
#include "GUI/GUIModule.h"
#include "GUI/WindowProperties.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DSize;
using namespace Vexa::GUI;
using VexaTest::CTestWindow;
using VexaTest::SWindowPlace;

namespace {

// Set by the deletion event of the adapter it listens to.
struct SDeletionProbe {
  bool deleted = false;
  void Hit() { deleted = true; }
};

// Gives null for a null widget and for one that is not an adapter, so a non-null result proves the
// adapter type.
CWidgetAdapter* AdapterOf(IWidget* widget) { return dynamic_cast<CWidgetAdapter*>(widget); }

TEST(CWidgetAdapter, ForeignWindowGetsOneAdapterAndFrameworkWindowsThemselves) {
  EXPECT_EQ(nullptr, WidgetForHandle(nullptr));
  CTestWindow foreign;
  ASSERT_TRUE(foreign.Handle());
  const size_t before = CountLiveAdapters();
  IWidget* first = WidgetForHandle(foreign.Handle());
  ASSERT_NE(nullptr, AdapterOf(first));
  EXPECT_EQ(first, WidgetForHandle(foreign.Handle()));
  EXPECT_EQ(before + 1, CountLiveAdapters());
  EXPECT_EQ(foreign.Handle(), first->GetHandle());
  EXPECT_FALSE(first->IsTransparent());

  // The handle value is copied before the window goes, to show that a lookup with a stale handle
  // gives null and makes no new adapter.
  HWND dead = foreign.Handle();
  foreign.Destroy();
  EXPECT_EQ(before, CountLiveAdapters());
  EXPECT_EQ(nullptr, WidgetForHandle(dead));
}

// The handler runs inside the adapter's window procedure, so deleting the adapter during
// DestroyWindow would pull it away from under code still on the stack. The deletion has to wait
// until that procedure returns.
TEST(CWidgetAdapter, WindowDestroyedInsideItsOwnHandlerKeepsTheAdapterUntilItReturns) {
  SDeletionProbe probe;
  bool aliveAfterDestroy = false;
  HWND self = nullptr;
  CTestWindow foreign([&](HWND window, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_USER) return false;
    self = window;
    DestroyWindow(window);
    // Sampled between DestroyWindow and the handler's return, the only moment at which a premature
    // deletion can be told from a delayed one.
    aliveAfterDestroy = !probe.deleted;
    result = 5;
    return true;
  });
  ASSERT_TRUE(foreign.Handle());
  CWidgetAdapter* adapter = AdapterOf(WidgetForHandle(foreign.Handle()));
  ASSERT_NE(nullptr, adapter);
  Vexa::Core::TCommand<SDeletionProbe> onDeleted(&probe, &SDeletionProbe::Hit);
  adapter->GetDeletionEvent().AddListener(&onDeleted);
  // SendMessage to a window of the same thread returns after the handler has finished, so the
  // deletion must have happened by the next lines, and the handler's result 5 must still come
  // through.
  EXPECT_EQ(5, SendMessageA(foreign.Handle(), WM_USER, 0, 0));
  EXPECT_TRUE(aliveAfterDestroy);
  EXPECT_TRUE(probe.deleted);
  EXPECT_FALSE(IsWindow(self));
}

TEST(CWidgetAdapter, ModuleReleaseGivesForeignWindowsTheirProcedureBack) {
  std::vector<UINT> seen;
  CTestWindow foreign([&](HWND, UINT message, WPARAM, LPARAM, LRESULT& result) {
    if (message != WM_USER + 1) return false;
    seen.push_back(message);
    result = 42;
    return true;
  });
  ASSERT_TRUE(foreign.Handle());
  // Read before the first WidgetForHandle call, which replaces the procedure; this is the value
  // that the release has to restore.
  const LONG_PTR original = GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC);
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &DefWindowProcA;
  windowClass.hInstance = GetModuleInstance();
  // The class structure only points to this string's characters, so the string must live as long
  // as the structure is used.
  const std::string name = MakeWindowClassName("::VexaReleaseTestClass");
  windowClass.lpszClassName = name.c_str();
  ASSERT_TRUE(CWin32WindowClassManager::GetInstance().RegisterWindowClass(windowClass));

  ASSERT_NE(nullptr, AdapterOf(WidgetForHandle(foreign.Handle())));
  // Makes sure that the procedure really was replaced; otherwise finding the original one after
  // the release would prove nothing.
  ASSERT_NE(original, GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC));
  ASSERT_TRUE(ReleaseModuleWindows());
  EXPECT_EQ(0u, CountLiveAdapters());
  EXPECT_EQ(original, GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC));
  EXPECT_EQ(nullptr, GetPropA(foreign.Handle(), kWidgetPropertyName));
  EXPECT_FALSE(CWin32WindowClassManager::GetInstance().IsRecorded(name.c_str()));
  WNDCLASSA found;
  EXPECT_FALSE(GetClassInfoA(GetModuleInstance(), name.c_str(), &found));
  // The window outlives the release and answers through its own procedure, exactly once.
  EXPECT_EQ(42, SendMessageA(foreign.Handle(), WM_USER + 1, 0, 0));
  EXPECT_EQ(1u, seen.size());

  // Still usable: a host may make a new instance before it unloads.
  EXPECT_NE(nullptr, AdapterOf(WidgetForHandle(foreign.Handle())));
  EXPECT_EQ(1u, CountLiveAdapters());
  // Registering the same name succeeds again only because the release unregistered the class.
  EXPECT_TRUE(CWin32WindowClassManager::GetInstance().RegisterWindowClass(windowClass));
  ASSERT_TRUE(ReleaseModuleWindows());
  EXPECT_EQ(original, GetWindowLongPtrA(foreign.Handle(), GWLP_WNDPROC));
}

TEST(CWidgetAdapter, AnAdapterOfAnotherThreadKeepsTheModuleLoaded) {
  // Both events are manual-reset and start unsignalled: made tells that the worker's adapter
  // exists, finish lets the worker end. The ten-second limits keep a failure from hanging the run.
  HANDLE made = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HANDLE finish = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  HWND window = nullptr;
  LONG_PTR subclassed = 0;
  std::thread worker([&] {
    CTestWindow foreign;
    window = foreign.Handle();
    WidgetForHandle(window);
    subclassed = GetWindowLongPtrA(window, GWLP_WNDPROC);
    // Signalled only after window and subclassed are written, so the main thread may read them
    // once its wait succeeds.
    SetEvent(made);
    WaitForSingleObject(finish, 10000);
  });
  ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(made, 10000));
  // The refused release must change nothing: the adapter stays counted and the window keeps the
  // adapter's procedure.
  EXPECT_FALSE(ReleaseModuleWindows());
  EXPECT_EQ(1u, CountLiveAdapters());
  EXPECT_EQ(subclassed, GetWindowLongPtrA(window, GWLP_WNDPROC));
  SetEvent(finish);
  // The window is destroyed as the worker's function ends, so the adapters can be counted only
  // after the join.
  worker.join();
  // The worker's window went with its thread, and its adapter with it.
  EXPECT_EQ(0u, CountLiveAdapters());
  EXPECT_TRUE(ReleaseModuleWindows());
  CloseHandle(made);
  CloseHandle(finish);
}

TEST(CWidgetIterator, WalksTheZOrderBothWaysWithForeignChildrenAdapted) {
  CTestWindow parent(VexaTest::WindowHandler(), nullptr, SWindowPlace{0, 0, 200, 200});
  std::vector<std::unique_ptr<CTestWindow>> children;
  for (int i = 0; i < 3; ++i) {
    children.emplace_back(
        new CTestWindow(VexaTest::WindowHandler(), parent.Handle(), SWindowPlace{i * 10, 0, 10, 10}));
    // Puts each new child on top without moving or resizing it, so the Z order from the top is 2,
    // 1, 0, the reverse of creation.
    SetWindowPos(children.back()->Handle(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
  IWidget* owner = WidgetForHandle(parent.Handle());
  ASSERT_NE(nullptr, owner);
  std::unique_ptr<Vexa::Containers::TIIterator<IWidget>> iterator(owner->CreateChildIterator());
  auto* twoWays = dynamic_cast<Vexa::Containers::TI2WaysIterator<IWidget>*>(iterator.get());
  ASSERT_NE(nullptr, twoWays);
  // A new iterator stands at its end until GoToFirst or GoToLast places it.
  EXPECT_TRUE(iterator->IsEnd());
  std::vector<HWND> down, up;
  for (iterator->GoToFirst(); !iterator->IsEnd(); iterator->Next())
    down.push_back(iterator->GetCurrent()->GetHandle());
  for (twoWays->GoToLast(); !twoWays->IsEnd(); twoWays->Previous())
    up.push_back(twoWays->GetCurrent()->GetHandle());
  const std::vector<HWND> topFirst = {children[2]->Handle(), children[1]->Handle(), children[0]->Handle()};
  EXPECT_EQ(topFirst, down);
  EXPECT_EQ(std::vector<HWND>(topFirst.rbegin(), topFirst.rend()), up);
  EXPECT_EQ(WidgetForHandle(children[0]->Handle()), AdapterOf(WidgetForHandle(children[0]->Handle())));

  // A window without children: going to the first one leaves the iterator at its end, and the
  // current widget is null.
  std::unique_ptr<Vexa::Containers::TIIterator<IWidget>> empty(
      WidgetForHandle(children[0]->Handle())->CreateChildIterator());
  empty->GoToFirst();
  EXPECT_TRUE(empty->IsEnd());
  EXPECT_EQ(nullptr, empty->GetCurrent());
  children.clear();
  parent.Destroy();
  // The parent and its three children each had an adapter, and all four must have gone with their
  // windows.
  EXPECT_EQ(0u, CountLiveAdapters());
}

}  // namespace
