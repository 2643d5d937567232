// The property page over the real filter and its editor, as a host frame
// drives it: the page's size is the editor's, a drag of the factory knob
// reaches the site as DIRTY and Apply sends CLEAN.
#include <windows.h>

#include <gtest/gtest.h>
#include <ocidl.h>

#include <string>
#include <vector>

#include "DXPlugin/CDXPlugPropPage.h"
#include "plugin/Editor/Support/EditorTestSupport.h"
#include "skin/Support/SkinInput.h"
#include "skin/tools/SkinArt.h"

namespace {

using namespace EditorTest;
using VexaTest::CTestWindow;
using VexaTest::PumpFor;

// Keeps the statuses the page sends and, at the same moment, the page's own answer to IsPageDirty,
// so equal indexes in the two vectors belong to one notification while the page pointer is set.
// The object lives on the test's stack, so Release just counts down and deletes nothing.
class CRecordingSite : public IPropertyPageSite {
 public:
  explicit CRecordingSite(IPropertyPage*& page) : m_page(page) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyPageSite)) ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD flags) override {
    statuses.push_back(flags);
    // What a frame asks when told of a change.
    if (m_page) dirtyWhenTold.push_back(m_page->IsPageDirty());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetLocaleID(LCID* locale) override {
    *locale = 0;
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetPageContainer(IUnknown** container) override {
    *container = nullptr;
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE TranslateAccelerator(MSG*) override { return S_FALSE; }
  LONG references = 1;
  std::vector<DWORD> statuses;
  std::vector<HRESULT> dirtyWhenTold;

 private:
  // A reference to the test's pointer variable, not a counted COM reference: the site must not
  // keep the page alive, or the last Release in the test could not return 0.
  IPropertyPage*& m_page;
};

TEST(CDXPlugPropPageOverFilter, PageHasTheEditorsSizeAndAKnobDragMakesItDirtyUntilApplied) {
  CEditorBench bench("page");
  ASSERT_TRUE(bench.Create());
  CRecordingPrompts prompts;
  bench.editor->SetPrompts(&prompts);
  IPropertyPage* page = nullptr;
  HRESULT created = S_OK;
  auto* made = new DX::CDXPlugPropPage(nullptr, &created);
  // This reference holds the new object while it is queried. The query adds one for `page`, and
  // the release below gives this one back, which leaves `page` as the sole owner.
  made->NonDelegatingAddRef();
  ASSERT_EQ(S_OK, made->NonDelegatingQueryInterface(IID_IPropertyPage, reinterpret_cast<void**>(&page)));
  made->NonDelegatingRelease();
  CRecordingSite site(page);
  ASSERT_EQ(S_OK, page->SetPageSite(&site));
  IUnknown* objects[] = {bench.Filter()};
  ASSERT_EQ(S_OK, page->SetObjects(1, objects));

  PROPPAGEINFO info = {};
  info.cb = sizeof(info);
  ASSERT_EQ(S_OK, page->GetPageInfo(&info));
  // GetPageInfo hands over a title allocated with the COM task allocator, and freeing it is the
  // caller's duty.
  CoTaskMemFree(info.pszTitle);
  Vexa::Core::C2DSize size;
  bench.editor->GetSize(size);
  EXPECT_EQ(size.width, info.size.cx);
  EXPECT_EQ(size.height, info.size.cy);
  EXPECT_GT(info.size.cx, 0);
  EXPECT_GT(info.size.cy, 0);

  VexaTest::SWindowPlace place;
  place.width = info.size.cx;
  place.height = info.size.cy;
  CTestWindow frame({}, nullptr, place);
  const RECT rect = {0, 0, info.size.cx, info.size.cy};
  ASSERT_EQ(S_OK, page->Activate(frame.Handle(), &rect, FALSE));
  ASSERT_EQ(S_OK, page->Show(SW_SHOW));
  EXPECT_EQ(frame.Handle(), GetParent(static_cast<HWND>(bench.editor->GetWindowHandle())))
      << "the editor moved into the frame";
  PumpFor(100);
  EXPECT_EQ(S_FALSE, page->IsPageDirty());
  // Only the size-changed status (the skin laid out in the frame) so far.
  for (DWORD status : site.statuses) EXPECT_EQ(DX::kPropPageStatusSizeChanged, status);
  // Emptied so that front() below is the first status the drag causes, not one from laying out the
  // skin.
  site.statuses.clear();
  site.dirtyWhenTold.clear();

  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = CaptureWindow(frame.Handle(), width, height);
  // The middle frame of the strip shows the knob at 0 dB. Searching the captured pixels for it
  // gives the knob's place without relying on the skin's layout.
  const SFrame middle =
      ReadStripFrame("gain_knob.bmp", SkinArt::kGainKnobFrame, SkinArt::kGainKnobFrames / 2);
  const POINT corner = FindFrame(pixels, width, height, middle);
  ASSERT_NE(-1, corner.x) << "the knob at 0 dB";
  const POINT at{corner.x + SkinArt::kGainKnobFrame / 2, corner.y + SkinArt::kGainKnobFrame / 2};
  SkinTest::SendMouse(frame.Handle(), at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(frame.Handle(), at, WM_LBUTTONDOWN, MK_LBUTTON);
  // Four moves of 5 pixels go up 20 in all. The button is released at that same height, so the
  // release adds no movement of its own.
  for (int step = 1; step <= 4; ++step)
    SkinTest::SendMouse(frame.Handle(), POINT{at.x, at.y - 5 * step}, WM_MOUSEMOVE, MK_LBUTTON);
  SkinTest::SendMouse(frame.Handle(), POINT{at.x, at.y - 20}, WM_LBUTTONUP, 0);
  PumpFor(200);
  EXPECT_GT(bench.GetParam(1), 0.f) << "the drag reached the filter";

  ASSERT_FALSE(site.statuses.empty());
  EXPECT_EQ(static_cast<DWORD>(PROPPAGESTATUS_DIRTY), site.statuses.front());
  EXPECT_EQ(S_OK, site.dirtyWhenTold.front()) << "dirty already when the site hears of it";
  EXPECT_EQ(S_OK, page->IsPageDirty());
  site.statuses.clear();
  EXPECT_EQ(S_OK, page->Apply()) << "the first Apply after Show only clears the skip mark";
  EXPECT_TRUE(site.statuses.empty());
  EXPECT_EQ(S_OK, page->Apply());
  // The list was empty before this second Apply, so the comparison means exactly one CLEAN and no
  // other status.
  EXPECT_EQ(std::vector<DWORD>({PROPPAGESTATUS_CLEAN}), site.statuses);
  EXPECT_EQ(S_FALSE, page->IsPageDirty());

  // The page is taken down in the order a host uses: window first, then the filter, then the site.
  // Both must be let go before the last Release for the counts below to come out.
  EXPECT_EQ(S_OK, page->Deactivate());
  EXPECT_EQ(nullptr, bench.editor->GetWindowHandle()) << "the editor is closed";
  EXPECT_EQ(S_OK, page->SetObjects(0, nullptr));
  EXPECT_EQ(S_OK, page->SetPageSite(nullptr));
  EXPECT_EQ(0u, page->Release());
  // The count started at 1 for the test itself, so 1 here means the page returned every reference
  // it took.
  EXPECT_EQ(1, site.references);
  EXPECT_TRUE(prompts.log.empty());
}

}  // namespace
