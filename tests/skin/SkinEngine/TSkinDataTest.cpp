/*
 * Tests the skin data template with fake widgets, whose teardown hooks write a line into a shared
 * journal instead of touching a window system. Objects are registered through the Add methods,
 * then Disconnect or Clear is called and the journal is compared line by line, which fixes both
 * the steps and their order. The other half drives fake capture sources and counts the merged
 * start and end events that the skin data sends on. The journal is static, so SetUp empties it
 * before each test.
 */
#include "SkinEngine/TSkinData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/CEventProvider.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "Layout/CLayoutCell.h"

namespace {

using Vexa::Core::CEventProvider;
using Vexa::Core::ICommand;
using Vexa::Core::IConstCapture;
using Vexa::Core::IEventProvider;

// Every teardown step lands here, in order.
std::vector<std::string>& Journal() {
  // Built on first use and kept for the whole run, since the static trait functions and the
  // destructors have no test object to write to.
  static std::vector<std::string> journal;
  return journal;
}

struct SFakeNative {
  std::string name;
};
struct SFakeLight {
  std::string name;
};

// Takes the place of the real widget operations at compile time. The delete functions write the
// name before they delete, because the name lives in the widget.
struct SFakeTraits {
  using CNativeWidget = SFakeNative;
  using CLightWidget = SFakeLight;
  static void DeleteNativeWidget(SFakeNative* widget) {
    Journal().push_back("delete " + widget->name);
    delete widget;
  }
  static void DeleteLightWidget(SFakeLight* widget) {
    Journal().push_back("delete " + widget->name);
    delete widget;
  }
  static void UnparentLightWidget(SFakeLight* widget) { Journal().push_back("unparent " + widget->name); }
  static void ReleaseFontFile(const char* path) { Journal().push_back(std::string("font ") + path); }
};

// The slots the skin data implements, with the fake widget types.
class IFakeSkinUI {
 public:
  virtual void AddFontFile(const char* path) = 0;
  virtual void AddDeletable(SFakeNative* widget) = 0;
  virtual void AddDeletableInterface(SFakeLight* widget) = 0;
  virtual void AddOwnedObject(Vexa::Layout::ILayoutCell* cell) = 0;
  virtual void AddDisconnect(Vexa::Core::IDisconnect* object) = 0;
  virtual void AddConnectCommand(ICommand* command) = 0;
  virtual void AddCaptureSource(const IConstCapture* source) = 0;
  virtual void RemoveCaptureSource(const IConstCapture* source) = 0;
  virtual int GetRefreshPriority() const = 0;
  virtual void SetRefreshPriority(int priority) = 0;
  virtual Vexa::SkinEngine::ISkinModel* GetModel() = 0;
  virtual ~IFakeSkinUI() = default;
};

using CSkinData = Vexa::SkinEngine::TSkinData<IFakeSkinUI, SFakeTraits>;

// Writes its line and then calls the base for Show and RemoveFromParent, so the cell still behaves
// as a layout cell. The remaining overrides are empty because no test here lays anything out.
class CJournalCell : public Vexa::Layout::CLayoutCell {
 public:
  explicit CJournalCell(std::string name) : m_name(std::move(name)) {}
  ~CJournalCell() override { Journal().push_back("delete " + m_name); }
  void Show(bool shown) override {
    Journal().push_back((shown ? "show " : "hide ") + m_name);
    CLayoutCell::Show(shown);
  }
  void RemoveFromParent() override {
    Journal().push_back("remove " + m_name);
    CLayoutCell::RemoveFromParent();
  }
  void Clear() override {}
  void ComputeSize() override {}
  void Arrange(const Vexa::Core::C2DPoint&) override {}

 private:
  std::string m_name;
};

class CJournalDisconnect : public Vexa::Core::IDisconnect {
 public:
  explicit CJournalDisconnect(std::string name) : m_name(std::move(name)) {}
  void Disconnect() override { Journal().push_back("disconnect " + m_name); }

 private:
  std::string m_name;
};

// Logs the run and the destruction apart, so the journal shows whether a command is freed right
// after it ran or only when all of them have run.
class CJournalCommand : public ICommand {
 public:
  explicit CJournalCommand(std::string name) : m_name(std::move(name)) {}
  ~CJournalCommand() override { Journal().push_back("free " + m_name); }
  void Execute() override { Journal().push_back("connect " + m_name); }

 private:
  std::string m_name;
};

// A source of edit gestures the test drives.
class CFakeSource : public IConstCapture {
 public:
  IEventProvider& GetCaptureStartedEvent() const override { return m_started; }
  IEventProvider& GetCaptureEndedEvent() const override { return m_ended; }
  // Stays false even during a gesture. The skin data still reports a capture in the tests below,
  // so its answer comes from counting events and not from asking the sources.
  bool IsCaptured() const override { return false; }
  void Start() { m_started.Notify(); }
  void End() { m_ended.Notify(); }

 private:
  // Mutable because the const getters hand out a reference that listeners can be added to.
  mutable CEventProvider m_started;
  mutable CEventProvider m_ended;
};

class CCounter : public ICommand {
 public:
  void Execute() override { ++count; }
  int count = 0;
};

class TSkinDataTest : public testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    data.GetCaptureStartedEvent().AddListener(&started);
    data.GetCaptureEndedEvent().AddListener(&ended);
  }
  void TearDown() override {
    // The counters are declared after the skin data and so are destroyed before it; taking them
    // off here keeps its events from holding dead pointers.
    data.GetCaptureStartedEvent().RemoveListener(&started);
    data.GetCaptureEndedEvent().RemoveListener(&ended);
  }

  // Sources outlive the skin data that listens to them.
  CFakeSource a, b;
  CSkinData data{nullptr, nullptr, nullptr};
  CCounter started;
  CCounter ended;
};

TEST_F(TSkinDataTest, OverlappingGesturesOfTwoSourcesReportOneBeginAndOneEnd) {
  data.AddCaptureSource(&a);
  data.AddCaptureSource(&b);
  // Ends in either order.
  for (bool aEndsFirst : {true, false}) {
    // Both counters start at zero in each round, so the second round also proves that the first
    // one left no gesture open.
    started.count = ended.count = 0;
    a.Start();
    // The second start only raises the count from 1 to 2. The first end brings it back to 1 and is
    // silent; the second reaches 0 and sends the single end event.
    b.Start();
    EXPECT_TRUE(data.IsCaptured());
    if (aEndsFirst)
      a.End();
    else
      b.End();
    EXPECT_EQ(0, ended.count);
    if (aEndsFirst)
      b.End();
    else
      a.End();
    EXPECT_EQ(1, started.count);
    EXPECT_EQ(1, ended.count);
    EXPECT_FALSE(data.IsCaptured());
  }
  data.RemoveCaptureSource(&a);
  data.RemoveCaptureSource(&b);
}

TEST_F(TSkinDataTest, AnEndWithoutABeginIsIgnored) {
  data.AddCaptureSource(&a);
  data.AddCaptureSource(&b);
  // No gesture is open, so the count has to stay at 0. If it went to -1, the next start would only
  // bring it back to 0 and the begin would be lost.
  b.End();
  EXPECT_EQ(0, ended.count);
  EXPECT_EQ(0, data.GetCaptureCount());
  a.Start();
  a.End();
  // A stray end after a finished gesture: a has already brought the count back to 0, so no second
  // end event may follow.
  b.End();
  EXPECT_EQ(1, started.count);
  EXPECT_EQ(1, ended.count);
  EXPECT_EQ(0, data.GetCaptureCount());
}

TEST_F(TSkinDataTest, RemovingASourceAddedTwiceUnsubscribesBothEntries) {
  data.AddCaptureSource(&a);
  data.AddCaptureSource(&a);
  // One call has to drop both entries. Were one left, the start below would still be heard and the
  // count would be 1.
  data.RemoveCaptureSource(&a);
  a.Start();
  EXPECT_EQ(0, started.count);
  EXPECT_EQ(0, data.GetCaptureCount());
}

TEST_F(TSkinDataTest, ClearingDuringAGestureSendsNoEndAndTheNextStartNotifiesAgain) {
  data.AddCaptureSource(&a);
  a.Start();
  // Drops the source and resets the count while the gesture is open, without telling the end
  // listeners.
  data.Clear();
  EXPECT_EQ(0, ended.count);
  EXPECT_FALSE(data.IsCaptured());
  a.Start();  // no longer a source
  EXPECT_EQ(1, started.count);
  data.AddCaptureSource(&a);
  a.Start();
  // Had the count stayed at 1 after Clear, this start would raise it to 2 and send nothing.
  EXPECT_EQ(2, started.count);
  data.RemoveCaptureSource(&a);
}

TEST_F(TSkinDataTest, ClearTearsDownInItsFixedOrder) {
  data.AddOwnedObject(new CJournalCell("cell1"));
  data.AddOwnedObject(new CJournalCell("cell2"));
  data.AddDeletableInterface(new SFakeLight{"light1"});
  data.AddDeletableInterface(new SFakeLight{"light2"});
  data.AddDeletable(new SFakeNative{"native1"});
  data.AddDeletable(new SFakeNative{"native2"});
  // On the stack, since the skin data only calls Disconnect on these and does not own them, unlike
  // the cells, widgets and commands made with new.
  CJournalDisconnect d1("d1"), d2("d2");
  data.AddDisconnect(&d1);
  data.AddDisconnect(&d2);
  data.AddConnectCommand(new CJournalCommand("c1"));
  data.AddConnectCommand(new CJournalCommand("c2"));
  data.AddFontFile("a.ttf");
  data.AddFontFile("b.ttf");
  // The same path again: it is kept as a second entry and released a second time, which gives
  // three font lines for two files.
  data.AddFontFile("a.ttf");

  // The first ten lines are the disconnect phase: all cells are hidden before any is removed,
  // newest first, then the light widgets lose their parent, and the commands run oldest first,
  // each freed before the next runs. The deletions follow in reverse order of adding, with the
  // disconnect calls between cells and widgets. Fonts come last, in the order they were added.
  data.Clear();
  const std::vector<std::string> expected = {
      "hide cell2",      "hide cell1",    "remove cell2",  "remove cell1",  "unparent light2",
      "unparent light1", "connect c1",    "free c1",       "connect c2",    "free c2",
      "delete cell2",    "delete cell1",  "disconnect d2", "disconnect d1", "delete native2",
      "delete native1",  "delete light2", "delete light1", "font a.ttf",    "font b.ttf",
      "font a.ttf"};
  EXPECT_EQ(expected, Journal());

  Journal().clear();
  data.Clear();
  EXPECT_TRUE(Journal().empty()) << "a cleared skin holds nothing";
}

TEST_F(TSkinDataTest, DisconnectKeepsWidgetsAndCellsAndEmptiesOnlyTheConnectCommands) {
  data.AddOwnedObject(new CJournalCell("cell"));
  data.AddDeletableInterface(new SFakeLight{"light"});
  data.AddConnectCommand(new CJournalCommand("c"));
  data.Disconnect();
  EXPECT_EQ((std::vector<std::string>{"hide cell", "remove cell", "unparent light", "connect c", "free c"}),
            Journal());
  Journal().clear();
  // The cells and the light widget are still held, so their steps repeat; the command was run and
  // freed the first time and must not run again.
  data.Disconnect();
  EXPECT_EQ((std::vector<std::string>{"hide cell", "remove cell", "unparent light"}), Journal());
  Journal().clear();
  // Clear goes through the disconnect phase once more and only then deletes, so calling Disconnect
  // beforehand changes nothing in the end result.
  data.Clear();
  EXPECT_EQ(
      (std::vector<std::string>{"hide cell", "remove cell", "unparent light", "delete cell", "delete light"}),
      Journal());
}

TEST_F(TSkinDataTest, TheModelIsClearedBeforeAnyWidgetIsDeleted) {
  Vexa::DataModel::Objects::CCaptureParam* param = new Vexa::DataModel::Objects::CCaptureParam;
  ASSERT_TRUE(data.GetModel()->AddParam("gain", param, 1, 1));
  ASSERT_NE(nullptr, data.GetModel()->GetObjects()->Find("gain"));
  data.AddDeletable(new SFakeNative{"native"});
  // A connect command that sees the model still holding its objects.
  struct CProbe : ICommand {
    CSkinData* data;
    explicit CProbe(CSkinData* d) : data(d) {}
    // Looks the parameter up at the moment the command runs. Connect commands may need model
    // objects, so the model must not be emptied before they have run.
    void Execute() override {
      Journal().push_back(data->GetModel()->GetObjects()->Find("gain") ? "model full" : "model empty");
    }
  };
  data.AddConnectCommand(new CProbe(&data));
  data.Clear();
  // The probe writes nothing when freed, so only its run and the widget's deletion appear.
  EXPECT_EQ((std::vector<std::string>{"model full", "delete native"}), Journal());
  EXPECT_EQ(nullptr, data.GetModel()->GetObjects()->Find("gain"));
}

TEST_F(TSkinDataTest, RefreshPriorityIsOnlyStored) {
  EXPECT_EQ(0, data.GetRefreshPriority());
  data.SetRefreshPriority(2);
  data.Clear();
  EXPECT_EQ(2, data.GetRefreshPriority()) << "clearing keeps the priority";
}

}  // namespace
