#include "GUI/CWidgetAdapter.h"

#include <algorithm>
#include <vector>

#include "GUI/WindowProperties.h"
#include "System/CCriticalSection.h"

namespace Vexa::GUI {

namespace {

// The process-wide list of live adapters, made at load.
class CLiveAdapterList {
 public:
  CLiveAdapterList() = default;
  // The last resort: under the loader lock no window of another thread can
  // be destroyed, so the adapters still listed only let go of their windows
  // and are left.
  ~CLiveAdapterList() {
    for (CWidgetAdapter* adapter : m_adapters) adapter->ReleaseAtUnload();
    m_adapters.clear();
  }
  void Add(CWidgetAdapter* adapter) {
    m_lock.Lock();
    m_adapters.push_back(adapter);
    m_lock.Unlock();
  }
  void Remove(CWidgetAdapter* adapter) {
    m_lock.Lock();
    m_adapters.erase(std::remove(m_adapters.begin(), m_adapters.end(), adapter), m_adapters.end());
    m_lock.Unlock();
  }
  // Takes the whole list when every adapter's window belongs to this thread.
  bool TakeAllOfThisThread(std::vector<CWidgetAdapter*>& taken) {
    m_lock.Lock();
    const DWORD thread = GetCurrentThreadId();
    const bool mine = std::all_of(m_adapters.begin(), m_adapters.end(), [thread](CWidgetAdapter* adapter) {
      HWND window = adapter->GetHandle();
      return !window || !IsWindow(window) || GetWindowThreadProcessId(window, nullptr) == thread;
    });
    if (mine) taken.swap(m_adapters);
    m_lock.Unlock();
    return mine;
  }
  size_t Count() {
    m_lock.Lock();
    const size_t count = m_adapters.size();
    m_lock.Unlock();
    return count;
  }

 private:
  System::CCriticalSection m_lock;
  std::vector<CWidgetAdapter*> m_adapters;
};

CLiveAdapterList g_liveAdapters;

}  // namespace

CWidgetAdapter::CWidgetAdapter(HWND window) : m_ownInvoker(window), m_releasePending(false), m_depth(0) {
  Attach(window);
  g_liveAdapters.Add(this);
}

CWidgetAdapter::~CWidgetAdapter() {
  if (GetHandle()) {
    m_ownInvoker.SetOwnerWindow(nullptr);
    g_liveAdapters.Remove(this);
  }
}

void CWidgetAdapter::ProcessNativeEvent(INativeEvent& event) {
  ++m_depth;
  CWidgetBase::ProcessNativeEvent(event);
  if (event.GetMessage() == WM_NCDESTROY) m_releasePending = true;
  // A window destroyed inside one of its own handlers keeps its adapter
  // until the outermost message returns.
  if (--m_depth == 0 && m_releasePending) {
    g_liveAdapters.Remove(this);
    delete this;
  }
}

void CWidgetAdapter::ReleaseNativeObject() {
  Detach();
  m_ownInvoker.SetOwnerWindow(nullptr);
  m_ownInvoker.Purge();
}

void CWidgetAdapter::ReleaseAtUnload() {
  RestorePreviousProcedure();
  HWND window = GetHandle();
  // A property left behind would hand the module, loaded again, a dead object.
  if (window && IsWindow(window)) SetObjectProperty(nullptr, window, kWidgetPropertyName);
  // The hidden window stays, owned by the adapted one: destroyed with it
  // later, it would call into the unloaded module.
  HWND hidden = m_ownInvoker.GetTargetWindow();
  if (hidden && IsWindow(hidden)) {
    SetWindowLongPtrA(hidden, GWLP_USERDATA, 0);
    SetWindowLongPtrA(hidden, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
  }
}

IWidget* WidgetForHandle(HWND window) {
  if (!window || !IsWindow(window)) return nullptr;
  if (IWidget* widget = WidgetFromHandle(window)) return widget;
  return new CWidgetAdapter(window);
}

bool ReleaseLiveAdapters() {
  std::vector<CWidgetAdapter*> taken;
  if (!g_liveAdapters.TakeAllOfThisThread(taken)) return false;
  for (CWidgetAdapter* adapter : taken) {
    adapter->ReleaseNativeObject();
    delete adapter;
  }
  return true;
}

size_t CountLiveAdapters() { return g_liveAdapters.Count(); }

}  // namespace Vexa::GUI
