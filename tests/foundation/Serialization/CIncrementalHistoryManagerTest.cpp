/*
 * Pins an undo history that serialises a target object into snapshots and restores them by
 * deserialising. SaveState adds a snapshot only when the state differs from the current one, Undo
 * and Redo move through the list, and two events fire as CanUndo or CanRedo changes. The fixture
 * drives a small state and logs each event together with the flags seen at that moment. Later
 * tests follow the links between nested snapshots after old ones are dropped, and run saves, undos
 * and redos from several threads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "../Support/TestHelpers.h"
#include "Serialization/CIncrementalHistoryManager.h"
#include "Serialization/CIncrementalMemDataObject.h"
#include "Serialization/CSharedObjectHolder.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/ISerializable.h"
#include "Serialization/IWriteDataStream.h"

using namespace Vexa::Serialization;

namespace {

// The undo target: a plug-in-like state with a nested part and an optional key.
class CState : public virtual ISerializable {
 public:
  int program = 0;
  float gain = 0.0f;
  std::string comment;  // written only when not empty
  std::string skin = "default.xml";

  bool Serialize(IWriteDataStream& s) const override {
    bool r = s.WriteInt("version", 2);
    // Each write stands left of &&, so it runs even when an earlier one failed, and r still
    // remembers the failure.
    r = s.WriteInt("program", program) && r;
    r = s.WriteFloat("gain", gain) && r;
    // An empty comment leaves the key out altogether, so two snapshots can differ by their set of
    // keys and not only by values.
    if (!comment.empty()) r = s.WriteString("comment", comment.c_str()) && r;
    struct CGui : ISerialize {
      // Refers to the outer object's string without copying it; the helper lives only for the
      // duration of the WriteObject call.
      const std::string& skin;
      explicit CGui(const std::string& skin) : skin(skin) {}
      bool Serialize(IWriteDataStream& g) const override { return g.WriteString("skin", skin.c_str()); }
    };
    return s.WriteObject("GUI", CGui(skin)) && r;
  }

  bool DeSerialize(const IReadDataStream& s) override {
    // Counts restores, which lets tests prove that an Undo or Redo at the end of the list did not
    // touch the target.
    ++reads;
    // Fields are reset before reading because a snapshot may lack "comment"; without the reset,
    // the text of the later state would survive an undo.
    program = 0;
    gain = 0.0f;
    comment.clear();
    bool r = s.ReadInt("program", program);
    r = s.ReadFloat("gain", gain) && r;
    char* text = nullptr;
    // ReadString may succeed with a null text, which is taken as empty. The array belongs to this
    // method, and delete[] accepts null when the key was absent.
    if (s.ReadString("comment", text)) comment = text ? text : "";
    delete[] text;
    struct CGui : IDeSerialize {
      std::string& skin;
      explicit CGui(std::string& skin) : skin(skin) {}
      bool DeSerialize(const IReadDataStream& g) override {
        char* t = nullptr;
        if (!g.ReadString("skin", t)) return false;
        skin = t ? t : "";
        delete[] t;
        return true;
      }
    } gui(skin);
    return s.ReadObject("GUI", gui) && r;
  }

  int reads = 0;
};

// Records each event with the flags as a listener sees them.
class IncrementalHistoryManager : public ::testing::Test {
 protected:
  void SetUp() override {
    history.reset(new CIncrementalHistoryManager(&state));
    Listen(*history);
  }
  // Listeners must go before the members are destroyed. undo and redo are declared after history
  // and so die first, while the history still fires events from its destructor.
  void TearDown() override { Unlisten(); }

  void Listen(CIncrementalHistoryManager& h) {
    // Event reads the flags through this pointer, so it must name the manager whose events are
    // being recorded.
    listened = &h;
    undo.SetBody([this] { events.push_back(Event("undo")); });
    redo.SetBody([this] { events.push_back(Event("redo")); });
    h.GetUndoStateChangedEvent().AppendListener(&undo);
    h.GetRedoStateChangedEvent().AppendListener(&redo);
  }
  void Unlisten() {
    if (!listened) return;
    listened->GetUndoStateChangedEvent().RemoveListener(&undo);
    listened->GetRedoStateChangedEvent().RemoveListener(&redo);
    listened = nullptr;
  }

  std::string Event(const char* which) const {
    // Reads the flags inside the callback: "undo U-" means the undo event fired while undo was
    // possible and redo was not.
    return std::string(which) + (listened->CanUndo() ? " U" : " -") + (listened->CanRedo() ? "R" : "-");
  }
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> taken;
    // The swap empties the log, so each check sees only what fired since the previous one.
    taken.swap(events);
    return taken;
  }

  // A different state for each number, sharing the skin.
  void SetState(int n) {
    state.program = n;
    // Halves are exact in a float, so tests can compare gain with ==; state 1 has gain 0.5.
    state.gain = static_cast<float>(n) * 0.5f;
  }

  CState state;
  std::unique_ptr<CIncrementalHistoryManager> history;
  CIncrementalHistoryManager* listened = nullptr;
  VexaTest::CLambdaCommand undo, redo;
  std::vector<std::string> events;
};

using Events = std::vector<std::string>;

TEST_F(IncrementalHistoryManager, SavingAnUnchangedStateRecordsNothing) {
  history->SaveState();
  // The first save stores the starting state. The second finds it equal and adds nothing, and a
  // single snapshot offers nothing to undo.
  history->SaveState();
  EXPECT_FALSE(history->CanUndo());
  EXPECT_FALSE(history->CanRedo());
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(IncrementalHistoryManager, UndoAndRedoRestoreStatesAndFireAsTheFlagsChange) {
  SetState(1);
  history->SaveState();
  SetState(2);
  history->SaveState();
  // Two saves give one event: only the second snapshot makes an undo possible.
  EXPECT_EQ(TakeEvents(), (Events{"undo U-"}));

  history->Undo();
  EXPECT_EQ(state.program, 1);
  EXPECT_EQ(state.gain, 0.5f);
  // Both lines show "-R", so both flags have their final values before either event fires. Undo
  // reports the undo event first, Redo the redo event first.
  EXPECT_EQ(TakeEvents(), (Events{"undo -R", "redo -R"}));
  history->Undo();  // nothing before the first
  // The second Undo had no earlier snapshot, so the target was not deserialised again.
  EXPECT_EQ(state.reads, 1);

  history->Redo();
  EXPECT_EQ(state.program, 2);
  EXPECT_EQ(TakeEvents(), (Events{"redo U-", "undo U-"}));
  history->Redo();
  EXPECT_EQ(state.reads, 2);
  EXPECT_TRUE(TakeEvents().empty());
}

TEST_F(IncrementalHistoryManager, UndoWalksBackThroughEveryStateAndRedoForward) {
  for (int n = 0; n < 6; ++n) {
    SetState(n);
    history->SaveState();
  }
  TakeEvents();
  // Six saves hold states 0 to 5 with 5 current, so five undos visit 4 down to 0.
  for (int n = 4; n >= 0; --n) {
    ASSERT_TRUE(history->CanUndo());
    history->Undo();
    EXPECT_EQ(state.program, n);
    EXPECT_EQ(state.skin, "default.xml");
  }
  EXPECT_FALSE(history->CanUndo());
  // The first undo makes redo possible while undo still is, giving "UR"; the fifth reaches the
  // start. The three in between change no flag and stay silent.
  EXPECT_EQ(TakeEvents(), (Events{"redo UR", "undo -R"}));  // only at the two ends
  for (int n = 1; n < 6; ++n) {
    history->Redo();
    EXPECT_EQ(state.program, n);
  }
  EXPECT_EQ(TakeEvents(), (Events{"undo UR", "redo U-"}));
}

TEST_F(IncrementalHistoryManager, SaveAfterUndoDropsTheRedoPartOnlyWhenTheStateChanged) {
  SetState(1);
  history->SaveState();
  SetState(2);
  history->SaveState();
  history->Undo();
  TakeEvents();

  // Saving without a change must not cost the user the redo steps.
  history->SaveState();  // equal to the current snapshot
  EXPECT_TRUE(history->CanRedo());
  EXPECT_TRUE(TakeEvents().empty());

  // State 3 takes the place of state 2 after state 1. Undo becomes possible and redo ends in the
  // same call, so both events fire.
  SetState(3);
  history->SaveState();
  EXPECT_FALSE(history->CanRedo());
  EXPECT_TRUE(history->CanUndo());
  EXPECT_EQ(TakeEvents(), (Events{"undo U-", "redo U-"}));
  history->Undo();
  EXPECT_EQ(state.program, 1);
}

TEST_F(IncrementalHistoryManager, DepthBoundsTheHistory) {
  const struct {
    int depth;
    // Depths 0 and -7 behave like 1, while -1 means no limit and keeps all 10 states.
    int kept;  // snapshots left after depth + 2 (at least 4) states
  } cases[] = {{128, 128}, {3, 3}, {2, 2}, {1, 1}, {0, 1}, {-7, 1}, {-1, 10}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    CState target;
    CIncrementalHistoryManager h(&target);
    h.SetMaxDepth(c.depth);
    // At least four states are saved, so small depths also overflow: depth 128 saves 130 states,
    // depth 1 saves 4.
    const int states = c.depth == -1 ? 10 : std::max(c.depth + 2, 4);
    for (int n = 0; n < states; ++n) {
      target.program = n;
      h.SaveState();
    }
    EXPECT_EQ(h.CanUndo(), c.kept > 1);
    int undos = 0;
    // The bound on undos turns a history that never runs out into a failed count, not an endless
    // loop.
    while (h.CanUndo() && undos < states) {
      h.Undo();
      ++undos;
    }
    EXPECT_EQ(undos, c.kept - 1);
    // With depth 128, states 0 and 1 are dropped and 127 undos end at 130 - 128 = 2. When one
    // snapshot is kept no undo runs, so the target still has the last state.
    EXPECT_EQ(target.program, undos > 0 ? states - c.kept : states - 1);
    int redos = 0;
    while (h.CanRedo()) {
      h.Redo();
      ++redos;
    }
    EXPECT_EQ(redos, undos);
    EXPECT_EQ(target.program, states - 1);
  }
}

TEST_F(IncrementalHistoryManager, LoweredDepthIsAppliedByTheNextSave) {
  for (int n = 0; n < 10; ++n) {
    SetState(n);
    history->SaveState();
  }
  history->SetMaxDepth(3);
  SetState(10);
  // This save adds state 10 and trims eleven snapshots to 8, 9 and 10, which leaves two undos
  // ending at 8.
  history->SaveState();
  int undos = 0;
  while (history->CanUndo()) {
    history->Undo();
    ++undos;
  }
  EXPECT_EQ(undos, 2);
  EXPECT_EQ(state.program, 8);
}

TEST_F(IncrementalHistoryManager, DroppedKeyIsAnUndoStep) {
  state.comment = "take 1";
  history->SaveState();
  // All keys that remain are equal, so the comparison must also notice that "comment" is gone from
  // the new snapshot.
  state.comment.clear();
  history->SaveState();
  ASSERT_TRUE(history->CanUndo());
  history->Undo();
  EXPECT_EQ(state.comment, "take 1");
  history->Redo();
  EXPECT_EQ(state.comment, "");
}

TEST_F(IncrementalHistoryManager, RefreshStateReplacesTheCurrentSnapshot) {
  history->RefreshState();  // empty: records the first snapshot
  EXPECT_FALSE(history->CanUndo());
  SetState(1);
  history->SaveState();
  TakeEvents();

  SetState(5);
  // The list becomes 0, 5 and not 0, 1, 5. Its length and position stay the same, so no flag
  // changes and no event fires.
  history->RefreshState();
  EXPECT_TRUE(history->CanUndo());
  EXPECT_FALSE(history->CanRedo());
  EXPECT_TRUE(TakeEvents().empty());

  history->Undo();
  EXPECT_EQ(state.program, 0);
  history->Redo();
  EXPECT_EQ(state.program, 5);

  // If this save compared with the replaced state 1, it would add a third snapshot and the undo
  // below would land on 5, not 0.
  history->SaveState();  // the refreshed snapshot is the one compared with
  EXPECT_TRUE(history->CanUndo());
  history->Undo();
  EXPECT_EQ(state.program, 0);
}

TEST_F(IncrementalHistoryManager, ClearForgetsEverythingAndFiresForTrueFlags) {
  for (int n = 0; n < 3; ++n) {
    SetState(n);
    history->SaveState();
  }
  // Stepping back to the middle of three snapshots makes both flags true, so Clear has two changes
  // to report.
  history->Undo();
  TakeEvents();
  history->Clear();
  EXPECT_FALSE(history->CanUndo());
  EXPECT_FALSE(history->CanRedo());
  EXPECT_EQ(TakeEvents(), (Events{"redo --", "undo --"}));
  history->Undo();
  // Clear leaves the target alone, and Undo on an empty history does nothing, so the state stays
  // at 1.
  EXPECT_EQ(state.program, 1);
}

TEST_F(IncrementalHistoryManager, DestructionClearsWithNotifications) {
  SetState(1);
  history->SaveState();
  SetState(2);
  history->SaveState();
  TakeEvents();
  std::vector<std::string> seen;
  // The bodies are replaced because the usual ones ask the manager for its flags, and here it is
  // in the middle of its destruction.
  undo.SetBody([&] { seen.push_back("undo"); });
  redo.SetBody([&] { seen.push_back("redo"); });
  history.reset();
  // Keeps TearDown from removing listeners from a manager that no longer exists.
  listened = nullptr;
  // The current snapshot was the last, so only CanUndo was true and only the undo event fires.
  EXPECT_EQ(seen, (std::vector<std::string>{"undo"}));
}

TEST_F(IncrementalHistoryManager, NullTargetDoesNothing) {
  // Hides the fixture's history of the same name; all calls below go to the manager without a
  // target.
  CIncrementalHistoryManager history(nullptr);
  int fired = 0;
  VexaTest::CLambdaCommand count([&] { ++fired; });
  history.GetUndoStateChangedEvent().AppendListener(&count);
  history.GetRedoStateChangedEvent().AppendListener(&count);
  history.SaveState();
  history.RefreshState();
  history.SaveState();
  history.Undo();
  history.Redo();
  history.Clear();
  EXPECT_FALSE(history.CanUndo());
  EXPECT_FALSE(history.CanRedo());
  EXPECT_EQ(fired, 0);
  // count is declared after history and is destroyed before it, so its pointers are taken out of
  // the events first.
  history.GetUndoStateChangedEvent().RemoveListener(&count);
  history.GetRedoStateChangedEvent().RemoveListener(&count);
}

// A state nested two levels deep, "GUI" holding "model".
class CNestedState : public virtual ISerializable {
 public:
  float gain = 0.0f;
  std::string skin = "a";
  int model = 0;

  bool Serialize(IWriteDataStream& s) const override {
    struct CModel : ISerialize {
      int value;
      explicit CModel(int value) : value(value) {}
      bool Serialize(IWriteDataStream& m) const override { return m.WriteInt("value", value); }
    };
    struct CGui : ISerialize {
      const CNestedState& state;
      explicit CGui(const CNestedState& state) : state(state) {}
      bool Serialize(IWriteDataStream& g) const override {
        const bool skin = g.WriteString("skin", state.skin.c_str());
        return g.WriteObject("model", CModel(state.model)) && skin;
      }
    };
    const bool gainWritten = s.WriteFloat("gain", gain);
    return s.WriteObject("GUI", CGui(*this)) && gainWritten;
  }
  // The test that uses this state only saves, so nothing is restored here.
  bool DeSerialize(const IReadDataStream&) override { return true; }
};

// Follows a key from its holder to the shared object and on to the nested snapshot. Returns null
// if the key, the object or the nested snapshot is missing. The result is a borrowed pointer.
const CIncrementalMemDataObject* NestedSnapshot(const CIncrementalMemDataObject& snapshot, const char* key) {
  const CSharedObjectHolder* holder = snapshot.FindHolder(key);
  return holder && holder->GetObject() ? holder->GetObject()->GetNestedObject() : nullptr;
}

// After the depth limit has dropped the oldest snapshots, no kept snapshot,
// nested ones included, may still refer to a dropped one.
TEST(IncrementalHistoryManagerDepth, DroppedSnapshotsLeaveNoNestedSnapshotReferringToThem) {
  struct SStep {
    float gain;
    const char* skin;
    int model;
  };
  struct SCase {
    const char* name;
    int depth;
    std::vector<SStep> steps;  // every step a different state
  };
  // The depth is also the number of snapshots kept at the end. In the second case the last two
  // steps differ only in gain, so their "GUI" content is the same, while the third case changes
  // only the innermost object.
  const SCase cases[] = {
      {"nested object changed each time", 2, {{0, "a", 0}, {0, "b", 0}, {0, "c", 0}}},
      {"nested object shared by the kept snapshots", 2, {{0, "a", 0}, {0, "b", 0}, {1, "b", 0}}},
      {"change two levels down", 2, {{0, "a", 0}, {0, "a", 1}, {0, "a", 2}}},
      {"depth one", 1, {{0, "a", 0}, {0, "b", 1}, {0, "c", 2}}},
      {"long history", 3, {{0, "a", 0}, {0, "b", 0}, {0, "b", 1}, {1, "b", 1}, {1, "c", 1}, {1, "c", 2}}},
  };
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CNestedState state;
    CIncrementalHistoryManager history(&state);
    history.SetMaxDepth(c.depth);
    std::vector<const CIncrementalMemDataObject*> written;  // the snapshot each save made
    for (const SStep& step : c.steps) {
      state.gain = step.gain;
      state.skin = step.skin;
      state.model = step.model;
      // A save that recorded nothing would leave the current pointer unchanged, and written would
      // then no longer match the steps one to one.
      const CIncrementalMemDataObject* before = history.GetCurrentSnapshot();
      history.SaveState();
      ASSERT_NE(before, history.GetCurrentSnapshot()) << "every step is a new state";
      written.push_back(history.GetCurrentSnapshot());
    }
    ASSERT_EQ(c.steps.size(), written.size());
    // Every snapshot object that the kept snapshots still hold.
    std::set<const CIncrementalMemDataObject*> alive;
    // Only the last depth entries are followed. Earlier ones name snapshots that the limit has
    // dropped and must not be dereferenced.
    std::vector<const CIncrementalMemDataObject*> kept(written.end() - c.depth, written.end());
    for (const CIncrementalMemDataObject* top : kept) {
      ASSERT_NE(top, nullptr);
      const CIncrementalMemDataObject* gui = NestedSnapshot(*top, "GUI");
      ASSERT_NE(gui, nullptr);
      const CIncrementalMemDataObject* model = NestedSnapshot(*gui, "model");
      ASSERT_NE(model, nullptr);
      // A nested snapshot shared by two kept ones enters the set once.
      alive.insert({top, gui, model});
    }
    for (const CIncrementalMemDataObject* snapshot : alive) {
      const CIncrementalMemDataObject* previous = snapshot->GetPrevious();
      // The link to the previous snapshot must be null or lead to another member of the set, at
      // the top level and at both nested levels.
      EXPECT_TRUE(previous == nullptr || alive.count(previous) == 1)
          << "a kept snapshot refers to a dropped one";
    }
    // The oldest kept snapshot has no predecessor at any level.
    const CIncrementalMemDataObject* oldest = kept.front();
    EXPECT_EQ(oldest->GetPrevious(), nullptr);
    EXPECT_EQ(NestedSnapshot(*oldest, "GUI")->GetPrevious(), nullptr);
    EXPECT_EQ(NestedSnapshot(*NestedSnapshot(*oldest, "GUI"), "model")->GetPrevious(), nullptr);
  }
}

// A state whose first serialisation waits until another thread has saved:
// the shape of a host thread saving while the editor's part waits for the
// GUI thread, which itself ends a gesture with a save.
class CWaitingState : public virtual ISerializable {
 public:
  std::atomic<int> value{0};
  std::mutex lock;
  std::condition_variable changed;
  bool firstInside = false;
  bool otherDone = false;
  bool timedOut = false;
  std::atomic<int> calls{0};

  bool Serialize(IWriteDataStream& s) const override {
    // Serialize is const, but it has to lock and signal through the object's own members.
    CWaitingState& self = const_cast<CWaitingState&>(*this);
    // Only the first call waits. The atomic increment decides who is first, so the second save
    // passes straight through.
    if (self.calls++ == 0) {
      std::unique_lock<std::mutex> hold(self.lock);
      self.firstInside = true;
      self.changed.notify_all();
      // wait_for releases the lock while it waits, so the other thread can set otherDone. The
      // predicate handles spurious wake-ups, and the 10 seconds turn a deadlock into a failed
      // test.
      self.timedOut = !self.changed.wait_for(hold, std::chrono::seconds(10), [&] { return self.otherDone; });
    }
    // Read after the wait, so the first save writes 2 even though it began with value 1.
    return s.WriteInt("value", value);
  }
  bool DeSerialize(const IReadDataStream& s) override {
    int read = 0;
    if (!s.ReadInt("value", read)) return false;
    value = read;
    return true;
  }
};

TEST(IncrementalHistoryManagerThreads, ASaveFromAnotherThreadFinishesWhileTheTargetsSerialisationWaitsForIt) {
  CWaitingState state;
  CIncrementalHistoryManager history(&state);
  state.value = 1;
  std::thread first([&] { history.SaveState(); });
  {
    std::unique_lock<std::mutex> hold(state.lock);
    // Makes sure the first save is really inside Serialize before the main thread starts its own.
    ASSERT_TRUE(state.changed.wait_for(hold, std::chrono::seconds(10), [&] { return state.firstInside; }));
  }
  state.value = 2;
  // Finishes only if the manager holds no lock that this call needs while it runs the target's
  // Serialize.
  history.SaveState();
  {
    std::lock_guard<std::mutex> hold(state.lock);
    // Set under the mutex, so the change cannot slip in between the waiting thread's check and its
    // sleep.
    state.otherDone = true;
  }
  state.changed.notify_all();
  first.join();
  EXPECT_FALSE(state.timedOut) << "the second save waited for the first one's serialisation";
  // Both saves wrote 2 (the first read the value after its wait): one state.
  EXPECT_FALSE(history.CanUndo());
  state.value = 3;
  history.SaveState();
  ASSERT_TRUE(history.CanUndo());
  history.Undo();
  // The list holds 2 and 3, so one undo leads back to 2.
  EXPECT_EQ(2, state.value.load());
}

// A state any thread may change and read.
class CCounterState : public virtual ISerializable {
 public:
  std::atomic<int> value{0};
  bool Serialize(IWriteDataStream& s) const override {
    // Reads the value once, so "value" and the nested parity agree even if another thread changes
    // it in between.
    const int now = value;
    return s.WriteInt("value", now) && s.WriteObject("GUI", CNested(now));
  }
  bool DeSerialize(const IReadDataStream& s) override {
    int read = 0;
    if (!s.ReadInt("value", read)) return false;
    value = read;
    return true;
  }

 private:
  struct CNested : ISerialize {
    int value;
    explicit CNested(int value) : value(value) {}
    // Parity repeats for many values: 3 and 5 both give 1, so different states can have equal
    // nested content.
    bool Serialize(IWriteDataStream& g) const override { return g.WriteInt("parity", value % 2); }
  };
};

TEST(IncrementalHistoryManagerThreads, SavesUndoesAndRedoesFromSeveralThreadsKeepTheHistoryWhole) {
  CCounterState state;
  CIncrementalHistoryManager history(&state);
  history.SetMaxDepth(16);
  // Numbers start at 1 and each state is set before its save, so a restored value of 0 would be
  // one that nobody saved.
  std::atomic<int> next{1};
  std::atomic<int> events{0};
  VexaTest::CLambdaCommand count([&] { ++events; });
  history.GetUndoStateChangedEvent().AppendListener(&count);
  history.GetRedoStateChangedEvent().AppendListener(&count);
  std::vector<std::thread> threads;
  for (int t = 0; t < 3; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 300; ++i) {
        state.value = next++;
        history.SaveState();
        // Replaces the current snapshot now and then, at i = 0, 7, 14 and so on, while other
        // threads may be moving through the list.
        if (i % 7 == 0) history.RefreshState();
      }
    });
  }
  threads.emplace_back([&] {
    for (int i = 0; i < 300; ++i) {
      history.Undo();
      if (i % 3 == 0) history.Redo();
      // The answers are ignored; the calls only add reads of the flags alongside the writers.
      history.CanUndo();
      history.CanRedo();
    }
  });
  for (std::thread& thread : threads) thread.join();

  // Whatever the interleaving (the undoing thread may end anywhere in the
  // list, even at its start): a bounded list that undo walks to its start
  // and redo back to its end, each step a state that was saved.
  for (int i = 0; i < 100 && history.CanUndo(); ++i) history.Undo();
  int redos = 0;
  while (history.CanRedo() && redos < 100) {
    history.Redo();
    ++redos;
    EXPECT_GT(state.value.load(), 0);
  }
  // Sixteen snapshots allow at most 15 steps from start to end.
  EXPECT_LT(redos, 16);
  int undos = 0;
  while (history.CanUndo() && undos < 100) {
    history.Undo();
    ++undos;
    EXPECT_GT(state.value.load(), 0);
  }
  // An equal count both ways means that no snapshot was lost or became unreachable in one
  // direction.
  EXPECT_EQ(undos, redos);
  EXPECT_GT(events.load(), 0);
  history.GetUndoStateChangedEvent().RemoveListener(&count);
  history.GetRedoStateChangedEvent().RemoveListener(&count);
}

}  // namespace
