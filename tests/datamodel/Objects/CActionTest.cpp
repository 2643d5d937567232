/*
 * Checks when CAction runs its command, which changes it announces and what it destroys, and does
 * the same for the picture in CActionInfo. Ownership is passed as an int beside the pointer,
 * nonzero meaning that the holder deletes the object. Tracked commands and pictures count their
 * destructions, so the tests can check the counts before and after the holder goes out of scope.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataModel/Objects/CAction.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using DataModelTest::CTrackedGraphics;
using Vexa::DataModel::Objects::CAction;
using Vexa::DataModel::Objects::CActionInfo;

namespace {

TEST(CActionTest, ExecutesOnlyWhileEnabledAndNotifiesOnlyOnChange) {
  struct Case {
    const char* steps;  // X = Execute, 1 = Enable(true), 0 = Enable(false)
    const char* log;    // r = command ran, c = enable-changed
    bool enabled;
  };
  // In "01X" both Enable calls change the state and the command then runs, giving "c c r". In
  // "00X" the second Enable(false) changes nothing and Execute is ignored, giving a single "c".
  const Case cases[] = {
      {"X", "r", true},  {"XX", "r r", true},    {"0X", "c", false},      {"00X", "c", false},
      {"1X", "r", true}, {"01X", "c c r", true}, {"0X1X", "c c r", true}, {"010", "c c c", false},
  };
  for (const Case& test : cases) {
    std::string log;
    VexaTest::CLambdaCommand command([&] { log += log.empty() ? "r" : " r"; });
    CAction action(&command, 0);
    VexaTest::CLambdaCommand changed([&] { log += log.empty() ? "c" : " c"; });
    action.GetEnableChangedEvent().AddListener(&changed);
    for (const char* step = test.steps; *step; ++step) {
      if (*step == 'X')
        action.Execute();
      else
        action.Enable(*step == '1');
    }
    EXPECT_EQ(test.log, log) << test.steps;
    EXPECT_EQ(test.enabled, action.IsEnabled()) << test.steps;
  }
}

TEST(CActionTest, ActionWithoutCommandExecutesNothing) {
  CAction action(nullptr, 1);
  action.Execute();
  EXPECT_TRUE(action.IsEnabled());
}

TEST(CActionTest, OwnedCommandIsDestroyedWithTheActionEvenWhenDisabled) {
  struct Case {
    int owned;
    bool disabled;
    int destroyed;
  };
  const Case cases[] = {{1, false, 1}, {1, true, 1}, {0, false, 0}, {0, true, 0}};
  for (const Case& test : cases) {
    int destroyed = 0;
    // Keeps the command from leaking in the cases where the action does not own it.
    std::unique_ptr<VexaTest::CTrackedCommand> command(new VexaTest::CTrackedCommand(&destroyed));
    {
      CAction action(command.get(), test.owned);
      if (test.disabled) action.Enable(false);
    }
    EXPECT_EQ(test.destroyed, destroyed) << test.owned << " " << test.disabled;
    // The action has already deleted an owned command, so the pointer is only let go here; keeping
    // it would delete the command twice.
    if (test.owned) command.release();
  }
}

TEST(CActionTest, InfoCarriesNameAndCommentWithItsOwnEvent) {
  CAction action(nullptr, 0);
  CEventRecorder events;
  events.Listen(action.GetInfo().GetInfoChangedEvent(), "i");
  // Both events share one log, so "i i" also shows that changing the info does not fire the enable
  // event.
  events.Listen(action.GetEnableChangedEvent(), "e");
  action.GetWritableInfo().SetName("Undo");
  action.GetWritableInfo().SetComment("Undo the last edit");
  EXPECT_EQ("i i", events.Log());
  EXPECT_STREQ("Undo", action.GetInfo().GetName());
  EXPECT_EQ(nullptr, action.GetInfo().GetGraphics());
}

TEST(CActionInfoTest, ReplacingAPictureDestroysOnlyAnOwnedOne) {
  int ownedDestroyed = 0;
  int sharedDestroyed = 0;
  // Lives on the stack and outlives info, so info must never delete it.
  CTrackedGraphics shared(&sharedDestroyed);
  {
    CActionInfo info;
    CEventRecorder events;
    events.Listen(info.GetInfoChangedEvent(), "i");
    CTrackedGraphics* owned = new CTrackedGraphics(&ownedDestroyed);
    info.SetGraphics(owned, 1);
    info.SetGraphics(owned, 1);  // the same picture again stays alive
    EXPECT_EQ(0, ownedDestroyed);
    info.SetGraphics(&shared, 0);
    EXPECT_EQ(1, ownedDestroyed);
    EXPECT_EQ(&shared, info.GetGraphics());
    // Replacing the shared picture leaves it alive; the new owned one goes only when info is
    // destroyed at the end of the block, which brings ownedDestroyed to 2.
    info.SetGraphics(new CTrackedGraphics(&ownedDestroyed), 1);
    EXPECT_EQ(0, sharedDestroyed);
    EXPECT_EQ("", events.Log());  // pictures notify nothing
  }
  EXPECT_EQ(2, ownedDestroyed);
  EXPECT_EQ(0, sharedDestroyed);
}

}  // namespace
