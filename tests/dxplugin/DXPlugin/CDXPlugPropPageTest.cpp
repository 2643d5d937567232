/*
 * Drives a property page against fakes that count and record, so that a test can compare what the
 * page answers with what it does to the filter, the editor, the site and the window tree. The
 * fixture creates the page, Connect hands it the fake filter, and Activate then puts it into a
 * hidden parent window. From there ticks are sent by hand to the timer window found under that
 * parent, and editor events are raised with Notify. The results land in public vectors and
 * counters, which tests clear between steps. Order matters: activation needs a connected filter,
 * and editor events are ignored until a site is set.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Audio/Plugin/CGUIConnections.h"
#include "Audio/Plugin/CMIDIController.h"
#include "Core/CEventProvider.h"
#include "DXPlugin/CDXPlugPropPage.h"
#include "DataModel/Objects/CCaptureParam.h"

namespace {

namespace DX = VexaExt::DXPlugin;
namespace DMO = VexaExt::DMO;
using Vexa::Audio::Plugin::IPluginGUI;
using Vexa::DataModel::Objects::CCaptureParam;

// An editor that records what the page asks of it.
class CRecordingEditor : public virtual IPluginGUI {
 public:
  void SetConnections(const Vexa::Audio::Plugin::IPluginGUIConnections*) override {}
  // The window is recorded before the null check, so even a refused call leaves an entry in
  // opened.
  bool Open(NativeWindow parent) override {
    opened.push_back(static_cast<HWND>(parent));
    return parent != nullptr;
  }
  void Close() override { ++closes; }
  void Show(bool show) override { shows.push_back(show); }
  void SetRect(int left, int top, int right, int bottom) override {
    rects.push_back({left, top, right, bottom});
  }
  void Redraw() override {}
  // Width and height are read on each call, so a test can resize the editor between two questions.
  // The returned reference is the caller's own object.
  const Vexa::Core::C2DSize& GetSize(Vexa::Core::C2DSize& size) const override {
    size = Vexa::Core::C2DSize(width, height);
    return size;
  }
  // The pointer leads into title itself and is good only until title is assigned again.
  const char* GetTitle() const override { return title.c_str(); }
  NativeWindow GetWindowHandle() const override { return nullptr; }
  Vexa::Core::IEventProvider& GetSizeChangedEvent() override { return sizeChanged; }
  Vexa::Core::IEventProvider& GetStateChangedEvent() override { return stateChanged; }
  float GetOpacity() const override { return 1.f; }
  Vexa::Core::IEventProvider& GetOpacityChangedEvent() override { return opacityChanged; }
  void OnIdle() override { ++idles; }
  bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream&) override { return true; }

  std::vector<HWND> opened;
  std::vector<bool> shows;
  std::vector<RECT> rects;
  int closes = 0;
  int idles = 0;
  int width = 240, height = 150;
  std::string title = "Gain";
  Vexa::Core::CEventProvider sizeChanged, stateChanged, opacityChanged;
};

template <class I, class C = CCaptureParam>
class CParamList : public virtual Vexa::Containers::TIVector<I> {
 public:
  explicit CParamList(const std::vector<float>& values) {
    for (float value : values) {
      params.emplace_back(new C);
      // The range is set first, so that the values used here, from -12.5 to 7.25, already lie
      // inside it when they are stored.
      params.back()->GetWritableInfo().SetMin(-100.f);
      params.back()->GetWritableInfo().SetMax(100.f);
      params.back()->SetValue(value);
    }
  }
  int GetCount() const override { return static_cast<int>(params.size()); }
  // There is no bounds check: the index must lie between 0 and GetCount() - 1.
  const I* GetAt(int index) const override { return params[index].get(); }
  I* GetAt(int index) override { return params[index].get(); }
  // The list owns its parameters. Tests also reach through this vector to change an output between
  // two ticks.
  std::vector<std::unique_ptr<C>> params;
};

// One ParamsChanged call, reduced to its first index and value. The count is kept to show that the
// call carried nothing more.
struct SChange {
  DWORD index;
  DWORD count;
  float value;
};

// A filter as the page sees it: IMediaParams, IMediaParamsUICallback
// (recording ParamsChanged) and IDXCustomData over a fake editor and a
// connections record of three inputs and two outputs.
class CFakeFilter : public DMO::IMediaParams, public DMO::IMediaParamsUICallback, public DX::IDXCustomData {
 public:
  // The connections record keeps the addresses of these two members, so the filter has to stay
  // where it was built. With three inputs, the two outputs get the parameter indexes 3 and 4.
  CFakeFilter() : inputs({0.f, 1.f, 2.f}), outputs({-12.5f, 7.25f}) {
    connections.inputParams = &inputs;
    connections.outputParams = &outputs;
  }
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    // Each of the three bases brings its own IUnknown, so a plain cast would be ambiguous.
    // IUnknown is always answered through IMediaParams, which keeps the object's identity the same
    // for every request.
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, DMO::IID_IMediaParams))
      *object = static_cast<DMO::IMediaParams*>(this);
    else if (IsEqualIID(iid, DMO::IID_IMediaParamsUICallback))
      *object = static_cast<DMO::IMediaParamsUICallback*>(this);
    else if (IsEqualIID(iid, DX::IID_IDXCustomData) && answersCustomData)
      *object = static_cast<DX::IDXCustomData*>(this);
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  // Reaching zero deletes nothing, because the fixture owns the filter. A count back at 1
  // therefore means that the page has given up every reference it took.
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  // The page's ticks take output values from the connections record and report them through
  // ParamsChanged, so the other parameter calls can stay unimplemented.
  HRESULT STDMETHODCALLTYPE GetParam(DWORD, DMO::MP_DATA*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetParam(DWORD, DMO::MP_DATA) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE AddEnvelope(DWORD, DWORD, DMO::MP_ENVELOPE_SEGMENT*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE FlushEnvelope(DWORD, REFERENCE_TIME, REFERENCE_TIME) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE SetTimeFormat(GUID, DMO::MP_TIMEDATA) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE ParamsBeginCapture(DWORD*, DWORD) override { return S_OK; }
  // The first entries are read without a check, so the caller must pass a count of at least 1 and
  // two real arrays.
  HRESULT STDMETHODCALLTYPE ParamsChanged(DWORD* indexes, DWORD count, DMO::MP_DATA* values) override {
    changes.push_back({indexes[0], count, values[0]});
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE ParamsEndCapture(DWORD*, DWORD) override { return S_OK; }
  const Vexa::Audio::Plugin::IPluginGUIConnections* STDMETHODCALLTYPE GetPluginInternals() override {
    return &connections;
  }
  IPluginGUI* STDMETHODCALLTYPE GetPluginGUI() override { return &editor; }

  LONG references = 1;
  // Turned off, the filter still has its parameters but no longer offers a way to its editor.
  bool answersCustomData = true;
  // The editor lives as long as the filter, not the page, so its counters run on when a test
  // replaces the page.
  CRecordingEditor editor;
  CParamList<Vexa::DataModel::Objects::ICaptureParam> inputs;
  CParamList<Vexa::DataModel::Objects::IConstCaptureParam> outputs;
  // Tests change this record after connecting, and the page must see the change at its next tick.
  Vexa::Audio::Plugin::CGUIConnections connections;
  std::vector<SChange> changes;
};

// An object that answers nothing but IUnknown.
class CPlainObject : public IUnknown {
 public:
  // A refused request leaves null in the caller's pointer and takes no reference, so the count
  // shows whether the page kept anything.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = IsEqualIID(iid, IID_IUnknown) ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  LONG references = 1;
};

// The frame's site: records every status.
class CRecordingSite : public IPropertyPageSite {
 public:
  // The interface derives directly from IUnknown, so the same pointer answers both requests
  // without a cast.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    *object = (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IPropertyPageSite)) ? this : nullptr;
    if (!*object) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }
  // Statuses are kept in the order they arrive, so tests can check the sequence as well as the
  // content.
  HRESULT STDMETHODCALLTYPE OnStatusChange(DWORD flags) override {
    statuses.push_back(flags);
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
};

// A hidden top-level window standing for the frame's.
class CParentWindow {
 public:
  // WS_VISIBLE is left out, so nothing appears on screen. The handle is null if creation fails,
  // which SetUp checks.
  CParentWindow()
      : handle(CreateWindowExA(0, "STATIC", "frame", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                               GetModuleHandleA(nullptr), nullptr)) {}
  // Destroying a window also destroys its children, so no timer window is left under it after the
  // test.
  ~CParentWindow() {
    if (handle) DestroyWindow(handle);
  }
  // Looks at direct children only and gives the first match, or null when the page has no timer
  // window there.
  HWND Timer() const {
    return FindWindowExA(handle, nullptr, DX::CDXPlugPropPage::kTimerWindowClassName, nullptr);
  }
  const HWND handle;
};

// The page as the class factory hands it out: one reference, released at the end.
class CPropPageTest : public testing::Test {
 protected:
  void SetUp() override {
    page = new DX::CDXPlugPropPage(nullptr, nullptr);
    // Takes the reference that ReleasePage gives up again.
    page->NonDelegatingAddRef();
    // Checked after the page exists: the framework still calls TearDown when SetUp fails, so the
    // page is released either way.
    ASSERT_NE(nullptr, parent.handle);
  }
  void TearDown() override { ReleasePage(); }
  // Clearing the pointer makes a second call harmless. Tests that end the page early depend on
  // this, since TearDown calls it once more.
  void ReleasePage() {
    if (page) page->NonDelegatingRelease();
    page = nullptr;
  }
  void Connect() {
    // The cast picks one of the filter's three IUnknown bases; without it the conversion does not
    // compile.
    IUnknown* objects[] = {static_cast<DMO::IMediaParams*>(&filter)};
    // A failed assertion here leaves only this helper, and the calling test goes on.
    ASSERT_EQ(S_OK, page->SetObjects(1, objects));
  }
  HRESULT Activate() {
    // The rectangle is 240 by 150, the editor's default size, but does not start at 0. That way
    // edges passed on as edges can be told from a width and height.
    const RECT place = {3, 4, 243, 154};
    return page->Activate(parent.handle, &place, FALSE);
  }
  // Each search starts behind the child found last, so every direct child of the class is counted
  // once, and null ends the loop.
  int ChildCount(const char* className) const {
    int count = 0;
    for (HWND child = FindWindowExA(parent.handle, nullptr, className, nullptr); child;
         child = FindWindowExA(parent.handle, child, className, nullptr))
      ++count;
    return count;
  }

  // TearDown releases the page before these members are destroyed, so the page can still reach the
  // filter, the site and the parent window while it cleans up.
  CFakeFilter filter;
  CRecordingSite site;
  CParentWindow parent;
  DX::CDXPlugPropPage* page = nullptr;
};

TEST_F(CPropPageTest, AnswersIUnknownAndIPropertyPageOnly) {
  IPropertyPage* asPage = nullptr;
  ASSERT_EQ(S_OK, page->QueryInterface(IID_IPropertyPage, reinterpret_cast<void**>(&asPage)));
  // COM clients compare IUnknown pointers to learn whether two interfaces belong to one object, so
  // the answer must be the same whichever interface is asked.
  IUnknown* unknown = nullptr;
  ASSERT_EQ(S_OK, asPage->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)));
  IUnknown* again = nullptr;
  ASSERT_EQ(S_OK, page->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&again)));
  EXPECT_EQ(unknown, again) << "one identity";
  unknown->Release();
  again->Release();
  // These belong to the page's partners, the filter and the frame. The page uses such interfaces
  // but must not claim them as its own.
  for (const IID* refused : {&DMO::IID_IMediaParams, &IID_IPropertyPageSite, &DX::IID_IDXCustomData}) {
    // Starting from a pointer that is not null shows that a refusal writes null.
    void* object = reinterpret_cast<void*>(1);
    EXPECT_EQ(E_NOINTERFACE, asPage->QueryInterface(*refused, &object));
    EXPECT_EQ(nullptr, object);
  }
  asPage->Release();
}

TEST_F(CPropPageTest, SiteIsHeldOnceAndClearedOnce) {
  // The rows run in order on one page and build on each other. A second site is refused while one
  // is held and the count stays at 2; null gives the held site back, from 2 to 1, but is refused
  // when nothing is held.
  struct SStep {
    IPropertyPageSite* site;
    HRESULT result;
    LONG references;
  } steps[] = {
      {nullptr, E_UNEXPECTED, 1}, {&site, S_OK, 2},           {&site, E_UNEXPECTED, 2},
      {nullptr, S_OK, 1},         {nullptr, E_UNEXPECTED, 1}, {&site, S_OK, 2},
  };
  int i = 0;
  for (const SStep& step : steps) {
    EXPECT_EQ(step.result, page->SetPageSite(step.site)) << "step " << i;
    EXPECT_EQ(step.references, site.references) << "step " << i;
    ++i;
  }
  // The last row leaves a site set on purpose, so only the end of the page can bring the count
  // from 2 back to 1.
  ReleasePage();
  EXPECT_EQ(1, site.references) << "the held site goes with the page";
}

TEST_F(CPropPageTest, WithoutAnEditorEveryOperationThatNeedsOneFails) {
  CPlainObject plain;
  IUnknown* objects[] = {&plain};
  // Connected first, so that the object without IMediaParams also drops the editor.
  Connect();
  // SetObjects succeeds even though the object is of no use to the page. The lost connection shows
  // only in the calls that follow.
  ASSERT_EQ(S_OK, page->SetObjects(1, objects));
  EXPECT_EQ(1, plain.references) << "nothing of it is kept";
  EXPECT_EQ(1, filter.references) << "the filter is let go";
  EXPECT_EQ(E_FAIL, page->IsPageDirty());
  // The rectangle and the record are valid, so the failures below come from the missing editor and
  // not from the arguments.
  const RECT place = {0, 0, 10, 10};
  PROPPAGEINFO info = {};
  info.cb = sizeof(info);
  EXPECT_EQ(E_FAIL, page->Activate(parent.handle, &place, FALSE));
  EXPECT_EQ(E_FAIL, page->Deactivate());
  EXPECT_EQ(E_FAIL, page->GetPageInfo(&info));
  // Show fails but still marks the next Apply to be skipped. That is why the three Apply calls
  // answer S_OK, E_FAIL and S_OK: the first uses up the mark, the second really tries and sets it
  // again, and the third uses it up once more.
  EXPECT_EQ(E_FAIL, page->Show(SW_SHOW));
  EXPECT_EQ(E_FAIL, page->Move(&place));
  EXPECT_EQ(S_OK, page->Apply()) << "the Show above set the skip mark";
  EXPECT_EQ(E_FAIL, page->Apply());
  EXPECT_EQ(S_OK, page->Apply()) << "the failed Apply left the mark set";
  EXPECT_EQ(E_FAIL, page->Help(L"x"));
  EXPECT_EQ(E_NOTIMPL, page->TranslateAccelerator(nullptr));
  EXPECT_EQ(0, ChildCount(DX::CDXPlugPropPage::kTimerWindowClassName));
  EXPECT_TRUE(filter.editor.opened.empty());
  // A count of 0 and an object without IDXCustomData leave it disconnected too.
  EXPECT_EQ(S_OK, page->SetObjects(0, nullptr));
  EXPECT_EQ(E_FAIL, page->IsPageDirty());
  // Connect still expects S_OK from SetObjects here, so IsPageDirty serves as the probe for
  // whether an editor is attached.
  filter.answersCustomData = false;
  Connect();
  EXPECT_EQ(E_FAIL, page->IsPageDirty());
}

TEST_F(CPropPageTest, SecondActivateIsUnexpectedAndKeepsTheFirstTimerWindow) {
  Connect();
  ASSERT_EQ(S_OK, Activate());
  const HWND first = parent.Timer();
  ASSERT_NE(nullptr, first);
  EXPECT_EQ(first, page->GetTimerWindow());
  EXPECT_FALSE(IsWindowVisible(first));
  // Both style bits are masked so that the window has to be a child and must not be a popup as
  // well.
  EXPECT_EQ(WS_CHILD, GetWindowLongPtrA(first, GWL_STYLE) & (WS_CHILD | WS_POPUP));
  ASSERT_EQ(1u, filter.editor.rects.size());
  // One left and one bottom edge are enough to show that the rectangle arrives as edges: a height
  // would be 150, not 154.
  EXPECT_EQ(3, filter.editor.rects[0].left);
  EXPECT_EQ(154, filter.editor.rects[0].bottom);
  EXPECT_EQ(std::vector<HWND>({parent.handle}), filter.editor.opened);
  EXPECT_EQ(std::vector<bool>({true}), filter.editor.shows);

  EXPECT_EQ(E_UNEXPECTED, Activate());
  // The page is active at this point, yet the answer is E_POINTER, so the rectangle is checked
  // before the active state.
  EXPECT_EQ(E_POINTER, page->Activate(parent.handle, nullptr, FALSE));
  EXPECT_EQ(first, page->GetTimerWindow());
  EXPECT_TRUE(IsWindow(first));
  EXPECT_EQ(1, ChildCount(DX::CDXPlugPropPage::kTimerWindowClassName));
  EXPECT_EQ(1u, filter.editor.opened.size()) << "the editor is not opened again";
  // SendMessage runs the window procedure before it returns. No message loop runs in this test, so
  // real timer messages are not delivered and the idle count is exact.
  EXPECT_EQ(0, SendMessageA(first, WM_TIMER, 0, 0));
  EXPECT_EQ(1, filter.editor.idles) << "the first timer window still ticks the page";

  // Deactivate has to undo all of Activate, meaning the timer window, its stored handle and the
  // open editor, or the next Activate would be refused.
  EXPECT_EQ(S_OK, page->Deactivate());
  EXPECT_FALSE(IsWindow(first));
  EXPECT_EQ(nullptr, page->GetTimerWindow());
  EXPECT_EQ(1, filter.editor.closes);
  EXPECT_EQ(S_OK, Activate()) << "active again after Deactivate";
  EXPECT_NE(nullptr, parent.Timer());
}

TEST_F(CPropPageTest, ShowAcceptsHideShowNormalAndShowAndAlwaysMakesTheNextApplyASkip) {
  Connect();
  ASSERT_EQ(S_OK, page->SetPageSite(&site));
  // The refused commands are listed too because they set the skip mark just like the accepted
  // ones.
  const struct {
    UINT command;
    HRESULT result;
  } cases[] = {{SW_HIDE, S_OK},
               {SW_SHOWNORMAL, S_OK},
               {SW_SHOW, S_OK},
               {SW_SHOWMINIMIZED, E_INVALIDARG},
               {SW_SHOWMAXIMIZED, E_INVALIDARG},
               {SW_RESTORE, E_INVALIDARG}};
  for (const auto& c : cases) {
    filter.editor.shows.clear();
    // This makes the page dirty again for each row. The statuses are cleared only afterwards, so
    // that the DIRTY sent here is not mistaken for a result of Show or Apply.
    filter.editor.stateChanged.Notify();
    site.statuses.clear();
    ASSERT_EQ(S_OK, page->IsPageDirty());
    EXPECT_EQ(c.result, page->Show(c.command)) << c.command;
    // An accepted command reaches the editor once, as false for SW_HIDE and true for the other
    // two. A refused one must not reach it at all.
    EXPECT_EQ(c.result == S_OK ? std::vector<bool>({c.command != SW_HIDE}) : std::vector<bool>(),
              filter.editor.shows)
        << c.command;
    EXPECT_EQ(S_OK, page->Apply()) << c.command;
    EXPECT_TRUE(site.statuses.empty()) << "no CLEAN after Show(" << c.command << ")";
    EXPECT_EQ(S_OK, page->IsPageDirty()) << "still dirty after the skipped Apply";
    // The first Apply only used up the mark, so this second one does the work: it sends CLEAN and
    // ends the dirty state.
    EXPECT_EQ(S_OK, page->Apply()) << c.command;
    EXPECT_EQ(std::vector<DWORD>({PROPPAGESTATUS_CLEAN}), site.statuses) << c.command;
    EXPECT_EQ(S_FALSE, page->IsPageDirty()) << c.command;
  }
}

TEST_F(CPropPageTest, EditorEventsReachTheSiteAsDirtyAndSizeChangedAndApplyCleansOnce) {
  Connect();
  // This event is dropped, not stored: the site attached below receives nothing for it.
  filter.editor.stateChanged.Notify();
  EXPECT_EQ(S_FALSE, page->IsPageDirty()) << "without a site nothing happens at all";
  ASSERT_EQ(S_OK, page->SetPageSite(&site));
  // The two events are raised in this order so that each status can be matched to its source by
  // position.
  filter.editor.sizeChanged.Notify();
  filter.editor.stateChanged.Notify();
  EXPECT_EQ(std::vector<DWORD>({DX::kPropPageStatusSizeChanged, PROPPAGESTATUS_DIRTY}), site.statuses);
  EXPECT_EQ(S_OK, page->IsPageDirty());
  EXPECT_EQ(S_OK, page->Apply());
  EXPECT_EQ(S_OK, page->Apply()) << "a clean page sends nothing";
  EXPECT_EQ(std::vector<DWORD>({DX::kPropPageStatusSizeChanged, PROPPAGESTATUS_DIRTY, PROPPAGESTATUS_CLEAN}),
            site.statuses);
  EXPECT_EQ(S_FALSE, page->IsPageDirty());

  // Dropping the editor takes the listeners off its events.
  ASSERT_EQ(S_OK, page->SetObjects(0, nullptr));
  site.statuses.clear();
  filter.editor.stateChanged.Notify();
  filter.editor.sizeChanged.Notify();
  EXPECT_TRUE(site.statuses.empty());
  EXPECT_EQ(0, filter.editor.closes) << "SetObjects does not close the editor";
}

TEST_F(CPropPageTest, GetPageInfoOpensTheEditorInTheDummyWindowOnlyBeforeActivationAndGivesItsSizeAndTitle) {
  Connect();
  // The title buffer holds 256 characters, of which the last is the terminator. Titles of 254 and
  // 255 characters fit whole, while 256 and 400 are both cut to 255.
  const struct {
    std::string title;
    std::wstring expected;
  } cases[] = {
      {"", L""},
      {"Vantrel's Gain", L"Vantrel's Gain"},
      {std::string(254, 'a'), std::wstring(254, L'a')},
      {std::string(255, 'b'), std::wstring(255, L'b')},
      {std::string(256, 'c'), std::wstring(255, L'c')},
      {std::string(400, 'd'), std::wstring(255, L'd')},
  };
  for (const auto& c : cases) {
    filter.editor.title = c.title;
    filter.editor.opened.clear();
    PROPPAGEINFO info = {};
    info.cb = sizeof(info);
    // These values can only disappear if the page writes the fields itself. The size in cb, by
    // contrast, must come back unchanged.
    info.pszDocString = reinterpret_cast<LPOLESTR>(1);
    info.pszHelpFile = reinterpret_cast<LPOLESTR>(1);
    info.dwHelpContext = 7;
    // Task memory as a freed block left it, so a missing terminator shows.
    void* used = CoTaskMemAlloc(256 * sizeof(OLECHAR));
    ASSERT_NE(nullptr, used);
    // Each character of the block becomes 0x4141. If the allocator hands the same block out again,
    // the string has no zero in it that the page did not write.
    std::memset(used, 0x41, 256 * sizeof(OLECHAR));
    CoTaskMemFree(used);
    ASSERT_EQ(S_OK, page->GetPageInfo(&info)) << c.title.size();
    ASSERT_NE(nullptr, info.pszTitle);
    EXPECT_EQ(c.expected, std::wstring(info.pszTitle)) << c.title.size();
    // Index 255 is the last of the 256 characters, so this holds for a short title and a cut one
    // alike.
    EXPECT_EQ(0, info.pszTitle[255]) << "terminated at the buffer's end";
    IMalloc* allocator = nullptr;
    ASSERT_EQ(S_OK, CoGetMalloc(1, &allocator));
    // The allocator may round a block up, so the test asks for at least 512 bytes and not for an
    // exact size.
    EXPECT_GE(allocator->GetSize(info.pszTitle), 256u * sizeof(OLECHAR)) << "task memory of 256 characters";
    // The caller owns the title. Each successful call allocates a new one, which has to be freed
    // before the next.
    allocator->Free(info.pszTitle);
    allocator->Release();
    EXPECT_EQ(sizeof(info), info.cb);
    EXPECT_EQ(240, info.size.cx);
    EXPECT_EQ(150, info.size.cy);
    EXPECT_EQ(nullptr, info.pszDocString);
    EXPECT_EQ(nullptr, info.pszHelpFile);
    EXPECT_EQ(0u, info.dwHelpContext);
    ASSERT_EQ(1u, filter.editor.opened.size());
    EXPECT_EQ(page->GetDummyWindow(), filter.editor.opened[0]);
  }
  char className[128] = {};
  GetClassNameA(page->GetDummyWindow(), className, sizeof(className));
  EXPECT_STREQ(DX::CDXPlugPropPage::DummyWindowClassName(), className);
  // Only this part of the class name is compared; what stands before it is left open.
  EXPECT_NE(nullptr, std::strstr(className, "::_DummyDXPlugPropPageWindowClass64_"));
  EXPECT_FALSE(IsWindowVisible(page->GetDummyWindow()));
  EXPECT_EQ(E_POINTER, page->GetPageInfo(nullptr));

  // Asked again while active (a frame told of a new size): the editor stays
  // in the frame's window.
  ASSERT_EQ(S_OK, Activate());
  filter.editor.opened.clear();
  // A new width shows that the size is asked from the editor each time and not remembered from an
  // earlier call.
  filter.editor.width = 300;
  // cb is left at 0 here and the call still succeeds, so the page does not insist on it.
  PROPPAGEINFO info = {};
  ASSERT_EQ(S_OK, page->GetPageInfo(&info));
  CoTaskMemFree(info.pszTitle);
  EXPECT_EQ(300, info.size.cx);
  EXPECT_TRUE(filter.editor.opened.empty());
  // Inactive again: the dummy window once more.
  ASSERT_EQ(S_OK, page->Deactivate());
  ASSERT_EQ(S_OK, page->GetPageInfo(&info));
  CoTaskMemFree(info.pszTitle);
  EXPECT_EQ(std::vector<HWND>({page->GetDummyWindow()}), filter.editor.opened);
}

TEST_F(CPropPageTest, EachTimerTickPushesTheEnabledOutputsBehindTheInputsAndIdlesTheEditor) {
  Vexa::Audio::Plugin::CMIDIController controller(2, 3);
  // With the first output disabled only the second is pushed. It sits at position 1 behind three
  // inputs, so its parameter index is 4.
  controller.GetAutomationSettings().GetAt(0)->Enable(false);
  // An output's parameter index is the number of inputs plus its own position. Without a
  // controller nothing can be disabled, so both outputs are pushed, at 3 and 4.
  const struct {
    const char* name;
    Vexa::Audio::Plugin::IMIDIController* controller;
    std::vector<DWORD> indexes;
    std::vector<float> values;
  } cases[] = {
      {"second enabled only", &controller, {4}, {7.25f}},
      {"no MIDI controller", nullptr, {3, 4}, {-12.5f, 7.25f}},
  };
  Connect();
  ASSERT_EQ(S_OK, Activate());
  const HWND timer = parent.Timer();
  ASSERT_NE(nullptr, timer);
  for (const auto& c : cases) {
    // The controller is swapped while the page is active, so the page must look it up again at
    // each tick.
    filter.connections.midiController = c.controller;
    filter.changes.clear();
    const int idlesBefore = filter.editor.idles;
    // The outputs keep their values over the three ticks and are still expected every time: the
    // page does not filter out unchanged values.
    for (int tick = 1; tick <= 3; ++tick) {
      EXPECT_EQ(0, SendMessageA(timer, WM_TIMER, 0, 0)) << c.name;
      // The changes pile up over the ticks, so two outputs make six entries after the third. The
      // assertion stops the test before the loop below reads past the end.
      ASSERT_EQ(c.indexes.size() * tick, filter.changes.size()) << c.name << " tick " << tick;
      for (size_t i = 0; i < c.indexes.size(); ++i) {
        // Skips the entries of earlier ticks: in the third tick with two outputs, the second
        // output is entry 2 * 2 + 1 = 5.
        const SChange& change = filter.changes[c.indexes.size() * (tick - 1) + i];
        EXPECT_EQ(c.indexes[i], change.index) << c.name;
        EXPECT_EQ(1u, change.count) << c.name;
        EXPECT_EQ(c.values[i], change.value) << c.name;
      }
      EXPECT_EQ(idlesBefore + tick, filter.editor.idles) << c.name;
    }
  }
  // The values are read at each tick.
  filter.connections.midiController = &controller;
  // This is the enabled output, so exactly one change with the new value is expected.
  filter.outputs.params[1]->SetValue(-3.f);
  filter.changes.clear();
  SendMessageA(timer, WM_TIMER, 0, 0);
  ASSERT_EQ(1u, filter.changes.size());
  EXPECT_EQ(-3.f, filter.changes[0].value);
  // Without inputs the outputs start at 0.
  filter.connections.inputParams = nullptr;
  filter.connections.midiController = nullptr;
  filter.changes.clear();
  SendMessageA(timer, WM_TIMER, 0, 0);
  ASSERT_EQ(2u, filter.changes.size());
  EXPECT_EQ(0u, filter.changes[0].index);
  EXPECT_EQ(1u, filter.changes[1].index);
}

TEST_F(CPropPageTest, NoTimerWindowOutlivesThePageOrItsEditor) {
  Connect();
  // The page gone while active: its timer window goes with it, so a queued
  // tick finds no window that could read the freed page.
  ASSERT_EQ(S_OK, Activate());
  HWND timer = parent.Timer();
  ASSERT_NE(nullptr, timer);
  // Posting only puts the tick in the queue, so it is still waiting when the page is released.
  PostMessageA(timer, WM_TIMER, 0, 0);
  ReleasePage();
  EXPECT_FALSE(IsWindow(timer));
  EXPECT_EQ(0, ChildCount(DX::CDXPlugPropPage::kTimerWindowClassName));
  EXPECT_EQ(1, filter.editor.closes) << "the page closes the editor it knows";
  // The null window makes the loop drain the whole queue of this thread, so a tick that had
  // survived the page would be dispatched here.
  MSG message;
  while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&message);
  EXPECT_EQ(0, filter.editor.idles);
  EXPECT_EQ(1, filter.references) << "the filter's interfaces are released";

  // SetObjects dropping the editor while active.
  page = new DX::CDXPlugPropPage(nullptr, nullptr);
  page->NonDelegatingAddRef();
  Connect();
  ASSERT_EQ(S_OK, Activate());
  timer = parent.Timer();
  ASSERT_NE(nullptr, timer);
  ASSERT_EQ(S_OK, page->SetObjects(0, nullptr));
  EXPECT_FALSE(IsWindow(timer));
  // The page was active a moment ago, but dropping the editor already ended that, and nothing is
  // left to deactivate.
  EXPECT_EQ(E_FAIL, page->Deactivate());

  // A tick that reaches a timer window without a page does nothing.
  Connect();
  ASSERT_EQ(S_OK, Activate());
  timer = parent.Timer();
  ASSERT_NE(nullptr, timer);
  // The window finds its page through this value, so zero cuts the link while the window stays
  // alive.
  SetWindowLongPtrA(timer, GWLP_USERDATA, 0);
  // The answer is 1 here, where a tick handled by the page gives 0, so the two cases can be told
  // apart.
  EXPECT_EQ(1, SendMessageA(timer, WM_TIMER, 0, 0));
  EXPECT_EQ(0, filter.editor.idles);
  EXPECT_TRUE(filter.changes.empty());
}

}  // namespace
