/*
 * Loads small skin files into a real window inside a host frame and checks what the window then
 * shows, reports and stores. The usual path is Load, a look at pixels, parameters or events, and
 * Unload; parameters are found by id in the skin's model and are looked up again after each load.
 * Tests of the report start a box watcher before loading and read the box's text afterwards. Tests
 * of posted notifications and timers pump messages, since these are delivered through the message
 * loop of the test's own thread.
 */
#include "SkinEngine/UI/CGUISkinWindow.h"

#include <windows.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "DataModel/Objects/CCaptureParam.h"
#include "GUI/ICursor.h"
#include "Serialization/CMemDataObject.h"
#include "SkinEngine/ObjectLookups.h"
#include "skin/Support/BoxWatcher.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using SkinWindowTest::CSkinWindowHost;
using Vexa::Core::C2DSize;
using IParam = Vexa::DataModel::Objects::ICaptureParam;

// Gives null for an id that is missing and also for one that exists but is read only, which tests
// below use to prove that a row cannot be written. The pointer is good only while the skin that
// made it stays loaded.
IParam* FindParam(Vexa::SkinEngine::CGUISkinWindow& skin, const char* id) {
  return Vexa::SkinEngine::FindParamObject(id, skin.GetSkinModel().GetObjects());
}

bool IsLayered(HWND window) { return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_LAYERED) != 0; }

struct SColorCase {
  const char* fixture;
  const char* screenshot;
};

TEST(CGUISkinWindow, ABackgroundColourFillsAWindowOfTheSkinsSize) {
  // The light root (an adapter painting the background) and the native root
  // (the window painting it itself).
  for (const SColorCase& c : {SColorCase{"color.xml", "skin-window-color"},
                              SColorCase{"native_color.xml", "skin-window-native-color"}}) {
    // Names the fixture in each failure message, since both rows go through the same checks.
    SCOPED_TRACE(c.fixture);
    CSkinWindowHost host;
    ASSERT_TRUE(host.Load(c.fixture));
    EXPECT_TRUE(host.skin.IsLoaded());
    EXPECT_EQ(C2DSize(120, 80), host.Size());
    int width = 0, height = 0;
    const std::vector<uint32_t> pixels = host.Capture(width, height);
    // The sizes are asserted because the pixel indexes below are only valid for 120 by 80.
    ASSERT_EQ(120, width);
    ASSERT_EQ(80, height);
    const std::string png = VexaTest::SaveScreenshot(c.screenshot, pixels.data(), width, height);
    std::printf("screenshot: %s\n", png.c_str());
    // The index is row * width + column: the centre is 40 * 120 + 60 = 4860, and the last corner
    // is 79 * 120 + 119 = 9599 of 9600 pixels. The centre and two opposite corners together show
    // that the fill reaches the edges.
    EXPECT_EQ(0x204060u, pixels[40 * width + 60]);
    EXPECT_EQ(0x204060u, pixels[0]);
    EXPECT_EQ(0x204060u, pixels[79 * width + 119]);
  }
}

TEST(CGUISkinWindow, ASkinWithNeitherSizeNorContentIs20By20) {
  CSkinWindowHost host;
  ASSERT_TRUE(host.Load("empty.xml"));
  EXPECT_EQ(C2DSize(20, 20), host.Size());
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  ASSERT_EQ(20, width);
  VexaTest::SaveScreenshot("skin-window-empty", pixels.data(), width, height);
}

// The expected value after clamping. A negative number marks the fixture whose empty attribute
// must change nothing.
struct SOpacityCase {
  const char* fixture;
  float expected;  // < 0: unchanged
};

TEST(CGUISkinWindow, WindowOpacityIsReadClampedAndTheLayeredBitRestoredAtUnload) {
  for (const SOpacityCase& c :
       {SOpacityCase{"opacity_half.xml", 0.5f}, SOpacityCase{"opacity_over.xml", 1.f},
        SOpacityCase{"opacity_negative.xml", 0.f}, SOpacityCase{"opacity_empty.xml", -1.f}}) {
    // Each fixture runs in a frame without and with the layered style, because Unload has to give
    // back whichever of the two it found.
    for (bool layeredBefore : {false, true}) {
      SCOPED_TRACE(std::string(c.fixture) + (layeredBefore ? " layered" : " opaque"));
      CSkinWindowHost host;
      // An opacity below 1 is what turns the layered style on before the skin is loaded.
      if (layeredBefore) host.FrameWindow().SetOpacity(0.6f);
      ASSERT_EQ(layeredBefore, IsLayered(host.Frame()));
      // A stored value the empty attribute must leave alone.
      host.skin.SetOpacity(0.3f);
      ASSERT_TRUE(host.Load(c.fixture));
      if (c.expected < 0.f) {
        // The load starts again at 1.0 and the attribute changes nothing.
        EXPECT_FLOAT_EQ(layeredBefore ? 1.f : 1.f, host.skin.GetOpacity());
      } else if (c.expected < 1.f) {
        EXPECT_FLOAT_EQ(c.expected, host.skin.GetOpacity());
        // Anything below full opacity needs the layered style on the frame, whatever the frame had
        // before.
        EXPECT_TRUE(IsLayered(host.Frame()));
        BYTE alpha = 0;
        DWORD flags = 0;
        // Wine keeps the layered attributes of a window it was given.
        if (GetLayeredWindowAttributes(host.Frame(), nullptr, &alpha, &flags)) {
          // Opacity is mapped to alpha with an offset: 0.5 gives 0.5 * 220 + 35.5 = 145.5, cut to
          // 145, and 0 gives 35, so a fully clamped skin still stays faintly visible. The check is
          // skipped when the attributes cannot be read.
          EXPECT_EQ(static_cast<int>((c.expected * 220.f + 35.5f) / 255.f * 255.f), alpha);
        }
      } else {
        EXPECT_FLOAT_EQ(1.f, host.skin.GetOpacity());
        EXPECT_FALSE(IsLayered(host.Frame())) << "an opaque skin drops the layered style";
      }
      host.Unload();
      // The frame outlives the skin, so its style must be as it was before the load, also where
      // the opaque skin had taken it away.
      EXPECT_EQ(layeredBefore, IsLayered(host.Frame()));
    }
  }
}

TEST(CGUISkinWindow, SetOpacityIgnoresNonFiniteValuesAndNotifiesOncePerChange) {
  CSkinWindowHost host;
  ASSERT_TRUE(host.Load("color.xml"));
  int notified = 0;
  struct CCount : Vexa::Core::ICommand {
    int* count;
    explicit CCount(int* c) : count(c) {}
    void Execute() override { ++*count; }
  } counter(&notified);
  host.skin.GetOpacityChangedEvent().AddListener(&counter);
  host.skin.SetOpacity(0.4f);
  // The same value again is no change and sends no event.
  host.skin.SetOpacity(0.4f);
  EXPECT_EQ(1, notified);
  // NaN compares unequal to every number, so a plain test for "same value" would let it through;
  // it has to be refused by itself, as do both infinities.
  for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                    -std::numeric_limits<float>::infinity()}) {
    host.skin.SetOpacity(bad);
    EXPECT_FLOAT_EQ(0.4f, host.skin.GetOpacity());
  }
  EXPECT_EQ(1, notified);
  EXPECT_TRUE(IsLayered(host.Frame()));
  // The counter was declared after the host and dies first, so the event must forget it here.
  host.skin.GetOpacityChangedEvent().RemoveListener(&counter);
}

TEST(CGUISkinWindow, TheWindowOpacityRowSeesOnlyItsOwnWritesAndTheLoadedRowFollowsTheLoad) {
  CSkinWindowHost host;
  // Keeps the load from opening a report box.
  host.skin.SetShowReport(false);
  ASSERT_TRUE(host.Load("window_rows.xml"));
  IParam* opacity = FindParam(host.skin, "window.opacity");
  IParam* alpha = FindParam(host.skin, "alpha");
  IParam* ready = FindParam(host.skin, "ready");
  ASSERT_TRUE(opacity && alpha && ready);
  EXPECT_STREQ("Window Opacity", opacity->GetInfo().GetName());
  // The default of the row is the opacity the skin asked for, and not a fixed 1.
  EXPECT_FLOAT_EQ(0.5f, opacity->GetInfo().GetDefaultValue());
  // Loading made the loaded row 1, which its link carried on.
  const Vexa::DataModel::Objects::IConstCaptureParam* loaded =
      Vexa::SkinEngine::FindReadOnlyParamObject("window.loaded", host.skin.GetSkinModel().GetObjects());
  ASSERT_TRUE(loaded);
  // The loaded row can be read but not written from the skin, so the writable lookup must not find
  // it.
  EXPECT_EQ(nullptr, FindParam(host.skin, "window.loaded"));
  EXPECT_EQ(1.f, loaded->GetValue());
  EXPECT_EQ(1.f, ready->GetValue());
  // Another writer changes the window: the row's link does not hear of it.
  alpha->SetValue(0.9f);
  host.skin.SetOpacity(0.25f);
  // Reading the row gives the window's current opacity, 0.25, although no change was announced to
  // its link; alpha therefore still has 0.9.
  EXPECT_FLOAT_EQ(0.25f, opacity->GetValue());
  EXPECT_FLOAT_EQ(0.9f, alpha->GetValue());
  // A write through the row is heard even though the opacity stays.
  opacity->SetValue(0.25f);
  EXPECT_FLOAT_EQ(0.25f, alpha->GetValue());
}

// Null stands for "no cursor set", so two windows states can be compared without checking the
// cursor object first.
HCURSOR CursorOf(Vexa::SkinEngine::CGUISkinWindow& skin) {
  Vexa::GUI::ICursor* cursor = skin.GetCursor();
  return cursor ? cursor->GetHandle() : nullptr;
}

TEST(CGUISkinWindow, ANativeRootTakesTheCommonWidgetAttributesAndExposesItsObjects) {
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  ASSERT_TRUE(host.Load("native_attributes.xml"));
  // "cursor": the system hand, kept by the window.
  ASSERT_TRUE(host.skin.GetCursor());
  // System cursors are shared, so loading the same one again gives the same handle and the two can
  // be compared directly.
  EXPECT_EQ(LoadCursorA(nullptr, IDC_HAND), host.skin.GetCursor()->GetHandle());
  // "enabled" and its control.
  EXPECT_FALSE(host.skin.IsEnabled());
  IParam* enabled = FindParam(host.skin, "root.enabled");
  ASSERT_TRUE(enabled);
  EXPECT_FLOAT_EQ(0.f, enabled->GetValue());
  // Writing the row has to reach the window, not only the row's own value.
  enabled->SetValue(1.f);
  EXPECT_TRUE(host.skin.IsEnabled());
  // "opacity" on the window itself, and the window's ".opacity" row.
  EXPECT_NEAR(0.8f, host.skin.GetOpacity(), 1e-6f);
  IParam* opacity = FindParam(host.skin, "root.opacity");
  ASSERT_TRUE(opacity);
  EXPECT_NEAR(0.8f, opacity->GetValue(), 1e-6f);
  EXPECT_NEAR(0.8f, opacity->GetInfo().GetDefaultValue(), 1e-6f);
  opacity->SetValue(0.5f);
  EXPECT_FLOAT_EQ(0.5f, host.skin.GetOpacity());
  // The other direction: the first write went from the row to the window, this one goes from the
  // window back to the row.
  host.skin.SetOpacity(0.25f);
  EXPECT_FLOAT_EQ(0.25f, opacity->GetValue()) << "the row follows the window's opacity event";
  // ".focus" follows the window's focus; ".mouse_over" is read-only.
  IParam* focus = FindParam(host.skin, "root.focus");
  ASSERT_TRUE(focus);
  // Whether the window has focus depends on the desktop, so the expected value is asked from the
  // window and not assumed.
  EXPECT_EQ(host.skin.HasFocus() ? 1.f : 0.f, focus->GetValue());
  const Vexa::DataModel::Objects::IConstCaptureParam* over =
      Vexa::SkinEngine::FindReadOnlyParamObject("root.mouse_over", host.skin.GetSkinModel().GetObjects());
  ASSERT_TRUE(over);
  EXPECT_EQ(nullptr, FindParam(host.skin, "root.mouse_over"));
  // Nothing has moved the mouse over the root, so the row still has its starting value.
  EXPECT_FLOAT_EQ(0.f, over->GetValue());
}

TEST(CGUISkinWindow, AnUnknownSystemCursorWarnsAndKeepsTheDefaultCursor) {
  VexaTest::CInputLock lock;
  CSkinWindowHost host;
  // Taken before the load, to compare with the cursor after the unknown name was refused.
  const HCURSOR before = CursorOf(host.skin);
  // Made before the load, because the box can open while Load is still running.
  VexaTest::CBoxWatcher watcher("Skin Parsing Warning");
  ASSERT_TRUE(host.Load("native_cursor_unknown.xml"));
  watcher.Wait();
  ASSERT_TRUE(watcher.Found());
  // The leading line break and dash make sure the warning stands as an entry of its own in the
  // report.
  EXPECT_NE(std::string::npos,
            watcher.Text().find("\n- warning: 'Hand': unknown system cursor. Using default cursor instead."))
      << watcher.Text();
  EXPECT_EQ(before, CursorOf(host.skin));
  // The unknown name is close to the real system hand, which must not be picked in its place.
  EXPECT_NE(LoadCursorA(nullptr, IDC_HAND), CursorOf(host.skin));
}

TEST(CGUISkinWindow, ALightRootGivesTheCommonAttributesToTheBackgroundsAdapterNotTheWindow) {
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  const HCURSOR before = CursorOf(host.skin);
  // Same kind of attributes as in the native test, but here the window keeps its own cursor, since
  // they belong to the adapter.
  ASSERT_TRUE(host.Load("light_attributes.xml"));
  EXPECT_EQ(before, CursorOf(host.skin));
  // The ".opacity" row is the adapter's: the window's opacity stays.
  IParam* opacity = FindParam(host.skin, "root.opacity");
  ASSERT_TRUE(opacity);
  opacity->SetValue(0.5f);
  EXPECT_FLOAT_EQ(1.f, host.skin.GetOpacity());
  EXPECT_FLOAT_EQ(0.5f, opacity->GetValue());
}

TEST(CGUISkinWindow, PreParseSkinReportsTheIdentifiersTheSkinUses) {
  // Used without a host, as pre-parsing reads the skin without loading it into the window.
  Vexa::SkinEngine::CGUISkinWindow window;
  window.SetShowReport(false);
  Vexa::SkinEngine::ISkinModelExposure* exposure =
      window.PreParseSkin(SkinWindowTest::WindowFixture("preparse.xml").c_str());
  // Null means that the parse failed, so the pointer has to be checked before it is asked
  // anything.
  ASSERT_TRUE(exposure);
  for (const char* used : {"dsp.knob", "pad.x", "pad.y"})
    EXPECT_NE(0, exposure->GetParamExposure(used)) << used;
  EXPECT_TRUE(exposure->Contains("label"));
  // An identifier the skin does not use gives 0 and is no error, so the caller can ask for ids
  // freely.
  EXPECT_EQ(0, exposure->GetParamExposure("dsp.other"));
  EXPECT_FALSE(exposure->Contains("pad.z"));

  Vexa::SkinEngine::CGUISkinWindow broken;
  broken.SetShowReport(false);
  // A file that cannot be parsed and a file that does not exist both end in null.
  EXPECT_EQ(nullptr, broken.PreParseSkin(SkinWindowTest::WindowFixture("broken.xml").c_str()));
  EXPECT_EQ(nullptr, broken.PreParseSkin(SkinWindowTest::WindowFixture("missing.xml").c_str()));
}

// Counts matches that do not overlap, since each search starts behind the one before: "aa" occurs
// twice in "aaaa". The part must not be empty, because the search would then never move on.
size_t CountOf(const std::string& text, const std::string& part) {
  size_t count = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
  return count;
}

TEST(CGUISkinWindow, ALoadAfterPreParseSkinRunsNoSecondPreParseAndALoadAloneRunsBoth) {
  VexaTest::CInputLock lock;
  for (bool preParsed : {true, false}) {
    SCOPED_TRACE(preParsed ? "pre-parsed" : "load alone");
    CSkinWindowHost host;
    if (preParsed) {
      // Done on the same window that loads afterwards, since the result of the pre-parse is kept
      // there.
      ASSERT_TRUE(host.skin.PreParseSkin(SkinWindowTest::WindowFixture("preparse.xml").c_str()));
    }
    VexaTest::CBoxWatcher watcher("Skin Parsing Info");
    ASSERT_TRUE(host.Load("preparse.xml"));
    watcher.Wait();
    ASSERT_TRUE(watcher.Found());
    const std::string text = watcher.Text();
    // The report lists each pass that ran during Load, so the pre-parse line must be gone when it
    // was done before and appear once when Load had to do it.
    EXPECT_EQ(preParsed ? 0u : 1u, CountOf(text, "- Pre-Parsing the model...")) << text;
    EXPECT_EQ(1u, CountOf(text, "- Parsing the skin...")) << text;
    // The skin still got what the pre-parse recorded.
    EXPECT_NE(0, host.skin.GetSkinModel().GetExposure()->GetParamExposure("dsp.knob"));
  }
}

// A failed load leaves no half-built window: the report opens with the errors, lists the warnings
// after them, and the handle is gone.
TEST(CGUISkinWindow, AnErrorShowsTheErrorBoxAndTheWindowIsDestroyed) {
  VexaTest::CInputLock lock;
  CSkinWindowHost host;
  VexaTest::CBoxWatcher watcher("Skin Parsing Error");
  EXPECT_FALSE(host.Load("errors.xml"));
  watcher.Wait();
  ASSERT_TRUE(watcher.Found());
  const std::string text = watcher.Text();
  // Position 0 means the text begins with this heading and that an error comes as the first entry.
  EXPECT_EQ(0u, text.find("There were errors while parsing the skin:\n- error: ")) << text;
  EXPECT_NE(std::string::npos, text.find("\n- warning: MODEL: element inside SKIN is ignored")) << text;
  // The success line belongs to loads that worked and must be missing here.
  EXPECT_EQ(std::string::npos, text.find("Skin parsing successful"));
  EXPECT_EQ(nullptr, host.skin.GetHandle());
  EXPECT_FALSE(host.skin.IsLoaded());
}

TEST(CGUISkinWindow, InformationWithShowInfoGivesTheInfoBoxEndingInSuccess) {
  VexaTest::CInputLock lock;
  CSkinWindowHost host;
  VexaTest::CBoxWatcher watcher("Skin Parsing Info");
  EXPECT_TRUE(host.Load("info.xml"));
  watcher.Wait();
  ASSERT_TRUE(watcher.Found());
  const std::string text = watcher.Text();
  EXPECT_EQ(0u, text.find("Information logged during skin parsing:\n- ")) << text;
  const std::string tail = "\n- Skin parsing successful";
  // Guards the subtraction below, which would wrap round to a huge position if the text were
  // shorter than the tail.
  ASSERT_GE(text.size(), tail.size());
  EXPECT_EQ(tail, text.substr(text.size() - tail.size()));
  EXPECT_NE(std::string::npos, text.find("\n- Parsing the skin...")) << text;
}

TEST(CGUISkinWindow, AModelInsideTheSkinOnlyGroupsAndItsLinksReachObjectsDeclaredLater) {
  CSkinWindowHost host;
  // A failure shows no box here: the assertion reports it.
  host.skin.SetShowReport(false);
  ASSERT_TRUE(host.Load("nested_model.xml"));
  IParam* source = FindParam(host.skin, "source");
  IParam* target = FindParam(host.skin, "target");
  ASSERT_TRUE(source && target);
  // The value arrives through a link written before its target was declared, so links have to be
  // resolved after the whole skin was read.
  source->SetValue(0.5f);
  EXPECT_FLOAT_EQ(0.5f, target->GetValue());
}

TEST(CGUISkinWindow, PersistentValuesSurviveRecreationAndAFailedLoad) {
  CSkinWindowHost host;
  ASSERT_TRUE(host.Load("persistent.xml"));
  IParam* gain = FindParam(host.skin, "gain");
  ASSERT_TRUE(gain);
  EXPECT_FLOAT_EQ(0.25f, gain->GetValue());
  gain->SetValue(0.75f);
  // Unloading saves the persistent values in the window, from where the next load takes them.
  host.Unload();
  ASSERT_TRUE(host.Load("persistent.xml"));
  // Looked up again, because the old pointer belonged to the model of the skin just unloaded.
  gain = FindParam(host.skin, "gain");
  ASSERT_TRUE(gain);
  // The saved 0.75 wins over the 0.25 the skin file gives to a fresh window.
  EXPECT_FLOAT_EQ(0.75f, gain->GetValue());

  // {"version" 2, "state" {...}} with the value inside.
  Vexa::Serialization::CMemDataObject written;
  EXPECT_TRUE(host.skin.Serialize(written));
  int version = 0;
  EXPECT_TRUE(written.ReadInt("version", version));
  EXPECT_EQ(2, version);
  Vexa::SkinEngine::CSkinModel::CState state;
  ASSERT_TRUE(written.ReadObject("state", state));
  // Only the persistent parameter is in the state.
  ASSERT_EQ(1u, state.params.size());
  EXPECT_FLOAT_EQ(0.75f, state.params[0].GetValue());

  // A broken skin in the same window fails and keeps the values.
  host.Unload();
  {
    // Lives in a block of its own, so the watcher is gone before the next load, which shows no
    // error box.
    VexaTest::CInputLock lock;
    VexaTest::CBoxWatcher watcher("Skin Parsing Error");
    EXPECT_FALSE(host.Load("broken.xml"));
    watcher.Wait();
    EXPECT_TRUE(watcher.Found());
  }
  ASSERT_TRUE(host.Load("persistent.xml"));
  gain = FindParam(host.skin, "gain");
  ASSERT_TRUE(gain);
  EXPECT_FLOAT_EQ(0.75f, gain->GetValue()) << "the failed load must not overwrite the kept state";
}

// Feeds hand-made data to DeSerialize and reads the saved state back, with no skin loaded. One
// window takes all three inputs in turn, so each step also shows that the state of the step before
// was replaced.
TEST(CGUISkinWindow, TheOlderStateLayoutIsReadInPlaceAndAMissingVersionReportsFalse) {
  Vexa::SkinEngine::CSkinModel::CState older;
  older.params.emplace_back("gain", 0.6f);
  // Version 1: the state's own keys sat in the window's object.
  Vexa::Serialization::CMemDataObject inPlace;
  // Writes the state's keys straight into the object, next to which the version is then put.
  ASSERT_TRUE(older.Serialize(inPlace));
  inPlace.WriteInt("version", 1);
  Vexa::SkinEngine::CGUISkinWindow window;
  EXPECT_TRUE(window.DeSerialize(inPlace));
  ASSERT_EQ(1u, window.GetSavedState().params.size());
  EXPECT_FLOAT_EQ(0.6f, window.GetSavedState().params[0].GetValue());

  // Version 2: the state in its own object.
  older.params[0].SetValue(0.2f);
  Vexa::Serialization::CMemDataObject wrapped;
  wrapped.WriteInt("version", 2);
  // Puts the same keys one level deeper, under "state"; the version number tells the reader which
  // of the two places to look in.
  wrapped.WriteObject("state", older);
  EXPECT_TRUE(window.DeSerialize(wrapped));
  ASSERT_EQ(1u, window.GetSavedState().params.size());
  EXPECT_FLOAT_EQ(0.2f, window.GetSavedState().params[0].GetValue());

  // No "version": read the older way, and the result says so.
  Vexa::Serialization::CMemDataObject unversioned;
  unversioned.WriteString("unrelated", "x");
  // The window still holds 0.2 from the step before. The call returns false and that value is
  // dropped as well.
  EXPECT_FALSE(window.DeSerialize(unversioned));
  EXPECT_TRUE(window.GetSavedState().params.empty()) << "an unreadable state is cleared, not applied in part";
}

// Records the thread of every tick of a skin timer.
class CThreadRecorder : public Vexa::Core::ICommand {
 public:
  void Execute() override { threads.push_back(GetCurrentThreadId()); }
  // Written and read on the test's thread only, as the last check of the test confirms, so it
  // needs no lock.
  std::vector<DWORD> threads;
};

TEST(CGUISkinWindow, HighRefreshPriorityMovesTheBaseTimerToTheTimerThreadAndTheNextSkinKeepsIt) {
  CSkinWindowHost host;
  ASSERT_TRUE(host.Load("high.xml"));
  EXPECT_EQ(2, host.skin.GetSkinUI().GetRefreshPriority());
  EXPECT_TRUE(host.skin.IsBaseTimerThreaded());
  EXPECT_TRUE(host.skin.IsThreadedTimerEnabled());
  CThreadRecorder recorder;
  host.skin.GetSkinTimerProvider().AddTimer(10, &recorder);
  // Ticks need a running message loop. Waiting for three of them, with 3000 as the limit, ends
  // early on a fast machine and still ends on a stuck one.
  VexaTest::PumpUntil([&] { return recorder.threads.size() >= 3; }, 3000);
  Vexa::Core::ICommand* command = &recorder;
  // The recorder is local, so it is taken off the provider before its ticks are counted and before
  // it goes out of scope.
  host.skin.GetSkinTimerProvider().RemoveTimer(command, false);
  ASSERT_GE(recorder.threads.size(), 3u);
  // The base timer runs on a thread of its own, yet skin timers must still tick on the thread that
  // owns the window, where skin objects may be touched.
  for (DWORD thread : recorder.threads) EXPECT_EQ(GetCurrentThreadId(), thread);

  host.Unload();
  // The timer thread stops with the skin, while the priority itself is kept for the next one.
  EXPECT_FALSE(host.skin.IsThreadedTimerEnabled());
  // This skin comes up with priority 2 and the timer thread running again, both carried over from
  // the one before.
  ASSERT_TRUE(host.Load("empty.xml"));
  EXPECT_EQ(2, host.skin.GetSkinUI().GetRefreshPriority());
  EXPECT_TRUE(host.skin.IsBaseTimerThreaded());
  EXPECT_TRUE(host.skin.IsThreadedTimerEnabled()) << "the priority outlives the skin";
}

TEST(CGUISkinWindow, RefreshPriorityOtherThanNormalOrHighSelectsTheWindowTimers) {
  Vexa::SkinEngine::CGUISkinWindow window;
  // Starts from the threaded state, so the first value of the loop has to switch it off. Together
  // with the high priority test this leaves 1 and 2 as the threaded values.
  window.SetRefreshPriority(1);
  EXPECT_TRUE(window.IsBaseTimerThreaded());
  for (int priority : {3, -1, 0}) {
    window.SetRefreshPriority(priority);
    EXPECT_FALSE(window.IsBaseTimerThreaded()) << priority;
  }
}

// A source of edit gestures driven by the test.
class CGestureSource : public Vexa::Core::IConstCapture {
 public:
  Vexa::Core::IEventProvider& GetCaptureStartedEvent() const override { return m_started; }
  Vexa::Core::IEventProvider& GetCaptureEndedEvent() const override { return m_ended; }
  bool IsCaptured() const override { return false; }
  void Start() { m_started.Notify(); }
  void End() { m_ended.Notify(); }

 private:
  mutable Vexa::Core::CEventProvider m_started;
  mutable Vexa::Core::CEventProvider m_ended;
};

// Counts SaveState and ignores the rest. Both events share one provider, because no test here
// raises or tells them apart.
class CRecordingHistory : public Vexa::Serialization::IHistoryManager {
 public:
  bool CanRedo() const override { return false; }
  bool CanUndo() const override { return false; }
  void Redo() override {}
  void Undo() override {}
  void SaveState() override { ++saves; }
  void RefreshState() override {}
  void Clear() override {}
  Vexa::Core::IEventProvider& GetRedoStateChangedEvent() override { return m_event; }
  Vexa::Core::IEventProvider& GetUndoStateChangedEvent() override { return m_event; }
  int saves = 0;

 private:
  Vexa::Core::CEventProvider m_event;
};

TEST(CGUISkinWindow, AGestureThatEditedAPersistentValueSavesOneUndoPoint) {
  CSkinWindowHost host;
  CGestureSource source;
  CRecordingHistory history;
  // Set before the load, so the listener is in place when the skin's gestures begin.
  host.skin.SetGestureListener(&history);
  ASSERT_TRUE(host.Load("persistent.xml"));
  host.skin.GetSkinUI().AddCaptureSource(&source);
  IParam* gain = FindParam(host.skin, "gain");
  ASSERT_TRUE(gain);

  source.Start();
  gain->SetValue(0.5f);
  // Two edits inside one gesture: the undo point is made at the end of it, so they count as one
  // step.
  gain->SetValue(0.6f);
  source.End();
  EXPECT_EQ(1, history.saves);

  // No value changes between this start and end, so the mark left by the first gesture must have
  // been reset.
  source.Start();
  source.End();
  EXPECT_EQ(1, history.saves) << "a gesture that changed nothing saves nothing";
  // The source and the history are declared after the host and die before it. The source is taken
  // out and the skin unloaded while both still exist.
  host.skin.GetSkinUI().RemoveCaptureSource(&source);
  host.Unload();
}

TEST(CGUISkinWindow, APersistentChangeIsNotifiedOnceOnTheGuiThreadAndNotAfterTheWindowWent) {
  CSkinWindowHost host;
  ASSERT_TRUE(host.Load("persistent.xml"));
  std::vector<DWORD> threads;
  struct CRecord : Vexa::Core::ICommand {
    std::vector<DWORD>* threads;
    // Takes the address of the list, so the test can look at it while the listener stays
    // registered.
    explicit CRecord(std::vector<DWORD>* t) : threads(t) {}
    void Execute() override { threads->push_back(GetCurrentThreadId()); }
  } record(&threads);
  host.skin.GetPersistentStateChangedEvent().AddListener(&record);
  IParam* gain = FindParam(host.skin, "gain");
  ASSERT_TRUE(gain);
  gain->SetValue(0.9f);
  // The change is sent as a window message, which waits until messages are pumped.
  EXPECT_TRUE(threads.empty()) << "posted, not run at once";
  VexaTest::PumpUntil([&] { return !threads.empty(); }, 2000);
  // Goes on pumping after the first call, to give a second, unwanted notification time to arrive
  // before the count is checked.
  VexaTest::PumpFor(30);
  ASSERT_EQ(1u, threads.size());
  EXPECT_EQ(GetCurrentThreadId(), threads[0]);

  // Queued, then the window goes before the message is dispatched.
  gain->SetValue(0.1f);
  host.Unload();
  VexaTest::PumpFor(50);
  EXPECT_EQ(1u, threads.size());
  host.skin.GetPersistentStateChangedEvent().RemoveListener(&record);
}

TEST(CGUISkinWindow, ANotificationQueuedForAClearedSkinNeverRunsAndTheNextSkinNotifiesAgain) {
  CSkinWindowHost host;
  ASSERT_TRUE(host.Load("persistent.xml"));
  int notified = 0;
  struct CCount : Vexa::Core::ICommand {
    int* count;
    explicit CCount(int* c) : count(c) {}
    void Execute() override { ++*count; }
  } counter(&notified);
  host.skin.GetPersistentStateChangedEvent().AddListener(&counter);
  IParam* gain = FindParam(host.skin, "gain");
  ASSERT_TRUE(gain);
  gain->SetValue(0.4f);
  // Cleared while the message waits in the window's queue.
  host.skin.ClearSkin();
  VexaTest::PumpFor(50);
  EXPECT_EQ(0, notified);

  host.Unload();
  ASSERT_TRUE(host.Load("persistent.xml"));
  gain = FindParam(host.skin, "gain");
  ASSERT_TRUE(gain);
  // A "already posted" state carried over from the cancelled message would keep this change from
  // being sent, and the wait below would run out.
  gain->SetValue(0.6f);
  VexaTest::PumpUntil([&] { return notified > 0; }, 2000);
  EXPECT_EQ(1, notified);
  host.skin.GetPersistentStateChangedEvent().RemoveListener(&counter);
}

TEST(CGUISkinWindow, ARightClickOrACtrlClickRunsTheContextCommand) {
  CSkinWindowHost host;
  ASSERT_TRUE(host.Load("native_color.xml"));
  int runs = 0;
  struct CCount : Vexa::Core::ICommand {
    int* count;
    explicit CCount(int* c) : count(c) {}
    void Execute() override { ++*count; }
  } command(&runs);
  host.skin.SetContextCommand(&command);
  HWND window = host.skin.GetHandle();
  // The point 10, 10 in client coordinates, well inside the 120 by 80 window of this skin.
  const LPARAM at = MAKELPARAM(10, 10);
  auto click = [&](UINT down, UINT up, WPARAM keys) {
    // Sent and not posted, so each handler has finished before the next line runs; the short pump
    // afterwards delivers whatever the click posted.
    SendMessageA(window, down, keys, at);
    // A button-up message reports the keys still held, so the mouse buttons are masked out while
    // Ctrl, if given, stays.
    SendMessageA(window, up, keys & ~WPARAM(MK_LBUTTON | MK_RBUTTON), at);
    VexaTest::PumpFor(5);
  };
  click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON);
  EXPECT_EQ(0, runs) << "a plain left click";
  click(WM_RBUTTONDOWN, WM_RBUTTONUP, MK_RBUTTON);
  EXPECT_EQ(1, runs) << "a right click";
  // Ctrl held as this thread's key state says (GetKeyState).
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  // The high bit of an entry means the key is down. The whole table is read first, so that the
  // other keys keep their state when it is written back.
  keys[VK_CONTROL] |= 0x80;
  SetKeyboardState(keys);
  click(WM_LBUTTONDOWN, WM_LBUTTONUP, MK_LBUTTON | MK_CONTROL);
  // Clears only the high bit again, so that Ctrl does not seem held in the tests that follow in
  // this process.
  keys[VK_CONTROL] &= 0x7F;
  SetKeyboardState(keys);
  EXPECT_EQ(2, runs) << "a Ctrl + left click";
  // The command is local and dies before the host, so the window must not keep its address.
  host.skin.SetContextCommand(nullptr);
}

}  // namespace
