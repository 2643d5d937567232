/*
 * Checks the factory functions that turn model objects (a refresh period, on/off states,
 * collection counts, the limits of a parameter) into float parameters with an info. The wrappers
 * read their target when asked for the value, so a change made elsewhere shows at once, but
 * whether it also raises value-changed differs from one kind of target to another. The default in
 * an info is fixed when the wrapper is made. The order of steps therefore matters: prepare the
 * target, create the wrapper, attach a recorder, and only then change things.
 */
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Core/CEnable.h"
#include "DataModel/Objects/CParamValueToText.h"
#include "DataModel/Wrappers/ModelObjectWrappers.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "foundation/System/CManualTimerProvider.h"
#include "wrappers/Support/WrapperTestSupport.h"

namespace {

using DataModelTest::CEventRecorder;
using DataModelTest::ToText;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::DataModel::IConstCaptureParamWrapper;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::IConstParamInfo;
namespace Wrappers = Vexa::DataModel;
namespace Objects = Vexa::DataModel::Objects;

const float kHuge = std::numeric_limits<float>::max();

// A refresh period that records every period it is given.
class CRecordedRefreshTime : public Vexa::Core::IRefreshTime {
 public:
  void SetRefreshTime(int milliseconds) override {
    m_period = milliseconds;
    m_calls.push_back(milliseconds);
  }
  int GetRefreshTime() const override { return m_period; }
  std::vector<int> m_calls;

 private:
  int m_period = 40;
};

TEST(RefreshTimeWrapper, WritesTruncatedPeriodsAndNotifiesOnlyItsOwnWrites) {
  CRecordedRefreshTime period;
  std::unique_ptr<ICaptureParamWrapper> wrapper(
      Wrappers::CreateRefreshTimeWrapper(&period, "anim.refresh_time_ms", 20));
  CEventRecorder events;
  events.Listen(wrapper->GetValueChangedEvent(), "v");

  // 500 passes unchanged and 12.8 arrives as 12, cut and not rounded to 13. The third period goes
  // straight to the target: GetValue returns 70 afterwards, but the log stays at two events
  // because this wrapper reports its own writes alone.
  wrapper->SetValue(500.f);
  wrapper->SetValue(12.8f);
  period.SetRefreshTime(70);

  EXPECT_EQ((std::vector<int>{500, 12, 70}), period.m_calls);
  EXPECT_EQ(70.f, wrapper->GetValue());
  EXPECT_EQ("v v", events.Log());
  const IConstParamInfo& info = wrapper->GetInfo();
  EXPECT_STREQ("anim.refresh_time_ms", info.GetName());
  EXPECT_EQ(Objects::kParamTypeInteger, info.GetType());
  EXPECT_STREQ("ms", info.GetUnit());
  EXPECT_EQ(0.f, info.GetMin());
  EXPECT_EQ(1000000.f, info.GetMax());
  EXPECT_EQ(20.f, info.GetDefaultValue());
}

// The objects behind the two-state controls.
struct STargets {
  // Both over-time objects receive a pointer to timers, so timers has to stay declared above them:
  // members are built in declaration order and destroyed in reverse.
  STargets() : curve(nullptr, &timers), surface(nullptr, &timers) {}
  VexaTest::CManualTimerProvider timers;
  Vexa::Core::CEnable enable{true};
  Objects::CCaptureParamLink link;
  Objects::CCaptureParamConnection connection;
  Objects::CCurveFromParamOverTime curve;
  Objects::CCaptureSurfaceFromCurveOverTime surface;
};

TEST(TwoStateControls, ReadWriteAndShowTheirStateWithTheirTexts) {
  const struct {
    const char* control;
    std::function<ICaptureParamWrapper*(STargets&)> make;
    std::function<bool(STargets&)> state;
    std::function<void(STargets&, bool)> changeElsewhere;
    const char* off;
    const char* on;
    // True where the wrapper raises value-changed for a change made directly on the target; false
    // where such a change can only be seen by reading the value.
    bool followsTarget;
  } cases[] = {
      {"enabled", [](STargets& t) { return Wrappers::CreateEnabledWrapper(&t.enable, "x.enabled"); },
       [](STargets& t) { return t.enable.IsEnabled(); }, [](STargets& t, bool on) { t.enable.Enable(on); },
       "disabled", "enabled", true},
      {"reverse", [](STargets& t) { return Wrappers::CreateReverseWrapper(&t.link, "x.reverse"); },
       [](STargets& t) { return t.link.IsReverse(); }, [](STargets& t, bool on) { t.link.SetReverse(on); },
       "normal", "reverse", true},
      {"link mode", [](STargets& t) { return Wrappers::CreateModeWrapper(&t.link, "x.mode"); },
       [](STargets& t) { return t.link.IsDiffMode(); }, [](STargets& t, bool on) { t.link.SetDiffMode(on); },
       "normal", "diff", false},
      {"connection mode", [](STargets& t) { return Wrappers::CreateModeWrapper(&t.connection, "x.mode"); },
       [](STargets& t) { return t.connection.IsDiffMode(); },
       [](STargets& t, bool on) { t.connection.SetDiffMode(on); }, "normal", "diff", false},
      {"curve paused", [](STargets& t) { return Wrappers::CreatePausedWrapper(&t.curve, "x.paused"); },
       [](STargets& t) { return t.curve.IsPaused(); }, [](STargets& t, bool on) { t.curve.SetPaused(on); },
       "running", "paused", false},
      {"surface paused", [](STargets& t) { return Wrappers::CreatePausedWrapper(&t.surface, "x.paused"); },
       [](STargets& t) { return t.surface.IsPaused(); },
       [](STargets& t, bool on) { t.surface.SetPaused(on); }, "running", "paused", false},
  };
  for (const auto& c : cases) {
    STargets targets;
    // Read before the wrapper exists, because the info's default must equal the state at creation.
    // The same flag selects the values below, so the test works for targets that start on and for
    // those that start off.
    const bool initial = c.state(targets);
    std::unique_ptr<ICaptureParamWrapper> wrapper(c.make(targets));
    ASSERT_NE(nullptr, wrapper) << c.control;
    CEventRecorder events;
    events.Listen(wrapper->GetValueChangedEvent(), "v");
    const IConstParamInfo& info = wrapper->GetInfo();
    EXPECT_EQ(Objects::kParamTypeBoolean, info.GetType()) << c.control;
    EXPECT_EQ(0.f, info.GetMin()) << c.control;
    EXPECT_EQ(1.f, info.GetMax()) << c.control;
    EXPECT_EQ(initial ? 1.f : 0.f, info.GetDefaultValue()) << c.control;
    EXPECT_EQ(c.off, ToText(*info.GetValueToText(), 0.f)) << c.control;
    EXPECT_EQ(c.on, ToText(*info.GetValueToText(), 1.f)) << c.control;

    // Writes the opposite state. A target that starts off gets 0.5, which must count as on;
    // truncating it to 0 would leave the state unchanged.
    wrapper->SetValue(initial ? 0.f : 0.5f);
    EXPECT_EQ(!initial, c.state(targets)) << c.control;
    EXPECT_EQ(initial ? 0.f : 1.f, wrapper->GetValue()) << c.control;
    EXPECT_EQ("v", events.Log()) << c.control;
    // Puts the initial state back without going through the wrapper. The value follows in each
    // case, while a second event is due just where followsTarget is set.
    c.changeElsewhere(targets, initial);
    EXPECT_EQ(initial ? 1.f : 0.f, wrapper->GetValue()) << c.control;
    EXPECT_EQ(c.followsTarget ? "v v" : "v", events.Log()) << c.control;
  }
}

TEST(TwoStateControls, OverTimeCurvePausedZeroResumesIt) {
  STargets targets;
  // Pausing comes before wrapping, so the default is 1 here, and writing 0 is what resumes the
  // curve.
  targets.curve.SetPaused(true);
  std::unique_ptr<ICaptureParamWrapper> paused(
      Wrappers::CreatePausedWrapper(&targets.curve, "history.paused"));
  EXPECT_EQ(1.f, paused->GetInfo().GetDefaultValue());

  paused->SetValue(0.f);

  EXPECT_FALSE(targets.curve.IsPaused());
  EXPECT_EQ(0.f, paused->GetValue());
}

TEST(CollectionCounts, CountWrapperClampsItsDefaultAndFollowsChangesMadeElsewhere) {
  // The default is the count raised to the minimum and then lowered to the maximum: in 2..5, 7
  // gives 5 and 1 gives 2. The order shows in the last case, where the minimum 4 exceeds the
  // maximum 1: 9 becomes 1, whereas applying the minimum last would give 4.
  const struct {
    int count, minCount, maxCount;
    float defaultValue;
  } cases[] = {{7, 2, 5, 5.f}, {1, 2, 5, 2.f}, {3, 0, INT_MAX, 3.f}, {9, 4, 1, 1.f}};
  for (const auto& c : cases) {
    WrapperTest::CCountedCollection collection;
    std::unique_ptr<ICaptureParamWrapper> count(
        Wrappers::CreateCountWrapper(&collection, "rows.count", c.count, c.minCount, c.maxCount));
    const IConstParamInfo& info = count->GetInfo();
    EXPECT_EQ(Objects::kParamTypeInteger, info.GetType()) << c.count;
    EXPECT_EQ(static_cast<float>(c.minCount), info.GetMin()) << c.count;
    EXPECT_EQ(static_cast<float>(c.maxCount), info.GetMax()) << c.count;
    EXPECT_EQ(c.defaultValue, info.GetDefaultValue()) << c.count;
    EXPECT_TRUE(collection.Requests().empty()) << "the builder sets the count later";
  }

  WrapperTest::CCountedCollection collection;
  std::unique_ptr<ICaptureParamWrapper> count(
      Wrappers::CreateCountWrapper(&collection, "rows.count", 0, 0, 8));
  CEventRecorder events;
  events.Listen(count->GetValueChangedEvent(), "count");
  // Three requests but two events: 3 set directly notifies, 3.7 is cut to 3 and passed on without
  // changing the count, and 4.2 becomes 4 and notifies again.
  collection.SetCount(3);
  count->SetValue(3.7f);
  count->SetValue(4.2f);

  EXPECT_EQ((std::vector<int>{3, 3, 4}), collection.Requests());
  EXPECT_EQ(4.f, count->GetValue());
  EXPECT_EQ("count count", events.Log());
}

TEST(CollectionCounts, ForEachCountIsReadOnlyFromZeroToTwoToTheThirtyFirst) {
  WrapperTest::CCountedCollection collection;
  collection.SetCount(3);
  std::unique_ptr<IConstCaptureParamWrapper> count(
      Wrappers::CreateConstCountWrapper(&collection, "each.count"));
  CEventRecorder events;
  events.Listen(count->GetValueChangedEvent(), "count");
  collection.SetCount(6);

  // A read-only wrapper must not be convertible to the writable value interface, not even by a
  // run-time cast.
  EXPECT_EQ(nullptr, dynamic_cast<Vexa::Core::TIValue<float>*>(count.get()));
  EXPECT_EQ(6.f, count->GetValue());
  EXPECT_EQ("count", events.Log());
  EXPECT_EQ(0.f, count->GetInfo().GetMin());
  EXPECT_EQ(2147483648.f, count->GetInfo().GetMax());
  // 3 was the count when the wrapper was made; the later change to 6 moves the value and not the
  // default.
  EXPECT_EQ(3.f, count->GetInfo().GetDefaultValue());
  EXPECT_STREQ("each.count", count->GetInfo().GetName());
}

TEST(AliveWrapper, FollowsTheModelsEnabledStateReadOnly) {
  Vexa::Core::CEnable model(true);
  std::unique_ptr<IConstCaptureParamWrapper> alive(Wrappers::CreateAliveWrapper(&model));
  CEventRecorder events;
  events.Listen(alive->GetValueChangedEvent(), "alive");
  model.Enable(false);

  EXPECT_EQ(0.f, alive->GetValue());
  EXPECT_EQ("alive", events.Log());
  const IConstParamInfo& info = alive->GetInfo();
  EXPECT_STREQ("alive", info.GetName());
  // The default is 0 although the model was enabled when wrapped, unlike the two-state controls,
  // whose default copies the initial state.
  EXPECT_EQ(0.f, info.GetDefaultValue());
  EXPECT_EQ("asleep", ToText(*info.GetValueToText(), 0.f));
  EXPECT_EQ("alive", ToText(*info.GetValueToText(), 1.f));
  EXPECT_EQ(nullptr, dynamic_cast<Vexa::Core::TIValue<float>*>(alive.get()));
}

// A parameter's information: 0..10, default 5, in dB.
class ParamLimitWrappers : public ::testing::Test {
 protected:
  ParamLimitWrappers()
      : m_source("Gain", 0.f, Objects::kParamTypeFloat, 10.f, 5.f, "dB",
                 new Objects::CParamValueToText("%.1f", "{value} dB")) {}

  CParamInfo m_source;
};

TEST_F(ParamLimitWrappers, DescriptionsForEachLimitAndKind) {
  // A writable limit may move anywhere, so its info spans the whole float range. A read-only one
  // keeps the source's range of 0..10 for the default and shrinks to a single point for the other
  // two: 0..0 for the minimum and 10..10 for the maximum.
  const struct {
    bool writable;
    Wrappers::EParamLimit limit;
    const char* name;
    float value, minimum, maximum, defaultValue;
  } cases[] = {
      {true, Wrappers::kParamLimitDefault, "Gain Default", 5.f, -kHuge, kHuge, 5.f},
      {true, Wrappers::kParamLimitMin, "Gain Min", 0.f, -kHuge, kHuge, 0.f},
      {true, Wrappers::kParamLimitMax, "Gain Max", 10.f, -kHuge, kHuge, 10.f},
      {false, Wrappers::kParamLimitDefault, "Gain Default", 5.f, 0.f, 10.f, 5.f},
      {false, Wrappers::kParamLimitMin, "Gain Min", 0.f, 0.f, 0.f, 0.f},
      {false, Wrappers::kParamLimitMax, "Gain Max", 10.f, 10.f, 10.f, 10.f},
  };
  for (const auto& c : cases) {
    std::unique_ptr<IConstCaptureParamWrapper> wrapper(
        c.writable ? Wrappers::CreateParamLimitWrapper(&m_source, c.limit)
                   : Wrappers::CreateConstParamLimitWrapper(&m_source, c.limit));
    const IConstParamInfo& info = wrapper->GetInfo();
    EXPECT_STREQ(c.name, info.GetName());
    EXPECT_EQ(c.value, wrapper->GetValue()) << c.name;
    EXPECT_EQ(c.minimum, info.GetMin()) << c.name;
    EXPECT_EQ(c.maximum, info.GetMax()) << c.name;
    EXPECT_EQ(c.defaultValue, info.GetDefaultValue()) << c.name;
    EXPECT_STREQ("dB", info.GetUnit()) << c.name;
    EXPECT_EQ("2.5 dB", ToText(*info.GetValueToText(), 2.5f)) << c.name;
    EXPECT_EQ(c.writable, dynamic_cast<Vexa::Core::TIValue<float>*>(wrapper.get()) != nullptr) << c.name;
  }
}

TEST_F(ParamLimitWrappers, WritingTheMinimumSetsItAndTheInfoEventReachesAllThree) {
  std::unique_ptr<ICaptureParamWrapper> defaultValue(
      Wrappers::CreateParamLimitWrapper(&m_source, Wrappers::kParamLimitDefault));
  std::unique_ptr<ICaptureParamWrapper> minimum(
      Wrappers::CreateParamLimitWrapper(&m_source, Wrappers::kParamLimitMin));
  std::unique_ptr<ICaptureParamWrapper> maximum(
      Wrappers::CreateParamLimitWrapper(&m_source, Wrappers::kParamLimitMax));
  CEventRecorder events;
  events.Listen(defaultValue->GetValueChangedEvent(), "default");
  events.Listen(minimum->GetValueChangedEvent(), "min");
  events.Listen(maximum->GetValueChangedEvent(), "max");

  // One write notifies three wrappers, because they listen to the same information event of the
  // source and not to their own limit. The log follows the order in which they were made and
  // attached.
  minimum->SetValue(2.f);
  EXPECT_EQ(2.f, m_source.GetMin());
  EXPECT_EQ(2.f, minimum->GetValue());
  EXPECT_EQ("default min max", events.Log());

  // NaN is dropped and the maximum stays 10. The default of 20 is accepted although it lies above
  // that maximum, so this write is not checked against the other limits.
  maximum->SetValue(std::numeric_limits<float>::quiet_NaN());
  defaultValue->SetValue(20.f);
  EXPECT_EQ(10.f, m_source.GetMax());
  EXPECT_EQ(20.f, m_source.GetDefaultValue());
  // The live value is 2 by now, yet the info still holds the minimum of 0 from creation.
  EXPECT_EQ(0.f, minimum->GetInfo().GetDefaultValue()) << "the copy is fixed when made";
}

TEST_F(ParamLimitWrappers, NullSourceGivesNoWrapper) {
  EXPECT_EQ(nullptr, Wrappers::CreateParamLimitWrapper(nullptr, Wrappers::kParamLimitMin));
  EXPECT_EQ(nullptr, Wrappers::CreateConstParamLimitWrapper(nullptr, Wrappers::kParamLimitMax));
}

}  // namespace
