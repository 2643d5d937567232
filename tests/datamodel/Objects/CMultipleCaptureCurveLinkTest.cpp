/*
 * Checks a link that combines several source curves with an operation and writes the result to its
 * targets. The fixture connects linear curves whose values at 3 are easy to work out, and each
 * test enables the link itself. From then on a new source curve or a new operation rewrites the
 * targets, unless the link is set to react to source changes alone.
 */
#include <gtest/gtest.h>

#include "DataModel/Objects/CCaptureCurve.h"
#include "DataModel/Objects/CMultipleCaptureCurveLink.h"
#include "Math/FunctionsLibrary.h"
#include "Math/TFunctionsOperation.h"
#include "datamodel/Support/LinkTestSupport.h"

using DataModelTest::CLinearFunction;
using Vexa::DataModel::Objects::CCaptureCurve;
using Vexa::DataModel::Objects::CMultipleCaptureCurveLink;
namespace FunctionsLibrary = Vexa::Math::FunctionsLibrary;
using Vexa::Math::TFunctionsOperation;

namespace {

// Sources 2x and x + 1, one target that is not a source.
class CMultipleCaptureCurveLinkTest : public ::testing::Test {
 protected:
  // The link stays disabled here, so a test can still add targets or change the mode before the
  // first write.
  CMultipleCaptureCurveLinkTest() {
    m_double.SetValue(CLinearFunction(2.f));
    m_shifted.SetValue(CLinearFunction(1.f, 1.f));
    m_link.AddSource(&m_double);
    m_link.AddSource(&m_shifted);
    m_link.AddTarget(&m_target);
  }

  CCaptureCurve m_double;
  CCaptureCurve m_shifted;
  CCaptureCurve m_target;
  // Declared last and therefore destroyed first, while the curves it was given still exist.
  CMultipleCaptureCurveLink m_link;
};

TEST_F(CMultipleCaptureCurveLinkTest, OperationCombinesTheSourcesInTheirOrder) {
  struct Case {
    const char* name;
    // Null leaves the link's operation as it is. That row has to run first, because later rows
    // replace the default.
    const CMultipleCaptureCurveLink::Operation* operation;
    float expectedAt3;  // 2x = 6, x + 1 = 4
  };
  const TFunctionsOperation<FunctionsLibrary::Sum> sum;
  const TFunctionsOperation<FunctionsLibrary::Difference> difference;
  const TFunctionsOperation<FunctionsLibrary::Product> product;
  const TFunctionsOperation<FunctionsLibrary::Division> division;
  const Case cases[] = {
      {"default sum", nullptr, 10.f}, {"sum", &sum, 10.f},           {"difference", &difference, 2.f},
      {"product", &product, 24.f},    {"division", &division, 1.5f},
  };
  m_link.Enable(true);
  for (const Case& test : cases) {
    // The link is enabled, so the new operation reaches the target at once. Order matters for two
    // of them: 6 - 4 = 2 and 6 / 4 = 1.5.
    if (test.operation) m_link.SetOperation(*test.operation);
    EXPECT_FLOAT_EQ(test.expectedAt3, m_target.GetValue().GetValue(3.f)) << test.name;
    // The link holds no clone between updates; the target keeps its own.
    EXPECT_EQ(0, m_link.GetOperation().GetCount()) << test.name;
    if (test.operation) {
      EXPECT_EQ(0, test.operation->GetCount()) << test.name;
    }
  }
}

TEST_F(CMultipleCaptureCurveLinkTest, SourceChangeRewritesEveryTargetButTheChangedSource) {
  m_link.AddTarget(&m_shifted);
  m_link.Enable(true);
  // m_shifted is both source and target here. It keeps the constant 5 just set, while the other
  // target gets 6 + 5 = 11.
  m_shifted.SetValue(CLinearFunction(0.f, 5.f));
  EXPECT_FLOAT_EQ(11.f, m_target.GetValue().GetValue(3.f));
  EXPECT_FLOAT_EQ(5.f, m_shifted.GetValue().GetValue(3.f));
  // Now the other source changes, so m_shifted is overwritten too: 3 + 5 = 8 at 3.
  m_double.SetValue(CLinearFunction(1.f));
  EXPECT_FLOAT_EQ(8.f, m_target.GetValue().GetValue(3.f));
  EXPECT_FLOAT_EQ(8.f, m_shifted.GetValue().GetValue(3.f));
}

TEST_F(CMultipleCaptureCurveLinkTest, TriggeredOnModificationOnlySourceChangesWrite) {
  m_link.SetTriggerOnModification(true);
  m_target.SetValue(CLinearFunction(0.f, -1.f));
  m_link.Enable(true);
  m_link.SetOperation(TFunctionsOperation<FunctionsLibrary::Product>());
  EXPECT_FLOAT_EQ(-1.f, m_target.GetValue().GetValue(3.f));
  // Neither enabling nor the new operation has written anything. This change does, and uses the
  // product set earlier: 9 * 4 = 36.
  m_double.SetValue(CLinearFunction(3.f));
  EXPECT_FLOAT_EQ(36.f, m_target.GetValue().GetValue(3.f));
}

}  // namespace
