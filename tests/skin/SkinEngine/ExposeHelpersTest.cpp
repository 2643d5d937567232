/*
 * Runs the expose helpers against a probed skin model and checks which identifiers appear in its
 * object dictionary and who deletes the exposed object. A call passes the model, an identifier and
 * an object, then an owned value of 0 or 1 and, for parameters and surfaces, a mask of flags. The
 * tests then compare the dictionary's ids, the interfaces behind them, the model's owned count and
 * a destruction flag. Registration and ownership are checked separately, because a refused
 * identifier must not leave an owned object without an owner. Clearing the model is the step that
 * deletes what it has adopted.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CoreUtilities/CMemMessageLog.h"
#include "DataModel/Objects/CCaptureSurface.h"
#include "SkinEngine/DynamicObjectHelpers.h"
#include "SkinEngine/ExposeHelpers.h"
#include "skin/Support/ProbedSkinModel.h"

namespace {

using namespace Vexa::DataModel::Objects;
using namespace Vexa::SkinEngine;
using Vexa::Runtime::CDynamicObject;
using Strings = std::vector<std::string>;

// Interface ids for GetInterface and GetConstInterface. The answers are cast without a check by
// the compiler, so an id must be paired with the type it stands for.
const char kParam[] = "{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}";
const char kParamInfo[] = "{DFBF1DCC-A091-49ea-A2A0-6A347FDEB201}";
const char kCollection[] = "{933F7F5A-E9E7-41f1-BD26-D139A3175F33}";
const char kConstCollection[] = "{678763D0-382C-4946-A1B9-5F13ACD72127}";

class ExposeHelpersTest : public ::testing::Test {
 protected:
  // A parameter whose life the test follows; owned by the test until handed over.
  SkinTest::CTrackedParam* NewParam() {
    // The callback notes how many owned objects the model had already deleted when the parameter
    // died, which lets a test check the order and not just the fact.
    m_param.reset(new SkinTest::CTrackedParam([this] {
      m_paramDestroyed = true;
      m_ownedDeletedBeforeParam = m_model.DeletedOwnedCount();
    }));
    return m_param.get();
  }
  // The model took the parameter over (or deleted it).
  void HandOver() { m_param.release(); }

  // Something already registered under id, as another element would have.
  CDynamicObject* Occupy(const char* id) {
    CDynamicObject* object = new CDynamicObject;
    m_model.Objects().Add(id, object, 1);
    return object;
  }

  std::vector<std::string> Messages() const {
    std::vector<std::string> texts;
    for (int i = 0; i < m_log.GetMessages().GetSize(); ++i)
      texts.push_back(m_log.GetMessages()[i].text.GetText());
    return texts;
  }

  // The model keeps the address of the log, so the log is declared first and is destroyed after
  // it.
  Vexa::CoreUtilities::CMemMessageLog m_log;
  SkinTest::CProbedSkinModel m_model{&m_log};
  std::unique_ptr<SkinTest::CTrackedParam> m_param;
  bool m_paramDestroyed = false;
  // Stays -1 until the parameter dies, which tells "not destroyed" apart from "destroyed before
  // any companion" (0).
  int m_ownedDeletedBeforeParam = -1;
};

TEST_F(ExposeHelpersTest, FlagsDecideWhichIdentifiersAParameterGets) {
  // The flags combine as bits: 1 registers the parameter, 2 its info, 4 the default, 8 the minimum
  // and 16 the maximum. So 1 | 16 gives "gain" and "gain.max", and 31 gives all five. Expected ids
  // are listed alphabetically, not in the order of registration.
  const struct {
    int flags;
    Strings ids;
  } cases[] = {
      {0, {}},
      {1, {"gain"}},
      {2, {"gain.info"}},
      {3, {"gain", "gain.info"}},
      {8, {"gain.min"}},
      {1 | 16, {"gain", "gain.max"}},
      {31, {"gain", "gain.default", "gain.info", "gain.max", "gain.min"}},
  };
  for (const auto& c : cases) {
    SkinTest::CProbedSkinModel model;
    CCaptureParam param;

    EXPECT_TRUE(ExposeParamObject(model, "gain", &param, 0, c.flags)) << c.flags;

    EXPECT_EQ(c.ids, model.Objects().Ids()) << c.flags;
    // The parameter is declared after the model and would die first at the end of the loop body.
    // Clearing here removes the companions while the parameter they refer to still exists.
    model.Clear();
  }
}

TEST_F(ExposeHelpersTest, RegisteredParameterIsReachableForWritingAndItsInfoUnderInfo) {
  CCaptureParam param;
  param.GetWritableInfo().SetMax(10.f);

  ASSERT_TRUE(ExposeParamObject(m_model, "gain", &param, 0, 3));

  static_cast<ICaptureParam*>(m_model.Objects().Find("gain")->GetInterface(kParam))->SetValue(6.f);
  EXPECT_EQ(6.f, param.GetValue());
  // Both sides are brought to the same interface type before the comparison as void pointers,
  // since a base subobject may have another address than the object itself.
  EXPECT_EQ(static_cast<const void*>(static_cast<const IConstParamInfo*>(&param.GetInfo())),
            m_model.Objects().Find("gain.info")->GetConstInterface(kParamInfo));
  // With owned 0 the caller keeps the parameter, and flags 1 and 2 leave nothing else for the
  // model to delete.
  EXPECT_EQ(0, m_model.OwnedCount());
}

TEST_F(ExposeHelpersTest, OwnedParameterWithoutFlagsIsDeletedAtOnce) {
  SkinTest::CTrackedParam* param = NewParam();
  HandOver();

  // No identifier is requested, so nothing would refer to the parameter. The call still succeeds,
  // and the owned object is deleted during it and not kept until the model is cleared.
  EXPECT_TRUE(ExposeParamObject(m_model, "gain", param, 1, 0));

  EXPECT_TRUE(m_paramDestroyed);
  EXPECT_EQ(0, m_model.OwnedCount());
  EXPECT_TRUE(m_model.Objects().Ids().empty());
}

TEST_F(ExposeHelpersTest, OwnedParameterIsDeletedWithTheModelAfterItsCompanions) {
  SkinTest::CTrackedParam* param = NewParam();
  HandOver();
  ASSERT_TRUE(ExposeParamObject(m_model, "gain", param, 1, 31));
  EXPECT_FALSE(m_paramDestroyed);

  m_model.Clear();

  EXPECT_TRUE(m_paramDestroyed);
  // The three companions listen to the parameter's description: they go first.
  EXPECT_EQ(3, m_ownedDeletedBeforeParam);
}

// A refusal stops the later registrations but never the hand-over.
TEST_F(ExposeHelpersTest, TakenIdentifierFailsAndSkipsLaterRegistrationsButStillAdopts) {
  const struct {
    const char* taken;
    Strings added;  // besides the taken identifier
  } cases[] = {
      {"gain", {}},
      {"gain.info", {"gain"}},
      {"gain.min", {"gain", "gain.default", "gain.info", "gain.max"}},
  };
  for (const auto& c : cases) {
    SkinTest::CProbedSkinModel model(&m_log);
    // The log is shared by all cases, so it is emptied to keep the message of the previous case
    // out of the comparison.
    m_log.Clear();
    CDynamicObject* first = new CDynamicObject;
    model.Objects().Add(c.taken, first, 1);
    bool destroyed = false;
    SkinTest::CTrackedParam* param = new SkinTest::CTrackedParam([&] { destroyed = true; });

    EXPECT_FALSE(ExposeParamObject(model, "gain", param, 1, 31)) << c.taken;

    // Builds the alphabetical list the dictionary reports. For "gain.info" it is "gain" plus the
    // taken id: "gain" was registered before the refusal, while default, max and min come after it
    // and are missing.
    Strings expected = c.added;
    expected.push_back(c.taken);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(expected, model.Objects().Ids()) << c.taken;
    EXPECT_EQ(first, model.Objects().Find(c.taken)) << c.taken;
    EXPECT_EQ(Strings{"'" + std::string(c.taken) +
                      "' : this object identifier already exists, use another identifier."},
              Messages())
        << c.taken;
    // Despite the false result the parameter is alive and belongs to the model, so a caller must
    // not delete it after a failure. The Clear below does that.
    EXPECT_FALSE(destroyed) << c.taken;
    model.Clear();
    EXPECT_TRUE(destroyed) << c.taken;
  }
}

TEST_F(ExposeHelpersTest, SurfaceFlagsRegisterTheSurfaceAndItsThreeAxes) {
  // For a surface, flag 2 covers all three axes at once. Bits 4, 8 and 16 add nothing, so 1 | 4 |
  // 8 | 16 gives the same result as 1.
  const struct {
    int flags;
    Strings ids;
  } cases[] = {
      {1, {"eq"}},
      {2, {"eq.x_info", "eq.y_info", "eq.z_info"}},
      {3, {"eq", "eq.x_info", "eq.y_info", "eq.z_info"}},
      {1 | 4 | 8 | 16, {"eq"}},
  };
  for (const auto& c : cases) {
    SkinTest::CProbedSkinModel model;
    CCaptureSurface surface;

    EXPECT_TRUE(ExposeSurfaceObject(model, "eq", &surface, 0, c.flags)) << c.flags;

    EXPECT_EQ(c.ids, model.Objects().Ids()) << c.flags;
    model.Clear();
  }
}

TEST_F(ExposeHelpersTest, SurfaceAxesEachPointAtTheirOwnDescription) {
  CCaptureSurface surface;
  ASSERT_TRUE(ExposeSurfaceObject(m_model, "eq", &surface, 0, 2));
  const IConstSurfaceInfo& info = surface.GetInfo();
  const struct {
    const char* id;
    const IConstParamInfo* axis;
  } axes[] = {
      {"eq.x_info", &info.GetXInfo()}, {"eq.y_info", &info.GetYInfo()}, {"eq.z_info", &info.GetZInfo()}};
  for (const auto& a : axes) {
    // Comparing addresses catches swapped axes, which a comparison of the ids alone would miss.
    EXPECT_EQ(static_cast<const void*>(a.axis), m_model.Objects().Find(a.id)->GetConstInterface(kParamInfo))
        << a.id;
  }
}

TEST_F(ExposeHelpersTest, TakenSurfaceAxisStopsTheAxesAfterIt) {
  // The order is surface, x, y, z. With y taken, "eq" and "eq.x_info" are already in when the
  // refusal comes, and "eq.z_info" is never tried.
  Occupy("eq.y_info");
  bool destroyed = false;
  struct CTrackedSurface : CCaptureSurface {
    bool* flag;
    ~CTrackedSurface() override { *flag = true; }
  }* surface = new CTrackedSurface;
  // The destructor writes through this pointer, so it must be set before the surface is handed to
  // code that may delete it.
  surface->flag = &destroyed;

  EXPECT_FALSE(ExposeSurfaceObject(m_model, "eq", surface, 1, 3));

  EXPECT_EQ((Strings{"eq", "eq.x_info", "eq.y_info"}), m_model.Objects().Ids());
  EXPECT_FALSE(destroyed);
  m_model.Clear();
  EXPECT_TRUE(destroyed);
}

TEST_F(ExposeHelpersTest, CollectionIsAdoptedWhetherOrNotTheDictionaryTakesIt) {
  const struct {
    bool writable;
    bool taken;
    int owned;
  } cases[] = {
      {false, false, 1}, {false, true, 1}, {true, false, 1},
      {true, true, 1},   {false, true, 0}, {true, false, 0},
  };
  for (const auto& c : cases) {
    const std::string label = std::string(c.writable ? "writable" : "read-only") +
                              (c.taken ? " taken" : " free") + " owned " + std::to_string(c.owned);
    SkinTest::CProbedSkinModel model;
    CDynamicObject* first = c.taken ? new CDynamicObject : nullptr;
    if (first) model.Objects().Add("bands", first, 1);
    int destroyed = 0;
    std::unique_ptr<SkinTest::CFakeCollection> collection(new SkinTest::CFakeCollection(&destroyed));

    // The result tells just whether the dictionary accepted the identifier. It says nothing about
    // ownership, which is checked through the owned count below.
    const bool added = c.writable ? ExposeCollection(model, "bands", collection.get(), c.owned)
                                  : ExposeConstCollection(model, "bands", collection.get(), c.owned);

    EXPECT_EQ(!c.taken, added) << label;
    Vexa::Runtime::IDynamicObject* object = model.Objects().Find("bands");
    if (c.taken) {
      EXPECT_EQ(first, object) << label;
    } else {
      ASSERT_NE(nullptr, object) << label;
      EXPECT_EQ(static_cast<const void*>(static_cast<Vexa::DataModel::IConstCollection*>(collection.get())),
                object->GetConstInterface(kConstCollection))
          << label;
      // A collection exposed as read-only must answer null for the writable interface, while a
      // writable one answers to both ids.
      const void* writable =
          c.writable ? static_cast<const void*>(static_cast<Vexa::DataModel::ICollection*>(collection.get()))
                     : nullptr;
      EXPECT_EQ(writable, object->GetConstInterface(kCollection)) << label;
    }
    EXPECT_EQ(c.owned, model.OwnedCount()) << label;
    // When the model owns the collection, the unique_ptr has to let go before Clear deletes it, or
    // it would be deleted twice. It is released this late because the checks above still use the
    // pointer.
    if (c.owned == 1) collection.release();
    model.Clear();
    // With owned 0 the collection outlives Clear and the counter is still 0; with owned 1 it was
    // deleted exactly once.
    EXPECT_EQ(c.owned, destroyed) << label;
  }
}

TEST_F(ExposeHelpersTest, AdoptingNullHandsNothingOver) {
  AdoptObject<ICaptureParam>(m_model, nullptr);
  EXPECT_EQ(0, m_model.OwnedCount());
}

}  // namespace
