/*
 * Drives the settings dialogs of the skin editor and checks their layout, what Ok stores, what the
 * other ways out leave alone, and how the use-global boxes act. Most tests build a bench in the
 * fixture, open its editor, queue steps in a CModalScript and call Run, whose command blocks in
 * the modal loop while the steps press the controls. The script therefore has to be complete
 * before the command starts. One test builds the dialog from parameter lists of its own to reach
 * pages the bench plug-in lacks.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Audio/Plugin/CMIDICCMessage.h"
#include "Audio/Plugin/CMIDIController.h"
#include "Audio/Plugin/Editor/CPluginSettingsDialog.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "DataModel/CBool.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/IHistoryManager.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/TestDialogs.h"
#include "plugin/Editor/Support/EditorTestSupport.h"
#include "plugin/Editor/Support/ManualText.h"
#include "plugin/Editor/Support/SettingsDialogDriver.h"

namespace {

using namespace EditorTest;
using Vexa::Audio::Plugin::CMIDICCSettings;
using VexaTest::CTestWindow;
using VexaTest::PumpFor;

VexaTest::SWindowPlace Place(int width, int height) {
  VexaTest::SWindowPlace place;
  place.x = 20;
  place.y = 20;
  place.width = width;
  place.height = height;
  return place;
}

// Sets the skin through DeSerialize, the way a loaded state arrives, so that a test can start from
// a preset with a skin of its own without using the dialog. "useDefault" false is what makes the
// editor take "skinFile" instead of the global skin.
void ChoosePresetSkin(CAudioPluginSkinGUI& editor, const std::string& path) {
  Vexa::Serialization::CMemDataObject state;
  state.WriteBool("useDefault", false);
  state.WriteString("skinFile", path.c_str());
  editor.DeSerialize(state);
}

std::filesystem::path BenchRoot(const CEditorBench& bench) {
  return std::filesystem::path(bench.DataFolder()).parent_path();
}

// The global skin as a new configuration over the bench's folders reads it
// back from "global.pref".
std::string StoredGlobalSkin(const CEditorBench& bench) {
  const std::filesystem::path root = BenchRoot(bench);
  // A second configuration has nothing in memory from the bench's own, so Load can only give what
  // was written to disk.
  Vexa::Audio::Plugin::CAudioPluginDllConfig fresh((root / "VantrelGain.dll").string().c_str(),
                                                   (root / "prefs").string().c_str());
  // The marker is no path that a test writes, so a failed load shows up as a mismatch in the
  // comparison and not as an empty skin.
  if (!fresh.GetDefaultSettings().Load()) return "<unreadable>";
  // GetSkinFile hands over an array that this function has to delete; a null result becomes an
  // empty string.
  char* text = nullptr;
  fresh.GetDefaultSettings().GetSkinFile(&text);
  std::string result = text ? text : "";
  delete[] text;
  return result;
}

// Every file under the preferences folder with its bytes.
std::vector<std::string> PreferenceFiles(const CEditorBench& bench) {
  // Path and bytes share one string, so that a file added, removed, renamed or rewritten makes two
  // lists unequal. With the error code passed in, a missing folder gives an empty list rather than
  // an exception.
  std::vector<std::string> files;
  std::error_code ignored;
  const std::filesystem::path prefs = BenchRoot(bench) / "prefs";
  for (auto it = std::filesystem::recursive_directory_iterator(prefs, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (!it->is_regular_file()) continue;
    std::ifstream file(it->path(), std::ios::binary);
    files.push_back(it->path().string() + ":" +
                    std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
  }
  return files;
}

// The dialog's client area as a PNG under the build tree.
void SavePage(HWND dialog, const char* name) {
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = CaptureWindow(dialog, width, height);
  ASSERT_FALSE(pixels.empty());
  EXPECT_FALSE(VexaTest::SaveScreenshot(name, pixels.data(), width, height).empty());
}

HWND TabsOf(HWND dialog) {
  const std::vector<HWND> tabs = Descendants(dialog, WC_TABCONTROLA);
  return tabs.empty() ? nullptr : tabs.front();
}

// A step that waits for the dialog of that title and remembers it.
CModalScript::Step WaitFor(const char* title, HWND& dialog) {
  // Returning false while the window is missing makes the script try this step again later. The
  // handle goes out through the reference, so the caller's variable has to live as long as the
  // script.
  return [title, &dialog] {
    dialog = FindThreadWindow(title);
    return dialog != nullptr;
  };
}

// Takes the handle by reference, not by value: when the script is put together the dialog does not
// exist yet and the variable is still null. The WaitFor step fills it and so has to come first.
CModalScript::Step Click(HWND& dialog, const char* text) {
  return [&dialog, text] {
    HWND button = FindButton(dialog, text);
    EXPECT_NE(nullptr, button) << text;
    if (button) SendMessageA(button, BM_CLICK, 0, 0);
    return true;
  };
}

struct SStateCounter : public virtual Vexa::Core::ICommand {
  void Execute() override { ++count; }
  int count = 0;
};

// A bench of its own per case and its editor open in a test window.
class SettingsDialog : public ::testing::Test {
 protected:
  // Closes the old editor and destroys its bench before the new one is built: tests that loop over
  // cases reuse the same tag, and the two should not exist at once. The counter starts again from
  // zero. The reference stays valid until the next NewBench or TearDown.
  CEditorBench& NewBench(const char* tag) {
    Close();
    m_pBench.reset();
    m_pBench.reset(new CEditorBench(tag));
    stateChanged.count = 0;
    return *m_pBench;
  }
  // The listener is attached only after a successful open, and m_opened is set last, so Close
  // removes nothing that was not added. What a test changes in the editor before this call is not
  // counted.
  void Open(CEditorBench& bench) {
    window.reset(new CTestWindow({}, nullptr, Place(400, 300)));
    ASSERT_TRUE(bench.editor->Open(window->Handle()));
    bench.editor->GetStateChangedEvent().AppendListener(&stateChanged);
    m_opened = true;
  }
  // Undoes Open: first the listener, then the editor, then the window the editor was opened in.
  // Clearing m_opened lets it run twice or before any Open, as happens through NewBench and
  // TearDown.
  void Close() {
    if (m_opened && m_pBench && m_pBench->editor) {
      m_pBench->editor->GetStateChangedEvent().RemoveListener(&stateChanged);
      m_pBench->editor->Close();
    }
    m_opened = false;
    window.reset();
  }
  void TearDown() override {
    Close();
    m_pBench.reset();
  }
  // Runs the command with the script driving its dialog; false when the
  // script had to give up.
  bool Run(CModalScript& script, void (CAudioPluginSkinGUI::*command)()) {
    (m_pBench->editor->*command)();
    EXPECT_TRUE(script.Finished());
    return !script.TimedOut();
  }

  std::unique_ptr<CTestWindow> window;
  SStateCounter stateChanged;

 private:
  std::unique_ptr<CEditorBench> m_pBench;
  bool m_opened = false;
};

TEST_F(SettingsDialog, GlobalSettingsShowsTheSkinAndMIDIInputPagesWithoutUseGlobalBoxes) {
  VexaTest::CInputLock modal;
  CEditorBench& bench = NewBench("settings-pages");
  ASSERT_TRUE(bench.Create());
  Open(bench);
  const std::string globalSkin = bench.GlobalSkin();

  HWND dialog = nullptr;
  size_t globalMIDIBoxes = 0, presetMIDIBoxes = 0, presetSkinBoxes = 0;
  // What the dialog shows in words: its title, its tabs, the texts of its
  // buttons and boxes on every page, for the manual's check below.
  std::vector<std::string> shown;
  // Adds each text once, however often a page is noted. Edit boxes are passed over, as what they
  // hold is a value and not a name for the manual.
  const auto note = [&](HWND root) {
    const std::string title = TextOf(dialog);
    if (std::find(shown.begin(), shown.end(), title) == shown.end()) shown.push_back(title);
    for (HWND button : Descendants(root)) {
      const std::string kind = ClassOf(button);
      if (kind != "Button" && kind != "Static") continue;
      const std::string text = TextOf(button);
      if (!text.empty() && std::find(shown.begin(), shown.end(), text) == shown.end()) shown.push_back(text);
    }
    if (HWND tabs = TabsOf(dialog))
      for (const std::string& tab : TabTitles(tabs))
        if (std::find(shown.begin(), shown.end(), tab) == shown.end()) shown.push_back(tab);
  };
  {
    CModalScript script;
    script.Then(WaitFor("Global Settings", dialog));
    // Steps use EXPECT because they return bool, and an ASSERT can only leave a void function.
    script.Then([&] {
      EXPECT_EQ(window->Handle(), GetWindow(dialog, GW_OWNER));
      EXPECT_FALSE(IsWindowEnabled(window->Handle())) << "the modal loop disables the owner";
      HWND tabs = TabsOf(dialog);
      EXPECT_NE(nullptr, tabs);
      // Without the tab control the other checks would work on a null handle. Returning true still
      // moves the script on to Cancel, so that the modal loop ends.
      if (!tabs) return true;
      RECT place = {};
      GetWindowRect(tabs, &place);
      EXPECT_EQ(680, place.right - place.left);
      EXPECT_EQ(540, place.bottom - place.top);
      EXPECT_EQ((std::vector<std::string>{"Skin", "MIDI Input"}), TabTitles(tabs));
      HWND page = ShownPage(tabs);
      EXPECT_NE(nullptr, page);
      if (!page) return true;
      GetWindowRect(page, &place);
      EXPECT_EQ(665, place.right - place.left);
      EXPECT_EQ(510, place.bottom - place.top);
      EXPECT_TRUE(CheckBoxes(page).empty());
      const std::vector<HWND> edits = Descendants(page, "Edit");
      EXPECT_EQ(1u, edits.size());
      if (!edits.empty()) {
        EXPECT_EQ(globalSkin, TextOf(edits[0]));
        EXPECT_TRUE(IsWindowEnabled(edits[0]));
        GetWindowRect(edits[0], &place);
        EXPECT_EQ(450, place.right - place.left);
        EXPECT_EQ(20, place.bottom - place.top);
      }
      HWND browse = FindButton(page, "Browse...");
      EXPECT_TRUE(browse && IsWindowEnabled(browse));
      note(dialog);
      SavePage(dialog, "settings-global-skin");
      SelectTab(tabs, 1);
      return true;
    });
    script.Then([&] {
      HWND page = ShownPage(TabsOf(dialog));
      EXPECT_NE(nullptr, page);
      if (!page) return true;
      const std::vector<HWND> boxes = CheckBoxes(page);
      globalMIDIBoxes = boxes.size();
      for (HWND box : boxes) EXPECT_TRUE(IsWindowEnabled(box));
      note(dialog);
      SavePage(dialog, "settings-global-midi-input");
      return true;
    });
    script.Then(Click(dialog, "Cancel"));
    ASSERT_TRUE(Run(script, &CAudioPluginSkinGUI::EditGlobalSettings));
  }
  EXPECT_FALSE(IsWindow(dialog));
  EXPECT_TRUE(IsWindowEnabled(window->Handle())) << "the owner is enabled again";

  // The preset scope adds exactly one check box per page: the use-global one.
  {
    CModalScript script;
    script.Then(WaitFor("Current Preset Settings", dialog));
    script.Then([&] {
      HWND tabs = TabsOf(dialog);
      EXPECT_EQ((std::vector<std::string>{"Skin", "MIDI Input"}), TabTitles(tabs));
      presetSkinBoxes = CheckBoxes(ShownPage(tabs)).size();
      note(dialog);
      SelectTab(tabs, 1);
      return true;
    });
    script.Then([&] {
      presetMIDIBoxes = CheckBoxes(ShownPage(TabsOf(dialog))).size();
      note(dialog);
      return true;
    });
    script.Then(Click(dialog, "Cancel"));
    ASSERT_TRUE(Run(script, &CAudioPluginSkinGUI::EditPresetSettings));
  }
  EXPECT_EQ(1u, presetSkinBoxes);
  EXPECT_EQ(globalMIDIBoxes + 1, presetMIDIBoxes);
  // The manual names all of it, so that it cannot drift from the dialog.
  for (const std::string& text : shown) std::printf("settings dialog shows: %s\n", text.c_str());
  // Two titles, two tab names and the buttons Browse..., Ok and Cancel make seven, so at least one
  // more label or box text has to have been collected.
  EXPECT_GE(shown.size(), 8u);
  ExpectManualNames("The settings dialog", shown, false);
}

struct SGlobalOkCase {
  const char* name;
  bool presetFollowsGlobal;
  bool reloads;
};

Vexa::Core::C2DSize EditorSize(CAudioPluginSkinGUI& editor) {
  Vexa::Core::C2DSize size;
  editor.GetSize(size);
  return size;
}

TEST_F(SettingsDialog, OkInGlobalSettingsSavesTheNewSkinPathAndReloadsOnlyAPresetThatFollowsIt) {
  VexaTest::CInputLock modal;
  const SGlobalOkCase cases[] = {
      {"the preset follows the global skin", true, true},
      {"the preset has a skin of its own", false, false},
  };
  for (const SGlobalOkCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEditorBench& bench = NewBench("settings-ok");
    // The two skins differ in size, 120 by 70 against 90 by 50, so the editor's size at the end
    // tells which one is loaded.
    const std::string other = bench.WriteSkin("other.xml", RootSkin(120, 70, "#603020"));
    const std::string own = bench.WriteSkin("own.xml", RootSkin(90, 50, "#206030"));
    ASSERT_TRUE(bench.Create());
    // Comes before the history baseline and the listener, so this choice is neither an undo step
    // nor a counted change.
    if (!c.presetFollowsGlobal) ChoosePresetSkin(*bench.editor, own);
    Open(bench);
    const std::string before = bench.editor->GetSkinPath();
    Vexa::Serialization::IHistoryManager& history = bench.plug->GetInternals().GetHistory();
    // A single snapshot taken after clearing is the baseline: there is nothing to go back to until
    // a later snapshot differs from it.
    history.Clear();
    history.SaveState();
    ASSERT_FALSE(history.CanUndo());

    HWND dialog = nullptr;
    CModalScript script;
    script.Then(WaitFor("Global Settings", dialog));
    script.Then([&] {
      const std::vector<HWND> edits = Descendants(ShownPage(TabsOf(dialog)), "Edit");
      EXPECT_EQ(1u, edits.size());
      if (!edits.empty()) ReplaceEditText(edits[0], other.c_str());
      return true;
    });
    script.Then(Click(dialog, "Ok"));
    ASSERT_TRUE(Run(script, &CAudioPluginSkinGUI::EditGlobalSettings));

    // Read back from disk through a fresh configuration, so a path that was changed only in memory
    // would not pass.
    EXPECT_EQ(other, StoredGlobalSkin(bench));
    EXPECT_EQ(other, bench.GlobalSkin());
    EXPECT_EQ(c.reloads ? other : before, bench.editor->GetSkinPath());
    EXPECT_EQ(c.presetFollowsGlobal, bench.editor->UsesGlobalSkin());
    // The state keeps no path while the preset follows the global skin, so
    // neither case leaves a different snapshot behind.
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(0, stateChanged.count) << "the global settings are no part of the plug-in state";
    EXPECT_TRUE(bench.editor->GetSkinWindow().IsLoaded());
    EXPECT_EQ(c.reloads ? Vexa::Core::C2DSize(120, 70) : Vexa::Core::C2DSize(90, 50),
              EditorSize(*bench.editor));
  }
}

struct SCloseCase {
  const char* name;
  bool preset;
  // Closes the dialog some way other than "Ok".
  void (*close)(HWND dialog);
};

TEST_F(SettingsDialog, EscapeTheCloseBoxAndCancelLeaveEverySettingAsItWas) {
  VexaTest::CInputLock modal;
  const auto escape = [](HWND dialog) { SendMessageA(dialog, WM_KEYDOWN, VK_ESCAPE, 1); };
  // Posted, not sent, so the dialog's own loop takes it from the queue after the step has
  // returned.
  const auto closeBox = [](HWND dialog) { PostMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0); };
  const auto cancel = [](HWND dialog) { SendMessageA(FindButton(dialog, "Cancel"), BM_CLICK, 0, 0); };
  const SCloseCase cases[] = {
      {"Escape in Global Settings", false, escape},
      {"the close box of Global Settings", false, closeBox},
      {"Cancel in Global Settings", false, cancel},
      {"Escape in Current Preset Settings", true, escape},
      {"the close box of Current Preset Settings", true, closeBox},
      {"Cancel in Current Preset Settings", true, cancel},
  };
  for (const SCloseCase& c : cases) {
    SCOPED_TRACE(c.name);
    CEditorBench& bench = NewBench("settings-close");
    const std::string other = bench.WriteSkin("other.xml", RootSkin(120, 70, "#603020"));
    ASSERT_TRUE(bench.Create());
    Open(bench);
    const std::string skin = bench.editor->GetSkinPath();
    const std::string global = bench.GlobalSkin();
    // Taken after the editor is open, so that whatever creating and opening it wrote belongs to
    // the baseline.
    const std::vector<std::string> files = PreferenceFiles(bench);
    Vexa::Serialization::IHistoryManager& history = bench.plug->GetInternals().GetHistory();
    history.Clear();
    history.SaveState();

    HWND dialog = nullptr;
    CModalScript script;
    script.Then(WaitFor(c.preset ? "Current Preset Settings" : "Global Settings", dialog));
    script.Then([&] {
      // A new bench follows the global skin, so in the preset dialog the click below unticks the
      // use-global box; on the global Skin page the list of boxes is empty and nothing is clicked.
      // Either way there is a changed value to throw away when the dialog closes.
      HWND page = ShownPage(TabsOf(dialog));
      // The copies change: the path, and the preset's skin choice.
      for (HWND box : CheckBoxes(page)) SendMessageA(box, BM_CLICK, 0, 0);
      const std::vector<HWND> edits = Descendants(page, "Edit");
      EXPECT_EQ(1u, edits.size());
      if (!edits.empty()) ReplaceEditText(edits[0], other.c_str());
      SetFocus(dialog);
      c.close(dialog);
      return true;
    });
    ASSERT_TRUE(Run(script, c.preset ? &CAudioPluginSkinGUI::EditPresetSettings
                                     : &CAudioPluginSkinGUI::EditGlobalSettings));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(skin, bench.editor->GetSkinPath());
    EXPECT_TRUE(bench.editor->UsesGlobalSkin());
    EXPECT_EQ(global, bench.GlobalSkin());
    EXPECT_EQ(files, PreferenceFiles(bench));
    EXPECT_FALSE(history.CanUndo());
    EXPECT_EQ(0, stateChanged.count);
  }
}

TEST_F(SettingsDialog, ReturnDoesNotCloseTheDialog) {
  VexaTest::CInputLock modal;
  CEditorBench& bench = NewBench("settings-return");
  ASSERT_TRUE(bench.Create());
  Open(bench);
  HWND dialog = nullptr;
  // Counts calls of the waiting step below: it answers false four times and true on the fifth, and
  // only then is the dialog checked.
  int ticks = 0;
  CModalScript script;
  script.Then(WaitFor("Global Settings", dialog));
  script.Then([&] {
    const std::vector<HWND> edits = Descendants(dialog, "Edit");
    if (!edits.empty()) {
      SetFocus(edits[0]);
      // A typed Return arrives as WM_KEYDOWN and, after translation, as WM_CHAR, so the box gets
      // both. The dialog itself is then sent the key too, in case it is handled there and not in
      // the box.
      SendMessageA(edits[0], WM_KEYDOWN, VK_RETURN, 1);
      SendMessageA(edits[0], WM_CHAR, VK_RETURN, 1);
    }
    SetFocus(dialog);
    SendMessageA(dialog, WM_KEYDOWN, VK_RETURN, 1);
    return true;
  });
  // A few turns of the loop for anything the keys posted.
  script.Then([&] { return ++ticks >= 5; });
  script.Then([&] {
    EXPECT_TRUE(IsWindow(dialog) && IsWindowVisible(dialog));
    return true;
  });
  script.Then(Click(dialog, "Cancel"));
  ASSERT_TRUE(Run(script, &CAudioPluginSkinGUI::EditGlobalSettings));
  EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(SettingsDialog, UseGlobalSkinGreysOutThePathAndBrowseAndOkAppliesTheChoice) {
  VexaTest::CInputLock modal;
  CEditorBench& bench = NewBench("settings-skin");
  const std::string own = bench.WriteSkin("own.xml", RootSkin(90, 50, "#206030"));
  ASSERT_TRUE(bench.Create());
  ChoosePresetSkin(*bench.editor, own);
  Open(bench);
  ASSERT_FALSE(bench.editor->UsesGlobalSkin());
  Vexa::Serialization::IHistoryManager& history = bench.plug->GetInternals().GetHistory();
  history.Clear();
  history.SaveState();
  ASSERT_FALSE(history.CanUndo());

  struct SState {
    bool checked;
    bool editEnabled;
    bool browseEnabled;
    bool boxEnabled;
    std::string path;
  };
  std::vector<SState> seen;
  HWND dialog = nullptr;
  const auto read = [&] {
    HWND page = ShownPage(TabsOf(dialog));
    const std::vector<HWND> boxes = CheckBoxes(page);
    const std::vector<HWND> edits = Descendants(page, "Edit");
    HWND browse = FindButton(page, "Browse...");
    EXPECT_EQ(1u, boxes.size());
    EXPECT_EQ(1u, edits.size());
    // With a control missing nothing is stored. The count of readings then falls short of four,
    // and the assertion after the dialog stops the test before the readings are compared.
    if (boxes.empty() || edits.empty() || !browse) return;
    seen.push_back({IsChecked(boxes[0]), IsWindowEnabled(edits[0]) != FALSE, IsWindowEnabled(browse) != FALSE,
                    IsWindowEnabled(boxes[0]) != FALSE, TextOf(edits[0])});
  };
  // BM_CLICK toggles the box and notifies its parent as a mouse click does, whereas setting the
  // check state directly would notify nobody.
  const auto tick = [&] {
    const std::vector<HWND> boxes = CheckBoxes(ShownPage(TabsOf(dialog)));
    if (!boxes.empty()) SendMessageA(boxes[0], BM_CLICK, 0, 0);
  };
  CModalScript script;
  script.Then(WaitFor("Current Preset Settings", dialog));
  // Four readings with three clicks in between give unticked, ticked, unticked, ticked. The last
  // click leaves the box ticked, and this is the choice that Ok then applies.
  script.Then([&] {
    read();
    tick();
    read();
    SavePage(dialog, "settings-preset-skin-use-global");
    tick();
    read();
    tick();
    read();
    return true;
  });
  script.Then(Click(dialog, "Ok"));
  ASSERT_TRUE(Run(script, &CAudioPluginSkinGUI::EditPresetSettings));

  const std::vector<bool> checked = {false, true, false, true};
  ASSERT_EQ(checked.size(), seen.size());
  for (size_t i = 0; i < seen.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(checked[i], seen[i].checked);
    EXPECT_EQ(!checked[i], seen[i].editEnabled);
    EXPECT_EQ(!checked[i], seen[i].browseEnabled);
    EXPECT_TRUE(seen[i].boxEnabled);
    EXPECT_EQ(own, seen[i].path) << "the path keeps its text";
  }
  EXPECT_TRUE(bench.editor->UsesGlobalSkin());
  EXPECT_EQ(bench.GlobalSkin(), bench.editor->GetSkinPath());
  EXPECT_TRUE(bench.editor->GetSkinWindow().IsLoaded());
  // Following the global skin drops the preset's own path from the state, so this snapshot differs
  // from the baseline, unlike after Ok in Global Settings.
  EXPECT_TRUE(history.CanUndo());
  EXPECT_EQ(1, stateChanged.count);
}

TEST_F(SettingsDialog, OkInPresetSettingsWithoutChangesStillReportsTheStateChanged) {
  VexaTest::CInputLock modal;
  CEditorBench& bench = NewBench("settings-nochange");
  ASSERT_TRUE(bench.Create());
  Open(bench);
  const std::string skin = bench.editor->GetSkinPath();
  HWND dialog = nullptr;
  CModalScript script;
  script.Then(WaitFor("Current Preset Settings", dialog));
  script.Then(Click(dialog, "Ok"));
  ASSERT_TRUE(Run(script, &CAudioPluginSkinGUI::EditPresetSettings));
  // Ok reports once even with equal values. The same listener stays at zero after Ok in Global
  // Settings and after a cancelled dialog.
  EXPECT_EQ(1, stateChanged.count);
  EXPECT_EQ(skin, bench.editor->GetSkinPath());
  EXPECT_TRUE(bench.editor->UsesGlobalSkin());
}

TEST_F(SettingsDialog, UseGlobalSettingOnMIDIInputDisablesTheTableAndOkAppliesTheGlobalMapping) {
  VexaTest::CInputLock modal;
  CEditorBench& bench = NewBench("settings-midi-global");
  ASSERT_TRUE(bench.Create());
  Open(bench);
  Vexa::Audio::Plugin::CAudioPluginInternalsBase& internals = bench.plug->GetInternals();
  Vexa::Audio::Plugin::IMIDICCSettings& live = internals.GetMIDIController().GetInputCCSettings();
  // The indexes used below rest on this: 0 is Bypass and 1 is Gain, and the global copy is made
  // with the same two entries.
  ASSERT_EQ(2, live.GetCount()) << "Bypass and Gain";
  // The preset's own mapping, unlike the global one.
  internals.GetMIDIInputDefault().SetValue(false);
  live.GetAt(1)->SetChannel(7);
  live.GetAt(1)->SetCCNumber(33);
  CMIDICCSettings global(2);
  bench.config->GetDefaultSettings().GetInputCCSettings(global);
  // Guards the test itself: if the global controller number for Gain were 33 too, equal numbers at
  // the end would prove nothing.
  ASSERT_NE(global.GetAt(1)->GetCCNumber(), 33);

  HWND dialog = nullptr;
  std::vector<bool> enabledAfterTick;
  bool flagBoxEnabled = false;
  size_t boxCount = 0;
  CModalScript script;
  script.Then(WaitFor("Current Preset Settings", dialog));
  script.Then([&] {
    SelectTab(TabsOf(dialog), 1);
    return true;
  });
  script.Then([&] {
    // With the flag off at the start the rows are open for editing. On Ok the global mapping has
    // to win over both the channel 7 and number 33 set above and the 9s typed here.
    HWND page = ShownPage(TabsOf(dialog));
    // The rows are edited first: every number box of the table.
    for (HWND edit : Descendants(page, "Edit")) ReplaceEditText(edit, "9");
    const std::vector<HWND> boxes = CheckBoxes(page);
    boxCount = boxes.size();
    if (boxes.empty()) return true;
    EXPECT_FALSE(IsChecked(boxes[0]));
    SendMessageA(boxes[0], BM_CLICK, 0, 0);
    flagBoxEnabled = IsWindowEnabled(boxes[0]) != FALSE;
    // Collects the leaf controls of the page. The use-global box itself, containers with children
    // and labels are passed over, as they do not show whether the table can be edited.
    for (HWND child : Descendants(page))
      if (child != boxes[0] && !Descendants(child).size() && ClassOf(child) != "Static")
        enabledAfterTick.push_back(IsWindowEnabled(child) != FALSE);
    SavePage(dialog, "settings-preset-midi-input-use-global");
    return true;
  });
  script.Then(Click(dialog, "Ok"));
  ASSERT_TRUE(Run(script, &CAudioPluginSkinGUI::EditPresetSettings));

  // More than one box means the table brought boxes of its own; together with the non-empty list
  // below it keeps the loop from passing without having checked anything.
  ASSERT_GT(boxCount, 1u);
  EXPECT_TRUE(flagBoxEnabled);
  ASSERT_FALSE(enabledAfterTick.empty());
  for (size_t i = 0; i < enabledAfterTick.size(); ++i) EXPECT_FALSE(enabledAfterTick[i]) << i;
  EXPECT_TRUE(internals.GetMIDIInputDefault().GetValue());
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const Vexa::Audio::Plugin::IMIDICCSetting& a = *live.GetAt(i);
    const Vexa::Audio::Plugin::IMIDICCSetting& b = *global.GetAt(i);
    EXPECT_EQ(b.GetChannel(), a.GetChannel());
    EXPECT_EQ(b.GetCCNumber(), a.GetCCNumber());
    EXPECT_EQ(b.GetCurve(), a.GetCurve());
    EXPECT_EQ(b.GetMin(), a.GetMin());
    EXPECT_EQ(b.GetMax(), a.GetMax());
    EXPECT_EQ(b.IsEnabled(), a.IsEnabled());
  }
}

// Output parameters of the given names (a plug-in with meters, say).
class COutputs : public virtual Vexa::Audio::Plugin::IOutputParams {
 public:
  explicit COutputs(const std::vector<const char*>& names) {
    for (const char* name : names) {
      m_params.emplace_back(new Vexa::DataModel::Objects::CCaptureParam);
      m_params.back()->GetWritableInfo().SetName(name);
      m_params.back()->GetWritableInfo().SetMax(1.f);
    }
  }
  int GetCount() const override { return static_cast<int>(m_params.size()); }
  const Vexa::DataModel::Objects::IConstCaptureParam* GetAt(int index) const override {
    return m_params[index].get();
  }
  Vexa::DataModel::Objects::IConstCaptureParam* GetAt(int index) override { return m_params[index].get(); }

 private:
  std::vector<std::unique_ptr<Vexa::DataModel::Objects::CCaptureParam>> m_params;
};

// An empty input list, with which the dialog leaves out its MIDI Input page. With a count of zero
// no index is valid, so GetAt has only null to give.
class CNoInputs : public virtual Vexa::Audio::Plugin::IInputParams {
 public:
  int GetCount() const override { return 0; }
  const Vexa::DataModel::Objects::ICaptureParam* GetAt(int) const override { return nullptr; }
  Vexa::DataModel::Objects::ICaptureParam* GetAt(int) override { return nullptr; }
};

struct SAutomationCase {
  const char* name;
  // Whether the dialog gets the use-global flags. Null pointers in their place give the global
  // scope, without the extra box.
  bool withFlag;
};

TEST(AutomationSettingsPane, AllParametersTicksEveryRowAndUseGlobalSettingDisablesEveryOtherBox) {
  VexaTest::CInputLock modal;
  const SAutomationCase cases[] = {{"global scope", false}, {"preset scope", true}};
  for (const SAutomationCase& c : cases) {
    SCOPED_TRACE(c.name);
    COutputs outputs({"Level", "Peak", "Clip"});
    CNoInputs inputs;
    // Each settings object has as many entries as its list has parameters: none for the inputs,
    // three for the outputs.
    CMIDICCSettings inputSettings(0), outputSettings(3);
    Vexa::Audio::Plugin::CAutomationSettings automation(3);
    for (int i = 0; i < 3; ++i) automation.GetAt(i)->Enable(false);
    Vexa::DataModel::CCaptureText path("skin.xml");
    Vexa::Audio::Plugin::CMIDICCMessage message;
    Vexa::DataModel::CBool skinFlag(false), inputFlag(false), outputFlag(false), automationFlag(false);
    const auto flag = [&](Vexa::DataModel::CBool& f) { return c.withFlag ? &f : nullptr; };
    CTestWindow owner({}, nullptr, Place(200, 100));
    // What is passed in here is declared earlier and so destroyed later than the dialog. The steps
    // read "automation" while the dialog is still open, so the dialog has to work on these very
    // objects and not on copies.
    Vexa::Audio::Plugin::CPluginSettingsDialog dialog(
        outputs, message, path, inputs, inputSettings, outputSettings, automation, flag(skinFlag),
        flag(inputFlag), flag(outputFlag), flag(automationFlag));
    // Stays hidden until it has its title, by which the script finds it; the title has to be set
    // before RunModal starts the loop.
    dialog.Show(false);
    ASSERT_TRUE(dialog.Create(owner.Handle()));
    dialog.SetTitle("Automation test");
    dialog.Show(true);

    HWND window = nullptr;
    std::vector<bool> rowsAfterMaster, rowsAfterClear, enabledAfterFlag;
    bool masterAfterClear = false, flagBoxEnabled = false;
    CModalScript script;
    script.Then(WaitFor("Automation test", window));
    script.Then([&] {
      HWND tabs = TabsOf(window);
      // Without inputs there is no MIDI Input page, and the three outputs bring in the two output
      // pages. Automation Output is third, hence index 2 below.
      EXPECT_EQ((std::vector<std::string>{"Skin", "MIDI Output", "Automation Output"}), TabTitles(tabs));
      SelectTab(tabs, 2);
      return true;
    });
    script.Then([&] {
      const std::vector<HWND> boxes = CheckBoxes(ShownPage(TabsOf(window)));
      // Index of the master box. The global scope has master, Level, Peak and Clip, so four boxes
      // with the master at 0; in the preset scope the use-global box comes before them, so five
      // with the master at 1.
      const size_t first = c.withFlag ? 1 : 0;
      EXPECT_EQ(first + 4, boxes.size());
      if (boxes.size() != first + 4) return true;
      for (size_t i = first + 1; i < boxes.size(); ++i)
        EXPECT_FALSE(IsChecked(boxes[i])) << "built as it was";
      SendMessageA(boxes[first], BM_CLICK, 0, 0);
      for (int i = 0; i < 3; ++i) rowsAfterMaster.push_back(automation.GetAt(i)->IsEnabled());
      for (size_t i = first + 1; i < boxes.size(); ++i) EXPECT_TRUE(IsChecked(boxes[i]));
      // The box at first + 2 is the second row, Peak: box 2 in the global scope, box 3 in the
      // preset scope. Its setting goes off and the other two stay on, hence true, false, true.
      SendMessageA(boxes[first + 2], BM_CLICK, 0, 0);
      for (int i = 0; i < 3; ++i) rowsAfterClear.push_back(automation.GetAt(i)->IsEnabled());
      masterAfterClear = IsChecked(boxes[first]);
      if (!c.withFlag) SavePage(window, "settings-automation-output");
      if (c.withFlag) {
        SendMessageA(boxes[0], BM_CLICK, 0, 0);
        for (size_t i = 1; i < boxes.size(); ++i)
          enabledAfterFlag.push_back(IsWindowEnabled(boxes[i]) != FALSE);
        flagBoxEnabled = IsWindowEnabled(boxes[0]) != FALSE;
        SavePage(window, "settings-preset-automation-output-use-global");
      }
      return true;
    });
    script.Then(Click(window, "Ok"));
    EXPECT_TRUE(dialog.RunModal());
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ((std::vector<bool>{true, true, true}), rowsAfterMaster);
    EXPECT_EQ((std::vector<bool>{true, false, true}), rowsAfterClear);
    EXPECT_TRUE(masterAfterClear) << "clearing one row leaves the master ticked";
    if (c.withFlag) {
      EXPECT_EQ((std::vector<bool>{false, false, false, false}), enabledAfterFlag);
      EXPECT_TRUE(flagBoxEnabled);
      EXPECT_TRUE(automationFlag.GetValue());
    }
  }
}

}  // namespace
