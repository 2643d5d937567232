/*
 * Checks that dynamic objects lead from an identifier string to the right interface of a model
 * object. A table pairs a builder for each kind of object with the pointers it must give, and one
 * test asks each built object for all the listed identifiers. The remaining tests call through a
 * returned pointer and cover duplicate and null registrations. Dynamic objects do not own what
 * they refer to, so the model has to outlive them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "DataModel/Objects/CAction.h"
#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "SkinEngine/CSkinModel.h"
#include "SkinEngine/DynamicObjectHelpers.h"
#include "skin/Support/ProbedSkinModel.h"

namespace {

using namespace Vexa::DataModel::Objects;
using Vexa::Core::IValueChangedEventProvider;
using Vexa::DataModel::ICollection;
using Vexa::DataModel::IConstCollection;
using Vexa::Runtime::CDynamicObject;
using namespace Vexa::SkinEngine;

// The identifiers skins look interfaces up by, spelled as skins spell them.
const char kValueChanged[] = "{DC3A7CEB-F679-4717-9E05-43AA308C0208}";
const char kRefreshTime[] = "{27D125AE-F5BF-49a3-BFC1-50C5E94910B9}";
// Collections, parameters, curves, surfaces and strings have two identifiers, one for the writable
// interface and one for the const one. A read-only object answers the const identifier and gives
// null for the writable one.
const char kCollection[] = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";
const char kConstCollection[] = "{678763D0-382C-4946-A1B9-5F13ACD72127}";
const char kParam[] = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
const char kConstParam[] = "{99671D9A-E4F3-4fd8-BCCD-6F28E23A6B3F}";
const char kCurve[] = "{AED469E0-03FF-49c1-B1C6-EE8EFB1A691B}";
const char kConstCurve[] = "{AAFF14E1-90D5-4e7b-96A5-FB6FE8A42F04}";
const char kSurface[] = "{98B642F9-935C-4f63-94FD-66A23E6E11B2}";
const char kConstSurface[] = "{72BCFC64-1048-4321-BA13-3A56808BD2F3}";
const char kString[] = "{1D41C51D-D802-4836-BFC9-14D33EDE6974}";
const char kConstString[] = "{30196F3F-B5D5-4571-930A-83D3F0E32D16}";
const char kParamInfo[] = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";
const char kAction[] = "{4C631B07-8FDD-4987-9124-736B79C0F3E0}";

// The table test loops over this list, so an identifier added above has to be added here too.
// Otherwise no case would notice an object answering it by mistake.
const char* const kAllIds[] = {kValueChanged, kRefreshTime, kCollection, kConstCollection, kParam,
                               kConstParam,   kCurve,       kConstCurve, kSurface,         kConstSurface,
                               kString,       kConstString, kParamInfo,  kAction};

// Smallest implementation that can be registered. The tests compare its address and never read the
// period.
class CRefreshTime : public Vexa::Core::IRefreshTime {
 public:
  void SetRefreshTime(int milliseconds) override { m_period = milliseconds; }
  int GetRefreshTime() const override { return m_period; }

 private:
  int m_period = 50;
};

// One model object of each kind; the dynamic objects refer to them.
struct SModel {
  // Declared before the dynamic object in the tests that use it, and so destroyed after it. The
  // cases compare the action's address without calling it, which is why a null first argument is
  // enough.
  CCaptureParam param;
  CCaptureCurve curve;
  CCaptureSurface surface;
  CCaptureString text;
  CAction action{nullptr, 0};
  SkinTest::CFakeCollection collection;
  CRefreshTime refreshTime;
};

template <class I>
const void* As(I* pointer) {
  return static_cast<const void*>(pointer);
}

using Expected = std::map<std::string, const void*>;

// The name goes into failure messages, since the cases share one loop. The caller owns the object
// that build returns.
struct SCase {
  const char* name;
  // Builds the dynamic object and says which interface pointer each
  // identifier must lead to; every other identifier must lead nowhere.
  std::function<CDynamicObject*(SModel&, Expected&)> build;
};

// The builders capture nothing and work on the model passed in, so no state is carried from one
// case to the next.
const SCase kCases[] = {
    {"read-only parameter",
     [](SModel& m, Expected& e) {
       // Two identifiers are expected to answer. The other twelve, including the writable kParam,
       // must give null.
       e = {{kValueChanged, As<IValueChangedEventProvider>(&m.param)},
            {kConstParam, As<IConstCaptureParam>(&m.param)}};
       return CreateConstParamObject(&m.param);
     }},
    {"writable parameter",
     [](SModel& m, Expected& e) {
       e = {{kValueChanged, As<IValueChangedEventProvider>(&m.param)},
            {kConstParam, As<IConstCaptureParam>(&m.param)},
            {kParam, As<ICaptureParam>(&m.param)}};
       // A writable object is a read-only one with an interface added. The create call supplies
       // change events and the const interface, and the add call contributes the writable one, so
       // all three pointers lead to the same parameter.
       CDynamicObject* object = CreateConstParamObject(&m.param);
       AddParamInterface(*object, &m.param);
       return object;
     }},
    {"read-only curve",
     [](SModel& m, Expected& e) {
       e = {{kValueChanged, As<IValueChangedEventProvider>(&m.curve)},
            {kConstCurve, As<IConstCaptureCurve>(&m.curve)}};
       return CreateConstCurveObject(&m.curve);
     }},
    {"writable curve",
     [](SModel& m, Expected& e) {
       e = {{kValueChanged, As<IValueChangedEventProvider>(&m.curve)},
            {kConstCurve, As<IConstCaptureCurve>(&m.curve)},
            {kCurve, As<ICaptureCurve>(&m.curve)}};
       // The object is built on the read-only form, so existing readers of the const curve still
       // find it after the writable interface is added.
       CDynamicObject* object = CreateConstCurveObject(&m.curve);
       AddCurveInterface(*object, &m.curve);
       return object;
     }},
    {"read-only surface",
     [](SModel& m, Expected& e) {
       e = {{kValueChanged, As<IValueChangedEventProvider>(&m.surface)},
            {kConstSurface, As<IConstCaptureSurface>(&m.surface)}};
       return CreateConstSurfaceObject(&m.surface);
     }},
    {"writable surface",
     [](SModel& m, Expected& e) {
       e = {{kValueChanged, As<IValueChangedEventProvider>(&m.surface)},
            {kConstSurface, As<IConstCaptureSurface>(&m.surface)},
            {kSurface, As<ICaptureSurface>(&m.surface)}};
       CDynamicObject* object = CreateConstSurfaceObject(&m.surface);
       AddSurfaceInterface(*object, &m.surface);
       return object;
     }},
    {"read-only string",
     [](SModel& m, Expected& e) {
       e = {{kValueChanged, As<IValueChangedEventProvider>(&m.text)},
            {kConstString, As<IConstCaptureString>(&m.text)}};
       return CreateConstStringObject(&m.text);
     }},
    {"writable string",
     [](SModel& m, Expected& e) {
       e = {{kValueChanged, As<IValueChangedEventProvider>(&m.text)},
            {kConstString, As<IConstCaptureString>(&m.text)},
            {kString, As<ICaptureString>(&m.text)}};
       CDynamicObject* object = CreateConstStringObject(&m.text);
       AddStringInterface(*object, &m.text);
       return object;
     }},
    {"parameter description",
     [](SModel& m, Expected& e) {
       // Starts from an empty object, so whatever answers was put there by the add call. A
       // description offers no change events, unlike the parameter it belongs to.
       e = {{kParamInfo, As<const IConstParamInfo>(&m.param.GetInfo())}};
       CDynamicObject* object = new CDynamicObject;
       AddParamInfoInterface(*object, &m.param.GetInfo());
       return object;
     }},
    {"action",
     [](SModel& m, Expected& e) {
       e = {{kAction, As<IConstAction>(&m.action)}};
       CDynamicObject* object = new CDynamicObject;
       AddActionInterface(*object, &m.action);
       return object;
     }},
    {"read-only collection",
     [](SModel& m, Expected& e) {
       e = {{kConstCollection, As<IConstCollection>(&m.collection)}};
       // Wrapping gives the const interface alone: kValueChanged must lead nowhere for a
       // collection.
       return CSkinModel::WrapCollection(&m.collection);
     }},
    {"writable collection",
     [](SModel& m, Expected& e) {
       e = {{kConstCollection, As<IConstCollection>(&m.collection)},
            {kCollection, As<ICollection>(&m.collection)}};
       CDynamicObject* object = CSkinModel::WrapCollection(&m.collection);
       AddCollectionInterface(*object, &m.collection);
       return object;
     }},
    {"refresh time",
     [](SModel& m, Expected& e) {
       e = {{kRefreshTime, As<Vexa::Core::IRefreshTime>(&m.refreshTime)}};
       CDynamicObject* object = new CDynamicObject;
       AddRefreshTimeInterface(*object, &m.refreshTime);
       return object;
     }},
};

// A skin casts what an identifier gives to the interface the identifier
// names: the pointer must be that interface's own, not another base's.
TEST(DynamicObjectHelpersTest, EachObjectAnswersExactlyTheInterfacesSkinsAskFor) {
  for (const SCase& c : kCases) {
    SModel model;
    Expected expected;
    // The smart pointer takes over the raw pointer from the builder and frees the dynamic object
    // at the end of each pass, before the model goes.
    std::unique_ptr<CDynamicObject> object(c.build(model, expected));
    // A null object ends the whole test here, because the lookups below would dereference it. The
    // later comparisons use EXPECT, so one wrong identifier does not hide the others.
    ASSERT_NE(nullptr, object) << c.name;
    for (const char* id : kAllIds) {
      auto found = expected.find(id);
      // An identifier missing from the map must give null, so the test also catches interfaces
      // that should not be there. With 13 cases, 14 identifiers and two lookups, that makes 364
      // comparisons.
      const void* want = found == expected.end() ? nullptr : found->second;
      EXPECT_EQ(want, object->GetConstInterface(id)) << c.name << " " << id;
      // Both lookups must give the same pointer, even for a const interface. GetInterface
      // returning non-null is therefore no sign that the object is writable; the identifier
      // decides which type to cast to.
      EXPECT_EQ(want, object->GetInterface(id)) << c.name << " " << id;
    }
  }
}

TEST(DynamicObjectHelpersTest, WritableInterfaceReachesTheModelObject) {
  SModel model;
  // Puts the maximum at 10 so that 4 lies below it and the result does not hang on the default
  // range.
  model.param.GetWritableInfo().SetMax(10.f);
  std::unique_ptr<CDynamicObject> object(CreateConstParamObject(&model.param));
  AddParamInterface(*object, &model.param);

  // The lookup returns an untyped pointer, so this cast is valid only because the address is
  // exactly that of ICaptureParam. Casting it to another base would be undefined behaviour.
  static_cast<ICaptureParam*>(object->GetInterface(kParam))->SetValue(4.f);

  EXPECT_EQ(4.f, model.param.GetValue());
  // Reading back through the const interface shows that both identifiers reach the same parameter,
  // not a copy.
  EXPECT_EQ(4.f, static_cast<const IConstCaptureParam*>(object->GetConstInterface(kConstParam))->GetValue());
}

TEST(DynamicObjectHelpersTest, SecondInterfaceOfAKindKeepsTheFirstAndLeavesBothObjectsAlive) {
  int destroyed = 0;
  // The callback counts destructions. The counter is declared first because both parameters still
  // call back into it when they are destroyed at the end of the test.
  std::unique_ptr<SkinTest::CTrackedParam> first(new SkinTest::CTrackedParam([&] { ++destroyed; }));
  std::unique_ptr<SkinTest::CTrackedParam> second(new SkinTest::CTrackedParam([&] { ++destroyed; }));
  {
    // The inner block destroys the dynamic object while both parameters are still held, so the
    // check after it can show that its destructor frees neither.
    CDynamicObject object;
    ASSERT_TRUE(AddParamInterface(object, first.get()));

    // An identifier that is already taken is refused, not replaced: the call returns false and the
    // lookup still gives the first parameter.
    EXPECT_FALSE(AddParamInterface(object, second.get()));

    EXPECT_EQ(As<ICaptureParam>(first.get()), object.GetInterface(kParam));
    EXPECT_EQ(0, destroyed);
  }
  EXPECT_EQ(0, destroyed);
}

TEST(DynamicObjectHelpersTest, NullInterfaceIsRefusedAndLeavesTheIdentifierFree) {
  SModel model;
  CDynamicObject object;

  EXPECT_FALSE(AddParamInterface(object, nullptr));
  EXPECT_FALSE(AddParamInfoInterface(object, nullptr));
  // This succeeds because the refused null did not occupy the identifier. Had it done so, the call
  // would fail as a duplicate does.
  EXPECT_TRUE(AddParamInterface(object, &model.param));
  EXPECT_EQ(As<ICaptureParam>(&model.param), object.GetInterface(kParam));
  // Creating from null gives no object at all, not an empty one, so a caller has to check the
  // result before dereferencing it to add a writable interface.
  EXPECT_EQ(nullptr, CreateConstParamObject(nullptr));
  EXPECT_EQ(nullptr, CSkinModel::WrapCollection(nullptr));
}

}  // namespace
