/*
 * Checks a serializer that serves many timers through a single registration with a base provider.
 * It registers at the greatest common divisor of the rounded periods and runs each command when
 * enough base ticks have passed. Adding, removing, enabling or changing provider may therefore
 * alter the base registration, which tests follow through the manual provider's period and log.
 * The fixture also counts enable changes, and ticks come only from the test, so each run can be
 * placed exactly.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "../Support/TestHelpers.h"
#include "CManualTimerProvider.h"
#include "System/CTimerSerializer.h"

using Vexa::Core::ICommand;
using Vexa::System::CTimerSerializer;
using VexaTest::CLambdaCommand;
using VexaTest::CManualTimerProvider;
using VexaTest::CTrackedCommand;

namespace {

using CLog = std::vector<std::string>;

class CTimerSerializerTest : public ::testing::Test {
 protected:
  CTimerSerializerTest() : m_enableChanges(0), m_serializer(&m_base) {
    m_listener.SetBody([this] { ++m_enableChanges; });
    m_serializer.GetEnableChangedEvent().AppendListener(&m_listener);
  }

  ~CTimerSerializerTest() override { m_serializer.GetEnableChangedEvent().RemoveListener(&m_listener); }

  // Runs the base provider's timer as often as asked.
  void Tick(int times) {
    for (int tick = 0; tick < times; ++tick) m_base.Tick();
  }

  // RemoveTimer may set the caller's pointer to null, so it needs a pointer variable. The
  // parameter serves as one and lets tests pass an address directly.
  void Remove(ICommand* command) { m_serializer.RemoveTimer(command, false); }

  int m_enableChanges;
  CLambdaCommand m_listener;
  CManualTimerProvider m_base;
  CTimerSerializer m_serializer;
};

TEST_F(CTimerSerializerTest, TicksAtTheCommonDivisorAndRunsEachTimerAtItsPeriod) {
  std::vector<int> ranAt20;
  std::vector<int> ranAt30;
  int tick = 0;
  CLambdaCommand every20([&] { ranAt20.push_back(tick); });
  CLambdaCommand every30([&] { ranAt30.push_back(tick); });
  m_serializer.AddTimer(20, &every20);
  m_serializer.AddTimer(30, &every30);
  EXPECT_EQ(10, m_base.GetPeriod(&m_serializer));
  // The commands capture this loop variable, so they record the tick they ran in. At a base of 10
  // ms, the 20 ms timer is due every second tick and the 30 ms timer every third.
  for (tick = 1; tick <= 6; ++tick) m_base.Tick();
  EXPECT_EQ((std::vector<int>{2, 4, 6}), ranAt20);
  EXPECT_EQ((std::vector<int>{3, 6}), ranAt30);
}

TEST_F(CTimerSerializerTest, PeriodsAreRoundedUpToTenMillisecondSteps) {
  // Zero and negative periods become 10, and 11 becomes 20. The rows near INT_MAX matter because
  // rounding up before limiting the value would overflow an int.
  struct SCase {
    int asked;
    int used;
  };
  // Long periods stop at the longest refresh period the timer users accept.
  const SCase cases[] = {{1, 10},
                         {5, 10},
                         {10, 10},
                         {11, 20},
                         {25, 30},
                         {0, 10},
                         {-7, 10},
                         {100, 100},
                         {999991, 1000000},
                         {1000000, 1000000},
                         {1000001, 1000000},
                         {INT_MAX - 5, 1000000},
                         {INT_MAX, 1000000}};
  for (const SCase& c : cases) {
    // Each row needs a fresh serializer, since timers from earlier rows would lower the common
    // divisor.
    CManualTimerProvider base;
    CTimerSerializer serializer(&base);
    CLambdaCommand command;
    serializer.AddTimer(c.asked, &command);
    EXPECT_EQ(c.used, serializer.GetBasePeriod()) << "asked " << c.asked;
    EXPECT_EQ(c.used, base.GetPeriod(&serializer)) << "asked " << c.asked;
  }
}

TEST_F(CTimerSerializerTest, BasePeriodIsTheGreatestCommonDivisorOfThePeriods) {
  struct SCase {
    std::vector<int> periods;
    int basePeriod;
  };
  // The divisor is taken after rounding: 25 becomes 30, which with 40 gives 10, whereas 25 and 40
  // themselves would give 5.
  const SCase cases[] = {
      {{20, 30}, 10}, {{40, 60}, 20}, {{100, 150}, 50}, {{25, 40}, 10}, {{90, 60, 150}, 30}, {{50, 50}, 50},
  };
  for (const SCase& c : cases) {
    CManualTimerProvider base;
    CTimerSerializer serializer(&base);
    // Sized in full up front, because the serializer keeps the addresses of the elements.
    std::vector<CLambdaCommand> commands(c.periods.size());
    for (size_t i = 0; i < c.periods.size(); ++i) serializer.AddTimer(c.periods[i], &commands[i]);
    EXPECT_EQ(c.basePeriod, base.GetPeriod(&serializer)) << "first period " << c.periods[0];
  }
}

TEST_F(CTimerSerializerTest, RemovingTheLastTimerUnregistersAndForgetsTheBasePeriod) {
  CLambdaCommand first;
  CLambdaCommand second;
  m_serializer.AddTimer(20, &first);
  Remove(&first);
  EXPECT_EQ(-1, m_serializer.GetBasePeriod());
  EXPECT_EQ(-1, m_base.GetPeriod(&m_serializer));

  m_serializer.AddTimer(40, &second);
  // If the old 20 were remembered, the divisor of 20 and 40 would be 20, so 40 shows that it was
  // forgotten.
  EXPECT_EQ(40, m_serializer.GetBasePeriod());
  EXPECT_EQ(40, m_base.GetPeriod(&m_serializer));
}

TEST_F(CTimerSerializerTest, RemovingATimerRaisesTheBasePeriodAndReRegisters) {
  CLambdaCommand every20;
  CLambdaCommand every30;
  m_serializer.AddTimer(20, &every20);
  m_serializer.AddTimer(30, &every30);
  // Empties the log of the setup entries, so the next check sees only what the removal causes.
  m_base.TakeLog();
  m_enableChanges = 0;

  Remove(&every20);
  EXPECT_EQ(30, m_serializer.GetBasePeriod());
  EXPECT_EQ((CLog{"remove", "add 30"}), m_base.TakeLog());
  // Registering again switches the serializer off and on, so listeners hear two changes although
  // it ends up enabled.
  EXPECT_EQ(2, m_enableChanges);
  EXPECT_TRUE(m_serializer.IsEnabled());

  CLambdaCommand every60;
  // The divisor of 30 and 60 is still 30, so the base registration is left alone.
  m_serializer.AddTimer(60, &every60);
  EXPECT_TRUE(m_base.TakeLog().empty());  // base period unchanged
}

TEST_F(CTimerSerializerTest, DisabledSerializerOnlyRecordsUntilEnabled) {
  m_serializer.Enable(false);
  m_base.TakeLog();
  int runs = 0;
  CLambdaCommand command([&] { ++runs; });
  // While disabled, the timer is kept but the base provider hears nothing. Enable then registers
  // it with its period of 30.
  m_serializer.AddTimer(30, &command);
  EXPECT_EQ(-1, m_base.GetPeriod(&m_serializer));
  EXPECT_TRUE(m_base.TakeLog().empty());

  m_serializer.Enable(true);
  EXPECT_EQ(30, m_base.GetPeriod(&m_serializer));
  Tick(1);
  EXPECT_EQ(1, runs);
}

TEST_F(CTimerSerializerTest, EnableNotifiesOnlyOnChange) {
  // A new serializer is already enabled, so this is no change.
  m_serializer.Enable(true);
  EXPECT_EQ(0, m_enableChanges);
  m_serializer.Enable(false);
  m_serializer.Enable(false);
  EXPECT_EQ(1, m_enableChanges);
  EXPECT_FALSE(m_serializer.IsEnabled());
}

TEST_F(CTimerSerializerTest, SameCommandAddedTwiceHasTwoEntries) {
  int runs = 0;
  CLambdaCommand command([&] { ++runs; });
  m_serializer.AddTimer(10, &command);
  m_serializer.AddTimer(20, &command);
  Tick(2);
  // In two base ticks of 10 ms the 10 ms entry runs twice and the 20 ms entry once, making 3.
  EXPECT_EQ(3, runs);
  Remove(&command);  // the 10 ms entry only; the base becomes 20
  EXPECT_EQ(20, m_base.GetPeriod(&m_serializer));
  // Each base tick now lasts 20 ms, so the remaining entry runs on both, taking the count from 3
  // to 5.
  Tick(2);
  EXPECT_EQ(5, runs);
}

TEST_F(CTimerSerializerTest, CommandsMayAddAndRemoveTimersDuringATick) {
  int destroyed = 0;
  std::vector<std::string> ran;
  // Created on the heap because the remover has the serializer delete it, which also sets this
  // pointer to null.
  ICommand* later = new CTrackedCommand(&destroyed, [&] { ran.push_back("later"); });
  CLambdaCommand added([&] { ran.push_back("added"); });
  CLambdaCommand remover;
  remover.SetBody([&] {
    ran.push_back("remover");
    m_serializer.RemoveTimer(later, true);
    ICommand* self = &remover;
    m_serializer.RemoveTimer(self, false);
    m_serializer.AddTimer(10, &added);
  });
  CLambdaCommand last([&] { ran.push_back("last"); });
  m_serializer.AddTimer(10, &remover);
  m_serializer.AddTimer(10, later);
  m_serializer.AddTimer(10, &last);

  Tick(1);
  // Although remover takes out itself and the entry after it, last is neither skipped nor run
  // twice. The timer added during the tick first runs in the next one.
  EXPECT_EQ((std::vector<std::string>{"remover", "last"}), ran);
  EXPECT_EQ(1, destroyed);
  EXPECT_EQ(nullptr, later);
  Tick(1);
  EXPECT_EQ((std::vector<std::string>{"remover", "last", "last", "added"}), ran);
}

TEST_F(CTimerSerializerTest, ResetCountersPutsTimersBackInPhase) {
  int runs = 0;
  CLambdaCommand command([&] { ++runs; });
  m_serializer.AddTimer(30, &command);
  CLambdaCommand fine;
  // This second timer only brings the base down to 10 ms, so that the 30 ms timer needs three
  // ticks.
  m_serializer.AddTimer(10, &fine);
  Tick(2);
  // Two of the three ticks have been counted. Without the reset the next tick would run the
  // command, but now it takes three more.
  m_serializer.ResetCounters();
  Tick(2);
  EXPECT_EQ(0, runs);
  Tick(1);
  EXPECT_EQ(1, runs);
}

TEST_F(CTimerSerializerTest, SetTimerProviderMovesTheTimerAndLeavesItEnabled) {
  CLambdaCommand command;
  m_serializer.AddTimer(20, &command);
  m_serializer.Enable(false);
  CManualTimerProvider other;
  m_serializer.SetTimerProvider(&other);
  // Changing the provider enables the serializer even though it was disabled before, and registers
  // it with the new provider only.
  EXPECT_TRUE(m_serializer.IsEnabled());
  EXPECT_EQ(-1, m_base.GetPeriod(&m_serializer));
  EXPECT_EQ(20, other.GetPeriod(&m_serializer));
  // The local provider is destroyed before the fixture's serializer, so the serializer is
  // unregistered from it first.
  m_serializer.Enable(false);
  EXPECT_EQ(0, other.GetTimerCount());
}

}  // namespace
