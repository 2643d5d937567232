/*
 * Exercises the commands of the plug-in's skin editor: first the wrappers that turn member
 * functions into actions, then the menu, about box, presets, undo, web pages and MIDI reset in an
 * editor opened in a test window. Fakes supply the history, preset bank, data paths and a failing
 * state, and a recording prompt object logs dialogs and shell calls. A test builds the bench,
 * changes its connections, opens the editor and then runs actions by name, pumping messages so
 * that posted calls get their turn. Two tests switch the recording off and operate the system's
 * own dialogs from a second thread.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Audio/Plugin/CGUIConnections.h"
#include "Audio/Plugin/Editor/TActionWrapper.h"
#include "DataModel/CBool.h"
#include "Serialization/CMemDataObject.h"
#include "SkinEngine/ObjectLookups.h"
#include "foundation/Support/TestHelpers.h"
#include "gui/Support/ProcessWindows.h"
#include "plugin/Editor/Support/EditorTestSupport.h"
#include "plugin/Editor/Support/ManualText.h"
#include "skin/Support/SkinInput.h"
#include "skin/tools/SkinArt.h"

#ifndef VANTREL_WEB_ADDRESS
// The build may define this. The expected texts are composed from the same macro, so they follow
// whatever value is in force.
#define VANTREL_WEB_ADDRESS ""
#endif
#ifndef VANTREL_LICENSE_HOST
#define VANTREL_LICENSE_HOST ""
#endif

namespace {

using namespace EditorTest;
using Vexa::Audio::Plugin::CGUIConnections;
using Vexa::Audio::Plugin::IPreset;
using Vexa::Audio::Plugin::IPresets;
using Vexa::DataModel::Objects::IConstAction;
using VexaTest::CTestWindow;
using VexaTest::PumpFor;

// Only the size is set; the remaining fields keep the defaults of the structure.
VexaTest::SWindowPlace Place(int width, int height) {
  VexaTest::SWindowPlace place;
  place.width = width;
  place.height = height;
  return place;
}

// An event that counts its listeners, to see that an action lets go of it.
class CCountingEvent : public Vexa::Core::CEventProvider {
 public:
  // Both ways of adding are counted, so the count returns to zero only when as many listeners were
  // removed as were added.
  void AppendListener(Vexa::Core::ICommand* listener) override {
    ++listeners;
    CEventProvider::AppendListener(listener);
  }
  void AddListener(Vexa::Core::ICommand* listener) override {
    ++listeners;
    CEventProvider::AddListener(listener);
  }
  void RemoveListener(Vexa::Core::ICommand* listener) override {
    --listeners;
    CEventProvider::RemoveListener(listener);
  }
  int listeners = 0;
};

// Records the undo points and steps asked for; CanUndo and CanRedo as set.
class CRecordingHistory : public virtual Vexa::Serialization::IHistoryManager {
 public:
  bool CanRedo() const override { return canRedo; }
  bool CanUndo() const override { return canUndo; }
  void Redo() override { ++redos; }
  void Undo() override { ++undos; }
  // The tests read this count as the number of undo points requested; nothing is stored.
  void SaveState() override { ++saves; }
  void RefreshState() override {}
  void Clear() override {}
  // The counting events let a test see whether an action subscribes and later unsubscribes.
  Vexa::Core::IEventProvider& GetRedoStateChangedEvent() override { return redoChanged; }
  Vexa::Core::IEventProvider& GetUndoStateChangedEvent() override { return undoChanged; }

  bool canUndo = false;
  bool canRedo = false;
  int saves = 0;
  int undos = 0;
  int redos = 0;
  CCountingEvent undoChanged;
  CCountingEvent redoChanged;
};

class CFakePreset : public virtual IPreset {
 public:
  explicit CFakePreset(const char* name) : m_name(name) {}
  const char* GetName() const override { return m_name.c_str(); }
  // Reports success without changing anything, so the count is the only trace of a preset being
  // applied.
  bool Apply() override {
    ++applied;
    return true;
  }
  int applied = 0;

 private:
  std::string m_name;
};

class CFakeBank : public virtual IPresets {
 public:
  explicit CFakeBank(std::vector<const char*> names) {
    // Each preset copies its name into a string, so the caller's pointers need not outlive the
    // constructor.
    for (const char* name : names) m_presets.emplace_back(new CFakePreset(name));
  }
  int GetCount() const override { return static_cast<int>(m_presets.size()); }
  // The index goes unchecked into the vector, so it is up to the caller to stay within the bank.
  const IPreset* GetAt(int index) const override { return m_presets[static_cast<size_t>(index)].get(); }
  IPreset* GetAt(int index) override { return m_presets[static_cast<size_t>(index)].get(); }
  CFakePreset& Preset(int index) { return *m_presets[static_cast<size_t>(index)]; }

 private:
  std::vector<std::unique_ptr<CFakePreset>> m_presets;
};

class CFakeDataPath : public virtual Vexa::Audio::Plugin::IAudioPluginDataPath {
 public:
  explicit CFakeDataPath(std::string manual) : m_manual(std::move(manual)) {}
  const char* GetModelFile() const override { return ""; }
  const char* GetSharedModelFile() const override { return ""; }
  // Points into the stored string and so stays valid as long as this object does; the other paths
  // are empty.
  const char* GetManualFile() const override { return m_manual.c_str(); }
  const char* GetGlobalSettingsFile() const override { return ""; }
  const char* GetDefaultSkinFile() const override { return ""; }
  const char* GetFactoryPresetsFile() const override { return ""; }

 private:
  std::string m_manual;
};

// A plug-in state that writes part of itself and then fails.
class CFailingState : public virtual Vexa::Serialization::ISerializable {
 public:
  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    // Writing before failing matters: when false comes back, output has already begun, and the
    // test can see whether it damaged the existing preset.
    stream.WriteInt("partial", 1);
    return false;
  }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream&) override { return false; }
};

// An invoker whose posts wait until the test runs them.
class CQueueInvoker : public virtual Vexa::System::IThreadInvoker {
 public:
  // Runs what is still queued so that owned commands are deleted. The tests declare the target
  // before the invoker, so it is still alive at that point.
  ~CQueueInvoker() override { Run(); }
  // Runs the command at once, past the queue, and deletes it if it was handed over.
  bool Invoke(Vexa::Core::ICommand* command, bool owned) override {
    command->Execute();
    if (owned) delete command;
    return true;
  }
  bool PostInvoke(Vexa::Core::ICommand* command, bool owned) override {
    m_queue.push_back({command, owned});
    return true;
  }
  void Run() {
    while (!m_queue.empty()) {
      // Taken off the queue before it runs, so a command that posts another only appends to the
      // end, and the loop gets to that one too.
      const auto entry = m_queue.front();
      m_queue.pop_front();
      entry.first->Execute();
      if (entry.second) delete entry.first;
    }
  }
  size_t Queued() const { return m_queue.size(); }

 private:
  std::deque<std::pair<Vexa::Core::ICommand*, bool>> m_queue;
};

// A target of the wrappers.
class CTarget {
 public:
  void Run() { ++runs; }
  bool IsAllowed() const { return allowed; }
  Vexa::Core::IEventProvider& GetChangedEvent() { return changed; }
  int runs = 0;
  bool allowed = true;
  CCountingEvent changed;
};

class CNotifyCounter : public virtual Vexa::Core::ICommand {
 public:
  void Execute() override { ++count; }
  int count = 0;
};

TEST(TActionWrapper, RunsAtOnceOnlyWhileEnabledAndAnnouncesEachChangeOnce) {
  CTarget target;
  Vexa::DataModel::Objects::TActionWrapper<CTarget> action(&target, &CTarget::Run, "Run it");
  CNotifyCounter notified;
  action.GetEnableChangedEvent().AppendListener(&notified);
  EXPECT_STREQ("Run it", action.GetInfo().GetName());
  EXPECT_TRUE(action.IsEnabled());
  action.Execute();
  EXPECT_EQ(1, target.runs);
  // Disabling twice is one change, so one notification; enabling again makes the second.
  action.Enable(false);
  action.Enable(false);
  EXPECT_EQ(1, notified.count);
  // An action that is disabled ignores the call silently, and the count stays at 1.
  action.Execute();
  EXPECT_EQ(1, target.runs);
  action.Enable(true);
  EXPECT_EQ(2, notified.count);
  action.Execute();
  EXPECT_EQ(2, target.runs);
  // The counter is declared after the action and so destroyed first; it has to leave the event
  // before that.
  action.GetEnableChangedEvent().RemoveListener(&notified);
}

TEST(TActionWrapper, AnIsEnabledMemberDecidesInsteadOfTheStoredFlag) {
  CTarget target;
  Vexa::DataModel::Objects::TActionWrapper<CTarget> action(&target, &CTarget::Run, "", &CTarget::IsAllowed);
  target.allowed = false;
  EXPECT_FALSE(action.IsEnabled());
  action.Execute();
  EXPECT_EQ(0, target.runs);
  target.allowed = true;
  // Turns off the stored flag while IsAllowed returns true; the action stays enabled and runs, so
  // only the member counts.
  action.Enable(false);
  EXPECT_TRUE(action.IsEnabled());
  action.Execute();
  EXPECT_EQ(1, target.runs);
}

TEST(TConstAsyncActionWrapper, ExecutePostsTheCallWhichRunsOnlyWhenTheInvokerRuns) {
  CTarget target;
  CQueueInvoker invoker;
  Vexa::DataModel::CPostedCommandGuard guard;
  Vexa::DataModel::Objects::TConstAsyncActionWrapper<CTarget> action(&invoker, &guard, &target, &CTarget::Run,
                                                                     "Later");
  // Without a member to ask, the action counts as enabled from the start.
  EXPECT_TRUE(action.IsEnabled());
  action.Execute();
  // A second call makes a second queue entry: the two are not merged, and both reach the target
  // later.
  action.Execute();
  EXPECT_EQ(0, target.runs);
  EXPECT_EQ(2u, invoker.Queued());
  invoker.Run();
  EXPECT_EQ(2, target.runs);
}

// The owner revokes its guard when it goes: what it posted and is still
// queued in an invoker that outlives it never reaches it.
TEST(TConstAsyncActionWrapper, ACallStillQueuedWhenTheGuardIsRevokedNeverRuns) {
  CTarget target;
  CQueueInvoker invoker;
  Vexa::DataModel::CPostedCommandGuard guard;
  {
    Vexa::DataModel::Objects::TConstAsyncActionWrapper<CTarget> action(&invoker, &guard, &target,
                                                                       &CTarget::Run, "Later");
    action.Execute();
    // The command stays in the queue and outlives the action, which goes at the end of this block.
    // Run still executes it, but the revoked guard keeps it from the target.
    guard.Revoke();
  }
  invoker.Run();
  EXPECT_EQ(0, target.runs);
}

TEST(TConstAsyncActionWrapper, OverTheHistoryItFollowsCanUndoReannouncesAndLetsGoOfTheEvent) {
  CRecordingHistory history;
  CQueueInvoker invoker;
  Vexa::DataModel::CPostedCommandGuard guard;
  using History = Vexa::Serialization::IHistoryManager;
  {
    Vexa::DataModel::Objects::TConstAsyncActionWrapper<History> undo(
        &invoker, &guard, &history, &History::Undo, "Undo", &History::CanUndo,
        &History::GetUndoStateChangedEvent);
    // The action subscribes to the history's event while it is being constructed.
    EXPECT_EQ(1, history.undoChanged.listeners);
    CNotifyCounter notified;
    undo.GetEnableChangedEvent().AppendListener(&notified);
    EXPECT_FALSE(undo.IsEnabled());
    // CanUndo is still false here, so the call must have no effect even after the invoker has run.
    undo.Execute();
    invoker.Run();
    EXPECT_EQ(0, history.undos);
    history.canUndo = true;
    // Setting the flag alone tells nobody; the event makes the action pass the change on to its
    // own listeners.
    history.undoChanged.Notify();
    EXPECT_EQ(1, notified.count);
    EXPECT_TRUE(undo.IsEnabled());
    undo.Execute();
    invoker.Run();
    EXPECT_EQ(1, history.undos);
    undo.GetEnableChangedEvent().RemoveListener(&notified);
  }
  // The action is gone by now, and its subscription with it. The Notify below would otherwise call
  // a destroyed listener.
  EXPECT_EQ(0, history.undoChanged.listeners);
  history.undoChanged.Notify();
}

// An editor of its own over the filter's connections, some of them replaced
// by the test's, opened in a test window with the given global skin.
class CActionsBench {
 public:
  // Creates the filter with its global skin, takes over its connections and builds an editor that
  // is not yet connected. If a step fails the editor stays null, which is why the tests check it
  // first.
  explicit CActionsBench(const std::string& tag, const std::string& skin = RootSkin(160, 100))
      : bench(tag), window(MakeHandler(), nullptr, Place(320, 240)) {
    bench.WriteSkin("plain.xml", skin);
    if (!bench.Create()) return;
    bench.SetGlobalSkin(bench.SkinPath("plain.xml"));
    auto* data = bench.Query<DX::IDXCustomData>(DX::IID_IDXCustomData);
    if (!data) return;
    // Works on a copy, so a test can replace entries without touching the filter's own. The
    // interface is released once the copy is made, since the query handed out a reference.
    connections.CopyFrom(data->GetPluginInternals());
    data->Release();
    // The starting point for each test: a recording history, but no presets and no data paths
    // until the test supplies them.
    connections.historyManager = &history;
    connections.presets = nullptr;
    connections.dataPath = nullptr;
    editor.reset(new CAudioPluginSkinGUI(bench.DataFolder().c_str()));
    editor->SetPrompts(&prompts);
  }
  ~CActionsBench() {
    // Closed and destroyed here in the body, while the window, the connections and the recording
    // fakes still exist.
    if (editor) editor->Close();
    editor.reset();
  }

  // Connects the editor with the connections as the test changed them.
  void Connect() {
    editor->SetConnections(&connections);
    m_connected = true;
  }
  // Connects when not yet done, opens and shows the editor.
  bool Open() {
    if (!editor) return false;
    // A test may connect earlier, for example to restore a state before opening; the connection is
    // then not made a second time.
    if (!m_connected) Connect();
    if (!editor->Open(window.Handle())) return false;
    editor->Show(true);
    // Lets the messages caused by showing the editor be handled before the skin is asked whether
    // it has loaded.
    PumpFor(30);
    return editor->GetSkinWindow().IsLoaded();
  }
  // Executes an action by name and pumps messages afterwards, since some actions only post their
  // work. False means that there is no editor or no such action; it says nothing about whether the
  // action succeeded.
  bool Run(const char* action) {
    IConstAction* found = editor ? editor->FindAction(action) : nullptr;
    if (!found) return false;
    found->Execute();
    PumpFor(120);
    return true;
  }
  // The items of the last popup menu opened on the window: the text, "-" for
  // a separator, " >" for a sub menu, " [checked]", " [greyed]".
  std::vector<std::string> menuItems;
  // The items below the main menu's first entry; empty when that entry opens no sub menu.
  std::vector<std::string> subMenuItems;

  CEditorBench bench;
  CRecordingPrompts prompts;
  CRecordingHistory history;
  CGUIConnections connections;
  CTestWindow window;
  // Null when the constructor gave up. It works with the prompts, history and connections above by
  // address, so they have to outlive it.
  std::unique_ptr<CAudioPluginSkinGUI> editor;

 private:
  bool m_connected = false;
  // Lists the entries by position, because separators take a place as well. The marks are added in
  // a fixed order, as in "Use Global Skin [checked] [greyed]".
  static std::vector<std::string> ReadMenu(HMENU menu) {
    std::vector<std::string> items;
    const int count = GetMenuItemCount(menu);
    for (int i = 0; i < count; ++i) {
      MENUITEMINFOA info = {};
      info.cbSize = sizeof(info);
      info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
      if (!GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info)) {
        // Keeps the place of an entry that cannot be read, so that the comparison fails at the
        // right position.
        items.push_back("?");
        continue;
      }
      if (info.fType & MFT_SEPARATOR) {
        items.push_back("-");
        continue;
      }
      char text[256] = {};
      GetMenuStringA(menu, static_cast<UINT>(i), text, sizeof(text), MF_BYPOSITION);
      std::string item = text;
      if (info.hSubMenu) item += " >";
      if (info.fState & MFS_CHECKED) item += " [checked]";
      // MF_GRAYED is one bit, while MFS_GRAYED also contains the bit for disabled; testing the
      // single bit marks only entries that are really greyed.
      if (info.fState & MF_GRAYED) item += " [greyed]";
      items.push_back(item);
    }
    return items;
  }
  // The handler captures this bench and may be called while the window is being created. The two
  // lists it fills are declared before the window and therefore exist by then.
  VexaTest::WindowHandler MakeHandler() {
    return [this](HWND, UINT message, WPARAM wParam, LPARAM, LRESULT&) {
      // The message also comes for sub menus, so only the first one, for the main menu, is
      // recorded.
      if (message == WM_INITMENUPOPUP && menuItems.empty()) {
        const HMENU menu = reinterpret_cast<HMENU>(wParam);
        menuItems = ReadMenu(menu);
        // The sub menu is read together with the main menu, because no test opens it. Only the
        // first entry is looked at, which is where the factory presets sit when there is a bank.
        if (HMENU sub = GetSubMenu(menu, 0)) subMenuItems = ReadMenu(sub);
      }
      return false;
    };
  }
};

// Closes the menu the test thread tracks as a user would, with Escape; a
// menu that never shows gets the owner cancelled.
class CMenuCloser {
 public:
  // Works on a thread of its own, because the test thread is held inside the menu's message loop
  // until the menu closes.
  explicit CMenuCloser(HWND owner)
      : m_thread([this, owner] {
          HWND menu = nullptr;
          // Up to 1000 attempts with 10 ms between them, so about ten seconds. "#32768" is the
          // system's window class for menus.
          for (int i = 0; i < 1000 && !menu; ++i) {
            menu = VexaTest::FindVisibleProcessWindow("#32768");
            if (!menu) Sleep(10);
          }
          m_found = menu != nullptr;
          if (!menu) {
            PostMessageA(owner, WM_CANCELMODE, 0, 0);
            return;
          }
          // Gives a menu that has just appeared time to get ready for keys.
          Sleep(100);
          PostMessageA(menu, WM_KEYDOWN, VK_ESCAPE, 1);
          // The last argument describes a released key: repeat count 1, with the bits for
          // previously down and for the transition set.
          PostMessageA(menu, WM_KEYUP, VK_ESCAPE, 0xC0000001);
        }) {}
  ~CMenuCloser() { Join(); }
  // Can be called again without harm, so a test may join early and the destructor still calls it.
  // FoundMenu is final only after the thread has ended.
  void Join() {
    if (m_thread.joinable()) m_thread.join();
  }
  bool FoundMenu() const { return m_found; }

 private:
  // Declared before the thread, so it is initialised before the thread can write to it.
  std::atomic<bool> m_found{false};
  std::thread m_thread;
};

// Posted rather than sent, so that the menu opens while the test pumps messages and not inside
// this call.
void RightClick(HWND window) {
  PostMessageA(window, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
  PostMessageA(window, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
}

// One setup and the menu expected from it: the first four flags say which optional parts exist,
// and presetSkin gives the editor a skin of its own and also a history that can undo.
struct SMenuCase {
  const char* name;
  bool bank;
  bool history;
  bool state;
  bool manual;
  bool presetSkin;
  std::vector<std::string> expected;
};

TEST(CAudioPluginSkinGUI, ARightClickOpensTheMainMenuWithTheItemsInTheirOrder) {
  const std::vector<SMenuCase> cases = {
      {"everything",
       true,
       true,
       true,
       true,
       false,
       {"Factory Presets >", "-", "Set Preset Skin...", "Use Global Skin [checked] [greyed]", "-",
        "Undo [greyed]", "Redo [greyed]", "-", "Load Preset...", "Save Preset...", "Preset Settings...",
        "Global Settings...", "-", "User Manual", "Check for Updates", "Get More Skins", "About"}},
      {"nothing optional",
       false,
       false,
       false,
       false,
       false,
       {"Set Preset Skin...", "Use Global Skin [checked] [greyed]", "-", "-", "Preset Settings...",
        "Global Settings...", "-", "Check for Updates", "Get More Skins", "About"}},
      {"preset skin, history that can undo",
       false,
       true,
       true,
       false,
       true,
       {"Set Preset Skin...", "Use Global Skin", "-", "Undo", "Redo [greyed]", "-", "Load Preset...",
        "Save Preset...", "Preset Settings...", "Global Settings...", "-", "Check for Updates",
        "Get More Skins", "About"}},
  };
  // Held across all the cases, since each one opens a real menu.
  VexaTest::CInputLock modal;
  for (const SMenuCase& c : cases) {
    SCOPED_TRACE(c.name);
    CActionsBench actions("menu");
    ASSERT_TRUE(actions.editor);
    CFakeBank bank({"Soft", "Loud"});
    if (c.bank) actions.connections.presets = &bank;
    if (!c.history) actions.connections.historyManager = nullptr;
    // Shares the flag of the preset skin, so "Undo" is greyed in the first case and available in
    // the third.
    actions.history.canUndo = c.presetSkin;
    if (!c.state) actions.connections.pluginState = nullptr;
    const std::string manual = actions.bench.DataFolder() + "\\manual.pdf";
    if (c.manual) std::ofstream(manual, std::ios::binary) << "%PDF-1.4\n";
    // A manual path whose file is missing shows no item.
    CFakeDataPath paths(manual);
    actions.connections.dataPath = &paths;
    if (c.presetSkin) {
      actions.bench.WriteSkin("own.xml", RootSkin(160, 100, "#405060"));
      Vexa::Serialization::CMemDataObject state;
      state.WriteBool("useDefault", false);
      state.WriteString("skinFile", "Skins\\own.xml");
      // The order is connect, restore, open: the state says to use the preset's own skin, and Open
      // then loads that one.
      actions.Connect();
      actions.editor->DeSerialize(state);
    }
    ASSERT_TRUE(actions.Open());
    ASSERT_EQ(!c.presetSkin, actions.editor->UsesGlobalSkin());
    // Started before the click, because the pumping below does not return from the open menu until
    // Escape arrives.
    CMenuCloser closer(actions.window.Handle());
    RightClick(actions.editor->GetSkinWindow().GetHandle());
    PumpFor(300);
    closer.Join();
    ASSERT_TRUE(closer.FoundMenu());
    EXPECT_EQ(c.expected, actions.menuItems);
    if (c.bank && c.manual) {
      // The manual names every item the menu shows, in the menu's order.
      std::vector<std::string> texts;
      for (std::string item : actions.menuItems) {
        if (item == "-") continue;
        // Each mark is cut off together with whatever follows it: "Use Global Skin [checked]
        // [greyed]" loses " [greyed]" first and " [checked]" next, which leaves the plain name for
        // the manual.
        for (const char* mark : {" [greyed]", " [checked]", " >"}) {
          const size_t at = item.find(mark);
          if (at != std::string::npos) item.erase(at);
        }
        texts.push_back(item);
      }
      ExpectManualNames("The menu", texts, true);
    }
    const std::vector<std::string> presetItems = {"Soft", "Loud"};
    EXPECT_EQ(c.bank ? presetItems : std::vector<std::string>(), actions.subMenuItems);
    // Dismissed: nothing ran.
    EXPECT_EQ(0, bank.Preset(0).applied + bank.Preset(1).applied);
    EXPECT_EQ(0, actions.history.saves);
    EXPECT_TRUE(actions.prompts.log.empty()) << actions.prompts.log.front();
  }
}

struct SAboutCase {
  const char* name;
  bool product;
  std::string skinAttributes;
  std::vector<std::string> skinLines;
};

TEST(CAudioPluginSkinGUI, TheAboutBoxHoldsTheProductTheSkinsNonEmptyTextsAndTheLicence) {
  const std::vector<SAboutCase> cases = {
      {"product and a full skin",
       true,
       "name=\"Night\" author=\"Ann Vale\" comment=\"Dark and calm\" language_version=\"1.5\"",
       {"Skin: Night", "Skin design: Ann Vale", "Skin comment: Dark and calm",
        "Skin requires engine version: 1.5"}},
      {"no product, skin without author",
       false,
       "name=\"Plain\" comment=\"Quiet\"",
       {"Skin: Plain", "Skin comment: Quiet"}},
  };
  for (const SAboutCase& c : cases) {
    SCOPED_TRACE(c.name);
    CActionsBench actions("about", "<SKIN " + c.skinAttributes +
                                       " background_color=\"#203040\" width=\"120\" height=\"80\"></SKIN>");
    ASSERT_TRUE(actions.editor);
    const auto* product = actions.connections.productInfo;
    // Fetched before the connection may be cleared, so that a filter without product information
    // fails here and is not mistaken for the second case.
    ASSERT_NE(nullptr, product);
    if (!c.product) actions.connections.productInfo = nullptr;
    ASSERT_TRUE(actions.Open());
    ASSERT_TRUE(actions.Run("DisplayAbout"));
    std::string first = "This Plug-in";
    std::string caption = "About This Plug-in";
    if (c.product) {
      first = std::string(product->GetName()) + " (v" + product->GetVersion() + ")";
      caption = std::string("About ") + product->GetName();
    }
    std::string text = first + "\nby Vantrel Audio (" + VANTREL_WEB_ADDRESS + ")\n\n";
    // The second skin has no author and no language version, so it adds two lines and no empty
    // label in between.
    for (const std::string& line : c.skinLines) text += line + "\n";
    text += "Skinning engine version: 1.7\n\n";
    text += "This software uses the Xercesc XML parser under the Apache licence,\n";
    text += std::string("available at ") + VANTREL_LICENSE_HOST + "/licenses/LICENSE-2.0";
    // Exactly one box, and nothing else prompted on the way to it.
    ASSERT_EQ(1u, actions.prompts.log.size());
    EXPECT_EQ("box " + caption + ": " + text, actions.prompts.log[0]);
  }
}

// The first visible dialog box of this process.
BOOL CALLBACK FindProcessBox(HWND window, LPARAM param) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  char className[16] = {};
  GetClassNameA(window, className, sizeof(className));
  // "#32770" is the system's class for dialogs. Boxes of other processes and hidden ones are
  // passed over; TRUE continues the enumeration, FALSE ends it at the first match.
  if (process != GetCurrentProcessId() || lstrcmpA(className, "#32770") != 0 || !IsWindowVisible(window))
    return TRUE;
  *reinterpret_cast<HWND*>(param) = window;
  return FALSE;
}

BOOL CALLBACK ReadBoxText(HWND control, LPARAM param) {
  char className[16] = {};
  GetClassNameA(control, className, sizeof(className));
  if (lstrcmpiA(className, "Static") != 0) return TRUE;
  char text[4096] = {};
  GetWindowTextA(control, text, sizeof(text));
  // A message box may also hold a static control without text, such as its icon, so an empty one
  // must not overwrite what was found.
  if (text[0]) *reinterpret_cast<std::string*>(param) = text;
  return TRUE;
}

// The system's about box is owned by the skin's window and shows the text.
TEST(CAudioPluginSkinGUI, TheRealAboutBoxIsOwnedByTheSkinWindowsTopLevelWindowAndShowsTheText) {
  CActionsBench actions("about-real", RootSkin(120, 80));
  ASSERT_TRUE(actions.editor);
  ASSERT_TRUE(actions.Open());
  // Without the recording prompts the editor shows the system's own box.
  actions.editor->SetPrompts(nullptr);
  std::string caption, text;
  HWND owner = nullptr;
  std::atomic<bool> stop{false};
  // The watcher has to be running before the action starts, because Execute does not return until
  // the box is closed.
  std::thread watcher([&] {
    const DWORD start = GetTickCount();
    // Gives up after 30 seconds. The unsigned difference stays right even when the tick counter
    // wraps around.
    while (!stop && GetTickCount() - start < 30000) {
      HWND box = nullptr;
      EnumWindows(&FindProcessBox, reinterpret_cast<LPARAM>(&box));
      if (!box) {
        Sleep(20);
        continue;
      }
      char title[256] = {};
      GetWindowTextA(box, title, sizeof(title));
      caption = title;
      owner = GetWindow(box, GW_OWNER);
      EnumChildWindows(box, &ReadBoxText, reinterpret_cast<LPARAM>(&text));
      // Presses OK by posting, so the watcher does not wait for the box to handle it.
      PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return;
    }
  });
  {
    VexaTest::CInputLock modal;
    actions.editor->FindAction("DisplayAbout")->Execute();
  }
  stop = true;
  // The watcher writes the caption, text and owner without a lock; they may be read only after
  // this join.
  watcher.join();
  const auto* product = actions.connections.productInfo;
  ASSERT_NE(nullptr, product);
  EXPECT_EQ(std::string("About ") + product->GetName(), caption);
  EXPECT_EQ(std::string(product->GetName()) + " (v" + product->GetVersion() + ")\nby Vantrel Audio (" +
                VANTREL_WEB_ADDRESS + ")\n\nSkinning engine version: 1.7\n\n" +
                "This software uses the Xercesc XML parser under the Apache licence,\navailable at " +
                VANTREL_LICENSE_HOST + "/licenses/LICENSE-2.0",
            text);
  // The skin's window is a child, and a message box belongs to the top-level window above it.
  EXPECT_EQ(actions.window.Handle(), owner);
}

// Reads in binary, so that contents can be compared byte for byte. A file that cannot be opened
// gives an empty string.
std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

bool Exists(const std::string& path) { return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

// The name of the document's first element.
std::string RootOf(const std::string& text) {
  size_t at = 0;
  while ((at = text.find('<', at)) != std::string::npos) {
    // Steps over the XML declaration and a comment's opening: in "<?xml
    // version=\"1.0\"?>\n<Preset><kept>" the first bracket is skipped and the second one starts
    // the result, "Preset".
    if (text.compare(at, 2, "<?") != 0 && text.compare(at, 4, "<!--") != 0) break;
    ++at;
  }
  if (at == std::string::npos) return std::string();
  // The name ends at a space, a slash or a closing bracket, so attributes and empty elements work
  // too. A text cut off inside the name returns what there is.
  const size_t end = text.find_first_of(" />", at + 1);
  return text.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
}

TEST(CAudioPluginSkinGUI, ASavedPresetLoadsBackTheGainWithAnUndoPointOnlyForTheLoad) {
  CActionsBench actions("preset-roundtrip");
  ASSERT_TRUE(actions.editor);
  ASSERT_TRUE(actions.Open());
  const std::string path = actions.bench.DataFolder() + "\\round.preset";
  ASSERT_EQ(S_OK, actions.bench.SetParam(1, -7.5f));
  // Each dialog takes its answer from this list; with no answer waiting it counts as cancelled.
  actions.prompts.presetAnswers.push_back(path);
  ASSERT_TRUE(actions.Run("SavePreset"));
  EXPECT_EQ(0, actions.history.saves);
  ASSERT_TRUE(Exists(path));
  // No temporary file may remain beside the finished preset.
  EXPECT_FALSE(Exists(path + ".tmp"));
  EXPECT_EQ("Preset", RootOf(ReadFile(path)));

  // Moves the gain away from the saved -7.5, so that only the load can bring it back.
  ASSERT_EQ(S_OK, actions.bench.SetParam(1, 4.f));
  actions.prompts.presetAnswers.push_back(path);
  ASSERT_TRUE(actions.Run("LoadPreset"));
  EXPECT_FLOAT_EQ(-7.5f, actions.bench.GetParam(1));
  EXPECT_EQ(1, actions.history.saves);
  EXPECT_EQ((std::vector<std::string>{"save Save Preset As", "open Load Preset"}), actions.prompts.log);
}

TEST(CAudioPluginSkinGUI, AFailedSaveShowsTheErrorAndLeavesTheExistingPresetByteForByte) {
  struct SCase {
    const char* name;
    bool failingState;
    bool heldTarget;
  };
  const SCase cases[] = {{"the state fails to write", true, false}, {"the target is held open", false, true}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CActionsBench actions("preset-failed-save");
    ASSERT_TRUE(actions.editor);
    CFailingState failing;
    if (c.failingState) actions.connections.pluginState = &failing;
    ASSERT_TRUE(actions.Open());
    const std::string path = actions.bench.DataFolder() + "\\kept.preset";
    const std::string before = "<?xml version=\"1.0\"?>\n<Preset><kept>1</kept></Preset>\n";
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before it is opened again below.
    std::ofstream(path, std::ios::binary) << before;
    // Held open without write or delete sharing, as a program reading it.
    HANDLE held = INVALID_HANDLE_VALUE;
    if (c.heldTarget) {
      held = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
      ASSERT_NE(INVALID_HANDLE_VALUE, held);
    }
    actions.prompts.presetAnswers.push_back(path);
    const bool ran = actions.Run("SavePreset");
    // Closed before the first assertion that could leave the loop body, so the handle is given
    // back in any case.
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    ASSERT_TRUE(ran);
    EXPECT_EQ(before, ReadFile(path));
    EXPECT_FALSE(Exists(path + ".tmp"));
    EXPECT_EQ((std::vector<std::string>{"save Save Preset As",
                                        "box Save Preset Error: Could not save preset file."}),
              actions.prompts.log);
    EXPECT_EQ(0, actions.history.saves);
  }
}

TEST(CAudioPluginSkinGUI, AnUnreadablePresetShowsTheLoadErrorAndStillRequestsOneUndoPoint) {
  struct SCase {
    const char* name;
    const char* content;  // null: no file
  };
  // Text that is no XML, a document that breaks off inside its elements and a missing file all
  // have to end in the same message.
  const SCase cases[] = {
      {"not XML", "this is no preset at all"},
      {"broken XML", "<?xml version=\"1.0\"?><Preset><GUI>"},
      {"missing file", nullptr},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CActionsBench actions("preset-bad-load");
    ASSERT_TRUE(actions.editor);
    ASSERT_TRUE(actions.Open());
    ASSERT_EQ(S_OK, actions.bench.SetParam(1, 2.5f));
    const std::string path = actions.bench.DataFolder() + "\\bad.preset";
    if (c.content) std::ofstream(path, std::ios::binary) << c.content;
    actions.prompts.presetAnswers.push_back(path);
    ASSERT_TRUE(actions.Run("LoadPreset"));
    EXPECT_EQ(
        (std::vector<std::string>{"open Load Preset",
                                  "box Load Preset Error: Could not load preset file. Invalid preset file."}),
        actions.prompts.log);
    // The undo point is requested although the load fails, while the gain keeps its 2.5.
    EXPECT_EQ(1, actions.history.saves);
    EXPECT_FLOAT_EQ(2.5f, actions.bench.GetParam(1));
  }
}

TEST(CAudioPluginSkinGUI, CancellingEitherPresetDialogChangesNothingAndMakesNoUndoPoint) {
  const char* const actionNames[] = {"SavePreset", "LoadPreset"};
  for (const char* name : actionNames) {
    SCOPED_TRACE(name);
    CActionsBench actions("preset-cancel");
    ASSERT_TRUE(actions.editor);
    ASSERT_TRUE(actions.Open());
    // No answer was queued, which the recording prompts treat as a cancelled dialog.
    ASSERT_TRUE(actions.Run(name));
    ASSERT_EQ(1u, actions.prompts.log.size());
    // Position 0 means that the entry starts with the word, so the right kind of dialog was
    // opened.
    EXPECT_EQ(0u, actions.prompts.log[0].find(std::string(name) == "SavePreset" ? "save " : "open "));
    EXPECT_EQ(0, actions.history.saves);
  }
}

TEST(CAudioPluginSkinGUI, LoadPresetIsPostedAndAPostQueuedWhenTheEditorGoesNeverRuns) {
  CActionsBench actions("preset-posted");
  ASSERT_TRUE(actions.editor);
  ASSERT_TRUE(actions.Open());
  actions.editor->FindAction("LoadPreset")->Execute();
  // Posted: the dialog comes only once the GUI thread runs its messages.
  EXPECT_TRUE(actions.prompts.log.empty());
  PumpFor(100);
  EXPECT_EQ((std::vector<std::string>{"open Load Preset"}), actions.prompts.log);

  actions.prompts.log.clear();
  // Two posts are left waiting while the editor is closed and destroyed without a pump in between;
  // the pumping afterwards gives them every chance to run.
  actions.editor->FindAction("LoadPreset")->Execute();
  actions.editor->FindAction("OpenMenu")->Execute();
  actions.editor->Close();
  actions.editor.reset();
  PumpFor(150);
  EXPECT_TRUE(actions.prompts.log.empty()) << actions.prompts.log.front();
  EXPECT_EQ(0, actions.history.saves);
}

TEST(CAudioPluginSkinGUI, TheSkinReceivesOnlyTheActionsItUsesAndUndoOnlyWithAHistory) {
  // The widgets name the actions; "Undo" and "Redo" only with a history.
  const std::string skin =
      RootSkin(160, 100, "#304050",
               "<INVISIBLE_ACTION_BUTTON action=\"DisplayAbout\" width=\"20\" height=\"20\"/>"
               "<INVISIBLE_ACTION_BUTTON action=\"Undo\" width=\"20\" height=\"20\"/>");
  for (const bool withHistory : {true, false}) {
    SCOPED_TRACE(withHistory ? "history" : "no history");
    CActionsBench actions("actions-registered", skin);
    ASSERT_TRUE(actions.editor);
    if (!withHistory) actions.connections.historyManager = nullptr;
    // "Undo" names nothing then: reported in the log, not in a box.
    actions.editor->GetSkinWindow().SetShowReport(false);
    ASSERT_TRUE(actions.Open());
    Vexa::SkinEngine::ISkinModel* model = actions.editor->GetSkinWindow().GetSkinUI().GetModel();
    ASSERT_NE(nullptr, model);
    // Asks for the name first, so that an action which was not registered gives null and never
    // reaches the typed lookup.
    const auto registered = [model](const char* id) -> IConstAction* {
      if (!model->GetObjects()->Find(id)) return nullptr;
      return Vexa::SkinEngine::FindActionObject(id, model->GetObjects());
    };
    IConstAction* about = actions.editor->FindAction("DisplayAbout");
    ASSERT_NE(nullptr, about);
    EXPECT_EQ(about, registered("DisplayAbout"));
    EXPECT_EQ(withHistory, actions.editor->FindAction("Undo") != nullptr);
    // Without a history both sides are null, so the one comparison covers both rounds.
    EXPECT_EQ(actions.editor->FindAction("Undo"), registered("Undo"));
    // The editor knows these actions, as the other tests run them by name, but no widget of this
    // skin uses them.
    EXPECT_EQ(nullptr, registered("SavePreset"));
    EXPECT_EQ(nullptr, registered("OpenMenu"));
  }
}

TEST(CAudioPluginSkinGUI, ShellCommandsOpenTheManualOnlyWithAPathAndTheSitesPages) {
  const std::string site = VANTREL_WEB_ADDRESS;
  struct SCase {
    const char* name;
    const char* action;
    bool paths;
    const char* manual;
    std::vector<std::string> expected;
  };
  // Only the manual depends on the data paths; with none, or with an empty path, nothing is opened
  // and nothing is reported.
  const std::vector<SCase> cases = {
      {"manual", "OpenManual", true, "C:\\docs\\manual.pdf", {"shell C:\\docs\\manual.pdf"}},
      {"manual with an empty path", "OpenManual", true, "", {}},
      {"manual without data paths", "OpenManual", false, "", {}},
      {"updates", "OpenWebsite", false, "", {"shell " + site + "/?plugin"}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CActionsBench actions("shell");
    ASSERT_TRUE(actions.editor);
    CFakeDataPath paths(c.manual);
    if (c.paths) actions.connections.dataPath = &paths;
    ASSERT_TRUE(actions.Open());
    ASSERT_TRUE(actions.Run(c.action));
    EXPECT_EQ(c.expected, actions.prompts.log);
  }
  CActionsBench actions("more-skins");
  ASSERT_TRUE(actions.Open());
  // Called directly and not through an action, so the result can be checked without pumping
  // messages.
  actions.editor->GetMoreSkins();
  EXPECT_EQ((std::vector<std::string>{"shell " + site + "/Skins/?plugin"}), actions.prompts.log);
}

TEST(CAudioPluginSkinGUI, ResettingTheMIDISettingsNeedsTheControllerAndTheGlobalSettings) {
  struct SCase {
    const char* name;
    bool controller;
    bool settings;
  };
  const SCase cases[] = {
      {"both", true, true}, {"no controller", false, true}, {"no global settings", true, false}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CActionsBench actions("midi-reset");
    ASSERT_TRUE(actions.editor);
    // Both start as false, so a true afterwards can only come from the reset.
    Vexa::DataModel::CBool inputDefault(false), outputDefault(false);
    actions.connections.midiInputDefault = &inputDefault;
    actions.connections.midiOutputDefault = &outputDefault;
    if (!c.controller) actions.connections.midiController = nullptr;
    ASSERT_TRUE(actions.Open());
    if (!c.settings) {
      // The skin is loaded: only the reset misses the settings now.
      actions.connections.defaultSettings = nullptr;
      // Connects again, so that the editor takes notice of the missing settings while its skin
      // stays loaded.
      actions.editor->SetConnections(&actions.connections);
    }
    ASSERT_TRUE(actions.Run("ResetPresetMIDISettings"));
    // The reset is all or nothing: if one part is missing, neither flag changes and no undo point
    // is requested.
    const bool both = c.controller && c.settings;
    EXPECT_EQ(both, inputDefault.GetValue());
    EXPECT_EQ(both, outputDefault.GetValue());
    EXPECT_EQ(both ? 1 : 0, actions.history.saves);
  }
}

// Only the user's own edit of a MIDI setting in the skin detaches the preset
// from the global settings; a change outside an edit gesture does not.
TEST(CAudioPluginSkinGUI, OnlyAnEditGestureOnAMIDISettingClearsItsUseOfTheGlobalSettings) {
  const std::string skin = RootSkin(
      200, 100, "#203040",
      "<IMAGE_PARAM_KNOB param_id=\"midi.input1.channel\" image=\"gain_knob.bmp\" images_count=\"31\" "
      "pixel_range=\"200\"/>");
  for (const bool drag : {true, false}) {
    SCOPED_TRACE(drag ? "dragged in the skin" : "written outside a gesture");
    CActionsBench actions("midi-clear", skin);
    ASSERT_TRUE(actions.editor);
    // Both start as using the global settings, so that a cleared flag stands out.
    Vexa::DataModel::CBool inputDefault(true), outputDefault(true);
    actions.connections.midiInputDefault = &inputDefault;
    actions.connections.midiOutputDefault = &outputDefault;
    Vexa::Audio::Plugin::IMIDIController* controller = actions.connections.midiController;
    ASSERT_NE(nullptr, controller);
    ASSERT_GT(controller->GetInputCCSettings().GetCount(), 0);
    ASSERT_TRUE(actions.Open());
    Vexa::Audio::Plugin::IMIDICCSetting* input = controller->GetInputCCSettings().GetAt(0);
    const int before = input->GetChannel();
    if (drag) {
      int width = 0, height = 0;
      const std::vector<uint32_t> pixels =
          CaptureWindow(static_cast<HWND>(actions.editor->GetWindowHandle()), width, height);
      // Finds the knob by looking for the first picture of its strip in the captured window, so
      // the test does not depend on where the skin places it.
      const POINT corner =
          FindFrame(pixels, width, height, ReadStripFrame("gain_knob.bmp", SkinArt::kGainKnobFrame, 0));
      ASSERT_NE(-1, corner.x) << "the knob at its first frame";
      // Aims at the middle of the knob, so the press lands on it and not on its border.
      const int half = SkinArt::kGainKnobFrame / 2;
      const HWND root = actions.editor->GetSkinWindow().GetHandle();
      const POINT at{corner.x + half, corner.y + half};
      SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
      SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
      // Five moves of 10 pixels upwards with the button held make a drag of 50 in all, against the
      // knob's pixel range of 200.
      for (int step = 1; step <= 5; ++step)
        SkinTest::SendMouse(root, POINT{at.x, at.y - 10 * step}, WM_MOUSEMOVE, MK_LBUTTON);
      SkinTest::SendMouse(root, POINT{at.x, at.y - 50}, WM_LBUTTONUP, 0);
    }
    PumpFor(300);
    Vexa::SkinEngine::ISkinModel* model = actions.editor->GetSkinWindow().GetSkinUI().GetModel();
    ASSERT_NE(nullptr, model);
    Vexa::DataModel::Objects::ICaptureParam* shown =
        Vexa::SkinEngine::FindParamObject("midi.input1.channel", model->GetObjects());
    ASSERT_NE(nullptr, shown);
    // Outside a gesture, as the plug-in's own changes reach the skin.
    if (!drag) shown->SetValue(static_cast<float>(before == 3 ? 4 : 3));
    PumpFor(100);
    EXPECT_NE(static_cast<float>(before), shown->GetValue());
    // Dragging clears the input flag and the plain write leaves it set; the output flag is
    // untouched either way, since an input setting was edited.
    EXPECT_EQ(!drag, inputDefault.GetValue());
    EXPECT_TRUE(outputDefault.GetValue());
  }
}

TEST(CAudioPluginSkinGUI, AFactoryPresetInTheBankIsAppliedWithAnUndoPoint) {
  CActionsBench actions("factory-preset");
  ASSERT_TRUE(actions.editor);
  CFakeBank bank({"Soft", "Loud"});
  actions.connections.presets = &bank;
  ASSERT_TRUE(actions.Open());
  // The bank holds indices 0 and 1, so 2 and -1 lie outside it: they apply nothing and, as the
  // single save shows, request no undo point.
  for (const int index : {1, 2, -1}) actions.editor->LoadFactoryPreset(index);
  EXPECT_EQ(0, bank.Preset(0).applied);
  EXPECT_EQ(1, bank.Preset(1).applied);
  EXPECT_EQ(1, actions.history.saves);
}

}  // namespace

namespace {

// Ends the process with the tests' verdict once gtest has printed it: a
// process that ran a real file dialog can hang in Wine's shell shutdown, and
// the input lock stays held until it is gone.
void EndProcessNow() {
  // TerminateProcess skips the normal shutdown of the C runtime, so buffered output has to be
  // written out first.
  std::fflush(nullptr);
  // The exit code has to carry the verdict, because the value main returns no longer counts once
  // the process is ended here.
  TerminateProcess(GetCurrentProcess(), testing::UnitTest::GetInstance()->Passed() ? 0 : 1);
}

void HoldInputLockUntilExit() {
  // A static local is initialised once, however often the function is called, so the lock is taken
  // and the exit handler registered a single time. The lock is never deleted; it goes with the
  // process.
  static VexaTest::CInputLock* const lock = [] {
    std::atexit(&EndProcessNow);
    return new VexaTest::CInputLock;
  }();
  (void)lock;
}

HWND FindFileNameBox(HWND dialog) {
  // Looks for an edit field inside the combo box first and falls back to a plain edit control;
  // null if the dialog has neither.
  const HWND combo = GetDlgItem(dialog, 0x47C);
  const HWND edit = combo ? VexaTest::FindDescendant(combo, "Edit") : nullptr;
  return edit ? edit : GetDlgItem(dialog, 0x480);
}

TEST(CAudioPluginSkinGUI, SavingThroughTheRealDialogToANameWithoutExtensionWritesAPresetFile) {
  CActionsBench actions("preset-real-save");
  ASSERT_TRUE(actions.editor);
  ASSERT_TRUE(actions.Open());
  actions.editor->SetPrompts(nullptr);
  const std::string typed = actions.bench.DataFolder() + "\\foo";
  // Taken before the real dialog opens, since the lock has to outlast this test.
  HoldInputLockUntilExit();
  std::string title;
  std::atomic<bool> stop{false};
  // Operates the dialog from a second thread, because the call that opens it returns only when it
  // has closed.
  std::thread driver([&] {
    HWND dialog = nullptr;
    const DWORD start = GetTickCount();
    while (!stop && !dialog && GetTickCount() - start < 60000) {
      dialog = VexaTest::FindVisibleProcessWindow("#32770");
      if (!dialog) Sleep(10);
    }
    if (!dialog) return;
    Sleep(200);
    char caption[256] = {};
    GetWindowTextA(dialog, caption, sizeof(caption));
    title = caption;
    const HWND box = FindFileNameBox(dialog);
    DWORD_PTR result = 0;
    if (box) {
      // Empties the field first, so that a suggested name does not mix with the typed one. The
      // time limit keeps a dialog that does not respond from blocking this thread for good.
      SendMessageTimeoutA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""), SMTO_NORMAL, 5000, &result);
      // The cast keeps characters above 127 from being sign-extended into a huge key value.
      for (char character : typed) PostMessageA(box, WM_CHAR, static_cast<unsigned char>(character), 1);
      char shown[MAX_PATH] = {};
      // The characters were posted and arrive later, so the field is read back until it shows the
      // whole path, for at least three seconds if it never does.
      for (int i = 0; i < 300; ++i) {
        SendMessageTimeoutA(box, WM_GETTEXT, MAX_PATH, reinterpret_cast<LPARAM>(shown), SMTO_NORMAL, 5000,
                            &result);
        if (typed == shown) break;
        Sleep(10);
      }
    }
    SendMessageTimeoutA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0, SMTO_NORMAL, 5000, &result);
    // Still open (nothing typed): cancelled, so the test cannot hang.
    const DWORD clicked = GetTickCount();
    while (!stop && GetTickCount() - clicked < 10000) Sleep(50);
    if (HWND open = VexaTest::FindVisibleProcessWindow("#32770")) PostMessageA(open, WM_COMMAND, IDCANCEL, 0);
  });
  actions.editor->FindAction("SavePreset")->Execute();
  // The dialog has closed by now; this ends the driver's waiting loops early, so the join need not
  // sit out their limits.
  stop = true;
  driver.join();
  EXPECT_EQ("Save Preset As", title);
  // The typed name had no extension, so "foo" has to become "foo.preset", and no file may appear
  // under the bare name.
  const std::string path = typed + ".preset";
  ASSERT_TRUE(Exists(path));
  EXPECT_EQ("Preset", RootOf(ReadFile(path)));
  // The preset also has to contain the editor's own section.
  EXPECT_NE(std::string::npos, ReadFile(path).find("<GUI>"));
  EXPECT_FALSE(Exists(typed));
  EXPECT_FALSE(Exists(path + ".tmp"));
}

}  // namespace
