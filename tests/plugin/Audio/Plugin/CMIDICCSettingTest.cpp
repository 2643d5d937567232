/*
 * Tests a setting that maps a MIDI controller to a parameter: channel, controller number, curve
 * code, enabled state and range. Setters drop unusable values and notify only on a change, while
 * copying from another implementation brings bad values into range without notifying. The stored
 * form is written to XML and read back, with the curve stored by name. Fill and Describe carry
 * most cases: one puts a setting into a known state through its setters, the other turns all
 * fields into a single string to compare.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "Audio/Plugin/CMIDICCSetting.h"
#include "Runtime/CObjectsFactory.h"
#include "Runtime/TObjectFactory.h"
#include "plugin/Support/PluginTestSupport.h"

using PluginTest::CEventLog;
using PluginTest::FromXml;
using PluginTest::ToXml;
using Vexa::Audio::Plugin::CMIDICCSetting;
using Vexa::Audio::Plugin::IMIDICCSetting;

namespace {

// Constants of the namespace, so that lambdas without captures can use them and still convert to
// plain function pointers.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// std::to_string prints floats with six decimals, so a minimum of 3 appears as 3.000000 in the
// expected texts.
std::string Describe(const IMIDICCSetting& s) {
  return "ch" + std::to_string(s.GetChannel()) + " cc" + std::to_string(s.GetCCNumber()) + " curve" +
         std::to_string(s.GetCurve()) + (s.IsEnabled() ? " on " : " off ") + std::to_string(s.GetMin()) +
         ".." + std::to_string(s.GetMax());
}

// Works through the setters, so a value they refuse would silently leave the old one in place. The
// minimum may be above the maximum.
void Fill(IMIDICCSetting& s, int channel, int number, int curve, bool enabled, float minimum, float maximum) {
  s.SetChannel(channel);
  s.SetCCNumber(number);
  s.SetCurve(curve);
  s.Enable(enabled);
  s.SetMin(minimum);
  s.SetMax(maximum);
}

// Any setting, with whatever values a foreign implementation may hold.
class CRawSetting : public IMIDICCSetting {
 public:
  // Stores the values unchecked, which the setters of CMIDICCSetting would not allow.
  CRawSetting(int channel, int number, int curve, float minimum, float maximum)
      : m_channel(channel), m_number(number), m_curve(curve), m_min(minimum), m_max(maximum) {}
  // Fixed to true, which is why copies made from this class are described as "on".
  bool IsEnabled() const override { return true; }
  Vexa::Core::IEventProvider& GetEnableChangedEvent() const override { return m_event; }
  void Enable(bool) override {}
  int GetChannel() const override { return m_channel; }
  void SetChannel(int) override {}
  int GetCCNumber() const override { return m_number; }
  void SetCCNumber(int) override {}
  int GetCurve() const override { return m_curve; }
  void SetCurve(int) override {}
  float GetMin() const override { return m_min; }
  void SetMin(float) override {}
  float GetMax() const override { return m_max; }
  void SetMax(float) override {}
  Vexa::Core::IEventProvider& GetEventProvider() const override { return m_event; }

 private:
  int m_channel, m_number, m_curve;
  float m_min, m_max;
  // Serves as both events. It is mutable because the const getters return a reference that is not
  // const.
  mutable Vexa::Core::CEventProvider m_event;
};

TEST(CMIDICCSettingTest, DefaultIsADisabledLinearMappingOfControllerZeroOnAnyChannel) {
  const CMIDICCSetting setting;
  // Curve code 6 is the one stored as "Linear".
  EXPECT_EQ("ch0 cc0 curve6 off 0.000000..0.000000", Describe(setting));
}

TEST(CMIDICCSettingTest, SettersNotifyOnlyOnChangeAndEnableNotifiesBothEventsInOrder) {
  struct Case {
    const char* name;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*change)(IMIDICCSetting&);
    const char* events;
  };
  const Case cases[] = {
      {"same channel", [](IMIDICCSetting& s) { s.SetChannel(3); }, ""},
      {"other channel", [](IMIDICCSetting& s) { s.SetChannel(4); }, "settings"},
      {"same number", [](IMIDICCSetting& s) { s.SetCCNumber(7); }, ""},
      {"other number", [](IMIDICCSetting& s) { s.SetCCNumber(8); }, "settings"},
      {"same curve", [](IMIDICCSetting& s) { s.SetCurve(2); }, ""},
      {"other curve", [](IMIDICCSetting& s) { s.SetCurve(12); }, "settings"},
      {"same min", [](IMIDICCSetting& s) { s.SetMin(-1.f); }, ""},
      {"other min", [](IMIDICCSetting& s) { s.SetMin(-2.f); }, "settings"},
      {"same max", [](IMIDICCSetting& s) { s.SetMax(1.f); }, ""},
      {"other max", [](IMIDICCSetting& s) { s.SetMax(2.f); }, "settings"},
      {"same enabled", [](IMIDICCSetting& s) { s.Enable(true); }, ""},
      {"other enabled", [](IMIDICCSetting& s) { s.Enable(false); }, "enable settings"},
  };
  for (const Case& test : cases) {
    CMIDICCSetting setting;
    // The rows named "same" repeat these values. Listening starts afterwards, so the events of
    // Fill stay out of the log.
    Fill(setting, 3, 7, 2, true, -1.f, 1.f);
    CEventLog log;
    log.Listen(setting.GetEnableChangedEvent(), "enable");
    log.Listen(setting.GetEventProvider(), "settings");
    test.change(setting);
    // A change of the enabled state fires its own event first and the general one second; the
    // other fields fire only the general one.
    EXPECT_EQ(test.events, log.Take()) << test.name;
  }
}

TEST(CMIDICCSettingTest, SettersRefuseValuesThatCannotBeUsedAsChannelControllerCurveOrRange) {
  struct Case {
    const char* name;
    void (*change)(IMIDICCSetting&);
  };
  const Case cases[] = {
      {"channel -1", [](IMIDICCSetting& s) { s.SetChannel(-1); }},
      {"channel 17", [](IMIDICCSetting& s) { s.SetChannel(17); }},
      {"number -1", [](IMIDICCSetting& s) { s.SetCCNumber(-1); }},
      {"number 128", [](IMIDICCSetting& s) { s.SetCCNumber(128); }},
      {"curve -1", [](IMIDICCSetting& s) { s.SetCurve(-1); }},
      {"curve 13", [](IMIDICCSetting& s) { s.SetCurve(13); }},
      {"min NaN", [](IMIDICCSetting& s) { s.SetMin(kNaN); }},
      {"max infinite", [](IMIDICCSetting& s) { s.SetMax(-kInfinity); }},
  };
  for (const Case& test : cases) {
    CMIDICCSetting setting;
    // Starts at the highest accepted values: channel 16, controller 127 and curve 12.
    Fill(setting, 16, 127, 12, true, -1.f, 1.f);
    const std::string before = Describe(setting);
    CEventLog log;
    log.Listen(setting.GetEventProvider(), "settings");
    test.change(setting);
    // The old value must stay. Channel -1 leaves 16 and does not become 0, which tells refusing
    // apart from clamping.
    EXPECT_EQ(before, Describe(setting)) << test.name;
    EXPECT_EQ("", log.Take()) << test.name;
  }
}

TEST(CMIDICCSettingTest, CopiesTakeTheValuesWithoutNotifyingAndClampForeignOnes) {
  CMIDICCSetting source;
  // The reversed range from 2 to -3 is valid and must survive copying as it is.
  Fill(source, 5, 64, 0, true, 2.f, -3.f);
  CEventLog sourceLog;
  sourceLog.Listen(source.GetEventProvider(), "source");

  CMIDICCSetting copy(source);
  EXPECT_EQ(Describe(source), Describe(copy));
  CMIDICCSetting assigned;
  CEventLog log;
  log.Listen(assigned.GetEventProvider(), "settings");
  log.Listen(assigned.GetEnableChangedEvent(), "enable");
  // Changes every described field of a default setting, yet neither event may fire. The listeners
  // belong to the target and stay attached.
  assigned = source;
  EXPECT_EQ(Describe(source), Describe(assigned));
  EXPECT_EQ("", log.Take());
  // The copy has events of its own.
  copy.SetChannel(6);
  // Setting the channel on the copy changed it from 5 to 6 and must not reach listeners of the
  // source.
  EXPECT_EQ("", sourceLog.Take());

  // Channel 40 becomes 16 and controller 300 becomes 127, the nearest limits. Curve 99 falls back
  // to 6, not to the highest code 12, and the two limits that are not finite become 0.
  const CRawSetting foreign(40, 300, 99, kNaN, kInfinity);
  const CMIDICCSetting clamped(foreign);
  EXPECT_EQ("ch16 cc127 curve6 on 0.000000..0.000000", Describe(clamped));
  const CRawSetting negative(-3, -1, -2, 1.f, 2.f);
  // The target held curve 0 before this, so the expected 6 is a fallback for -2 and not the old
  // value kept. Channel and controller rise to 0.
  assigned = negative;
  EXPECT_EQ("ch0 cc0 curve6 on 1.000000..2.000000", Describe(assigned));
}

TEST(CMIDICCSettingTest, WritesItsSevenKeysInOrderWithTheCurveByName) {
  CMIDICCSetting setting;
  Fill(setting, 2, 74, 4, true, -24.5f, 12.f);
  EXPECT_TRUE(setting.Serialize(*FromXml("")));
  // The order of the keys is part of the expected text. The version is written as 1 though it is
  // no field of the setting, curve 4 appears by its name, and the floats are written without
  // trailing zeros.
  EXPECT_EQ(
      "<Object><channel>2</channel><version>1</version><number>74</number><enabled>1</enabled>"
      "<curve>Square Root</curve><min>-24.5</min><max>12</max></Object>",
      ToXml(setting));
}

TEST(CMIDICCSettingTest, StoredCurveNamesFollowTheCodes) {
  // The index is the curve code, so the order of this list has to match the codes.
  const char* const names[] = {"Log3", "Log2",   "Log1", "Log0", "Square Root", "Log", "Linear",
                               "Exp",  "Square", "Exp0", "Exp1", "Exp2",        "Exp3"};
  for (int code = 0; code < 13; ++code) {
    CMIDICCSetting setting;
    setting.SetCurve(code);
    const std::string xml = ToXml(setting);
    // The tags belong to the search text; without them "Log" would also be found in "Log3".
    EXPECT_NE(std::string::npos, xml.find(std::string("<curve>") + names[code] + "</curve>")) << code;
    CMIDICCSetting read;
    // Strips the root element, since FromXml is given only the body: 8 characters for the opening
    // tag and 9 for the closing one make the 17 taken off the length.
    EXPECT_TRUE(read.DeSerialize(*FromXml(xml.substr(8, xml.size() - 17)))) << code;
    EXPECT_EQ(code, read.GetCurve()) << code;
  }
}

TEST(CMIDICCSettingTest, ReadingTakesEachValidKeyAndKeepsTheFieldOfAMissingOrInvalidOne) {
  // The minimum is above the maximum, so reading has to accept a reversed range.
  const std::string full =
      "<channel>9</channel><version>1</version><number>33</number><enabled>1</enabled>"
      "<curve>Exp2</curve><min>5</min><max>-5</max>";
  struct Case {
    const char* name;
    std::string body;
    bool result;
    const char* expected;
  };
  // A false result means that some key was missing or unusable, not that nothing was read. With
  // channel 17, for example, the channel stays 1 while the curve "Exp" is still taken as code 7.
  const Case cases[] = {
      {"all keys", full, true, "ch9 cc33 curve11 on 5.000000..-5.000000"},
      {"no version",
       "<channel>9</channel><number>33</number><enabled>1</enabled><curve>Exp2</curve>"
       "<min>5</min><max>-5</max>",
       false, "ch9 cc33 curve11 on 5.000000..-5.000000"},
      {"lower-case curve", "<version>1</version><curve>linear</curve>", false,
       "ch1 cc2 curve6 off 3.000000..4.000000"},
      {"unknown curve", "<version>1</version><curve>Exp4</curve>", false,
       "ch1 cc2 curve6 off 3.000000..4.000000"},
      {"no curve", "<version>1</version><channel>0</channel>", false,
       "ch0 cc2 curve6 off 3.000000..4.000000"},
      {"channel 17", "<version>1</version><channel>17</channel><curve>Exp</curve>", false,
       "ch1 cc2 curve7 off 3.000000..4.000000"},
      {"channel -1", "<version>1</version><channel>-1</channel><curve>Exp</curve>", false,
       "ch1 cc2 curve7 off 3.000000..4.000000"},
      {"number 128", "<version>1</version><number>128</number><curve>Exp</curve>", false,
       "ch1 cc2 curve7 off 3.000000..4.000000"},
      {"number text", "<version>1</version><number>seven</number><curve>Exp</curve>", false,
       "ch1 cc2 curve7 off 3.000000..4.000000"},
      {"min not a number", "<version>1</version><min>nan</min><max>inf</max><curve>Exp</curve>", false,
       "ch1 cc2 curve7 off 3.000000..4.000000"},
  };
  for (const Case& test : cases) {
    CMIDICCSetting setting;
    // Fields without a usable key keep these values, except the curve. It starts at 3 here, but a
    // missing or unknown name gives 6.
    Fill(setting, 1, 2, 3, false, 3.f, 4.f);
    EXPECT_EQ(test.result, setting.DeSerialize(*FromXml(test.body))) << test.name;
    EXPECT_EQ(test.expected, Describe(setting)) << test.name;
  }
}

TEST(CMIDICCSettingTest, ReadingFiresEachEventOnceAndOnlyForWhatChanged) {
  struct Case {
    const char* name;
    const char* body;
    const char* events;
  };
  const Case cases[] = {
      {"same values",
       "<channel>1</channel><version>1</version><number>2</number><enabled>0</enabled><curve>Log0</curve>"
       "<min>3</min><max>4</max>",
       ""},
      {"two values changed",
       "<channel>5</channel><version>1</version><number>6</number><enabled>0</enabled><curve>Log0</curve>"
       "<min>3</min><max>4</max>",
       "settings"},
      {"enabled changed",
       "<channel>1</channel><version>1</version><number>2</number><enabled>1</enabled><curve>Log0</curve>"
       "<min>3</min><max>4</max>",
       "enable settings"},
  };
  for (const Case& test : cases) {
    CMIDICCSetting setting;
    // These values equal the row "same values", where "Log0" is the name of code 3.
    Fill(setting, 1, 2, 3, false, 3.f, 4.f);
    CEventLog log;
    log.Listen(setting.GetEnableChangedEvent(), "enable");
    log.Listen(setting.GetEventProvider(), "settings");
    EXPECT_TRUE(setting.DeSerialize(*FromXml(test.body))) << test.name;
    // Channel and number change together in the second row and still give a single event, unlike
    // two calls of the setters.
    EXPECT_EQ(test.events, log.Take()) << test.name;
  }
}

TEST(CMIDICCSettingTest, IsCreatedByItsClassIdentifierOnlyForItself) {
  const char* id = "{F6541269-6409-4db8-B203-22D1BA7AD106}";
  EXPECT_STREQ(id, CMIDICCSetting().GetTypeID());
  auto& registry = Vexa::Runtime::CObjectsFactory::GetInstance();
  // Registers the class under its identifier as both class and interface, so CreateAs has to be
  // given the same text twice.
  registry.Register(id, id, &Vexa::Runtime::TObjectFactory<CMIDICCSetting>::GetInstance());

  // The cast relies on the registered factory making exactly this class. The caller owns the new
  // object.
  std::unique_ptr<CMIDICCSetting> created(static_cast<CMIDICCSetting*>(registry.CreateAs(id, id)));
  ASSERT_NE(nullptr, created);
  EXPECT_EQ("ch0 cc0 curve6 off 0.000000..0.000000", Describe(*created));
  // A known class asked for under another interface gives null.
  EXPECT_EQ(nullptr, registry.CreateAs(id, "{EC7456EE-AA8C-421c-B49E-3E5CA6519665}"));
  // The class identifier differs from the registered one in its last digit only, and is unknown.
  EXPECT_EQ(nullptr, registry.CreateAs("{F6541269-6409-4db8-B203-22D1BA7AD107}", id));
}

}  // namespace
