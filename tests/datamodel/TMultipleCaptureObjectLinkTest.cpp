#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CMultipleCaptureCurveLink.h"
#include "DataModel/Objects/CMultipleCaptureParamLink.h"
#include "DataModel/Objects/CMultipleCaptureStringLink.h"
#include "Math/CConstant.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "datamodel/Support/LinkTestSupport.h"

using DataModelTest::CaptureStates;
using DataModelTest::CEventRecorder;
using namespace Vexa::DataModel::Objects;

namespace {

// One kind of multiple link with a way to write and read a small integer
// through its objects.
struct SParamKind {
  using Link = CMultipleCaptureParamLink;
  using Object = CCaptureParam;
  static void Prepare(Object& object) { DataModelTest::Prepare(object, 0.f, 100.f, 0.f); }
  static void Write(Object& object, int value) { object.SetValue(static_cast<float>(value)); }
  static int Read(const Object& object) { return static_cast<int>(object.GetValue()); }
};

struct SCurveKind {
  using Link = CMultipleCaptureCurveLink;
  using Object = CCaptureCurve;
  static void Prepare(Object& object) { Write(object, 0); }
  static void Write(Object& object, int value) {
    object.SetValue(Vexa::Math::CConstantFunction(static_cast<float>(value)));
  }
  static int Read(const Object& object) { return static_cast<int>(object.GetValue().GetValue(0.f)); }
};

struct SStringKind {
  using Link = CMultipleCaptureStringLink;
  using Object = CCaptureString;
  static void Prepare(Object& object) { Write(object, 0); }
  static void Write(Object& object, int value) { object.SetValue(std::to_string(value).c_str()); }
  static int Read(const Object& object) { return std::atoi(object.GetValue()); }
};

// One source driving three targets through an enabled link; all read 1.
template <class K>
class TMultipleCaptureObjectLinkTest : public ::testing::Test {
 protected:
  using Link = typename K::Link;
  using Object = typename K::Object;

  TMultipleCaptureObjectLinkTest() : link(new Link) {
    for (Object* object : {&source, &first, &second, &third}) K::Prepare(*object);
    link->AddSource(&source);
    for (Object* target : {&first, &second, &third}) link->AddTarget(target);
    link->Enable(true);
    K::Write(source, 1);
  }

  std::string Values() const {
    std::string values;
    for (const Object* object : {&source, &first, &second, &third})
      values += std::to_string(K::Read(*object));
    return values;
  }

  // Declared first: the objects outlive the link.
  Object source;
  Object first;
  Object second;
  Object third;
  std::unique_ptr<Link> link;
};

using Kinds = ::testing::Types<SParamKind, SCurveKind, SStringKind>;
TYPED_TEST_SUITE(TMultipleCaptureObjectLinkTest, Kinds);

// A listener of the first target changes the link's lists while the link is
// writing, capturing or releasing its targets; the pass must neither walk
// freed entries nor reach the targets the listener removed.
TYPED_TEST(TMultipleCaptureObjectLinkTest, ListenerMayChangeTheListsWhileTheLinkWalksThem) {
  using K = TypeParam;
  using Link = typename K::Link;
  using Object = typename K::Object;
  enum EPass { eUpdate, eCapture, eRelease, eDisconnectRelease };
  struct Case {
    const char* name;
    EPass pass;
    std::function<void(Link&)> action;
    // Values (update) or capture states (the others) of source and targets.
    const char* expected;
    bool removesTargets;
    bool removesSources;
  };
  const auto clearTargets = [](Link& l) { l.ClearTargets(); };
  const auto clearSources = [](Link& l) { l.ClearSources(); };
  const auto disconnect = [](Link& l) { l.Disconnect(); };
  const Case cases[] = {
      // The first target is written before its listener acts; removed
      // targets are not touched any more.
      {"targets cleared by an update", eUpdate, clearTargets, "2211", true, false},
      {"sources cleared by an update", eUpdate, clearSources, "2222", false, true},
      {"disconnected by an update", eUpdate, disconnect, "2211", true, true},
      {"targets cleared by a capture", eCapture, clearTargets, "cc--", true, false},
      {"sources cleared by a capture", eCapture, clearSources, "cccc", false, true},
      // Disconnecting ends the gesture the link had started.
      {"disconnected by a capture", eCapture, disconnect, "c---", true, true},
      // Clearing releases nothing: removed targets keep their gesture.
      {"targets cleared by a release", eRelease, clearTargets, "--cc", true, false},
      {"disconnected by a release", eRelease, disconnect, "--cc", true, true},
      {"targets cleared by the release of a disconnection", eDisconnectRelease, clearTargets, "c-cc", true,
       true},
  };
  for (const Case& test : cases) {
    Object source, first, second, third, late;  // outlive the link
    for (Object* object : {&source, &first, &second, &third, &late}) K::Prepare(*object);
    Link link;
    link.AddSource(&source);
    for (Object* target : {&first, &second, &third}) link.AddTarget(target);
    link.Enable(true);
    K::Write(source, 1);

    CEventRecorder recorder;
    bool acted = false;
    const auto act = [&] {
      if (acted) return;
      acted = true;
      test.action(link);
    };
    std::string result;
    switch (test.pass) {
      case eUpdate:
        recorder.Listen(first.GetValueChangedEvent(), "v", act);
        K::Write(source, 2);
        for (const Object* object : {&source, &first, &second, &third})
          result += std::to_string(K::Read(*object));
        break;
      case eCapture:
        recorder.Listen(first.GetCaptureStartedEvent(), "c", act);
        source.StartCapture();
        result = CaptureStates(source, first, second, third);
        break;
      case eRelease:
        source.StartCapture();
        recorder.Listen(first.GetCaptureEndedEvent(), "r", act);
        source.StopCapture();
        result = CaptureStates(source, first, second, third);
        break;
      case eDisconnectRelease:
        source.StartCapture();
        recorder.Listen(first.GetCaptureEndedEvent(), "r", act);
        link.Disconnect();
        result = CaptureStates(source, first, second, third);
        break;
    }
    EXPECT_TRUE(acted) << test.name;
    EXPECT_EQ(test.expected, result) << test.name;
    EXPECT_EQ(test.removesTargets ? 0 : 3, link.GetTargetCount()) << test.name;
    EXPECT_EQ(test.removesSources ? 0 : 1, link.GetSourceCount()) << test.name;

    // Afterwards the link writes nothing through what it lost, and takes
    // new sources and targets.
    for (Object* object : {&source, &first, &second, &third}) object->StopCapture();
    K::Write(source, 5);
    for (const Object* target : {&first, &second, &third}) EXPECT_NE(5, K::Read(*target)) << test.name;
    if (test.removesSources) link.AddSource(&source);
    link.AddTarget(&late);
    EXPECT_EQ(5, K::Read(late)) << test.name;
    K::Write(source, 6);
    EXPECT_EQ(6, K::Read(late)) << test.name;
  }
}

// The end of a gesture that the dying link relays lets a listener write a
// source: the link must not hear it any more.
TYPED_TEST(TMultipleCaptureObjectLinkTest, DestroyingDuringAGestureEndsItWithoutHearingTheSources) {
  using K = TypeParam;
  this->source.StartCapture();
  ASSERT_EQ("cccc", CaptureStates(this->source, this->first, this->second, this->third));
  CEventRecorder recorder;
  recorder.Listen(this->first.GetCaptureEndedEvent(), "r", [this] { K::Write(this->source, 9); });
  this->link.reset();
  EXPECT_EQ("r", recorder.Log());
  EXPECT_EQ("c---", CaptureStates(this->source, this->first, this->second, this->third));
  EXPECT_EQ("9111", this->Values());
}

}  // namespace
