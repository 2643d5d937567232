/*
 * Tests the arithmetic between MIDI control change messages and parameter values. Incoming values
 * from 0 to 127 are scaled to 0..1, shaped by the curve and spread over the setting's range;
 * outgoing ones are normalised over the range, clamped, shaped by the same curve and rounded to
 * 0..127. Two further cases cover decoding the raw bytes of a message and matching a decoded
 * message against a setting.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "Audio/Plugin/CMIDICCSetting.h"
#include "Audio/Plugin/MIDICCMapping.h"
#include "Math/IFunction.h"
#include "Math/ResponseCurves.h"

using Vexa::Audio::Plugin::CMIDICCSetting;
using Vexa::Audio::Plugin::DecodeCCMessage;
using Vexa::Audio::Plugin::MapCCValueToParam;
using Vexa::Audio::Plugin::MapParamToCCValue;
using Vexa::Audio::Plugin::MatchesCCMessage;

namespace {

// Channel, controller and enabled state keep their defaults, as the mapping cases do not set them.
// The setters would drop a bad curve code silently, so the codes must lie between 0 and 12.
CMIDICCSetting MakeSetting(int curve, float minimum, float maximum) {
  CMIDICCSetting setting;
  setting.SetCurve(curve);
  setting.SetMin(minimum);
  setting.SetMax(maximum);
  return setting;
}

// Gives the expected shape straight from the curve functions. The inverse is fetched only because
// the call returns both.
float CurveAt(int code, float x) {
  Vexa::Math::IFunction* function = nullptr;
  Vexa::Math::IFunction* inverse = nullptr;
  Vexa::Math::GetResponseCurveFunctions(code, function, inverse);
  return function->GetValue(x);
}

const int kLinear = 6;
const int kSquare = 8;
const int kSquareRoot = 4;
const int kExp3 = 12;
const int kLog = 5;

TEST(MIDICCMappingTest, IncomingValuesMapThroughTheCurveOntoTheRange) {
  struct Case {
    const char* name;
    int curve;
    float minimum, maximum;
    int cc;
    float expected;
  };
  // Expected values follow minimum + f(cc / 127) * (maximum - minimum). In "reversed middle" the
  // integer division 127 / 4 gives 31, so the result is 10 - 20 * 31 / 127, about 5.12.
  const Case cases[] = {
      {"linear bottom", kLinear, -24.f, 24.f, 0, -24.f},
      {"linear top", kLinear, -24.f, 24.f, 127, 24.f},
      {"linear 127ths", kLinear, 0.f, 127.f, 64, 64.f},
      {"reversed bottom", kLinear, 1.f, 0.f, 0, 1.f},
      {"reversed top", kLinear, 1.f, 0.f, 127, 0.f},
      {"reversed middle", kLinear, 10.f, -10.f, 127 / 4, 10.f - 20.f * (31.f / 127.f)},
      // The curve's own function, not its inverse: square lowers the middle.
      {"square", kSquare, 0.f, 1.f, 64, (64.f / 127.f) * (64.f / 127.f)},
      {"square root", kSquareRoot, 0.f, 2.f, 32, 2.f * std::sqrt(32.f / 127.f)},
      {"square reversed", kSquare, 1.f, 0.f, 64, 1.f - (64.f / 127.f) * (64.f / 127.f)},
      {"below 0 taken as 0", kLinear, 2.f, 4.f, -5, 2.f},
      {"above 127 taken as 127", kLinear, 2.f, 4.f, 300, 4.f},
  };
  for (const Case& test : cases) {
    const CMIDICCSetting setting = MakeSetting(test.curve, test.minimum, test.maximum);
    EXPECT_NEAR(test.expected, MapCCValueToParam(setting, test.cc), 1e-5f) << test.name;
  }
}

TEST(MIDICCMappingTest, EveryCurveMapsTheEndsOntoMinAndMaxAndUsesItsFunctionInBetween) {
  for (int code = 0; code < 13; ++code) {
    const CMIDICCSetting setting = MakeSetting(code, -6.f, 6.f);
    // The tolerance is wider at the ends than in between, where the expected value uses the same
    // curve function.
    EXPECT_NEAR(-6.f, MapCCValueToParam(setting, 0), 1e-4f) << code;
    EXPECT_NEAR(6.f, MapCCValueToParam(setting, 127), 1e-4f) << code;
    EXPECT_NEAR(-6.f + CurveAt(code, 40.f / 127.f) * 12.f, MapCCValueToParam(setting, 40), 1e-5f) << code;
    // The place of 1.5 in the range from -6 to 6: 7.5 / 12 = 0.625. For the linear curve the next
    // line then expects 0.625 * 127 + 0.5 = 79.875, cut to 79.
    const float n = (1.5f + 6.f) / 12.f;
    EXPECT_EQ(static_cast<int>(CurveAt(code, n) * 127.f + 0.5f), MapParamToCCValue(setting, 1.5f)) << code;
  }
}

TEST(MIDICCMappingTest, OutgoingValuesNormaliseClampShapeRoundAndLimit) {
  const float kNaN = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    const char* name;
    int curve;
    float minimum, maximum;
    float value;
    int expected;
  };
  // Adding 0.5 and cutting rounds to the nearest step: 0.5 on a linear curve gives 63.5 + 0.5 =
  // 64, and 10.49 gives 10.99, so 10. A reversed range needs no special case, as (0 - 1) / (0 - 1)
  // = 1 sends 127. An empty range cannot be divided by and counts as position 0, whatever the
  // value.
  const Case cases[] = {
      {"linear bottom", kLinear, -24.f, 24.f, -24.f, 0},
      {"linear top", kLinear, -24.f, 24.f, 24.f, 127},
      {"linear middle rounds", kLinear, 0.f, 1.f, 0.5f, 64},
      {"just below the half step", kLinear, 0.f, 127.f, 10.49f, 10},
      {"below the range", kLinear, 0.f, 1.f, -3.f, 0},
      {"above the range", kLinear, 0.f, 1.f, 7.f, 127},
      {"reversed range sends 127 for min", kLinear, 1.f, 0.f, 0.f, 127},
      {"reversed range sends 0 for max", kLinear, 1.f, 0.f, 1.f, 0},
      // Both directions use the function: square of 0.5 is 0.25 -> 32 (the inverse would give 90).
      {"square", kSquare, 0.f, 1.f, 0.5f, 32},
      {"square root", kSquareRoot, 0.f, 1.f, 0.25f, 64},
      {"empty range sends f(0)", kLinear, 3.f, 3.f, 100.f, 0},
      {"empty range with a curve", kExp3, 3.f, 3.f, -100.f,
       static_cast<int>(CurveAt(kExp3, 0.f) * 127.f + 0.5f)},
      {"log curve at the top is limited", kLog, 0.f, 1.f, 1.f, 127},
      {"not a number", kLinear, 0.f, 1.f, kNaN, 0},
  };
  for (const Case& test : cases) {
    const CMIDICCSetting setting = MakeSetting(test.curve, test.minimum, test.maximum);
    EXPECT_EQ(test.expected, MapParamToCCValue(setting, test.value)) << test.name;
  }
}

TEST(MIDICCMappingTest, AControlChangeRoundTripsOnALinearMapping) {
  // One controller step is 72 / 127, about 0.57, so small float errors are far below half a step
  // and rounding brings back the same number.
  const CMIDICCSetting setting = MakeSetting(kLinear, -60.f, 12.f);
  for (int cc = 0; cc <= 127; ++cc)
    EXPECT_EQ(cc, MapParamToCCValue(setting, MapCCValueToParam(setting, cc))) << cc;
}

TEST(MIDICCMappingTest, OnlyControlChangeStatusBytesDecodeWithChannelsFromOneAndSevenBitData) {
  struct Case {
    unsigned int status, data1, data2;
    bool decoded;
    int channel, number, value;
  };
  // The low four bits of the status plus one give the channel: 0xB3 is channel 4. Data bytes keep
  // seven bits, so 0x87 becomes 7 and 0xFF becomes 127. 0x1B0 is refused though its low byte is a
  // control change status, so the whole number has to be compared.
  const Case cases[] = {
      {0xB0, 7, 100, true, 1, 7, 100},     {0xBF, 127, 127, true, 16, 127, 127},
      {0xB3, 0x87, 0xFF, true, 4, 7, 127}, {0x90, 60, 100, false, 0, 0, 0},
      {0xC0, 1, 0, false, 0, 0, 0},        {0x1B0, 1, 1, false, 0, 0, 0},
  };
  for (const Case& test : cases) {
    // Start at zero, which is also what the refused rows expect afterwards.
    int channel = 0, number = 0, value = 0;
    EXPECT_EQ(test.decoded, DecodeCCMessage(test.status, test.data1, test.data2, channel, number, value))
        << test.status;
    EXPECT_EQ(test.channel, channel) << test.status;
    EXPECT_EQ(test.number, number) << test.status;
    EXPECT_EQ(test.value, value) << test.status;
  }
}

TEST(MIDICCMappingTest, AnEnabledSettingMatchesItsControllerOnItsChannelOrOnAnyChannel) {
  struct Case {
    const char* name;
    bool enabled;
    int settingChannel, settingNumber;
    int channel, number;
    bool matches;
  };
  // Channel 0 in a setting means any channel, so it matches a message on channel 16. The
  // controller number must always agree, and a disabled setting matches nothing even when both
  // fit.
  const Case cases[] = {
      {"any channel", true, 0, 10, 16, 10, true},   {"same channel", true, 3, 10, 3, 10, true},
      {"other channel", true, 3, 10, 4, 10, false}, {"other controller", true, 0, 10, 1, 11, false},
      {"disabled", false, 0, 10, 1, 10, false},
  };
  for (const Case& test : cases) {
    CMIDICCSetting setting;
    setting.Enable(test.enabled);
    setting.SetChannel(test.settingChannel);
    setting.SetCCNumber(test.settingNumber);
    EXPECT_EQ(test.matches, MatchesCCMessage(setting, test.channel, test.number)) << test.name;
  }
}

}  // namespace
