/*
 * Checks a value holder that raises an event when a set changes what it stores. Each test attaches
 * a command wrapping a lambda, drives the setter and then looks at how often the listener ran or
 * what it read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "../Support/TestHelpers.h"
#include "Core/TValue.h"

using Vexa::Core::TIValue;
using Vexa::Core::TValue;

namespace {

TEST(TValueTest, SetterNotifiesOnlyOnChange) {
  TValue<float> value(1.5f);
  int notifications = 0;
  VexaTest::CLambdaCommand listener([&] { ++notifications; });
  value.GetValueChangedEvent().AddListener(&listener);

  value.SetValue(1.5f);
  EXPECT_EQ(0, notifications);
  value.SetValue(2.0f);
  EXPECT_EQ(1, notifications);
  value.SetValue(2.0f);
  EXPECT_EQ(1, notifications);
  EXPECT_EQ(2.0f, value.GetValue());
}

TEST(TValueTest, ListenerReadsTheNewValue) {
  TValue<float> value(0.0f);
  TIValue<float>& facet = value;
  std::vector<float> seen;
  // Reading back inside the callback proves that the value is stored before the event is raised;
  // the reverse order would record 0 and 3.
  VexaTest::CLambdaCommand listener([&] { seen.push_back(facet.GetValue()); });
  facet.GetValueChangedEvent().AddListener(&listener);
  facet.SetValue(3.0f);
  facet.SetValue(-1.0f);
  EXPECT_EQ((std::vector<float>{3.0f, -1.0f}), seen);
}

TEST(TValueTest, NaNNeverEqualsTheStoredValue) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  TValue<float> value(nan);
  int notifications = 0;
  VexaTest::CLambdaCommand listener([&] { ++notifications; });
  value.GetValueChangedEvent().AddListener(&listener);

  // NaN compares unequal even to itself, so storing the same NaN twice counts as two changes.
  value.SetValue(nan);
  value.SetValue(nan);
  EXPECT_EQ(2, notifications);
  EXPECT_TRUE(std::isnan(value.GetValue()));
  value.SetValue(1.0f);
  EXPECT_EQ(3, notifications);
  EXPECT_EQ(1.0f, value.GetValue());
}

TEST(TValueTest, EnumerationStatesCompareByValue) {
  enum EState { Idle, Hover, Pressed };
  TValue<EState> state(Idle);
  int notifications = 0;
  VexaTest::CLambdaCommand listener([&] { ++notifications; });
  state.GetValueChangedEvent().AddListener(&listener);
  // The first Idle equals the initial state and the second Hover repeats the first, so five sets
  // give three notifications.
  for (EState next : {Idle, Hover, Hover, Pressed, Idle}) state.SetValue(next);
  EXPECT_EQ(3, notifications);
  EXPECT_EQ(Idle, state.GetValue());
}

}  // namespace
