/*
 * Checks a link that reduces several source parameters to one number with a mux function and
 * writes it to its targets, each limited by its own range. In normalised mode, positions from 0 to
 * 1 within the ranges take the place of raw values, and a trigger range can hold back a source
 * change. Capture gestures on a source are passed on to the targets as well. The tests create the
 * parameters before the link, connect and enable it, then change a source. A parameter may be
 * source and target at once; the one that changed is not written back.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CMultipleCaptureParamLink.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"

using DataModelTest::CaptureStates;
using DataModelTest::CEventRecorder;
using DataModelTest::Prepare;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CMultipleCaptureParamLink;

namespace {

// Parameters that outlive the link built over them.
class CParams {
 public:
  // The returned reference stays valid when more parameters are added, so tests can keep it and
  // hand its address to a link.
  CCaptureParam& Add(float minimum, float maximum, float value) {
    m_params.emplace_back(new CCaptureParam);
    Prepare(*m_params.back(), minimum, maximum, value);
    return *m_params.back();
  }
  CCaptureParam& operator[](size_t index) { return *m_params[index]; }

 private:
  // Held by pointer because links keep the addresses of parameters: a growing vector moves the
  // pointers, not the parameters.
  std::vector<std::unique_ptr<CCaptureParam>> m_params;
};

// A leading minus negates the result, not the sources: "-max" over 0.2, 0.7 and 0.5 is -0.7,
// whereas the maximum of the negated values would be -0.2.
TEST(CMultipleCaptureParamLinkMuxTest, MuxFunctionsCombineTheSourcesInTheirOrder) {
  struct Case {
    const char* keyword;
    std::vector<float> sources;
    float expected;
  };
  const std::vector<float> spread = {0.2f, 0.7f, 0.5f};
  // Comparisons give 1 when each neighbouring pair satisfies them, otherwise 0. Here 2 and 2 break
  // "<" but not "<=", and 1 and 2 break "=". In the row 1, 3, 2 the last pair breaks "<", although
  // the first value is below both others. A single source has no pair to fail and gives 1.
  const std::vector<float> rising = {1.f, 2.f, 2.f};
  // The row with two negative sources expects -3; a maximum that started from 0 would give 0.
  const Case cases[] = {
      {"max", spread, 0.7f},        {"min", spread, 0.2f},
      {"mean", spread, 1.4f / 3.f}, {"-max", spread, -0.7f},
      {"-min", spread, -0.2f},      {"-mean", spread, -1.4f / 3.f},
      {"<", rising, 0.f},           {"<=", rising, 1.f},
      {">", rising, 0.f},           {">=", rising, 0.f},
      {"=", rising, 0.f},           {"<", {1.f, 2.f, 3.f}, 1.f},
      {"<", {1.f, 3.f, 2.f}, 0.f},  {">", {3.f, 2.f, 1.f}, 1.f},
      {">=", {3.f, 3.f, 1.f}, 1.f}, {"<=", {3.f, 3.f, 1.f}, 0.f},
      {"=", {2.f, 2.f, 2.f}, 1.f},  {"<", {5.f}, 1.f},
      {"<=", {5.f}, 1.f},           {">", {5.f}, 1.f},
      {">=", {5.f}, 1.f},           {"=", {5.f}, 1.f},
      {"max", {-3.f, -4.f}, -3.f},
  };
  for (const Case& test : cases) {
    CParams params;
    // The target starts at 9, a result no case expects, so a link that wrote nothing would fail.
    CCaptureParam& target = params.Add(-10.f, 10.f, 9.f);
    CMultipleCaptureParamLink link;
    const CMultipleCaptureParamLink::MuxFunction mux =
        CMultipleCaptureParamLink::FindMuxFunction(test.keyword);
    ASSERT_NE(nullptr, mux) << test.keyword;
    link.SetMuxFunction(mux);
    for (float value : test.sources) link.AddSource(&params.Add(-10.f, 10.f, value));
    link.AddTarget(&target);
    link.Enable(true);
    EXPECT_FLOAT_EQ(test.expected, target.GetValue()) << test.keyword << " over " << test.sources.size();
  }
}

// Keywords have to match exactly, including case and spaces. A null keyword is accepted and finds
// nothing, like an empty one.
TEST(CMultipleCaptureParamLinkMuxTest, UnknownKeywordsFindNoMuxFunction) {
  for (const char* keyword : {"MAX", "", "average", "<>", "max "})
    EXPECT_EQ(nullptr, CMultipleCaptureParamLink::FindMuxFunction(keyword)) << keyword;
  EXPECT_EQ(nullptr, CMultipleCaptureParamLink::FindMuxFunction(nullptr));
}

TEST(CMultipleCaptureParamLinkMuxTest, DefaultMuxIsTheMaximumAndEveryTargetGetsIt) {
  CParams params;
  CMultipleCaptureParamLink link;
  for (float value : {0.2f, 0.7f, 0.5f}) link.AddSource(&params.Add(0.f, 1.f, value));
  CCaptureParam& wide = params.Add(-1.f, 1.f, 0.f);
  CCaptureParam& narrow = params.Add(0.f, 0.5f, 0.f);
  link.AddTarget(&wide);
  link.AddTarget(&narrow);
  link.Enable(true);
  EXPECT_FLOAT_EQ(0.7f, wide.GetValue());
  EXPECT_FLOAT_EQ(0.5f, narrow.GetValue());  // clamped by its own range

  // This was the largest source, at 0.7. With it at 0.1 the maximum falls to the 0.5 of the third
  // source.
  params[1].SetValue(0.1f);
  EXPECT_FLOAT_EQ(0.5f, wide.GetValue());
}

// 5 in [0, 10] is at 0.5 and 1 in [-2, 2] is at 0.75. The maximum 0.75 lands at 175 in [100, 200];
// reversed it is 1 - 0.75 = 0.25, which lands at 125.
TEST(CMultipleCaptureParamLinkNormalizedTest, SourcesAndTargetsMeetOverTheirOwnRanges) {
  struct Case {
    const char* keyword;
    bool reverse;
    float expected;  // target over [100, 200]
  };
  const Case cases[] = {
      {"max", false, 175.f},                                                // 0.5 and 0.75
      {"min", false, 150.f}, {"max", true, 125.f}, {"-max", false, 100.f},  // -0.75 clamped to 0
      {"-max", true, 200.f},  // the clamped result, then reversed
  };
  for (const Case& test : cases) {
    CParams params;
    CMultipleCaptureParamLink link;
    link.SetNormalized(true);
    link.SetReverse(test.reverse);
    link.SetMuxFunction(CMultipleCaptureParamLink::FindMuxFunction(test.keyword));
    link.AddSource(&params.Add(0.f, 10.f, 5.f));
    link.AddSource(&params.Add(-2.f, 2.f, 1.f));
    CCaptureParam& target = params.Add(100.f, 200.f, 0.f);
    link.AddTarget(&target);
    link.Enable(true);
    EXPECT_FLOAT_EQ(test.expected, target.GetValue()) << test.keyword << " reverse " << test.reverse;
  }
}

TEST(CMultipleCaptureParamLinkNormalizedTest, ChangingModeOrReverseUpdatesAnEnabledLink) {
  CParams params;
  CMultipleCaptureParamLink link;
  link.AddSource(&params.Add(0.f, 10.f, 5.f));
  CCaptureParam& target = params.Add(0.f, 100.f, 0.f);
  link.AddTarget(&target);
  link.Enable(true);
  EXPECT_EQ(5.f, target.GetValue());
  // The same source value 5 now counts as position 0.5 and lands at 50 of 100.
  link.SetNormalized(true);
  EXPECT_EQ(50.f, target.GetValue());
  CEventRecorder events;
  float seen = -1.f;
  // The callback reads the target while the event is being sent; the start value -1 would remain
  // if it never ran.
  events.Listen(link.GetReverseChangedEvent(), "r", [&] { seen = target.GetValue(); });
  link.SetReverse(true);
  // Setting the same state again sends no second event.
  link.SetReverse(true);
  EXPECT_EQ("r", events.Log());
  EXPECT_EQ(50.f, seen);
  // Reversing 0.5 gives 0.5, so the target has not moved so far. Position 0.2 does show the
  // reversal: 1 - 0.2 = 0.8, which is 80.
  params[0].SetValue(2.f);
  EXPECT_EQ(80.f, target.GetValue());
}

// A single source whose change is gated by the trigger range.
TEST(CMultipleCaptureParamLinkTriggerTest, ChangedSourceOutsideTheTriggerRangeWritesNothing) {
  struct Case {
    bool hasMin;
    bool hasMax;
    bool normalized;
    float source;  // over [0, 10]
    bool written;
  };
  // Both limits are inclusive: 2 and 8 are written, 1 and 9 are not. A limit that is not enabled
  // does not count, which is why 9 passes when the minimum alone is on.
  const Case cases[] = {
      {true, false, false, 1.f, false},
      {true, false, false, 2.f, true},
      {true, false, false, 9.f, true},
      {false, true, false, 9.f, false},
      {false, true, false, 8.f, true},
      {true, true, false, 5.f, true},
      {true, true, false, 1.f, false},
      {true, true, false, 9.f, false},
      {false, false, false, 9.f, true},
      // Normalised, the source is tested over its range: 2 of [0, 10] is 0.2.
      {true, false, true, 1.f, false},
      {true, false, true, 2.f, true},
  };
  for (const Case& test : cases) {
    CParams params;
    CCaptureParam& source = params.Add(0.f, 10.f, 3.f);
    CCaptureParam& target = params.Add(-100.f, 100.f, 50.f);
    CMultipleCaptureParamLink link;
    // Without this, enabling the link could already write the source's initial 3 and hide whether
    // the later change was let through.
    link.SetTriggerOnModification(true);
    link.SetNormalized(test.normalized);
    // Both limits are set in every case but take effect only once enabled below. In normalised
    // mode they are positions, so 0.2 stands for 2 in [0, 10].
    link.SetTriggerMin(test.normalized ? 0.2f : 2.f);
    link.SetTriggerMax(test.normalized ? 0.8f : 8.f);
    if (test.hasMin) link.EnableTriggerMin();
    if (test.hasMax) link.EnableTriggerMax();
    link.AddSource(&source);
    link.AddTarget(&target);
    link.Enable(true);
    source.SetValue(test.source);
    // No source value in the table maps to 50 in the target, so any write is visible as a change.
    EXPECT_EQ(test.written, target.GetValue() != 50.f)
        << "min " << test.hasMin << " max " << test.hasMax << " normalised " << test.normalized << " at "
        << test.source;
  }
}

// Three switches, each a source and a target: turning one on turns the
// others off; turning one off changes nothing.
class CRadioGroupTest : public ::testing::Test {
 protected:
  // A switch at 1 gives -1 under "-max", which is clamped to 0 and written to the other switches.
  // The trigger minimum of 1 ignores a switch going to 0, so turning one off leaves the others
  // alone. The link stays disabled until the test enables it.
  CRadioGroupTest() {
    for (int i = 0; i < 3; ++i) m_params.Add(0.f, 1.f, 0.f);
    m_link.SetNormalized(true);
    m_link.SetMuxFunction(CMultipleCaptureParamLink::FindMuxFunction("-max"));
    m_link.SetTriggerMin(1.f);
    m_link.EnableTriggerMin();
    for (int i = 0; i < 3; ++i) m_link.AddSource(&m_params[i]);
    for (int i = 0; i < 3; ++i) m_link.AddTarget(&m_params[i]);
  }

  // One digit per switch in index order, so "001" means that the last one alone is on.
  std::string States() {
    std::string states;
    for (int i = 0; i < 3; ++i) states += m_params[i].GetValue() == 1.f ? '1' : '0';
    return states;
  }

  // Declared before the link, so the parameters outlive it.
  CParams m_params;
  CMultipleCaptureParamLink m_link;
};

TEST_F(CRadioGroupTest, SwitchingOneOnSwitchesTheOthersOff) {
  m_link.Enable(true);
  m_params[0].SetValue(1.f);
  EXPECT_EQ("100", States());
  // Switch 0 is still on and is cleared by this. The 0 it receives is below the trigger minimum,
  // so it cannot set off another round.
  m_params[2].SetValue(1.f);
  EXPECT_EQ("001", States());
  m_params[2].SetValue(0.f);
  EXPECT_EQ("000", States());
}

TEST_F(CRadioGroupTest, EnablingKeepsTheSwitchThatIsOnAndClearsTheRest) {
  // The link is still disabled, so two switches can be on together.
  m_params[1].SetValue(1.f);
  m_params[2].SetValue(1.f);
  m_link.Enable(true);
  // Targets inside the trigger range keep their value; the others are written.
  EXPECT_EQ("011", States());
  // The next switch turned on clears both of the others and brings back a single active one.
  m_params[0].SetValue(1.f);
  EXPECT_EQ("100", States());
}

// Gestures on any source reach every other target.
TEST(CMultipleCaptureParamLinkCaptureTest, SourceGesturesReachTheOtherTargetsAndAreNeverLeftOpen) {
  using Action = std::function<void(std::unique_ptr<CMultipleCaptureParamLink>&, CParams&)>;
  // The action receives the owning pointer, so a case can also destroy the link. In the expected
  // text "c" means captured and "-" means not captured.
  struct Case {
    const char* name;
    Action action;
    const char* expected;  // source a, source-and-target b, target c
  };
  // b is a target of a, but its own gesture goes no further than c: a source that is not also a
  // target is never captured by the link.
  const Case cases[] = {
      {"a captured", [](auto&, CParams& p) { p[0].StartCapture(); }, "ccc"},
      {"b captured captures the other target", [](auto&, CParams& p) { p[1].StartCapture(); }, "-cc"},
      {"a released",
       [](auto&, CParams& p) {
         p[0].StartCapture();
         p[0].StopCapture();
       },
       "---"},
      {"b released ends the other targets' gesture",
       [](auto&, CParams& p) {
         // a has captured all three. Ending the gesture on b ends it on c too, while a keeps the
         // gesture it started itself.
         p[0].StartCapture();
         p[1].StopCapture();
       },
       "c--"},
      {"enabled during a gesture",
       [](auto& link, CParams& p) {
         // The gesture starts while the link is off, so enabling has to look at the sources'
         // current state and catch up.
         link->Enable(false);
         p[0].StartCapture();
         link->Enable(true);
       },
       "ccc"},
      {"disabled during a gesture",
       [](auto& link, CParams& p) {
         // Disabling ends the gesture on the targets and leaves the one on a, which the link did
         // not open.
         p[0].StartCapture();
         link->Enable(false);
       },
       "c--"},
      {"paused during a gesture",
       [](auto& link, CParams& p) {
         // A paused link does not hear the release of a, so the targets stay captured for the time
         // being.
         p[0].StartCapture();
         link->Pause(true);
         p[0].StopCapture();
       },
       "-cc"},
      {"resumed after the gesture ended",
       [](auto& link, CParams& p) {
         p[0].StartCapture();
         link->Pause(true);
         p[0].StopCapture();
         // Resuming compares with the current state of the sources, finds no gesture left and
         // releases the targets.
         link->Pause(false);
       },
       "---"},
      {"disabled while paused during a gesture",
       [](auto& link, CParams& p) {
         // Disabling has to release the targets even when paused, or nothing would end their
         // gesture later.
         p[0].StartCapture();
         link->Pause(true);
         link->Enable(false);
       },
       "c--"},
      {"disconnected during a gesture",
       [](auto& link, CParams& p) {
         p[0].StartCapture();
         link->Disconnect();
       },
       "c--"},
      {"destroyed during a gesture",
       [](auto& link, CParams& p) {
         // Destruction has to release them as well, because afterwards no link is left to do it.
         p[0].StartCapture();
         link.reset();
       },
       "c--"},
      {"sources cleared keep the targets' gesture",
       [](auto& link, CParams& p) {
         // With its sources gone the link no longer hears the release of a. The targets were not
         // removed, and their gesture stays open.
         p[0].StartCapture();
         link->ClearSources();
         p[0].StopCapture();
       },
       "-cc"},
  };
  for (const Case& test : cases) {
    // Declared before the link, so that at the end of a case the link can still reach its
    // parameters.
    CParams params;
    for (int i = 0; i < 3; ++i) params.Add(0.f, 1.f, 0.f);
    std::unique_ptr<CMultipleCaptureParamLink> link(new CMultipleCaptureParamLink);
    link->AddSource(&params[0]);
    link->AddSource(&params[1]);
    link->AddTarget(&params[1]);
    link->AddTarget(&params[2]);
    link->Enable(true);
    test.action(link, params);
    EXPECT_EQ(test.expected, CaptureStates(params[0], params[1], params[2])) << test.name;
  }
}

TEST(CMultipleCaptureParamLinkTriggerOnModificationTest, OnlySourceChangesWrite) {
  using Action = std::function<void(CMultipleCaptureParamLink&, CParams&)>;
  struct Case {
    const char* name;
    Action action;
  };
  // Each action ends with the link enabled and touches something that would otherwise cause an
  // update, but changes no source that is already connected.
  const Case cases[] = {
      {"enable", [](CMultipleCaptureParamLink& link, CParams&) { link.Enable(true); }},
      {"add source",
       [](CMultipleCaptureParamLink& link, CParams& p) {
         link.Enable(true);
         // In normal operation the maximum would now be 8 and would be written at once.
         link.AddSource(&p.Add(0.f, 10.f, 8.f));
       }},
      {"add target",
       [](CMultipleCaptureParamLink& link, CParams& p) {
         link.Enable(true);
         // The target is already connected, so this also covers adding the same one twice.
         link.AddTarget(&p[1]);
       }},
      {"resume",
       [](CMultipleCaptureParamLink& link, CParams&) {
         link.Enable(true);
         link.Pause(true);
         link.Pause(false);
       }},
      {"normalised",
       [](CMultipleCaptureParamLink& link, CParams&) {
         link.Enable(true);
         link.SetNormalized(true);
       }},
      {"reverse",
       [](CMultipleCaptureParamLink& link, CParams&) {
         link.Enable(true);
         link.SetReverse(true);
       }},
  };
  for (const Case& test : cases) {
    CParams params;
    CCaptureParam& source = params.Add(0.f, 10.f, 4.f);
    CCaptureParam& target = params.Add(0.f, 10.f, 1.f);
    CMultipleCaptureParamLink link;
    link.SetTriggerOnModification(true);
    link.AddSource(&source);
    link.AddTarget(&target);
    test.action(link, params);
    EXPECT_EQ(1.f, target.GetValue()) << test.name;
    // The action must not have disabled the link: the first real source change still has to get
    // through.
    source.SetValue(9.f);
    EXPECT_NE(1.f, target.GetValue()) << test.name;
  }
}

TEST(CMultipleCaptureParamLinkStateTest, PausedLinkWritesNothingAndResumingUpdatesAll) {
  CParams params;
  CCaptureParam& source = params.Add(0.f, 10.f, 4.f);
  CCaptureParam& target = params.Add(0.f, 10.f, 0.f);
  CMultipleCaptureParamLink link;
  link.AddSource(&source);
  link.AddTarget(&target);
  link.Enable(true);
  int enableNotifications = 0;
  CEventRecorder events;
  // Listening starts after the link was enabled, so that first event is not counted. Pausing and
  // resuming send one each, which makes the 2 below.
  events.Listen(link.GetEnableChangedEvent(), "e", [&] { ++enableNotifications; });
  link.Pause(true);
  source.SetValue(6.f);
  EXPECT_EQ(4.f, target.GetValue());
  // Even an explicit update is refused during the pause; the 6 arrives when the pause ends.
  link.UpdateUnlessPaused();
  EXPECT_EQ(4.f, target.GetValue());
  link.Pause(false);
  EXPECT_EQ(6.f, target.GetValue());
  EXPECT_EQ(2, enableNotifications);
  EXPECT_TRUE(link.IsEnabled());
}

TEST(CMultipleCaptureParamLinkStateTest, UpdateUnlessPausedWritesAlsoWhenDisabled) {
  CParams params;
  CCaptureParam& source = params.Add(0.f, 10.f, 4.f);
  CCaptureParam& target = params.Add(0.f, 10.f, 0.f);
  CMultipleCaptureParamLink link;
  link.AddSource(&source);
  link.AddTarget(&target);
  // The link was never enabled, yet an explicit update writes. Being disabled stops automatic
  // updates, not this call.
  link.UpdateUnlessPaused();
  EXPECT_EQ(4.f, target.GetValue());
}

TEST(CMultipleCaptureParamLinkStateTest, DisconnectedLinkHearsNoSource) {
  CParams params;
  CCaptureParam& source = params.Add(0.f, 10.f, 4.f);
  CCaptureParam& target = params.Add(0.f, 10.f, 0.f);
  CMultipleCaptureParamLink link;
  link.AddSource(&source);
  link.AddTarget(&target);
  link.Enable(true);
  // Both lists are emptied but the enabled state stays. The target keeps the 4 written earlier,
  // and neither values nor gestures of the source reach it any more.
  link.Disconnect();
  EXPECT_EQ(0, link.GetSourceCount());
  EXPECT_EQ(0, link.GetTargetCount());
  EXPECT_TRUE(link.IsEnabled());
  source.SetValue(7.f);
  source.StartCapture();
  EXPECT_EQ(4.f, target.GetValue());
  EXPECT_FALSE(target.IsCaptured());
}

TEST(CMultipleCaptureParamLinkStateTest, NullMuxFunctionWritesNothing) {
  CParams params;
  CCaptureParam& source = params.Add(0.f, 10.f, 4.f);
  CCaptureParam& target = params.Add(0.f, 10.f, 0.f);
  CMultipleCaptureParamLink link;
  // Set before enabling, since the default maximum would otherwise write 4 to the target. With
  // null, both enabling and the later source change leave it at 0.
  link.SetMuxFunction(nullptr);
  link.AddSource(&source);
  link.AddTarget(&target);
  link.Enable(true);
  source.SetValue(5.f);
  EXPECT_EQ(0.f, target.GetValue());
}

}  // namespace
