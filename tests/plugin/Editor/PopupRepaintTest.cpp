// What a user sees right after one of the editor's own popups closes: the
// screen is read on the next turn of the message loop, without forcing any
// redraw, and must show what a fresh paint of the page shows.
#include <windows.h>
#include <commctrl.h>
#include <gtest/gtest.h>
#include <ocidl.h>

#include <atomic>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "DXPlugin/CDXPlugPropPage.h"
#include "gui/Support/ProcessWindows.h"
#include "plugin/Editor/Support/EditorTestSupport.h"
#include "skin/Support/SkinInput.h"
#include "skin/tools/SkinArt.h"

namespace {

using namespace EditorTest;
using VexaTest::CTestWindow;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;

// Where the system puts its boxes and file dialogs: the middle of the screen,
// so that they cover the page.
VexaTest::SWindowPlace Place(int width, int height) {
  VexaTest::SWindowPlace place;
  place.width = width;
  place.height = height;
  place.x = GetSystemMetrics(SM_CXSCREEN) / 2 - width / 2;
  place.y = GetSystemMetrics(SM_CYSCREEN) / 2 - height / 2;
  return place;
}

// A frame's page site that accepts everything.
class CSite : public IPropertyPageSite {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyPageSite)) ? this : nullptr;
    return *object ? S_OK : E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 2; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD) override { return S_OK; }
  HRESULT STDMETHODCALLTYPE GetLocaleID(LCID* locale) override {
    *locale = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown** container) override {
    *container = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return S_FALSE; }
};

// The screen where the window lies, as the display shows it (0x00RRGGBB).
std::vector<uint32_t> ScreenPixels(HWND window, int& width, int& height) {
  RECT place = {};
  GetWindowRect(window, &place);
  width = place.right - place.left;
  height = place.bottom - place.top;
  if (width <= 0 || height <= 0) return {};
  VexaTest::CDibCanvas canvas(width, height);
  HDC screen = GetDC(nullptr);
  BitBlt(canvas.Dc(), 0, 0, width, height, screen, place.left, place.top, SRCCOPY);
  ReleaseDC(nullptr, screen);
  std::vector<uint32_t> pixels = canvas.Pixels();
  for (uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
  return pixels;
}

// One turn of the message loop: what is queued now, the paint included.
void OneTurn() {
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageA(&message);
  }
}

// Runs `action` on each dialog box (class "#32770") of this process that
// shows up until stopped; a box still there ten seconds later is cancelled.
class CBoxDriver {
 public:
  explicit CBoxDriver(std::function<void(HWND, const std::string&)> action) {
    VexaTest::FindVisibleProcessWindow("#32770");
    m_thread = std::thread([this, action] {
      HWND last = nullptr;
      DWORD seen = 0;
      while (!m_stop) {
        const HWND box = VexaTest::FindVisibleProcessWindow("#32770");
        if (!box) {
          Sleep(10);
          continue;
        }
        if (box != last) {
          last = box;
          seen = GetTickCount();
          Sleep(200);
          char caption[256] = {};
          GetWindowTextA(box, caption, sizeof(caption));
          captions.push_back(caption);
          action(box, caption);
        } else if (GetTickCount() - seen > 10000) {
          PostMessageA(box, WM_COMMAND, IDCANCEL, 0);
          seen = GetTickCount();
        }
        Sleep(20);
      }
    });
  }
  ~CBoxDriver() { Stop(); }
  void Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
  }
  std::vector<std::string> captions;

 private:
  std::atomic<bool> m_stop{false};
  std::thread m_thread;
};

void Cancel(HWND box) { PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0); }

// The editor of a filter on its property page, in a host's frame that is
// active, with the mouse parked away from it.
class CRepaintBench {
 public:
  CRepaintBench() : bench("repaint") {}
  bool Open() {
    if (!bench.Create()) return false;
    HRESULT created = S_OK;
    auto* made = new DX::CDXPlugPropPage(nullptr, &created);
    made->NonDelegatingAddRef();
    made->NonDelegatingQueryInterface(IID_IPropertyPage, reinterpret_cast<void**>(&page));
    made->NonDelegatingRelease();
    if (!page) return false;
    IUnknown* objects[] = {bench.Filter()};
    PROPPAGEINFO info = {};
    info.cb = sizeof(info);
    if (page->SetPageSite(&site) != S_OK || page->SetObjects(1, objects) != S_OK ||
        page->GetPageInfo(&info) != S_OK)
      return false;
    CoTaskMemFree(info.pszTitle);
    frame.reset(new CTestWindow({}, nullptr, Place(info.size.cx, info.size.cy)));
    const RECT rect = {0, 0, info.size.cx, info.size.cy};
    if (page->Activate(frame->Handle(), &rect, FALSE) != S_OK || page->Show(SW_SHOW) != S_OK) return false;
    host = frame->Handle();
    SetCursorPos(GetSystemMetrics(SM_CXSCREEN) - 10, GetSystemMetrics(SM_CYSCREEN) - 10);
    frame->Activate();
    PumpFor(200);
    return GetForegroundWindow() == host;
  }
  ~CRepaintBench() {
    if (!page) return;
    page->Deactivate();
    page->SetObjects(0, nullptr);
    page->SetPageSite(nullptr);
    page->Release();
  }

  // Right after a popup closed: the screen as the message loop left it by
  // itself, read 80 ms after the close (the curve's proxy refreshes every
  // 50 ms), then the same place after a forced, complete paint. Both saved
  // as screenshots.
  void ExpectRepainted(const char* name, DWORD closedAt) {
    OneTurn();
    const DWORD since = GetTickCount() - closedAt;
    if (since < 80) PumpFor(80 - since);
    int width = 0, height = 0;
    const std::vector<uint32_t> seen = ScreenPixels(host, width, height);
    EXPECT_LE(GetTickCount() - closedAt, 100u) << "read within 100 ms of the popup closing";
    RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    PumpFor(100);
    int freshWidth = 0, freshHeight = 0;
    const std::vector<uint32_t> fresh = ScreenPixels(host, freshWidth, freshHeight);
    ASSERT_EQ(width, freshWidth);
    ASSERT_EQ(height, freshHeight);
    ASSERT_FALSE(seen.empty());
    size_t differing = 0;
    for (size_t i = 0; i < seen.size(); ++i) differing += seen[i] != fresh[i];
    std::printf(
        "screenshot: %s\n",
        VexaTest::SaveScreenshot(std::string("popup-closed-") + name, seen.data(), width, height).c_str());
    std::printf("screenshot: %s\n", VexaTest::SaveScreenshot(std::string("popup-closed-") + name + "-fresh",
                                                             fresh.data(), width, height)
                                        .c_str());
    EXPECT_EQ(0u, differing) << "pixels that differ from a fresh paint after the " << name << " closed";
  }

  CEditorBench bench;
  CSite site;
  IPropertyPage* page = nullptr;
  std::unique_ptr<CTestWindow> frame;
  HWND host = nullptr;
};

BOOL CALLBACK NoteToolWindow(HWND window, LPARAM found) {
  if (IsWindowVisible(window) && (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW)) {
    char name[32] = {};
    GetClassNameA(window, name, sizeof(name));
    if (lstrcmpA(name, TOOLTIPS_CLASSA) != 0) {
      *reinterpret_cast<HWND*>(found) = window;
      return FALSE;
    }
  }
  return TRUE;
}

TEST(PopupRepaint, AfterTheFineEditDialogTheKnobAndCurveShowTheTypedValueAtOnce) {
  CRepaintBench r;
  ASSERT_TRUE(r.Open());
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = CaptureWindow(r.host, width, height);
  const SFrame middle =
      ReadStripFrame("gain_knob.bmp", SkinArt::kGainKnobFrame, SkinArt::kGainKnobFrames / 2);
  const POINT corner = FindFrame(pixels, width, height, middle);
  ASSERT_NE(-1, corner.x) << "the knob at 0 dB";
  const POINT at{corner.x + SkinArt::kGainKnobFrame / 2, corner.y + SkinArt::kGainKnobFrame / 2};
  SkinTest::SendMouse(r.host, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(r.host, at, WM_LBUTTONDOWN, MK_LBUTTON);
  SkinTest::SendMouse(r.host, at, WM_LBUTTONUP, 0);
  SkinTest::SendMouse(r.host, at, WM_LBUTTONDBLCLK, MK_LBUTTON);
  SkinTest::SendMouse(r.host, at, WM_LBUTTONUP, 0);
  HWND dialog = nullptr;
  ASSERT_TRUE(PumpUntil(
      [&] {
        EnumThreadWindows(GetCurrentThreadId(), &NoteToolWindow, reinterpret_cast<LPARAM>(&dialog));
        return dialog != nullptr;
      },
      2000))
      << "the double click opens the fine-edit dialog";
  const HWND edit = VexaTest::FindDescendant(dialog, "Edit");
  ASSERT_NE(nullptr, edit);
  PumpFor(200);  // shown and painted over the page
  SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
  for (const char character : std::string("-6.5")) PostMessageA(edit, WM_CHAR, character, 1);
  PumpFor(50);
  SendMessageA(edit, WM_CHAR, VK_RETURN, 1);
  DWORD closedAt = 0;
  ASSERT_TRUE(PumpUntil(
      [&] {
        if (IsWindow(dialog)) return false;
        closedAt = GetTickCount();
        return true;
      },
      2000));
  EXPECT_NEAR(-6.5f, r.bench.GetParam(1), 1e-4f);
  r.ExpectRepainted("fine-edit", closedAt);
}

TEST(PopupRepaint, AfterAReportBoxThePageIsWholeAgain) {
  CRepaintBench r;
  ASSERT_TRUE(r.Open());
  DWORD closedAt = 0;
  CBoxDriver driver([](HWND box, const std::string&) { Cancel(box); });
  r.bench.editor->DisplayAbout();
  closedAt = GetTickCount();
  driver.Stop();
  ASSERT_EQ(1u, driver.captions.size());
  EXPECT_EQ("About Vantrel's Gain (Stereo)", driver.captions.front());
  r.ExpectRepainted("report-box", closedAt);
}

TEST(PopupRepaint, AfterTheSkinChooserIsCancelledOnAFailedSkinThePageShowsTheRestoredSkin) {
  CRepaintBench r;
  const std::string broken = r.bench.WriteSkin("broken.xml", "<SKIN width=\"50\"><TEXT value=\"x\"></SKIN>");
  ASSERT_TRUE(r.Open());
  int chooser = 0;
  CBoxDriver driver([&](HWND box, const std::string& caption) {
    if (caption.find("skin") == std::string::npos || ++chooser > 1) return Cancel(box);
    // The first chooser gets the broken skin's path typed in.
    const HWND combo = GetDlgItem(box, 0x47C);
    HWND name = combo ? VexaTest::FindDescendant(combo, "Edit") : nullptr;
    if (!name) name = GetDlgItem(box, 0x480);
    DWORD_PTR result = 0;
    SendMessageTimeoutA(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(broken.c_str()), SMTO_NORMAL, 5000,
                        &result);
    SendMessageTimeoutA(GetDlgItem(box, IDOK), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &result);
  });
  // The system's file dialog moves the current folder; later tests of this
  // process read files by absolute paths on the current drive.
  char folder[MAX_PATH] = {};
  GetCurrentDirectoryA(MAX_PATH, folder);
  r.bench.editor->SetPresetSkin();
  const DWORD closedAt = GetTickCount();
  SetCurrentDirectoryA(folder);
  driver.Stop();
  ASSERT_GE(driver.captions.size(), 3u) << "the chooser, a box about the broken skin, the chooser again";
  EXPECT_EQ(2, chooser);
  EXPECT_TRUE(r.bench.editor->GetSkinWindow().IsLoaded()) << "the factory skin is back";
  r.ExpectRepainted("skin-chooser", closedAt);
}

}  // namespace
