/*
 * Shows the plug-in's editor inside a COM property page and keeps both sides informed while it is
 * open. SetObjects finds the filter's interfaces and borrows the editor from them; without an
 * editor, Activate, GetPageInfo, Show and Move fail. GetPageInfo measures the editor, Activate
 * opens it in the frame's window and starts a timer, and Deactivate undoes both. Each timer tick
 * sends output parameter values to the filter's UI callback and gives the editor idle time. In the
 * other direction, editor events arrive through two listeners and become status changes on the
 * page site.
 */
#include "DXPlugin/CDXPlugPropPage.h"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "Audio/Plugin/IMIDIController.h"
#include "Audio/Plugin/IPluginGUIConnections.h"
#include "Core/C2DSize.h"
#include "Core/TCommand.h"
#include "System/CModuleInfo.h"

namespace VexaExt::DXPlugin {

namespace {

const int kTitleCharacters = 256;
const UINT_PTR kTimerId = 0;
// About 20 ticks a second, which paces both the output parameters and the editor's idle work.
const UINT kTimerPeriodMs = 50;

// The module holding this code: the DLL's instance when linked into one, the
// executable's otherwise.
HINSTANCE ModuleInstance() {
  Vexa::System::CModuleInfo module;
  Vexa::System::GetModuleInfo(module);
  return static_cast<HINSTANCE>(module.handle);
}

// Both classes are registered once per process and kept: a second page, or a
// second activation, finds them there.
bool RegisterDummyClass() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = ModuleInstance();
  windowClass.lpszClassName = CDXPlugPropPage::DummyWindowClassName();
  RegisterClassA(&windowClass);
  return true;
}

}  // namespace

const char* const CDXPlugPropPage::kTimerWindowClassName = "_TimerWindowClass_";

// The name starts with the module's address, so it differs between modules loaded in one process.
// It is built once, and registration and window creation both read the same buffer. A 64-bit
// address takes 16 digits, so 16 + 2 + 34 = 52 characters and the terminator fit in 64.
const char* CDXPlugPropPage::DummyWindowClassName() {
  static char name[64] = {};
  static const bool made = [] {
    std::snprintf(name, sizeof(name), "%p::_DummyDXPlugPropPageWindowClass64_",
                  static_cast<void*>(ModuleInstance()));
    return true;
  }();
  (void)made;
  return name;
}

CDXPlugPropPage::CDXPlugPropPage(IUnknown* owner, HRESULT* result)
    : DirectShow::CUnknown(L"PlugInPropPage", owner, result) {
  static const bool registered = RegisterDummyClass();
  (void)registered;
  // A hidden 10 by 10 window that serves as a temporary parent, so that GetPageInfo can open the
  // editor before the frame supplies a real one.
  m_dummyWindow = CreateWindowExA(0, DummyWindowClassName(), "Dummy", 0, 0, 0, 10, 10, nullptr, nullptr,
                                  ModuleInstance(), nullptr);
}

CDXPlugPropPage::~CDXPlugPropPage() {
  if (m_pEditor) {
    // DropEditor clears m_pEditor, so a copy is kept for Close. The listeners go first, so that
    // events raised while closing do not reach a page being destroyed. The page holds no reference
    // on the editor itself, hence all this happens before m_pCustomData, which supplied it, is
    // released.
    Vexa::Audio::Plugin::IPluginGUI* editor = m_pEditor;
    DropEditor();
    editor->Close();
  }
  // A tick queued for a page that is gone must find no window to reach.
  DestroyTimerWindow();
  if (m_pMediaParams) m_pMediaParams->Release();
  if (m_pUICallback) m_pUICallback->Release();
  if (m_pCustomData) m_pCustomData->Release();
  if (m_pSite) m_pSite->Release();
  if (m_dummyWindow) DestroyWindow(m_dummyWindow);
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) && GetOwner() != NonDelegatingUnknown())
    // An outer object keeps the non-delegating unknown, or aggregation loops.
    return DirectShow::CUnknown::NonDelegatingQueryInterface(iid, object);
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyPage))
    return DirectShow::GetInterface(static_cast<IPropertyPage*>(this), object);
  *object = nullptr;
  return E_NOINTERFACE;
}

void CDXPlugPropPage::OnTimer() {
  if (m_pEditor) m_pEditor->OnIdle();
}

// A null site detaches the current one. Replacing a site takes two calls, null first; a second
// site, or a detach with none set, gets E_UNEXPECTED.
HRESULT STDMETHODCALLTYPE CDXPlugPropPage::SetPageSite(IPropertyPageSite* site) {
  if (site) {
    if (m_pSite) return E_UNEXPECTED;
    m_pSite = site;
    m_pSite->AddRef();
    return S_OK;
  }
  if (!m_pSite) return E_UNEXPECTED;
  m_pSite->Release();
  m_pSite = nullptr;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Activate(HWND parent, LPCRECT rect, BOOL /*modal*/) {
  if (!m_pEditor) return E_FAIL;
  if (!rect) return E_POINTER;
  // The timer window doubles as the mark of an active page, so a second Activate without a
  // Deactivate between them is refused.
  if (m_timerWindow) return E_UNEXPECTED;
  m_pEditor->Open(parent);
  const RECT place = *rect;
  m_pEditor->SetRect(place.left, place.top, place.right, place.bottom);
  m_pEditor->Show(true);
  CreateTimerWindow(parent);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Deactivate() {
  // Also without an editor: no tick may outlive the activation.
  DestroyTimerWindow();
  if (!m_pEditor) return E_FAIL;
  m_pEditor->Close();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::GetPageInfo(PROPPAGEINFO* info) {
  if (!m_pEditor) return E_FAIL;
  if (!info) return E_POINTER;
  IMalloc* allocator = nullptr;
  if (FAILED(CoGetMalloc(1, &allocator)) || !allocator) return E_FAIL;
  // The title comes from the COM task allocator because the caller receives it and frees it with
  // that allocator.
  auto* title = static_cast<LPOLESTR>(allocator->Alloc(kTitleCharacters * sizeof(OLECHAR)));
  allocator->Release();
  if (!title) return E_OUTOFMEMORY;
  const char* text = m_pEditor->GetTitle();
  // mbstowcs writes no terminator when it stops at the limit.
  if (std::mbstowcs(title, text ? text : "", kTitleCharacters - 1) == static_cast<size_t>(-1)) title[0] = 0;
  // At most 255 characters are converted, so the last slot is free for the terminator: a title of
  // 300 characters is cut to 255. Text that cannot be converted gives an empty title.
  title[kTitleCharacters - 1] = 0;
  // Only before activation: a frame asking again after the size-changed
  // status would otherwise take the editor out of its window.
  if (m_dummyWindow && !m_timerWindow) m_pEditor->Open(m_dummyWindow);
  Vexa::Core::C2DSize size;
  m_pEditor->GetSize(size);
  info->pszTitle = title;
  info->size.cx = size.width;
  info->size.cy = size.height;
  info->pszDocString = nullptr;
  info->pszHelpFile = nullptr;
  info->dwHelpContext = 0;
  return S_OK;
}

// The previous objects are let go first, so a count of zero or a null array leaves the page
// without an editor. Of the new ones, the first that offers IMediaParams is used and the rest are
// ignored. The references gained from QueryInterface are kept until the next call or the
// destructor.
HRESULT STDMETHODCALLTYPE CDXPlugPropPage::SetObjects(ULONG count, IUnknown** objects) {
  if (m_pEditor) {
    DropEditor();
    // The ticks would reach an editor the page no longer knows.
    DestroyTimerWindow();
  }
  if (m_pMediaParams) m_pMediaParams->Release();
  if (m_pUICallback) m_pUICallback->Release();
  if (m_pCustomData) m_pCustomData->Release();
  m_pMediaParams = nullptr;
  m_pUICallback = nullptr;
  m_pCustomData = nullptr;
  for (ULONG i = 0; objects && i < count; ++i) {
    IUnknown* object = objects[i];
    if (!object) continue;
    void* params = nullptr;
    if (FAILED(object->QueryInterface(DMO::IID_IMediaParams, &params)) || !params) continue;
    m_pMediaParams = static_cast<DMO::IMediaParams*>(params);
    void* callback = nullptr;
    // The callback and the custom data are optional: without the first no outputs are pushed,
    // without the second there is no editor.
    if (SUCCEEDED(object->QueryInterface(DMO::IID_IMediaParamsUICallback, &callback)))
      m_pUICallback = static_cast<DMO::IMediaParamsUICallback*>(callback);
    void* custom = nullptr;
    if (SUCCEEDED(object->QueryInterface(IID_IDXCustomData, &custom)))
      m_pCustomData = static_cast<IDXCustomData*>(custom);
    break;
  }
  if (m_pCustomData) m_pEditor = m_pCustomData->GetPluginGUI();
  if (m_pEditor) {
    using Command = Vexa::Core::TCommand<CDXPlugPropPage>;
    m_pStateListener = new (std::nothrow) Command(this, &CDXPlugPropPage::OnEditorStateChanged);
    if (m_pStateListener) m_pEditor->GetStateChangedEvent().AppendListener(m_pStateListener);
    m_pSizeListener = new (std::nothrow) Command(this, &CDXPlugPropPage::OnEditorSizeChanged);
    if (m_pSizeListener) m_pEditor->GetSizeChangedEvent().AppendListener(m_pSizeListener);
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Show(UINT command) {
  // Makes the next Apply return at once and leave the dirty state alone. After an edit, Show,
  // Apply, Apply, it is the second Apply that reports the page clean. The flag is set even when
  // this call is then refused.
  m_skipApply = true;
  if (!m_pEditor) return E_FAIL;
  if (command != SW_HIDE && command != SW_SHOWNORMAL && command != SW_SHOW) return E_INVALIDARG;
  m_pEditor->Show(command != SW_HIDE);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Move(LPCRECT rect) {
  if (!m_pEditor) return E_FAIL;
  if (!rect) return E_POINTER;
  const RECT place = *rect;
  m_pEditor->SetRect(place.left, place.top, place.right, place.bottom);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::IsPageDirty() {
  if (!m_pEditor) return E_FAIL;
  // S_FALSE is also a success code, so callers must compare with S_OK rather than use SUCCEEDED.
  return m_dirty ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Apply() {
  if (m_skipApply) {
    m_skipApply = false;
    return S_OK;
  }
  // Held during the status change, so an Apply that the site makes from inside OnStatusChange
  // returns at once instead of notifying again.
  m_skipApply = true;
  if (!m_pEditor) return E_FAIL;
  if (m_pSite && m_dirty) m_pSite->OnStatusChange(PROPPAGESTATUS_CLEAN);
  m_dirty = false;
  m_skipApply = false;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::Help(LPCOLESTR /*helpDir*/) { return E_FAIL; }

HRESULT STDMETHODCALLTYPE CDXPlugPropPage::TranslateAccelerator(MSG* /*message*/) { return E_NOTIMPL; }

// Runs on each tick and sends the current values without comparing them with the last ones sent.
// With no automation settings, every output that exists is sent.
void CDXPlugPropPage::PushAutomationOutput() {
  if (!m_pCustomData || !m_pUICallback) return;
  const Vexa::Audio::Plugin::IPluginGUIConnections* connections = m_pCustomData->GetPluginInternals();
  if (!connections) return;
  Vexa::Audio::Plugin::IOutputParams* outputs = connections->GetOutputParams();
  Vexa::Audio::Plugin::IInputParams* inputs = connections->GetInputParams();
  const int inputCount = inputs ? inputs->GetCount() : 0;
  if (!outputs) return;
  const Vexa::Audio::Plugin::IAutomationSettings* settings = nullptr;
  if (Vexa::Audio::Plugin::IMIDIController* controller = connections->GetMIDIController())
    settings = &controller->GetAutomationSettings();
  const int count = outputs->GetCount();
  for (int i = 0; i < count; ++i) {
    // A settings list shorter than the outputs leaves the rest unsent.
    if (settings && (i >= settings->GetCount() || !settings->GetAt(i)->IsEnabled())) continue;
    const Vexa::DataModel::Objects::IConstCaptureParam* param = outputs->GetAt(i);
    if (!param) continue;
    // The callback numbers the inputs first and the outputs after them: with 10 inputs, output 2
    // is parameter 12.
    DWORD index = static_cast<DWORD>(inputCount + i);
    DMO::MP_DATA value = param->GetValue();
    m_pUICallback->ParamsChanged(&index, 1, &value);
  }
}

void CDXPlugPropPage::CreateTimerWindow(HWND parent) {
  static const bool registered = [] {
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = &CDXPlugPropPage::TimerWindowProc;
    windowClass.cbWndExtra = 32;
    windowClass.hInstance = ModuleInstance();
    windowClass.lpszClassName = kTimerWindowClassName;
    RegisterClassA(&windowClass);
    return true;
  }();
  (void)registered;
  // The page travels as the creation parameter. WM_CREATE arrives before this call returns, so the
  // timer is already running when m_timerWindow is assigned.
  m_timerWindow = CreateWindowExA(0, kTimerWindowClassName, "", WS_CHILD, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, parent, nullptr, ModuleInstance(), this);
  if (m_timerWindow) ShowWindow(m_timerWindow, SW_HIDE);
}

// Does nothing when there is no timer window, so the callers need not check. DestroyWindow sends
// WM_DESTROY before it returns, and that stops the timer.
void CDXPlugPropPage::DestroyTimerWindow() {
  if (!m_timerWindow) return;
  const HWND window = m_timerWindow;
  m_timerWindow = nullptr;
  // Cleared first, so nothing that still reaches the window finds the page.
  SetWindowLongPtrA(window, GWLP_USERDATA, 0);
  DestroyWindow(window);
}

// Takes the page's listeners off the editor and forgets it, but does not close it; a caller that
// wants it closed must keep the pointer.
void CDXPlugPropPage::DropEditor() {
  if (!m_pEditor) return;
  m_pEditor->GetStateChangedEvent().ReleaseListener(m_pStateListener, true);
  m_pEditor->GetSizeChangedEvent().ReleaseListener(m_pSizeListener, true);
  m_pEditor = nullptr;
}

void CDXPlugPropPage::OnEditorStateChanged() {
  if (!m_pSite) return;
  // Set before the site is told, since the site may ask IsPageDirty from within the notification.
  // Without a site the change is not recorded.
  m_dirty = true;
  m_pSite->OnStatusChange(PROPPAGESTATUS_DIRTY);
}

void CDXPlugPropPage::OnEditorSizeChanged() {
  if (m_pSite) m_pSite->OnStatusChange(kPropPageStatusSizeChanged);
}

LRESULT CALLBACK CDXPlugPropPage::TimerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE: {
      const auto* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
      // Stored before the timer starts, so the first tick already finds its page.
      SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
      SetTimer(window, kTimerId, kTimerPeriodMs, nullptr);
      return 0;
    }
    case WM_DESTROY:
      KillTimer(window, kTimerId);
      return 0;
    case WM_TIMER: {
      auto* page = reinterpret_cast<CDXPlugPropPage*>(GetWindowLongPtrA(window, GWLP_USERDATA));
      // DestroyTimerWindow clears the pointer before destroying the window, so a late tick stops
      // here.
      if (!page) return 1;
      page->PushAutomationOutput();
      page->OnTimer();
      return 0;
    }
    default:
      return DefWindowProcA(window, message, wParam, lParam);
  }
}

}  // namespace VexaExt::DXPlugin
