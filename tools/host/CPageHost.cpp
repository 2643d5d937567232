/*
 * Shows the first property page of a filter in a bare popup frame, plays mouse drags into it and
 * copies its picture. Open creates the page, gives it a site and the filter, and activates it in a
 * frame of the page's size; Drag and Capture work on that frame until Close applies pending edits
 * and takes everything apart. The page reports back through CSite, which can lead into
 * OnSizeChanged while another call on the page is still running. All calls belong on the thread
 * that called Open, because Pump dispatches only that thread's messages.
 */
#include "CPageHost.h"

// clang-format off
#include <strmif.h>
// clang-format on

#include <cstdio>

#include "HResultText.h"

namespace VexaHost {

namespace {

const char kFrameClass[] = "VxhostPropertyPageFrame";
// Where the frame sits on the desktop: inside any screen, away from its corner.
const int kFrameLeft = 40, kFrameTop = 40;

// A class stays registered after its window is destroyed, so a second Open finds it there; that
// counts as success.
bool RegisterFrameClass() {
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = DefWindowProcA;
  windowClass.hInstance = GetModuleHandleA(nullptr);
  windowClass.hCursor = LoadCursor(nullptr, IDC_ARROW);
  windowClass.lpszClassName = kFrameClass;
  return RegisterClassA(&windowClass) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS;
}

// The deepest visible child under a point of the frame, and the point in it.
HWND WindowAt(HWND root, POINT clientPoint, POINT& local) {
  // Screen coordinates are the common ground between windows with different origins. With the
  // frame at (40, 40), its point (100, 50) is (140, 90) on the screen, and a child placed at (10,
  // 20) in the frame sees it as (90, 30).
  POINT screen = clientPoint;
  ClientToScreen(root, &screen);
  HWND window = root;
  for (;;) {
    POINT inside = screen;
    ScreenToClient(window, &inside);
    HWND child = ChildWindowFromPointEx(window, inside, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    // The call returns the window itself when no child lies under the point, and null when the
    // point is outside; either ends the descent.
    if (!child || child == window) break;
    window = child;
  }
  local = screen;
  ScreenToClient(window, &local);
  return window;
}

void SendMouse(HWND root, POINT clientPoint, UINT message, WPARAM keys) {
  POINT local;
  HWND target = WindowAt(root, clientPoint, local);
  // A window that took the capture on the button press gets the later moves wherever they fall, as
  // with a real mouse. Its coordinates may then be negative: -10 travels as 0xFFF6 and is read
  // back as a signed 16-bit value.
  if (HWND capture = GetCapture()) {
    target = capture;
    local = clientPoint;
    ClientToScreen(root, &local);
    ScreenToClient(capture, &local);
  }
  SendMessageA(target, message, keys, MAKELPARAM(local.x, local.y));
}

}  // namespace

// The host's side of the page: records each status and, for the page's
// size-changed status, fetches the page size again.
class CPageHost::CSite : public IPropertyPageSite {
 public:
  explicit CSite(CPageHost& host) : m_host(host) {}
  virtual ~CSite() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyPageSite)) ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override {
    return static_cast<ULONG>(InterlockedIncrement(&m_references));
  }
  ULONG STDMETHODCALLTYPE Release() override {
    // The count is kept in a local because the member is gone after delete this.
    const LONG count = InterlockedDecrement(&m_references);
    if (count == 0) delete this;
    return static_cast<ULONG>(count);
  }
  HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD flags) override {
    // Recorded before it is handled, so Statuses also holds the size-changed ones. The tests
    // compare the whole value: dirty combined with another flag, such as 0x3, is printed as a
    // number.
    statuses.push_back(flags);
    if (flags == PROPPAGESTATUS_DIRTY)
      std::printf("vxhost: page status dirty\n");
    else if (flags == PROPPAGESTATUS_CLEAN)
      std::printf("vxhost: page status clean\n");
    else if (flags == kSizeChanged)
      m_host.OnSizeChanged();
    else
      std::printf("vxhost: page status 0x%lx\n", static_cast<unsigned long>(flags));
    std::fflush(stdout);
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetLocaleID(LCID* locale) override {
    if (!locale) return E_POINTER;
    *locale = GetUserDefaultLCID();
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown** container) override {
    if (container) *container = nullptr;
    return E_NOTIMPL;
  }
  // S_FALSE tells the page that the site did not use the key, so the page may handle it itself.
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return S_FALSE; }

  // The page's own status asking the frame to fetch its size again.
  static const DWORD kSizeChanged = 0x10000000;
  std::vector<DWORD> statuses;

 private:
  CPageHost& m_host;
  // The first reference belongs to m_pSite and is dropped in Close; the page adds its own.
  LONG m_references = 1;
};

CPageHost::~CPageHost() { Close(); }

HRESULT CPageHost::Fail(HRESULT hr, const std::string& message) {
  m_error = message + ": " + HResultText(hr);
  return hr;
}

// The list lives in the site, so the returned reference is good only until Close. Without a site
// an empty static list stands in.
const std::vector<DWORD>& CPageHost::Statuses() const {
  static const std::vector<DWORD> none;
  return m_pSite ? m_pSite->statuses : none;
}

// A failure leaves what was made so far for Close, which copes with a half-opened page. Close must
// also come before another Open, since the members are simply overwritten.
HRESULT CPageHost::Open(IBaseFilter* filter) {
  if (!filter) return Fail(E_POINTER, "no filter");
  ISpecifyPropertyPages* specify = nullptr;
  HRESULT hr = filter->QueryInterface(IID_ISpecifyPropertyPages, reinterpret_cast<void**>(&specify));
  if (FAILED(hr)) return Fail(hr, "the filter has no ISpecifyPropertyPages");
  CAUUID pages = {0, nullptr};
  hr = specify->GetPages(&pages);
  specify->Release();
  if (FAILED(hr)) return Fail(hr, "GetPages");
  if (pages.cElems == 0 || !pages.pElems) {
    CoTaskMemFree(pages.pElems);
    return Fail(E_FAIL, "GetPages named no page");
  }
  // The identifier is copied out before the array, which the caller owns, is freed. Further pages
  // are ignored.
  const CLSID pageClass = pages.pElems[0];
  CoTaskMemFree(pages.pElems);
  hr = CoCreateInstance(pageClass, nullptr, CLSCTX_INPROC_SERVER, IID_IPropertyPage,
                        reinterpret_cast<void**>(&m_pPage));
  if (FAILED(hr)) return Fail(hr, "creating the property page");
  m_pSite = new CSite(*this);
  // The site goes in first, so that statuses raised from SetObjects onwards are recorded.
  hr = m_pPage->SetPageSite(m_pSite);
  if (FAILED(hr)) return Fail(hr, "SetPageSite");
  IUnknown* objects[] = {filter};
  hr = m_pPage->SetObjects(1, objects);
  if (FAILED(hr)) return Fail(hr, "SetObjects");
  PROPPAGEINFO info = {};
  info.cb = sizeof(info);
  hr = m_pPage->GetPageInfo(&info);
  if (FAILED(hr)) return Fail(hr, "GetPageInfo");
  // The page allocates these strings and the caller must free them; null is allowed.
  CoTaskMemFree(info.pszTitle);
  CoTaskMemFree(info.pszDocString);
  CoTaskMemFree(info.pszHelpFile);
  m_size = info.size;
  std::printf("vxhost: page size %ldx%ld\n", static_cast<long>(m_size.cx), static_cast<long>(m_size.cy));
  if (m_size.cx <= 0 || m_size.cy <= 0 || m_size.cx > 8192 || m_size.cy > 8192)
    return Fail(E_UNEXPECTED, "the page's size is not one a frame can have");
  if (!RegisterFrameClass()) return Fail(HRESULT_FROM_WIN32(GetLastError()), "registering the frame class");
  m_frame = CreateWindowExA(0, kFrameClass, "vxhost", WS_POPUP, kFrameLeft, kFrameTop, m_size.cx, m_size.cy,
                            nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  if (!m_frame) return Fail(HRESULT_FROM_WIN32(GetLastError()), "creating the frame window");
  // Not activated: the drag needs no foreground, and Wine without a window
  // manager waits when an active window goes.
  ShowWindow(m_frame, SW_SHOWNOACTIVATE);
  const RECT place = {0, 0, m_size.cx, m_size.cy};
  hr = m_pPage->Activate(m_frame, &place, FALSE);
  if (FAILED(hr)) return Fail(hr, "Activate");
  // Set before Show, so that Close still deactivates the page if Show fails.
  m_active = true;
  hr = m_pPage->Show(SW_SHOW);
  if (FAILED(hr)) return Fail(hr, "Show");
  Pump(300);
  return S_OK;
}

// May be called before the frame exists or while Activate is still running: then only the size is
// noted, or the frame resized, without moving the page. A size out of range keeps the former one.
void CPageHost::OnSizeChanged() {
  if (!m_pPage) return;
  PROPPAGEINFO info = {};
  info.cb = sizeof(info);
  if (FAILED(m_pPage->GetPageInfo(&info))) return;
  CoTaskMemFree(info.pszTitle);
  CoTaskMemFree(info.pszDocString);
  CoTaskMemFree(info.pszHelpFile);
  if (info.size.cx <= 0 || info.size.cy <= 0 || info.size.cx > 8192 || info.size.cy > 8192) return;
  m_size = info.size;
  std::printf("vxhost: page size %ldx%ld\n", static_cast<long>(m_size.cx), static_cast<long>(m_size.cy));
  if (!m_frame) return;
  SetWindowPos(m_frame, nullptr, 0, 0, m_size.cx, m_size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  const RECT place = {0, 0, m_size.cx, m_size.cy};
  if (m_active) m_pPage->Move(&place);
}

// Goes round at least once, even for 0 milliseconds. The unsigned difference stays right when the
// tick count wraps: from 0xFFFFFFF0 to 0x10 is 32 ms.
void CPageHost::Pump(DWORD milliseconds) {
  const DWORD start = GetTickCount();
  do {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageA(&message);
    }
    Sleep(5);
  } while (GetTickCount() - start < milliseconds);
}

HRESULT CPageHost::Drag(int x, int y, int dy) {
  if (!m_frame || !m_active) return Fail(E_UNEXPECTED, "no page to drag in");
  // Only the start must lie inside the page; the drag may end outside it.
  if (x < 0 || y < 0 || x >= m_size.cx || y >= m_size.cy)
    return Fail(E_INVALIDARG, "the drag starts outside the page");
  const POINT start = {x, y};
  SendMouse(m_frame, start, WM_MOUSEMOVE, 0);
  SendMouse(m_frame, start, WM_LBUTTONDOWN, MK_LBUTTON);
  Pump(20);
  // Steps of 5 pixels, as a hand moves.
  const int steps = (dy < 0 ? -dy : dy) / 5 + 1;
  // Multiplying before dividing makes the last step land exactly on dy. For dy = -12 there are 3
  // steps, at -4, -8 and -12; for 0 there is a single move on the spot.
  for (int step = 1; step <= steps; ++step) {
    const POINT at = {x, y + dy * step / steps};
    SendMouse(m_frame, at, WM_MOUSEMOVE, MK_LBUTTON);
    Pump(10);
  }
  SendMouse(m_frame, POINT{x, y + dy}, WM_LBUTTONUP, 0);
  // The skin hands the edit to the plug-in on its next timer tick.
  Pump(300);
  return S_OK;
}

HRESULT CPageHost::Capture(std::vector<uint32_t>& pixels, int& width, int& height) {
  if (!m_frame) return Fail(E_UNEXPECTED, "no frame to capture");
  // Repaints the frame and its children before returning, so that the copy does not show stale
  // content.
  RedrawWindow(m_frame, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  Pump(100);
  RECT client = {};
  GetClientRect(m_frame, &client);
  width = client.right;
  height = client.bottom;
  if (width <= 0 || height <= 0) return Fail(E_UNEXPECTED, "the frame has no area");
  BITMAPINFO info = {};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(m_frame);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HRESULT hr = S_OK;
  if (!bitmap || !bits) {
    hr = Fail(E_OUTOFMEMORY, "making the screenshot bitmap");
  } else {
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, width, height, screen, 0, 0, SRCCOPY);
    // Each visible child (the editor, with its own children) is copied from
    // its own DC, as painted.
    for (HWND child = GetWindow(m_frame, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      if (!IsWindowVisible(child)) continue;
      RECT place = {};
      GetWindowRect(child, &place);
      // A null source window means screen coordinates; the rectangle is mapped as two points into
      // the frame's client area, where the bitmap has its origin.
      MapWindowPoints(nullptr, m_frame, reinterpret_cast<POINT*>(&place), 2);
      HDC childDc = GetDC(child);
      BitBlt(memory, place.left, place.top, place.right - place.left, place.bottom - place.top, childDc, 0, 0,
             SRCCOPY);
      ReleaseDC(child, childDc);
    }
    // GDI may batch its drawing, so it is flushed before the bitmap's memory is read directly.
    GdiFlush();
    const uint32_t* words = static_cast<const uint32_t*>(bits);
    // Rows of 32-bit pixels have no padding, so the picture is one run of width * height words.
    pixels.assign(words, words + static_cast<size_t>(width) * height);
    // The top byte carries no colour in this format and is cleared, so that equal colours compare
    // equal: 0xFF102030 becomes 0x00102030.
    for (uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
    // A bitmap must not be deleted while it is selected in a DC, so the old one goes back first.
    SelectObject(memory, old);
  }
  if (bitmap) DeleteObject(bitmap);
  DeleteDC(memory);
  ReleaseDC(m_frame, screen);
  return hr;
}

// Goes on after a failure so that everything is let go, and returns the error at the end. Each
// member is cleared, so the destructor can call it again.
HRESULT CPageHost::Close() {
  HRESULT result = S_OK;
  if (m_pPage) {
    if (m_active) {
      const HRESULT dirty = m_pPage->IsPageDirty();
      std::printf("vxhost: page dirty before closing: %s\n", dirty == S_OK ? "yes" : "no");
      // The first Apply after a Show only clears the page's skip mark.
      for (int i = 0; i < 2 && m_pPage->IsPageDirty() == S_OK; ++i) {
        const HRESULT hr = m_pPage->Apply();
        if (FAILED(hr)) result = Fail(hr, "Apply");
      }
      const HRESULT hr = m_pPage->Deactivate();
      // An earlier Apply error is kept, as it tells of a lost edit.
      if (FAILED(hr) && SUCCEEDED(result)) result = Fail(hr, "Deactivate");
      m_active = false;
    }
    // The page gives up the filter and the site before its own reference goes, so it does not hold
    // on to them if someone else still keeps the page.
    m_pPage->SetObjects(0, nullptr);
    m_pPage->SetPageSite(nullptr);
    m_pPage->Release();
    m_pPage = nullptr;
    std::fflush(stdout);
  }
  // Comes after Deactivate, which lets the page remove its own window before the parent is
  // destroyed.
  if (m_frame) DestroyWindow(m_frame);
  m_frame = nullptr;
  // The site goes last, so that it can still take statuses raised while the page is closing.
  if (m_pSite) m_pSite->Release();
  m_pSite = nullptr;
  return result;
}

}  // namespace VexaHost
