/*
 * Exercises the capture value wrapper, which presents a getter/setter pair of a target object as a
 * float parameter with change and gesture events, against a probe that logs the calls it receives.
 * Writes travel from the wrapper through a conversion to the probe's setter, and notifications
 * come either from the wrapper itself or, when an event source was passed at creation, from that
 * source. The tests compare two text logs, one of probe calls and one of wrapper events, so both
 * the number and the order of calls matter. Later tests cover the state after Disconnect, when the
 * wrapper must answer without its target.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "DataModel/Objects/CEnumToText.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/CStringInfo.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "wrappers/Support/WrapperTestSupport.h"

namespace {

using DataModelTest::CEventRecorder;
using Vexa::DataModel::CreateCaptureValueWrapper;
using Vexa::DataModel::CreateConstCaptureValueWrapper;
using Vexa::DataModel::ICaptureParamWrapper;
using Vexa::DataModel::IConstCaptureParamWrapper;
using Vexa::DataModel::IConstCaptureStringWrapper;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::CStringInfo;
using WrapperTest::CProbe;
using WrapperTest::CProbeState;
using WrapperTest::CRecordingProvider;
using WrapperTest::EShape;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// The enumerators double as indices into the name table below, so both must keep the same order.
enum EProperty { kFlag, kCount, kLevel, kShape };

const char* PropertyName(EProperty property) {
  static const char* const names[] = {"flag", "count", "level", "shape"};
  return names[property];
}

// A writable wrapper of one of the probe's properties, without sources:
// every write it passes on notifies once.
ICaptureParamWrapper* WrapProperty(CProbe* probe, EProperty property, const CParamInfo& info,
                                   Vexa::Core::IEventProvider* valueChanged = nullptr) {
  // The getter and setter types differ per property, so each case makes its own call and the
  // conversion under test is picked at compile time. The two null arguments before the event
  // source are the start and stop capture members.
  switch (property) {
    case kFlag:
      return CreateCaptureValueWrapper(probe, info, &CProbeState::GetFlag, &CProbe::SetFlag, nullptr, nullptr,
                                       valueChanged);
    case kCount:
      return CreateCaptureValueWrapper(probe, info, &CProbeState::GetCount, &CProbe::SetCount, nullptr,
                                       nullptr, valueChanged);
    case kLevel:
      return CreateCaptureValueWrapper(probe, info, &CProbeState::GetLevel, &CProbe::SetLevel, nullptr,
                                       nullptr, valueChanged);
    case kShape:
      return CreateCaptureValueWrapper(probe, info, &CProbeState::GetShape, &CProbe::SetShape, nullptr,
                                       nullptr, valueChanged);
  }
  // Reached only for a value outside the four enumerators.
  return nullptr;
}

// One row of the conversion table: the float handed to SetValue and the exact text the probe
// should log for it.
struct SWriteCase {
  EProperty property;
  float written;
  const char* passed;  // "" when the setter must not be called
};

// GoogleTest finds this overload through the argument's type and uses it to print the row in
// failure messages instead of raw bytes.
void PrintTo(const SWriteCase& c, std::ostream* os) { *os << PropertyName(c.property) << " " << c.written; }

class WrittenValues : public ::testing::TestWithParam<SWriteCase> {};

// An empty expected text stands for a dropped write, and then the wrapper must stay silent as
// well.
TEST_P(WrittenValues, ReachTheSetterConvertedUnclampedAndNotifyOncePerPassedWrite) {
  const SWriteCase& c = GetParam();
  CProbe probe;
  // The starting count differs from every count in the table. TakeLog also empties the log, so
  // this preparing write does not show up in the comparison below.
  probe.SetCount(99);
  probe.TakeLog();
  // A range the written values lie outside: the wrapper must not clamp.
  const CParamInfo info("p", 0.f, Vexa::DataModel::Objects::kParamTypeFloat, 1.f, 0.f);
  std::unique_ptr<ICaptureParamWrapper> wrapper(WrapProperty(&probe, c.property, info));
  CEventRecorder events;
  events.Listen(wrapper->GetValueChangedEvent(), "v");

  wrapper->SetValue(c.written);

  EXPECT_EQ(c.passed, probe.TakeLog());
  EXPECT_EQ(*c.passed ? "v" : "", events.Log());
}

// Counts and shapes are cut toward zero, so 3.9 gives 3 and -1.5 gives -1, and counts beyond the
// int range saturate: 1e12 becomes 2147483647. NaN has no integer form and is dropped, as it also
// is for the float level. A flag is true for anything not equal to zero, so -0.0 gives false while
// NaN, which compares unequal to zero, gives true.
INSTANTIATE_TEST_SUITE_P(
    Conversions, WrittenValues,
    ::testing::Values(SWriteCase{kCount, 0.7f, "count 0"}, SWriteCase{kCount, -1.5f, "count -1"},
                      SWriteCase{kCount, 3.9f, "count 3"}, SWriteCase{kCount, 16.9f, "count 16"},
                      SWriteCase{kCount, 1e12f, "count 2147483647"},
                      SWriteCase{kCount, -1e12f, "count -2147483648"},
                      SWriteCase{kCount, std::numeric_limits<float>::infinity(), "count 2147483647"},
                      SWriteCase{kCount, kNaN, ""}, SWriteCase{kShape, 3.9f, "shape 3"},
                      SWriteCase{kShape, -0.5f, "shape 0"}, SWriteCase{kShape, kNaN, ""},
                      SWriteCase{kFlag, -0.0f, "flag false"}, SWriteCase{kFlag, 0.0f, "flag false"},
                      SWriteCase{kFlag, 0.5f, "flag true"}, SWriteCase{kFlag, -2.f, "flag true"},
                      SWriteCase{kFlag, kNaN, "flag true"}, SWriteCase{kLevel, 2.75f, "level 2.75"},
                      SWriteCase{kLevel, -1e6f, "level -1e+06"}, SWriteCase{kLevel, kNaN, ""}),
    [](const ::testing::TestParamInfo<SWriteCase>& info) {
      // Test names must be unique within the suite, and several rows share a property, so the
      // index is appended: the first row becomes count_0.
      return std::string(PropertyName(info.param.property)) + "_" + std::to_string(info.index);
    });

TEST(ValueWrapperReads, BooleansReadExactlyZeroOrOneAndNumbersTheirOwnValue) {
  CProbe probe;
  const CParamInfo info;
  std::unique_ptr<ICaptureParamWrapper> flag(WrapProperty(&probe, kFlag, info));
  std::unique_ptr<ICaptureParamWrapper> count(WrapProperty(&probe, kCount, info));
  std::unique_ptr<ICaptureParamWrapper> level(WrapProperty(&probe, kLevel, info));
  std::unique_ptr<ICaptureParamWrapper> shape(WrapProperty(&probe, kShape, info));

  EXPECT_EQ(0.f, flag->GetValue());
  // Negative zero compares equal to zero, so the sign bit needs a check of its own.
  EXPECT_FALSE(std::signbit(flag->GetValue()));
  probe.SetFlag(true);
  probe.SetCount(-7);
  probe.SetLevel(0.3f);
  probe.SetShape(EShape::kStar);

  EXPECT_EQ(1.f, flag->GetValue());
  EXPECT_EQ(-7.f, count->GetValue());
  // Exact comparison is intended: a float property must come back bit for bit, without a detour
  // through another type.
  EXPECT_EQ(0.3f, level->GetValue());
  EXPECT_EQ(2.f, shape->GetValue());
}

// With no event source the wrapper cannot learn whether the target changed, so it reports each
// write it passes on. The third write, 4.2, is cut to 4 and still counts as a write.
TEST(ValueWrapperNotifications, WithoutSourceEveryWriteNotifiesEvenWhenTheValueStays) {
  CProbe probe;
  std::unique_ptr<ICaptureParamWrapper> wrapper(WrapProperty(&probe, kCount, CParamInfo()));
  CEventRecorder events;
  events.Listen(wrapper->GetValueChangedEvent(), "v");

  wrapper->SetValue(4.f);
  wrapper->SetValue(4.f);
  wrapper->SetValue(4.2f);

  EXPECT_EQ("v v v", events.Log());
  EXPECT_EQ("count 4, count 4, count 4", probe.TakeLog());
}

// With a source the wrapper adds no notification of its own and relays what the target fires. The
// repeat count sets how often the probe notifies for one change: 2 gives two events, and 0 gives
// none although the write went through.
TEST(ValueWrapperNotifications, WithSourceWritesNotifyOncePerTargetNotification) {
  const struct {
    int repeat;
    const char* expected;
  } cases[] = {{1, "v"}, {2, "v v"}, {0, ""}};
  for (const auto& c : cases) {
    CProbe probe;
    probe.SetRepeat(c.repeat);
    // Passing the probe's own event as the source is what switches the wrapper from reporting its
    // writes itself to relaying.
    std::unique_ptr<ICaptureParamWrapper> wrapper(WrapProperty(&probe, kCount, CParamInfo(), &probe.changed));
    CEventRecorder events;
    events.Listen(wrapper->GetValueChangedEvent(), "v");

    wrapper->SetValue(4.f);
    wrapper->SetValue(4.f);  // unchanged: the target is silent, so is the wrapper

    EXPECT_EQ(c.expected, events.Log()) << c.repeat;
  }
}

TEST(ValueWrapperInfo, IsACopyThatOutlivesTheCreatorsRecordAndIgnoresItsChanges) {
  // The arguments run name, minimum, type, maximum, default, unit and text converter, so the range
  // here is 1 to 9 with default 4. The type sits between the two limits, which is easy to misread.
  std::unique_ptr<CParamInfo> prepared(
      new CParamInfo("Count", 1.f, Vexa::DataModel::Objects::kParamTypeInteger, 9.f, 4.f, "n",
                     new Vexa::DataModel::Objects::CEnumToText(1, "a;b;c")));
  prepared->SetComment("how many");
  CProbe probe;
  std::unique_ptr<ICaptureParamWrapper> wrapper(WrapProperty(&probe, kCount, *prepared));
  prepared->SetMax(100.f);
  prepared->SetName("changed");
  // From here on a wrapper that had kept a reference to the record would read freed memory, so the
  // checks below depend on its own copy, the text converter included.
  prepared.reset();

  const auto& info = wrapper->GetInfo();
  EXPECT_STREQ("Count", info.GetName());
  EXPECT_STREQ("how many", info.GetComment());
  EXPECT_STREQ("n", info.GetUnit());
  EXPECT_EQ(Vexa::DataModel::Objects::kParamTypeInteger, info.GetType());
  EXPECT_EQ(1.f, info.GetMin());
  EXPECT_EQ(9.f, info.GetMax());
  EXPECT_EQ(4.f, info.GetDefaultValue());
  ASSERT_NE(nullptr, info.GetValueToText());
  // The enumeration starts at 1, so 1 is "a" and 2 is the second entry, "b".
  EXPECT_EQ("b", DataModelTest::ToText(*info.GetValueToText(), 2.f));
}

// A level wrapper with the chosen capture members, and all three probe
// events as sources or none.
ICaptureParamWrapper* WrapForGestures(CProbe* probe, bool startMember, bool stopMember, bool sources) {
  using Member = void (CProbe::*)();
  // A null member tells the wrapper that the target has no call for this step.
  const Member start = startMember ? &CProbe::StartEdit : nullptr;
  const Member stop = stopMember ? &CProbe::StopEdit : nullptr;
  Vexa::Core::IEventProvider* changed = nullptr;
  Vexa::Core::IEventProvider* started = nullptr;
  Vexa::Core::IEventProvider* ended = nullptr;
  if (sources) {
    changed = &probe->changed;
    started = &probe->started;
    ended = &probe->ended;
  }
  // The factory takes the sources in the order changed, started, ended, which is not the order in
  // which the wrapper connects to them.
  return CreateCaptureValueWrapper(probe, CParamInfo(), &CProbeState::GetLevel, &CProbe::SetLevel, start,
                                   stop, changed, started, ended);
}

// A start is left to the target when there is both a start member and a source; otherwise the
// wrapper sets its flag and reports by itself. A stop waits for the target only when both members
// and a source exist. Events fired by the target are relayed whatever the flag says, while a
// repeated StartCapture handled by the wrapper alone is ignored.
TEST(ValueWrapperGestures, CaptureTable) {
  const struct {
    const char* name;
    bool startMember, stopMember, sources, targetNotifies;
    const char* script;  // s: StartCapture, e: StopCapture, S/E: the target fires started/ended
    const char* calls;
    const char* events;
    bool captured;
  } cases[] = {
      {"two starts without source report once", false, false, false, false, "ss", "", "started", true},
      {"stop without a gesture reports nothing", false, false, false, false, "e", "", "", false},
      {"start member without source is called and reported", true, true, false, false, "se", "start, stop",
       "started ended", false},
      {"members with sources report through the target", true, true, true, true, "se", "start, stop",
       "started ended", false},
      {"members with silent sources leave the flag to the target", true, true, true, false, "s", "start", "",
       false},
      {"target start while captured reports again", false, false, true, false, "SSE", "",
       "started started ended", false},
      {"target end while not captured reports again", false, false, true, false, "E", "", "ended", false},
      {"stop member without start member ends the gesture itself", false, true, true, false, "se", "stop",
       "started ended", false},
      {"with both members the stop waits for the target", true, true, true, false, "Sse", "start, stop",
       "started", true},
  };
  for (const auto& c : cases) {
    CProbe probe;
    // Decides whether the probe's StartEdit and StopEdit fire its started and ended events. When
    // they do not, a wrapper that waits for the target keeps its flag unchanged, as in the last
    // row, where it stays captured after the stop.
    probe.SetNotifyCaptures(c.targetNotifies);
    std::unique_ptr<ICaptureParamWrapper> wrapper(
        WrapForGestures(&probe, c.startMember, c.stopMember, c.sources));
    CEventRecorder events;
    events.Listen(wrapper->GetCaptureStartedEvent(), "started");
    events.Listen(wrapper->GetCaptureEndedEvent(), "ended");
    events.Listen(wrapper->GetValueChangedEvent(), "value");
    // Lower-case steps go through the wrapper and upper-case steps come from the target, so one
    // script can mix both directions.
    for (const char* step = c.script; *step; ++step) {
      if (*step == 's') wrapper->StartCapture();
      if (*step == 'e') wrapper->StopCapture();
      if (*step == 'S') probe.started.Notify();
      if (*step == 'E') probe.ended.Notify();
    }
    EXPECT_EQ(c.calls, probe.TakeLog()) << c.name;
    EXPECT_EQ(c.events, events.Log()) << c.name;
    EXPECT_EQ(c.captured, wrapper->IsCaptured()) << c.name;
  }
}

// One provider serves as all three sources, so a single Notify reaches the wrapper's listeners in
// the order they were added and the event log reveals that order.
TEST(ValueWrapperGestures, ListensInTheOrderCaptureStartedCaptureEndedValueChanged) {
  CProbe probe;
  std::unique_ptr<ICaptureParamWrapper> wrapper(
      CreateCaptureValueWrapper(&probe, CParamInfo(), &CProbeState::GetLevel, &CProbe::SetLevel, nullptr,
                                nullptr, &probe.changed, &probe.changed, &probe.changed));
  CEventRecorder events;
  events.Listen(wrapper->GetCaptureStartedEvent(), "started");
  events.Listen(wrapper->GetCaptureEndedEvent(), "ended");
  events.Listen(wrapper->GetValueChangedEvent(), "value");

  probe.changed.Notify();

  EXPECT_EQ("started ended value", events.Log());
}

TEST(ValueWrapperDisconnect, RemovesListenersInOrderAndDestructionTouchesNothingAfterwards) {
  std::string log;
  // Held by pointers so that the target and the sources can be destroyed before the wrapper, the
  // reverse of the usual scope order.
  std::unique_ptr<CProbe> probe(new CProbe);
  std::unique_ptr<CRecordingProvider> value(new CRecordingProvider("value", &log));
  std::unique_ptr<CRecordingProvider> started(new CRecordingProvider("started", &log));
  std::unique_ptr<CRecordingProvider> ended(new CRecordingProvider("ended", &log));
  ICaptureParamWrapper* wrapper = CreateCaptureValueWrapper(
      probe.get(), CParamInfo(), &CProbeState::GetLevel, &CProbe::SetLevel, &CProbe::StartEdit,
      &CProbe::StopEdit, value.get(), started.get(), ended.get());
  // A plus marks a listener added and a minus one removed. Removal runs in the same order as
  // connection, not in reverse.
  EXPECT_EQ("started+ ended+ value+", log);
  log.clear();

  wrapper->Disconnect();
  EXPECT_EQ("started- ended- value-", log);

  // Target and sources go first; deleting the wrapper must not reach them.
  probe.reset();
  value.reset();
  started.reset();
  ended.reset();
  log.clear();
  // The log string outlives the providers, so an empty log shows that no listener is removed a
  // second time. Deleting through this base needs a virtual destructor there.
  delete static_cast<Vexa::Core::IDisconnect*>(wrapper);
  EXPECT_EQ("", log);
}

// Default and current value differ on purpose, 0.75 against 0.25, so a read that still reached the
// probe would show.
TEST(ValueWrapperDisconnect, DetachedWrapperAnswersTheDefaultAndOnlyTogglesItsOwnFlag) {
  CProbe probe;
  probe.SetLevel(0.25f);
  probe.TakeLog();
  const CParamInfo info("p", 0.f, Vexa::DataModel::Objects::kParamTypeFloat, 1.f, 0.75f);
  std::unique_ptr<ICaptureParamWrapper> wrapper(
      CreateCaptureValueWrapper(&probe, info, &CProbeState::GetLevel, &CProbe::SetLevel, &CProbe::StartEdit,
                                &CProbe::StopEdit, &probe.changed, &probe.started, &probe.ended));
  // The gesture begins before the recorder listens, so its start is missing from the log and
  // Disconnect is tested on a captured wrapper.
  probe.started.Notify();
  ASSERT_TRUE(wrapper->IsCaptured());
  CEventRecorder events;
  events.Listen(wrapper->GetCaptureStartedEvent(), "started");
  events.Listen(wrapper->GetCaptureEndedEvent(), "ended");
  events.Listen(wrapper->GetValueChangedEvent(), "value");

  wrapper->Disconnect();
  EXPECT_FALSE(wrapper->IsCaptured());
  EXPECT_EQ(0.75f, wrapper->GetValue());
  probe.changed.Notify();
  probe.ended.Notify();
  // Disconnect clears the captured flag without reporting an end, and the two source events fired
  // after it are no longer relayed.
  EXPECT_EQ("", events.Log());

  wrapper->SetValue(0.5f);
  wrapper->StartCapture();
  wrapper->StopCapture();
  EXPECT_EQ("", probe.TakeLog());
  // Although sources and members were passed at creation, the detached wrapper now reports for
  // itself, as one without a target would. The probe's empty log and unchanged level show that
  // nothing was forwarded.
  EXPECT_EQ("value started ended", events.Log());
  EXPECT_EQ(0.25f, probe.GetLevel());
}

TEST(ValueWrapperDisconnect, ReadOnlyWrapperFollowsItsSourceUntilDisconnected) {
  CProbe probe;
  std::string log;
  // A provider separate from the probe, so changing the count alone does not notify the wrapper.
  // It keeps a pointer to the log, which is therefore declared first.
  CRecordingProvider changed("value", &log);
  std::unique_ptr<IConstCaptureParamWrapper> wrapper(CreateConstCaptureValueWrapper(
      &probe, CParamInfo("p", 0.f, Vexa::DataModel::Objects::kParamTypeInteger, 10.f, 3.f),
      &CProbeState::GetCount, &changed));
  CEventRecorder events;
  events.Listen(wrapper->GetValueChangedEvent(), "value");
  probe.SetCount(5);
  changed.Notify();
  EXPECT_EQ(5.f, wrapper->GetValue());

  wrapper->Disconnect();
  changed.Notify();

  // The second Notify comes after Disconnect and adds nothing, and the value falls back from 5 to
  // the default of 3.
  EXPECT_EQ("value", events.Log());
  EXPECT_EQ(3.f, wrapper->GetValue());
  EXPECT_EQ("value+ value-", log);
}

// The wrapper is reached through several base classes, and a write or gesture made through one
// must be visible through the others.
TEST(ValueWrapperInterfaces, EveryInterfaceAnswersWithTheSameState) {
  CProbe probe;
  std::unique_ptr<ICaptureParamWrapper> wrapper(WrapProperty(&probe, kLevel, CParamInfo()));
  Vexa::Core::ICapture* capture = wrapper.get();
  const Vexa::Core::IConstCapture* constCapture = wrapper.get();
  Vexa::Core::TIValue<float>* value = wrapper.get();
  const Vexa::Core::TIConstValue<float>* constValue = wrapper.get();
  const Vexa::DataModel::IConstCaptureParamWrapper* constWrapper = wrapper.get();

  capture->StartCapture();
  value->SetValue(0.5f);

  EXPECT_TRUE(constCapture->IsCaptured());
  EXPECT_TRUE(constWrapper->IsCaptured());
  EXPECT_EQ(0.5f, constValue->GetValue());
  // Comparing addresses shows that the const and the writable view share one info record, not two
  // equal ones.
  EXPECT_EQ(&constWrapper->GetInfo(), &wrapper->GetInfo());
}

TEST(TextValueWrapper, ReadsTheGetterTextAndWithoutTargetTheDefaultText) {
  CStringInfo prepared("GL vendor");
  prepared.SetComment("as the driver says");
  prepared.SetDefaultValue("unknown");
  CProbe probe;
  probe.SetText("Mesa");
  // No change source is given here; the text wrapper can be created without one.
  std::unique_ptr<IConstCaptureStringWrapper> wrapper(
      CreateConstCaptureValueWrapper(&probe, prepared, &CProbeState::GetText));
  prepared.SetName("changed");

  EXPECT_STREQ("Mesa", wrapper->GetValue());
  probe.SetText(nullptr);
  // A null text must read as an empty string. EXPECT_STREQ tells a null pointer from an empty
  // string, so returning null would fail.
  EXPECT_STREQ("", wrapper->GetValue());
  EXPECT_STREQ("GL vendor", wrapper->GetInfo().GetName());
  EXPECT_STREQ("as the driver says", wrapper->GetInfo().GetComment());

  wrapper->Disconnect();
  EXPECT_STREQ("unknown", wrapper->GetValue());
}

}  // namespace
