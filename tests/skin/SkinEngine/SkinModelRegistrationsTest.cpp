/*
 * Checks the companion objects that a skin model gains for a capture parameter: its default,
 * minimum and maximum as parameters of their own, and its info object. ExposeParamLimits and
 * ExposeParamInfo register them in the model's dictionary under the parameter's id plus a suffix,
 * and the tests look them up there by id. Companions stay tied to the source, so a write to one
 * ends in the source's info and raises change events on its siblings. Whether a companion can be
 * written depends on the interface type through which the source was passed.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "DataModel/Objects/CCaptureParam.h"
#include "Runtime/CDynamicObject.h"
#include "SkinEngine/SkinModelRegistrations.h"
#include "datamodel/Support/DataModelTestSupport.h"
#include "skin/Support/ProbedSkinModel.h"

namespace {

using namespace Vexa::DataModel::Objects;
using namespace Vexa::SkinEngine;

const char kParam[] = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
const char kConstParam[] = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
const float kHuge = std::numeric_limits<float>::max();

// A parameter with range 0 to 10 and default 5.
class SkinModelRegistrationsTest : public ::testing::Test {
 protected:
  // The minimum is not set here; the tests rely on a new parameter starting with 0.
  SkinModelRegistrationsTest() {
    m_param.GetWritableInfo().SetName("Gain");
    m_param.GetWritableInfo().SetMax(10.f);
    m_param.GetWritableInfo().SetDefaultValue(5.f);
  }

  // Gives null for an unknown id as well as for an object without the interface. The id passed to
  // GetConstInterface must belong to the type in the cast, because static_cast makes no check at
  // run time.
  const IConstCaptureParam* ConstAt(const char* id) {
    Vexa::Runtime::IDynamicObject* object = m_model.Objects().Find(id);
    return object ? static_cast<const IConstCaptureParam*>(object->GetConstInterface(kConstParam)) : nullptr;
  }
  // A null result for an id that ConstAt does find means the companion is read-only.
  ICaptureParam* WritableAt(const char* id) {
    Vexa::Runtime::IDynamicObject* object = m_model.Objects().Find(id);
    return object ? static_cast<ICaptureParam*>(object->GetInterface(kParam)) : nullptr;
  }

  // Declared before the model so that it is destroyed after it: the companions in the model refer
  // to this parameter.
  CCaptureParam m_param;
  SkinTest::CProbedSkinModel m_model;
};

// A writable companion accepts the whole float range, since a limit may be moved anywhere. A
// read-only one describes what its value can be: the default lies within the source's 0 to 10,
// while the minimum and maximum are fixed, so gain.max reports 10 for both ends. In both kinds the
// companion's own default equals the limit it reads.
TEST_F(SkinModelRegistrationsTest, LimitCompanionsReadTheLimitsWithDescriptionsForTheirKind) {
  const struct {
    bool writable;
    const char* id;
    const char* name;
    float value, minimum, maximum, defaultValue;
  } cases[] = {
      {true, "gain.default", "Gain Default", 5.f, -kHuge, kHuge, 5.f},
      {true, "gain.min", "Gain Min", 0.f, -kHuge, kHuge, 0.f},
      {true, "gain.max", "Gain Max", 10.f, -kHuge, kHuge, 10.f},
      {false, "gain.default", "Gain Default", 5.f, 0.f, 10.f, 5.f},
      {false, "gain.min", "Gain Min", 0.f, 0.f, 0.f, 0.f},
      {false, "gain.max", "Gain Max", 10.f, 10.f, 10.f, 10.f},
  };
  for (const auto& c : cases) {
    SkinTest::CProbedSkinModel model;
    // The cast picks the overload, and with it the kind of companion; the same parameter object is
    // behind both. The value 28 is 4 + 8 + 16 and yields three companions, while later tests get
    // gain.max with 16 alone and gain.min with 8 alone.
    const bool added = c.writable
                           ? ExposeParamLimits(model, "gain", static_cast<ICaptureParam*>(&m_param), 28)
                           : ExposeParamLimits(model, "gain", static_cast<IConstCaptureParam*>(&m_param), 28);
    ASSERT_TRUE(added);
    EXPECT_EQ(3, model.OwnedCount());
    Vexa::Runtime::IDynamicObject* object = model.Objects().Find(c.id);
    ASSERT_NE(nullptr, object) << c.id;
    const auto* companion = static_cast<const IConstCaptureParam*>(object->GetConstInterface(kConstParam));
    ASSERT_NE(nullptr, companion) << c.id;
    EXPECT_EQ(c.writable, object->GetInterface(kParam) != nullptr) << c.id;
    const IConstParamInfo& info = companion->GetInfo();
    EXPECT_EQ(c.value, companion->GetValue()) << c.id;
    EXPECT_STREQ(c.name, info.GetName()) << c.id;
    EXPECT_EQ(c.minimum, info.GetMin()) << c.id;
    EXPECT_EQ(c.maximum, info.GetMax()) << c.id;
    EXPECT_EQ(c.defaultValue, info.GetDefaultValue()) << c.id;
  }
}

// Only the minimum is written, yet the default and maximum companions raise their events too. The
// log must read in this order.
TEST_F(SkinModelRegistrationsTest, WritingACompanionSetsTheSourceLimitAndEveryCompanionHearsIt) {
  ASSERT_TRUE(ExposeParamLimits(m_model, "gain", static_cast<ICaptureParam*>(&m_param), 28));
  DataModelTest::CEventRecorder recorder;
  recorder.Listen(ConstAt("gain.default")->GetValueChangedEvent(), "default");
  recorder.Listen(ConstAt("gain.min")->GetValueChangedEvent(), "min");
  recorder.Listen(ConstAt("gain.max")->GetValueChangedEvent(), "max");

  WritableAt("gain.min")->SetValue(2.f);

  EXPECT_EQ(2.f, m_param.GetInfo().GetMin());
  EXPECT_EQ(2.f, ConstAt("gain.min")->GetValue());
  EXPECT_EQ("default min max", recorder.Log());
}

TEST_F(SkinModelRegistrationsTest, CompanionIgnoresNotANumber) {
  ASSERT_TRUE(ExposeParamLimits(m_model, "gain", static_cast<ICaptureParam*>(&m_param), 16));

  WritableAt("gain.max")->SetValue(std::numeric_limits<float>::quiet_NaN());

  EXPECT_EQ(10.f, m_param.GetInfo().GetMax());
}

// An object already under gain.default makes the call return false, but it does not stop the rest:
// the earlier object stays in place, and the model owns two companions instead of three.
TEST_F(SkinModelRegistrationsTest, RefusedCompanionIsDroppedAndTheOthersStillRegistered) {
  Vexa::Runtime::CDynamicObject* first = new Vexa::Runtime::CDynamicObject;
  m_model.Objects().Add("gain.default", first, 1);

  EXPECT_FALSE(ExposeParamLimits(m_model, "gain", static_cast<ICaptureParam*>(&m_param), 28));

  EXPECT_EQ(first, m_model.Objects().Find("gain.default"));
  EXPECT_NE(nullptr, ConstAt("gain.min"));
  EXPECT_NE(nullptr, ConstAt("gain.max"));
  EXPECT_EQ(2, m_model.OwnedCount());
}

TEST_F(SkinModelRegistrationsTest, CompanionsOfAReadOnlyParameterCannotBeWritten) {
  ASSERT_TRUE(ExposeParamLimits(m_model, "gain", static_cast<IConstCaptureParam*>(&m_param), 8));

  EXPECT_EQ(nullptr, WritableAt("gain.min"));
  EXPECT_EQ(0.f, ConstAt("gain.min")->GetValue());
}

TEST_F(SkinModelRegistrationsTest, ParamInfoGoesUnderInfoAndATakenOneIsRefused) {
  Vexa::Runtime::IDynamicObjectsDictionary& objects = m_model.Objects();

  EXPECT_TRUE(ExposeParamInfo(&m_param, "gain", objects));
  // The second call finds gain.info taken and returns false, leaving a single entry.
  EXPECT_FALSE(ExposeParamInfo(&m_param, "gain", objects));

  EXPECT_EQ(std::vector<std::string>{"gain.info"}, m_model.Objects().Ids());
}

}  // namespace
