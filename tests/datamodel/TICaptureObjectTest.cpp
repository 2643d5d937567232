/*
 * Holds every listed data model class to the same capture rules. Each typed test gets a fresh
 * object from TMaker, drives it with StartCapture and StopCapture and watches its events. A class
 * joins by being added to the type list, with a TMaker specialisation if it cannot be
 * default-constructed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DataModel/CCaptureText.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "DataModel/Objects/CParamTextEnumValueBuilderString.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;

namespace {

// The builder needs a target; the others are default-constructed.
template <class T>
struct TMaker {
  // The caller owns the new object; the tests put it straight into a unique_ptr.
  static T* Make() { return new T(); }
};

template <>
struct TMaker<Vexa::DataModel::Objects::CParamTextEnumValueBuilderString> {
  static Vexa::DataModel::Objects::CParamTextEnumValueBuilderString* Make() {
    // Static, so that the address given to the builder stays valid after Make returns.
    static Vexa::DataModel::Objects::CParamInfo target;
    return new Vexa::DataModel::Objects::CParamTextEnumValueBuilderString(&target);
  }
};

template <class T>
class TCaptureContractTest : public ::testing::Test {};

using CaptureObjects =
    ::testing::Types<Vexa::DataModel::Objects::CCaptureParam, Vexa::DataModel::Objects::CConstCaptureCurve,
                     Vexa::DataModel::Objects::CCaptureCurve, Vexa::DataModel::Objects::CConstCaptureSurface,
                     Vexa::DataModel::Objects::CCaptureSurface, Vexa::DataModel::Objects::CConstCaptureString,
                     Vexa::DataModel::Objects::CCaptureString,
                     Vexa::DataModel::Objects::CParamTextEnumValueBuilderString,
                     Vexa::DataModel::CCaptureText>;
TYPED_TEST_SUITE(TCaptureContractTest, CaptureObjects);

// Captures are a flag: they fire only on transitions and do not nest; the
// flag has changed by the time listeners run.
TYPED_TEST(TCaptureContractTest, CaptureIsAFlagChangedBeforeNotifying) {
  struct Case {
    const char* calls;  // S = StartCapture, E = StopCapture
    const char* log;    // s = started fired, e = ended fired
    const char* flags;  // IsCaptured as each listener saw it
    bool captured;
  };
  // Take "SSES": the first S fires with the flag at 1, the second changes nothing, E fires with
  // the flag at 0 and the last S fires with 1. That gives the log "s e s", the flags "101" and a
  // captured object.
  const Case cases[] = {
      {"", "", "", false},
      {"E", "", "", false},
      {"S", "s", "1", true},
      {"SSE", "s e", "10", false},
      {"SEE", "s e", "10", false},
      {"SESE", "s e s e", "1010", false},
      {"SSES", "s e s", "101", true},
      {"ESSS", "s", "1", true},
  };
  for (const Case& test : cases) {
    std::unique_ptr<TypeParam> object(TMaker<TypeParam>::Make());
    Vexa::Core::ICapture& capture = *object;
    CEventRecorder events;
    std::string flags;
    // Runs inside the notification. If an object fired before changing its flag, a start would
    // record 0 here instead of 1.
    auto readFlag = [&] { flags += capture.IsCaptured() ? "1" : "0"; };
    events.Listen(capture.GetCaptureStartedEvent(), "s", readFlag);
    events.Listen(capture.GetCaptureEndedEvent(), "e", readFlag);
    for (const char* call = test.calls; *call; ++call) {
      if (*call == 'S')
        capture.StartCapture();
      else
        capture.StopCapture();
    }
    EXPECT_EQ(test.log, events.Log()) << test.calls;
    EXPECT_EQ(test.flags, flags) << test.calls;
    EXPECT_EQ(test.captured, capture.IsCaptured()) << test.calls;
  }
}

TYPED_TEST(TCaptureContractTest, DestroyingACapturedObjectNotifiesNothing) {
  int notifications = 0;
  VexaTest::CLambdaCommand listener([&] { ++notifications; });
  {
    std::unique_ptr<TypeParam> object(TMaker<TypeParam>::Make());
    // The capture starts before the listeners are added, so only the destruction at the end of
    // this block could raise the count. The listener is declared outside the block and outlives
    // the object.
    object->StartCapture();
    object->GetCaptureEndedEvent().AppendListener(&listener);
    object->GetValueChangedEvent().AppendListener(&listener);
  }
  EXPECT_EQ(0, notifications);
}

}  // namespace
