#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>
#include <objidl.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "DataModel/Objects/CCaptureParam.h"
#include "Serialization/CMemDataObject.h"
#include "SkinEngine/ObjectLookups.h"
#include "foundation/Support/TestHelpers.h"
#include "graphics/Support/ScreenshotFile.h"
#include "plugin/Editor/Support/EditorTestSupport.h"
#include "skin/Support/SkinInput.h"
#include "skin/tools/SkinArt.h"

namespace {

using namespace EditorTest;
using Vexa::Core::C2DSize;
using VexaTest::CTestWindow;
using VexaTest::PumpFor;

// The tests set 0.75 or 0.5, both different from the default 0.25, so a value that was lost and
// reset shows up in the comparison. Both are exact in binary, which allows comparing with plain
// equality after a round trip.
const char* const kLevelParam =
    "<PARAM id=\"level\" persistent=\"true\" min=\"0\" max=\"1\" default=\"0.25\"/>";
// Uses the gain: a parameter of its own follows it.
const char* const kGainLink =
    "<PARAM id=\"gain\" persistent=\"true\" min=\"-60\" max=\"60\" default=\"0\"/>"
    "<PARAM_LINK from=\"dsp.input1\" to=\"gain\"/>";

VexaTest::SWindowPlace Place(int width, int height) {
  VexaTest::SWindowPlace place;
  place.width = width;
  place.height = height;
  return place;
}

// Gives null when no skin model exists or the skin has no object of that id. The tests look the
// parameter up afresh after each opening instead of keeping the pointer across a close.
Vexa::DataModel::Objects::ICaptureParam* FindSkinParam(CAudioPluginSkinGUI& editor, const char* id) {
  Vexa::SkinEngine::ISkinModel* model = editor.GetSkinWindow().GetSkinUI().GetModel();
  if (!model || !model->GetObjects()->Find(id)) return nullptr;
  return Vexa::SkinEngine::FindParamObject(id, model->GetObjects());
}

// The editor part a preset or project gives: a skin of its own.
void ChoosePresetSkin(CAudioPluginSkinGUI& editor, const char* storedPath) {
  // Goes through the same DeSerialize call as a real stored state, so on an open editor it can
  // reload the skin at once, while on a closed one the choice waits for Open. The path may be
  // absolute or relative, as in "Skins\My.xml".
  Vexa::Serialization::CMemDataObject state;
  state.WriteBool("useDefault", false);
  state.WriteString("skinFile", storedPath);
  editor.DeSerialize(state);
}

// Returns the filter's persisted bytes, or an empty vector if the interface, the stream or the
// save fails. Callers notice this because the tags they search for are then absent.
std::vector<BYTE> SaveStream(IBaseFilter* filter) {
  std::vector<BYTE> bytes;
  IPersistStream* persist = nullptr;
  if (FAILED(filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist)))) return bytes;
  IStream* stream = nullptr;
  // TRUE makes the stream own its memory block, so the Release below frees both. The bytes must
  // therefore be copied out before that.
  if (SUCCEEDED(CreateStreamOnHGlobal(nullptr, TRUE, &stream)) && SUCCEEDED(persist->Save(stream, TRUE))) {
    STATSTG stat = {};
    stream->Stat(&stat, STATFLAG_NONAME);
    bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
    LARGE_INTEGER zero = {};
    // Saving leaves the stream position at the end; without going back to the start the read would
    // return nothing.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    ULONG read = 0;
    stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &read);
  }
  if (stream) stream->Release();
  persist->Release();
  return bytes;
}

// Counterpart of SaveStream: copies the bytes into a memory stream, rewinds it and returns the
// result of the filter's own Load, or the first failure before it.
HRESULT LoadStream(IBaseFilter* filter, const std::vector<BYTE>& bytes) {
  IPersistStream* persist = nullptr;
  HRESULT hr = filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist));
  if (FAILED(hr)) return hr;
  IStream* stream = nullptr;
  hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  if (SUCCEEDED(hr)) {
    ULONG written = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    LARGE_INTEGER zero = {};
    // Load reads from the current position, which the write has moved to the end.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    hr = persist->Load(stream);
    stream->Release();
  }
  persist->Release();
  return hr;
}

// Cuts out the editor's section including both tags; 6 is the length of "</GUI>". An empty result
// means that one of the tags was not found.
std::string GUIPartOf(const std::vector<BYTE>& bytes) {
  const std::string text(bytes.begin(), bytes.end());
  const size_t start = text.find("<GUI>");
  const size_t end = text.find("</GUI>");
  if (start == std::string::npos || end == std::string::npos) return std::string();
  return text.substr(start, end + 6 - start);
}

// The first visible dialog box of this process.
BOOL CALLBACK FindProcessBox(HWND window, LPARAM param) {
  // The caller must set the window behind param to null first, because it is written only on a
  // match. Message boxes and the common open dialog share the class "#32770", so both are found.
  // Returning FALSE ends the enumeration at the first match.
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[16] = {};
  GetClassNameA(window, className, sizeof(className));
  if (process != GetCurrentProcessId() || lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window))
    return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

// The last text of a static control in a box.
BOOL CALLBACK ReadBoxText(HWND control, LPARAM param) {
  // Empty statics, such as the one holding a message box's icon, are passed over so that they
  // cannot replace the message. Each later text overwrites an earlier one, and the string stays as
  // it was if there is none.
  char className[16] = {};
  GetClassNameA(control, className, sizeof(className));
  if (lstrcmpiA(className, "Static") != 0) return TRUE;
  char text[4096] = {};
  GetWindowTextA(control, text, sizeof(text));
  if (text[0]) *reinterpret_cast<std::string*>(param) = text;
  return TRUE;
}

// Watches for any dialog box of this process until stopped; presses OK on
// each one it finds and keeps its caption.
class CAnyBoxWatcher {
 public:
  // The thread starts looking during construction, so the object has to exist before the call that
  // might raise a box.
  CAnyBoxWatcher() : m_thread([this] { Run(); }) {}
  ~CAnyBoxWatcher() { Stop(); }
  // May be called more than once: after the first join the thread is no longer joinable, so the
  // destructor's call does nothing further.
  void Stop() {
    m_stop = true;
    if (m_thread.joinable()) m_thread.join();
  }
  // Filled by the watcher thread without a lock; read it only after Stop has returned.
  std::vector<std::string> captions;

 private:
  void Run() {
    while (!m_stop) {
      HWND box = nullptr;
      EnumWindows(&FindProcessBox, reinterpret_cast<LPARAM>(&box));
      if (box) {
        char caption[256] = {};
        GetWindowTextA(box, caption, sizeof(caption));
        captions.push_back(caption);
        // Posted, not sent, so the watcher does not wait for the box's thread to handle it. The
        // pause that follows gives the box time to vanish; otherwise the next round could find it
        // again and note its caption twice.
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        Sleep(200);
      }
      Sleep(10);
    }
  }
  std::atomic<bool> m_stop{false};
  // Declared last because members are built in this order: Run uses the stop flag and the captions
  // as soon as the thread exists.
  std::thread m_thread;
};

BOOL CALLBACK NoteTooltip(HWND window, LPARAM data) {
  char name[32] = {};
  GetClassNameA(window, name, sizeof(name));
  if (lstrcmpA(name, TOOLTIPS_CLASSA) == 0) reinterpret_cast<std::vector<HWND>*>(data)->push_back(window);
  return TRUE;
}

// The texts of this thread's tooltips.
std::vector<std::string> TooltipTexts() {
  // Only windows of the calling thread are looked at, so this has to run on the thread that
  // created the skin's tooltips.
  std::vector<HWND> tips;
  EnumThreadWindows(GetCurrentThreadId(), NoteTooltip, reinterpret_cast<LPARAM>(&tips));
  std::vector<std::string> texts;
  for (HWND tip : tips) {
    TOOLINFOA info = {};
    info.cbSize = sizeof(info);
    // Asks for the first tool of each tooltip window; a tooltip without tools is left out. The
    // call also fills in the owner and id by which the text request below finds the same tool, so
    // the two must stay in this order.
    if (!SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info))) continue;
    char text[256] = {};
    info.lpszText = text;
    SendMessageA(tip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
    texts.push_back(text);
  }
  return texts;
}

// Covers the plain path from filter to screen: the interface obtained from the filter must be the
// bench's editor, and opening it must load the factory skin, size the host window to 360 by 180
// and draw the knob at the filter's current gain.
TEST(CAudioPluginSkinGUI, TheFiltersEditorShowsTheFactorySkinWithoutAnyMessage) {
  CEditorBench bench("factory");
  ASSERT_TRUE(bench.Create());
  auto* data = bench.Query<DX::IDXCustomData>(DX::IID_IDXCustomData);
  ASSERT_NE(nullptr, data);
  Vexa::Audio::Plugin::IPluginGUI* gui = data->GetPluginGUI();
  data->Release();
  ASSERT_EQ(static_cast<Vexa::Audio::Plugin::IPluginGUI*>(bench.editor), gui);

  // Larger than the skin's 360 by 180, so the size checks below cannot pass merely because the
  // host took over its parent's size.
  CTestWindow window({}, nullptr, Place(420, 240));
  ASSERT_TRUE(window.Handle());
  // Must be running before Open: an unexpected box would otherwise block this thread for good
  // instead of failing the test.
  CAnyBoxWatcher watcher;
  ASSERT_TRUE(gui->Open(window.Handle()));
  // Opened hidden; the property page shows it.
  EXPECT_FALSE(IsWindowVisible(static_cast<HWND>(gui->GetWindowHandle())));
  gui->Show(true);
  PumpFor(50);
  watcher.Stop();
  // The streamed part is evaluated only when the check fails, so front() is not called on an empty
  // list.
  EXPECT_TRUE(watcher.captions.empty()) << watcher.captions.front();

  EXPECT_TRUE(bench.editor->GetSkinWindow().IsLoaded());
  EXPECT_EQ(bench.SkinPath("default.xml"), bench.editor->GetSkinPath());
  EXPECT_TRUE(bench.editor->UsesGlobalSkin());
  C2DSize size;
  EXPECT_EQ(C2DSize(360, 180), gui->GetSize(size));
  HWND host = static_cast<HWND>(gui->GetWindowHandle());
  ASSERT_NE(nullptr, host);
  EXPECT_EQ(window.Handle(), GetParent(host));
  EXPECT_STREQ("", gui->GetTitle());

  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = CaptureWindow(host, width, height);
  ASSERT_EQ(360, width);
  ASSERT_EQ(180, height);
  const std::string png = VexaTest::SaveScreenshot("editor-factory-skin", pixels.data(), width, height);
  std::printf("screenshot: %s\n", png.c_str());
  // The last and the first pixel are opposite corners of the picture, so the background colour has
  // to reach across the full skin.
  EXPECT_EQ(0x262A30u, pixels[static_cast<size_t>(height - 1) * width + width - 1]);
  EXPECT_EQ(0x262A30u, pixels[0]);
  // At 0 dB, the middle of -60..60, the knob shows its middle frame.
  EXPECT_FLOAT_EQ(0.f, bench.GetParam(1));
  // Frames count from zero across the knob's travel, so half the frame count picks the one for the
  // middle value. The frame is then searched for in the captured picture, which keeps the test
  // independent of the knob's position.
  const SFrame middle =
      ReadStripFrame("gain_knob.bmp", SkinArt::kGainKnobFrame, SkinArt::kGainKnobFrames / 2);
  ASSERT_EQ(SkinArt::kGainKnobFrame, middle.size);
  EXPECT_NE(-1, FindFrame(pixels, width, height, middle).x);
  EXPECT_EQ(std::vector<std::string>({"Gain: +0.0 dB"}), TooltipTexts());
  gui->Close();
  EXPECT_EQ(nullptr, gui->GetWindowHandle());
}

struct SFallbackCase {
  // Printed with a failure to tell which row was running.
  const char* name;
  bool factorySkin;    // the factory default file exists
  const char* preset;  // the preset's stored skin file, null: follows the global skin
  const char* global;  // the global skin file below "Skins", null: the factory default
  // False leaves the named global file unwritten, so the setting points at nothing.
  bool globalExists;
  std::vector<std::string> answers;  // files below "Skins" the user picks, then cancel
  // The complete prompt log in order, so a missing, additional or swapped prompt fails the row.
  std::vector<std::string> expected;
  const char* shown;  // the file below "Skins" loaded at the end, null: none
  // Compared with the live flag as well as with the "useDefault" value the editor writes
  // afterwards.
  bool followsGlobal;
  const char* savedGlobal;  // the global skin file afterwards, below "Skins"
};

// Log entries for boxes read "box", the caption, a colon and the text; those for the chooser read
// "choose" and its title.
const char* const kLoadFailed = "box Error: Could not load skin. Please choose a valid skin file.";

TEST(CAudioPluginSkinGUI, TheFallbackChainAsksInItsOrderAndEndsOnTheRightSkin) {
  // Example, the row where global and preset both fail: "gone.xml" is missing, so an error and the
  // preset chooser appear. With no answers the chooser counts as cancelled, and the global skin is
  // announced. "lost.xml" is missing too, which gives the second error, and "default.xml" is
  // loaded. The editor then follows the global skin, and the global setting itself has become
  // "default.xml".
  const SFallbackCase cases[] = {
      {"preset skin missing, global fine, chooser cancelled",
       true,
       "Skins\\gone.xml",
       "global.xml",
       true,
       {},
       {kLoadFailed, "choose Choose skin for current preset", "box Information: Loading global skin."},
       "global.xml",
       true,
       "global.xml"},
      {"preset skin as a device path",
       true,
       "\\\\.\\C:\\gone.xml",
       "global.xml",
       true,
       {},
       {kLoadFailed, "choose Choose skin for current preset", "box Information: Loading global skin."},
       "global.xml",
       true,
       "global.xml"},
      {"global skin missing, chooser cancelled",
       true,
       nullptr,
       "lost.xml",
       false,
       {},
       {kLoadFailed, "choose Choose global skin"},
       "default.xml",
       true,
       "default.xml"},
      {"working global skin", true, nullptr, "global.xml", true, {}, {}, "global.xml", true, "global.xml"},
      {"a broken choice, then a good one",
       true,
       "Skins\\gone.xml",
       "global.xml",
       true,
       {"broken.xml", "mine.xml"},
       {kLoadFailed, "choose Choose skin for current preset", kLoadFailed,
        "choose Choose skin for current preset"},
       "mine.xml",
       false,
       "global.xml"},
      {"global skin missing and global and preset both failing",
       true,
       "Skins\\gone.xml",
       "lost.xml",
       false,
       {},
       {kLoadFailed, "choose Choose skin for current preset", "box Information: Loading global skin.",
        "box Error: Could not load global skin. Loading factory default skin instead."},
       "default.xml",
       true,
       "default.xml"},
      {"factory default is the global skin and missing",
       false,
       nullptr,
       nullptr,
       false,
       {},
       {kLoadFailed, "choose Choose global skin",
        "box Error: Could not load factory default skin. Please reinstall the software."},
       nullptr,
       false,
       "default.xml"},
  };
  for (const SFallbackCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row gets its own bench, so a global setting changed by one fallback does not reach the
    // next row.
    CEditorBench bench("fallback", c.factorySkin);
    bench.WriteSkin("mine.xml", RootSkin(90, 40, "#405060"));
    // The start tag is never closed, so this file exists but cannot be parsed. It tests a bad
    // choice separately from a missing file.
    bench.WriteSkin("broken.xml", "<SKIN width=\"10\"");
    if (c.global && c.globalExists) bench.WriteSkin(c.global, RootSkin(100, 60, "#102030"));
    // After the filter: its core loads the global settings.
    ASSERT_TRUE(bench.Create());
    if (c.global) bench.SetGlobalSkin(bench.SkinPath(c.global));
    CRecordingPrompts prompts;
    for (const std::string& answer : c.answers) prompts.answers.push_back(bench.SkinPath(answer));
    bench.editor->SetPrompts(&prompts);
    // The parse report is a real box, not one of the recorded prompts, and no thread here would
    // close it.
    bench.editor->GetSkinWindow().SetShowReport(false);
    if (c.preset) ChoosePresetSkin(*bench.editor, c.preset);

    CTestWindow window({}, nullptr, Place(300, 200));
    // Opening succeeds even in the row where no skin can be loaded at all; whether a skin is shown
    // is a separate question, checked through IsLoaded.
    ASSERT_TRUE(bench.editor->Open(window.Handle()));
    EXPECT_EQ(c.expected, prompts.log);
    EXPECT_EQ(c.shown != nullptr, bench.editor->GetSkinWindow().IsLoaded());
    if (c.shown) {
      EXPECT_EQ(bench.SkinPath(c.shown), bench.editor->GetSkinPath());
    }
    EXPECT_EQ(c.followsGlobal, bench.editor->UsesGlobalSkin());
    // Where the global skin failed, the setting must have been moved to the factory file; where
    // only the preset failed, it must be untouched.
    EXPECT_EQ(bench.SkinPath(c.savedGlobal), bench.GlobalSkin());

    Vexa::Serialization::CMemDataObject state;
    bench.editor->Serialize(state);
    // Starts as the opposite of the expected value, so a read that leaves the variable alone
    // cannot pass.
    bool useDefault = !c.followsGlobal;
    EXPECT_TRUE(state.ReadBool("useDefault", useDefault));
    EXPECT_EQ(c.followsGlobal, useDefault);
    bench.editor->Close();
  }
}

// The real boxes and the real open dialog, found by caption and title.
TEST(CAudioPluginSkinGUI, AMissingPresetSkinShowsTheRealBoxesAndTheOpenDialogInOrder) {
  CEditorBench bench("real-boxes");
  bench.WriteSkin("global.xml", RootSkin(100, 60, "#102030"));
  ASSERT_TRUE(bench.Create());
  bench.SetGlobalSkin(bench.SkinPath("global.xml"));
  ChoosePresetSkin(*bench.editor, "Skins\\gone.xml");
  CTestWindow window({}, nullptr, Place(300, 200));

  struct SSeen {
    std::string caption;
    std::string text;
  };
  // Belongs to the watcher thread until the join below; the string and vector writes have no lock.
  std::vector<SSeen> seen;
  std::atomic<bool> stop{false};
  // Notes one box at a time: read caption and text, ask it to close, then wait until it is gone so
  // that it is not noted twice. The 60 second limit keeps the loops from running on if a box never
  // disappears.
  std::thread watcher([&] {
    const DWORD start = GetTickCount();
    while (!stop && GetTickCount() - start < 60000) {
      HWND box = nullptr;
      EnumWindows(&FindProcessBox, reinterpret_cast<LPARAM>(&box));
      if (!box) {
        Sleep(20);
        continue;
      }
      SSeen item;
      char caption[256] = {};
      GetWindowTextA(box, caption, sizeof(caption));
      item.caption = caption;
      EnumChildWindows(box, &ReadBoxText, reinterpret_cast<LPARAM>(&item.text));
      seen.push_back(item);
      // Cancel closes the message boxes and the open dialog alike.
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
      while (IsWindow(box) && IsWindowVisible(box) && GetTickCount() - start < 60000) Sleep(20);
    }
  });
  bool opened = false;
  {
    VexaTest::CInputLock modal;
    opened = bench.editor->Open(window.Handle());
  }
  // Open has returned, so no more boxes can come from it. The join has to precede the first look
  // at the list.
  stop = true;
  watcher.join();
  ASSERT_TRUE(opened);
  // One more than the recorded prompts for the same situation, because the parse report also
  // appears here. The global skin then loads without a box of its own.
  ASSERT_EQ(4u, seen.size());
  EXPECT_EQ("Skin Parsing Error", seen[0].caption);
  // Searched for inside the report, which may hold more text. The relative "Skins\gone.xml" must
  // have been turned into the full path by then.
  EXPECT_NE(std::string::npos,
            seen[0].text.find("- error: " + bench.SkinPath("gone.xml") + ": file does not exist"))
      << seen[0].text;
  EXPECT_EQ("Error", seen[1].caption);
  EXPECT_EQ("Could not load skin. Please choose a valid skin file.", seen[1].text);
  EXPECT_EQ("Choose skin for current preset", seen[2].caption);
  EXPECT_EQ("Information", seen[3].caption);
  EXPECT_EQ("Loading global skin.", seen[3].text);
  EXPECT_TRUE(bench.editor->GetSkinWindow().IsLoaded());
  EXPECT_EQ(bench.SkinPath("global.xml"), bench.editor->GetSkinPath());
  EXPECT_TRUE(bench.editor->UsesGlobalSkin());
  bench.editor->Close();
}

// Follows one choice and one value through a save and a load: an absolute path goes in, a path
// relative to the data folder is stored, and a fresh instance turns it back into the absolute one.
TEST(CAudioPluginSkinGUI, ThePersistStreamKeepsTheSkinChoiceRelativeAndTheSkinsValues) {
  CEditorBench bench("stream");
  bench.WriteSkin("My.xml", RootSkin(80, 50, "#305070", kLevelParam));
  ASSERT_TRUE(bench.Create());
  ChoosePresetSkin(*bench.editor, (bench.DataFolder() + "\\Skins\\My.xml").c_str());
  EXPECT_EQ(bench.SkinPath("My.xml"), bench.editor->GetSkinPath());
  CTestWindow window({}, nullptr, Place(300, 200));
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  auto* level = FindSkinParam(*bench.editor, "level");
  ASSERT_NE(nullptr, level);
  level->SetValue(0.75f);
  PumpFor(20);

  // Saved while the editor is still open, so the skin's state has to come from the live parameter,
  // now 0.75.
  const std::vector<BYTE> bytes = SaveStream(bench.Filter());
  const std::string part = GUIPartOf(bytes);
  const size_t useDefault = part.find("<useDefault>0</useDefault>");
  const size_t skinFile = part.find("<skinFile>Skins\\My.xml</skinFile>");
  const size_t version = part.find("<version>2</version>");
  const size_t state = part.find("<state>");
  ASSERT_NE(std::string::npos, useDefault) << part;
  ASSERT_NE(std::string::npos, skinFile) << part;
  ASSERT_NE(std::string::npos, version) << part;
  ASSERT_NE(std::string::npos, state) << part;
  // The order of the elements is part of the stored format being checked, not just their presence.
  EXPECT_LT(useDefault, skinFile);
  EXPECT_LT(skinFile, version);
  EXPECT_LT(version, state);
  bench.editor->Close();

  // A new instance reads it back: the absolute path, then the skin's value.
  ASSERT_TRUE(bench.Create());
  // Loaded before the editor is opened: the path is available at once, while the skin's value has
  // to be kept until Open has built the skin it belongs to.
  EXPECT_EQ(S_OK, LoadStream(bench.Filter(), bytes));
  EXPECT_FALSE(bench.editor->UsesGlobalSkin());
  EXPECT_EQ(bench.SkinPath("My.xml"), bench.editor->GetSkinPath());
  CRecordingPrompts prompts;
  bench.editor->SetPrompts(&prompts);
  CTestWindow other({}, nullptr, Place(300, 200));
  ASSERT_TRUE(bench.editor->Open(other.Handle()));
  // No prompt means the restored path led straight to the file.
  EXPECT_TRUE(prompts.log.empty());
  level = FindSkinParam(*bench.editor, "level");
  ASSERT_NE(nullptr, level);
  EXPECT_EQ(0.75f, level->GetValue());
  bench.editor->Close();
}

TEST(CAudioPluginSkinGUI, StoredChoicesOutsideTheDataFolderStayAbsoluteAndEmptyPartsKeepTheChoice) {
  CEditorBench bench("choice");
  ASSERT_TRUE(bench.Create());
  // The editor is never opened in this test, so the file need not exist; only the handling of the
  // stored text is checked.
  ChoosePresetSkin(*bench.editor, "D:\\Skins\\Other.xml");
  Vexa::Serialization::CMemDataObject written;
  bench.editor->Serialize(written);
  char* text = nullptr;
  ASSERT_TRUE(written.ReadString("skinFile", text));
  EXPECT_STREQ("D:\\Skins\\Other.xml", text);
  // ReadString hands over an array that the caller has to delete. The variable is reused below,
  // where the read is expected to fail and there is nothing to free.
  delete[] text;

  // Missing keys leave the choice as it is.
  const Vexa::Serialization::CMemDataObject empty;
  bench.editor->DeSerialize(empty);
  EXPECT_FALSE(bench.editor->UsesGlobalSkin());
  EXPECT_STREQ("D:\\Skins\\Other.xml", bench.editor->GetSkinPath());

  // "useDefault" true selects the global skin.
  Vexa::Serialization::CMemDataObject global;
  global.WriteBool("useDefault", true);
  bench.editor->DeSerialize(global);
  EXPECT_TRUE(bench.editor->UsesGlobalSkin());
  EXPECT_EQ(bench.GlobalSkin(), bench.editor->GetSkinPath());
  Vexa::Serialization::CMemDataObject again;
  bench.editor->Serialize(again);
  // Once the global skin is chosen, the earlier path is not written beside the flag.
  EXPECT_FALSE(again.ReadString("skinFile", text));
}

// Opening with another parent must move the existing host window without loading again, while
// closing destroys the skin window and keeps its values for the next opening.
TEST(CAudioPluginSkinGUI, OpeningTwiceMovesTheLoadedSkinAndCloseOpenReappliesItsState) {
  CEditorBench bench("reparent");
  bench.WriteSkin("My.xml", RootSkin(80, 50, "#305070", kLevelParam));
  ASSERT_TRUE(bench.Create());
  CRecordingPrompts prompts;
  bench.editor->SetPrompts(&prompts);
  ChoosePresetSkin(*bench.editor, "Skins\\My.xml");
  int loads = 0;
  // The event is also raised when a skin goes away, so only calls that find a skin loaded are
  // counted.
  VexaTest::CLambdaCommand countLoads([&] { loads += bench.editor->GetSkinWindow().IsLoaded() ? 1 : 0; });
  bench.editor->GetSkinWindow().GetLoadedChangedEvent().AppendListener(&countLoads);

  // A small hidden first parent. The host must still take the skin's 80 by 50, not the 10 by 10 of
  // this window.
  CTestWindow sizing({}, nullptr, Place(10, 10));
  ShowWindow(sizing.Handle(), SW_HIDE);
  CTestWindow window({}, nullptr, Place(300, 200));
  ASSERT_TRUE(bench.editor->Open(sizing.Handle()));
  HWND host = static_cast<HWND>(bench.editor->GetWindowHandle());
  EXPECT_EQ(sizing.Handle(), GetParent(host));
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  EXPECT_EQ(host, static_cast<HWND>(bench.editor->GetWindowHandle()));
  EXPECT_EQ(window.Handle(), GetParent(host));
  EXPECT_EQ(1, loads);
  RECT place = {};
  GetClientRect(host, &place);
  EXPECT_EQ(80, place.right);
  EXPECT_EQ(50, place.bottom);
  // A null parent is refused and leaves the open editor alone: the steps below go on using the
  // same host.
  EXPECT_FALSE(bench.editor->Open(nullptr));

  // A new skin size resizes the host at once and is announced on the next turn.
  int sizeEvents = 0;
  VexaTest::CLambdaCommand countSizes([&] { ++sizeEvents; });
  bench.editor->GetSizeChangedEvent().AppendListener(&countSizes);
  bench.editor->GetSkinWindow().SetSize(C2DSize(100, 70));
  GetClientRect(host, &place);
  EXPECT_EQ(100, place.right);
  EXPECT_EQ(70, place.bottom);
  // No messages have been pumped since the resize, so the announcement must still be waiting.
  // After pumping, exactly one is expected.
  EXPECT_EQ(0, sizeEvents);
  VexaTest::PumpUntil([&] { return sizeEvents > 0; }, 2000);
  EXPECT_EQ(1, sizeEvents);
  // The listener is a local object, so it is taken off the event before it goes out of scope.
  bench.editor->GetSizeChangedEvent().RemoveListener(&countSizes);

  FindSkinParam(*bench.editor, "level")->SetValue(0.5f);
  bench.editor->Close();
  // Closing destroys the skin window, so the 0.5 found after the next opening was kept by the
  // editor and applied again, and the load count rises to 2.
  EXPECT_FALSE(bench.editor->GetSkinWindow().IsCreated());
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  EXPECT_EQ(2, loads);
  EXPECT_EQ(0.5f, FindSkinParam(*bench.editor, "level")->GetValue());
  // Serves as a marker for the plug-in's objects: present while the editor is connected, absent
  // after the connections are removed.
  EXPECT_NE(nullptr,
            bench.editor->GetSkinWindow().GetSkinUI().GetModel()->GetObjects()->Find("midi.last_message"));

  // Disconnected while open: the skin goes; the next one has no plug-in objects.
  bench.editor->SetConnections(nullptr);
  EXPECT_FALSE(bench.editor->GetSkinWindow().IsCreated());
  EXPECT_EQ(nullptr, bench.editor->GetWindowHandle());
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  EXPECT_TRUE(bench.editor->GetSkinWindow().IsLoaded());
  EXPECT_EQ(nullptr,
            bench.editor->GetSkinWindow().GetSkinUI().GetModel()->GetObjects()->Find("midi.last_message"));
  // Covers the whole test: neither moving, reopening nor disconnecting may ask the user anything.
  EXPECT_TRUE(prompts.log.empty());
  bench.editor->Close();
  // The editor outlives this local listener, as the bench was declared first, so the link has to
  // be cut here.
  bench.editor->GetSkinWindow().GetLoadedChangedEvent().RemoveListener(&countLoads);
}

TEST(CAudioPluginSkinGUI, AWriteThroughTheSkinReachesTheFilterAndOpeningKeepsHostChanges) {
  CEditorBench bench("write");
  bench.WriteSkin("My.xml", RootSkin(80, 50, "#305070", kGainLink));
  ASSERT_TRUE(bench.Create());
  ChoosePresetSkin(*bench.editor, "Skins\\My.xml");
  // Two undo points, then a host change: opening the editor keeps the change
  // (nothing is re-applied) and makes no undo point of its own.
  Vexa::Serialization::IHistoryManager& history = bench.plug->GetInternals().GetHistory();
  ASSERT_EQ(S_OK, bench.SetParam(1, 3.f));
  history.SaveState();
  ASSERT_EQ(S_OK, bench.SetParam(1, 5.f));
  history.SaveState();
  ASSERT_EQ(S_OK, bench.SetParam(1, -12.f));
  const bool couldUndo = history.CanUndo();
  CTestWindow window({}, nullptr, Place(300, 200));
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  EXPECT_FLOAT_EQ(-12.f, bench.GetParam(1));
  EXPECT_EQ(couldUndo, history.CanUndo());
  // This object of the skin stands for the filter's parameter 1. The value is checked without
  // pumping messages in between, so the write has to reach the filter directly.
  auto* gain = FindSkinParam(*bench.editor, "dsp.input1");
  ASSERT_NE(nullptr, gain);
  gain->SetValue(6.f);
  EXPECT_FLOAT_EQ(6.f, bench.GetParam(1));
  bench.editor->Close();
}

// Runs the menu commands on an open editor and tells a real reload from a mere change of the flag
// by counting loads.
TEST(CAudioPluginSkinGUI, MenuCommandsChangeTheSkinChoiceWithOneUndoPointOnlyWhenTheSkinChanged) {
  CEditorBench bench("menu");
  bench.WriteSkin("global.xml", RootSkin(100, 60, "#102030"));
  bench.WriteSkin("mine.xml", RootSkin(90, 40, "#405060"));
  ASSERT_TRUE(bench.Create());
  bench.SetGlobalSkin(bench.SkinPath("global.xml"));
  CRecordingPrompts prompts;
  bench.editor->SetPrompts(&prompts);
  bench.editor->GetSkinWindow().SetShowReport(false);
  VexaTest::CTestWindow window({}, nullptr, Place(300, 200));
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  Vexa::Serialization::IHistoryManager& history = bench.plug->GetInternals().GetHistory();
  int loads = 0;
  VexaTest::CLambdaCommand countLoads([&] { loads += bench.editor->GetSkinWindow().IsLoaded() ? 1 : 0; });
  bench.editor->GetSkinWindow().GetLoadedChangedEvent().AppendListener(&countLoads);

  // "Set Preset Skin..." cancelled at once: nothing changes.
  bench.editor->SetPresetSkin();
  EXPECT_TRUE(bench.editor->UsesGlobalSkin());
  EXPECT_EQ(0, loads);
  // The entry ends with the path the chooser starts at, here the skin now shown. The choosers in
  // the fallback chain log no such path.
  EXPECT_EQ(
      std::vector<std::string>({"choose Choose skin for current preset at " + bench.SkinPath("global.xml")}),
      prompts.log);

  // A file of its own: loaded, one undo point.
  prompts.answers.push_back(bench.SkinPath("mine.xml"));
  const bool couldUndo = history.CanUndo();
  bench.editor->SetPresetSkin();
  EXPECT_FALSE(bench.editor->UsesGlobalSkin());
  EXPECT_EQ(bench.SkinPath("mine.xml"), bench.editor->GetSkinPath());
  EXPECT_EQ(1, loads);
  EXPECT_TRUE(history.CanUndo());
  EXPECT_FALSE(couldUndo && !history.CanUndo());

  // "Use Global Skin": back to the global skin, reloaded.
  bench.editor->UseGlobalSkin();
  EXPECT_TRUE(bench.editor->UsesGlobalSkin());
  EXPECT_EQ(bench.SkinPath("global.xml"), bench.editor->GetSkinPath());
  EXPECT_EQ(2, loads);

  // The preset naming the global file itself: the flag changes, nothing loads.
  ChoosePresetSkin(*bench.editor, "Skins\\global.xml");
  EXPECT_FALSE(bench.editor->UsesGlobalSkin());
  // Taken after the state was applied, so a load caused by that step does not count against the
  // command below.
  const int loadsBefore = loads;
  history.SaveState();
  bench.editor->UseGlobalSkin();
  EXPECT_TRUE(bench.editor->UsesGlobalSkin());
  // Both choices name the same file, so switching between them must not rebuild the skin.
  EXPECT_EQ(loadsBefore, loads);
  bench.editor->GetSkinWindow().GetLoadedChangedEvent().RemoveListener(&countLoads);
  bench.editor->Close();
}

TEST(CAudioPluginSkinGUI, DraggingTheFactoryKnobSetsTheFiltersGainWithOneUndoPoint) {
  CEditorBench bench("drag");
  ASSERT_TRUE(bench.Create());
  CRecordingPrompts prompts;
  bench.editor->SetPrompts(&prompts);
  CTestWindow window({}, nullptr, Place(300, 200));
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  bench.editor->Show(true);
  HWND host = static_cast<HWND>(bench.editor->GetWindowHandle());
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = CaptureWindow(host, width, height);
  const SFrame middle =
      ReadStripFrame("gain_knob.bmp", SkinArt::kGainKnobFrame, SkinArt::kGainKnobFrames / 2);
  // The upper left corner of the knob at 0 dB, or -1 if it is not drawn; without it the mouse
  // positions below would mean nothing.
  const POINT corner = FindFrame(pixels, width, height, middle);
  ASSERT_NE(-1, corner.x) << "the knob at 0 dB";
  Vexa::Serialization::IHistoryManager& history = bench.plug->GetInternals().GetHistory();
  const bool couldUndo = history.CanUndo();

  // Press on the knob, 25 of its 200 pixels up in five moves, release: an
  // eighth of -60..60 above 0 dB, on the knob's 0.1 dB positions.
  const POINT at{corner.x + SkinArt::kGainKnobFrame / 2, corner.y + SkinArt::kGainKnobFrame / 2};
  // The point was found in the picture of the host but is sent to the skin's own window unchanged,
  // so both must share the same origin.
  const HWND root = bench.editor->GetSkinWindow().GetHandle();
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  for (int step = 1; step <= 5; ++step)
    SkinTest::SendMouse(root, POINT{at.x, at.y - 5 * step}, WM_MOUSEMOVE, MK_LBUTTON);
  // Released where the fifth move ended, 5 times 5 pixels up, so the release adds no movement.
  // With 25 of 200 pixels and a range of 120 dB the result is 15 dB.
  SkinTest::SendMouse(root, POINT{at.x, at.y - 25}, WM_LBUTTONUP, 0);
  PumpFor(50);
  const float gain = bench.GetParam(1);
  EXPECT_NEAR(15.f, gain, 1e-3f);
  char tip[64] = {};
  // The plus flag prints the sign for positive values too, so 15 gives "Gain: +15.0 dB".
  std::snprintf(tip, sizeof(tip), "Gain: %+.1f dB", gain);
  EXPECT_EQ(std::vector<std::string>({tip}), TooltipTexts()) << "the tooltip follows";
  EXPECT_TRUE(history.CanUndo());
  // One undo point for the whole drag: one undo goes back to 0 dB.
  history.Undo();
  PumpFor(20);
  EXPECT_FLOAT_EQ(0.f, bench.GetParam(1));
  // Back to what it was before the drag: a second undo point left by one of the five moves would
  // show here if nothing could be undone at the start.
  EXPECT_EQ(couldUndo, history.CanUndo());
  EXPECT_TRUE(prompts.log.empty());
  bench.editor->Close();
}

// While the first box or the chooser is up, another thread calls the
// editor's state and size operations and the prompt waits for them (up to
// 5 s, as a user takes time to answer): none may wait for the prompt.
class CWaitingPrompts : public CRecordingPrompts {
 public:
  CWaitingPrompts(CAudioPluginSkinGUI& editor, bool inChooser) : m_editor(editor), m_inChooser(inChooser) {}
  ~CWaitingPrompts() override {
    // A thread blocked by the editor is still running when the wait gives up. It uses this object
    // and the editor, and destroying a joinable thread object would end the program.
    if (m_caller.joinable()) m_caller.join();
  }
  void ShowError(HWND owner, const char* text, const char* caption) override {
    CRecordingPrompts::ShowError(owner, text, caption);
    if (!m_inChooser) WaitForCaller();
  }
  bool ChooseFile(Vexa::GUI::IObject* owner, const char* title, const char* initialPath,
                  char** path) override {
    if (m_inChooser) WaitForCaller();
    return CRecordingPrompts::ChooseFile(owner, title, initialPath, path);
  }

  // Set by the second thread and polled by the prompt, hence atomic. The two flags below are
  // touched only by the thread that runs the prompt.
  std::atomic<bool> served{false};
  bool servedWhileUp = false;
  bool asked = false;

 private:
  void WaitForCaller() {
    // Only the first matching prompt starts a thread; later ones return at once. Assigning a new
    // thread over one that is still joinable would end the program.
    if (asked) return;
    asked = true;
    m_caller = std::thread([this] {
      Vexa::Serialization::CMemDataObject state;
      m_editor.Serialize(state);
      C2DSize size;
      m_editor.GetSize(size);
      m_editor.GetOpacity();
      served = true;
    });
    const DWORD start = GetTickCount();
    while (!served && GetTickCount() - start < 5000) Sleep(10);
    // Noted before the prompt returns. A caller that was blocked would finish soon afterwards and
    // set served anyway, so only this copy shows whether it got through while the prompt was up.
    servedWhileUp = served;
  }

  CAudioPluginSkinGUI& m_editor;
  bool m_inChooser;
  std::thread m_caller;
};

TEST(CAudioPluginSkinGUI, OpeningHoldsNoLockWhileItsBoxesAndChooserWait) {
  // The error box comes first and the chooser after it, so each needs its own run to be the prompt
  // that waits.
  const struct {
    const char* name;
    bool inChooser;
  } kCases[] = {{"error box", false}, {"chooser", true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    CEditorBench bench("unlocked");
    bench.WriteSkin("global.xml", RootSkin(100, 60, "#102030"));
    ASSERT_TRUE(bench.Create());
    bench.SetGlobalSkin(bench.SkinPath("global.xml"));
    // Declared after the bench and so destroyed before it: the join in its destructor happens
    // while the editor still exists.
    CWaitingPrompts prompts(*bench.editor, c.inChooser);
    bench.editor->SetPrompts(&prompts);
    bench.editor->GetSkinWindow().SetShowReport(false);
    ChoosePresetSkin(*bench.editor, "Skins\\gone.xml");
    CTestWindow window({}, nullptr, Place(300, 200));
    ASSERT_TRUE(bench.editor->Open(window.Handle()));
    EXPECT_TRUE(prompts.asked);
    EXPECT_TRUE(prompts.servedWhileUp) << "the other thread waited for the prompt";
    EXPECT_TRUE(bench.editor->GetSkinWindow().IsLoaded());
    EXPECT_EQ(bench.SkinPath("global.xml"), bench.editor->GetSkinPath());
    // Detached before the local prompts object goes out of scope at the end of this round.
    bench.editor->SetPrompts(nullptr);
    bench.editor->Close();
  }
}

// A preset naming a missing skin while the editor is open: the reload shows
// the real parse report box; another thread's state call meanwhile must not
// wait for the box.
TEST(CAudioPluginSkinGUI, ReadingAStateHoldsNoLockWhileTheReloadsReportBoxWaits) {
  // The first skin has to be loaded and open, because the reload happens only then, inside the
  // call that reads the new state.
  CEditorBench bench("report-unlocked");
  bench.WriteSkin("My.xml", RootSkin(80, 50, "#305070"));
  ASSERT_TRUE(bench.Create());
  ChoosePresetSkin(*bench.editor, "Skins\\My.xml");
  CTestWindow window({}, nullptr, Place(300, 200));
  ASSERT_TRUE(bench.editor->Open(window.Handle()));
  ASSERT_TRUE(bench.editor->GetSkinWindow().IsLoaded());

  std::atomic<bool> stop{false};
  std::atomic<bool> served{false};
  // These, the caption and the caller thread are written by the watcher and read here only after
  // it has been joined.
  bool boxSeen = false, servedWhileUp = false;
  std::string caption;
  // Kept outside the watcher, because it may still be blocked when the watcher ends and has to be
  // joined after the box is gone.
  std::thread caller;
  // Finds the box, starts a third thread that serializes the editor, and closes the box only after
  // that thread has finished or 5 seconds have passed. If no box appears it leaves boxSeen false,
  // which fails the test.
  std::thread watcher([&] {
    const DWORD start = GetTickCount();
    HWND box = nullptr;
    while (!stop && !box && GetTickCount() - start < 30000) {
      EnumWindows(&FindProcessBox, reinterpret_cast<LPARAM>(&box));
      if (!box) Sleep(20);
    }
    if (!box) return;
    boxSeen = true;
    char text[256] = {};
    GetWindowTextA(box, text, sizeof(text));
    caption = text;
    caller = std::thread([&] {
      Vexa::Serialization::CMemDataObject state;
      bench.editor->Serialize(state);
      served = true;
    });
    const DWORD asked = GetTickCount();
    while (!served && GetTickCount() - asked < 5000) Sleep(10);
    // Recorded before the box is told to close; afterwards even a blocked caller would get
    // through.
    servedWhileUp = served;
    PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
  });
  {
    VexaTest::CInputLock modal;
    // Returns only once the watcher has closed the box, since the report is shown from within this
    // call.
    ChoosePresetSkin(*bench.editor, "Skins\\gone.xml");
  }
  stop = true;
  // The watcher goes first because it is the one that starts the caller; before that, it is not
  // settled whether there is a caller to join.
  watcher.join();
  if (caller.joinable()) caller.join();
  EXPECT_TRUE(boxSeen);
  EXPECT_EQ("Skin Parsing Error", caption);
  EXPECT_TRUE(servedWhileUp) << "the other thread waited for the box";
  // Unlike Open, reading a state with a missing skin does not go on to the chooser or the global
  // skin. The editor stays open without a skin.
  EXPECT_FALSE(bench.editor->GetSkinWindow().IsLoaded());
  bench.editor->Close();
}

}  // namespace
