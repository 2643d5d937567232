/*
 * Checks how a capture parameter stores a float and reports changes. A write is compared with the
 * stored value, clamped to the range in the parameter's info object, stored and then announced,
 * first by the value-changed event and then by the object-changed event. The event recorder turns
 * these notifications into a string of marks, so one comparison covers both their number and their
 * order. Changing the range and capturing are shown to be independent of the stored value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "DataModel/Objects/CCaptureParam.h"
#include "datamodel/Support/DataModelTestSupport.h"

using DataModelTest::CEventRecorder;
using Vexa::DataModel::Objects::CCaptureParam;

namespace {

// A parameter over [minimum, maximum] holding value, with a recorder that
// marks value-changed "v" and object-changed "o".
class CCaptureParamTest : public ::testing::Test {
 protected:
  // The limits come first, because a new parameter has the range [0, 0] and would clamp the value
  // to 0. Listening starts last, which keeps the setup out of the log. Changes of the description
  // are marked "i".
  void Prepare(float minimum, float maximum, float value) {
    m_param.GetWritableInfo().SetMin(minimum);
    m_param.GetWritableInfo().SetMax(maximum);
    m_param.SetValue(value);
    m_events.Listen(m_param.GetValueChangedEvent(), "v");
    m_events.Listen(m_param.GetObjectChangedEvent(), "o");
    m_events.Listen(m_param.GetInfo().GetInfoChangedEvent(), "i");
  }

  CCaptureParam m_param;
  CEventRecorder m_events;
};

TEST_F(CCaptureParamTest, NewParameterReadsZeroOverTheEmptyRange) {
  EXPECT_EQ(0.f, m_param.GetValue());
  EXPECT_FALSE(m_param.IsCaptured());
  EXPECT_EQ(Vexa::DataModel::Objects::kParamTypeFloat, m_param.GetInfo().GetType());
  EXPECT_EQ(0.f, m_param.GetInfo().GetMin());
  EXPECT_EQ(0.f, m_param.GetInfo().GetMax());
  EXPECT_EQ(&m_param.GetInfo(), &static_cast<const CCaptureParam&>(m_param).GetInfo());

  m_events.Listen(m_param.GetValueChangedEvent(), "v");
  m_events.Listen(m_param.GetObjectChangedEvent(), "o");
  // The request 5 differs from the stored 0, so both events are raised although the value ends up
  // at 0 again.
  m_param.SetValue(5.f);
  EXPECT_EQ(0.f, m_param.GetValue());  // clamped to the maximum 0
  EXPECT_EQ("v o", m_events.Log());
}

TEST(CCaptureParamClampTest, SetterClampsAndNotifiesUnlessTheRequestIsStoredOrNaN) {
  // NaN compares unequal even to itself and is neither above nor below a limit, so equality and
  // range tests alone would not stop it.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float infinity = std::numeric_limits<float>::infinity();
  struct Case {
    float minimum;
    float maximum;
    float stored;
    float request;
    float expected;
    const char* events;
  };
  // In the inverted cases, with minimum 10 and maximum 0, a request of 5 exceeds the maximum and
  // becomes 0. A request of -3 does not, so the minimum applies and raises it to 10.
  const Case cases[] = {
      {0.f, 10.f, 5.f, 7.f, 7.f, "v o"},
      {0.f, 10.f, 5.f, 5.f, 5.f, ""},
      {0.f, 10.f, 5.f, -3.f, 0.f, "v o"},
      {0.f, 10.f, 5.f, 11.f, 10.f, "v o"},
      // The request, not the clamped value, is compared with the stored one.
      {0.f, 10.f, 10.f, 12.f, 10.f, "v o"},
      {0.f, 10.f, 0.f, -3.f, 0.f, "v o"},
      {0.f, 10.f, 5.f, infinity, 10.f, "v o"},
      {0.f, 10.f, 5.f, -infinity, 0.f, "v o"},
      // A NaN is ignored: nothing stored, nothing notified.
      {0.f, 10.f, 5.f, nan, 5.f, ""},
      {0.f, 10.f, 0.f, nan, 0.f, ""},
      // Inverted range: the maximum is tested first.
      {10.f, 0.f, 0.f, 5.f, 0.f, "v o"},
      {10.f, 0.f, 0.f, -3.f, 10.f, "v o"},
  };
  for (const Case& test : cases) {
    CCaptureParam param;
    param.GetWritableInfo().SetMin(test.minimum);
    param.GetWritableInfo().SetMax(test.maximum);
    // In the inverted cases this request equals the initial 0 and is ignored, which is how 0 stays
    // stored below a minimum of 10.
    param.SetValue(test.stored);
    CEventRecorder events;
    events.Listen(param.GetValueChangedEvent(), "v");
    events.Listen(param.GetObjectChangedEvent(), "o");
    param.SetValue(test.request);
    EXPECT_EQ(test.expected, param.GetValue())
        << test.request << " in [" << test.minimum << ", " << test.maximum << "]";
    EXPECT_EQ(test.events, events.Log())
        << test.request << " in [" << test.minimum << ", " << test.maximum << "]";
  }
}

TEST_F(CCaptureParamTest, ListenersSeeTheClampedValueAndObjectChangedComesLast) {
  Prepare(0.f, 10.f, 5.f);
  std::string seen;
  m_events.Listen(m_param.GetValueChangedEvent(), "v2", [&] { seen = std::to_string(m_param.GetValue()); });
  // Listeners registered after the object-changed one still run before it.
  m_param.SetValue(11.f);
  EXPECT_EQ("v v2 o", m_events.Log());
  EXPECT_EQ(std::to_string(10.f), seen);
}

// The stored 8 may lie outside the new limit of 5 until the next write. Only the description
// reports a change at that point, and the later request of 9 is clamped to 5.
TEST_F(CCaptureParamTest, NarrowingTheRangeLeavesTheStoredValue) {
  Prepare(0.f, 10.f, 8.f);
  m_param.GetWritableInfo().SetMax(5.f);
  EXPECT_EQ(8.f, m_param.GetValue());
  EXPECT_EQ("i", m_events.Log());
  m_param.SetValue(9.f);
  EXPECT_EQ(5.f, m_param.GetValue());
}

TEST_F(CCaptureParamTest, CaptureDoesNotRestrictSetting) {
  Prepare(0.f, 10.f, 1.f);
  m_param.StartCapture();
  m_param.SetValue(2.f);
  EXPECT_EQ(2.f, m_param.GetValue());
  m_param.StopCapture();
  m_param.SetValue(3.f);
  EXPECT_EQ(3.f, m_param.GetValue());
  // The two writes account for the whole log, so starting and stopping the capture raised neither
  // of these events.
  EXPECT_EQ("v o v o", m_events.Log());
}

}  // namespace
