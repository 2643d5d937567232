/*
 * Checks TFiltersCascade, a series of second-order sections followed by an optional first-order
 * stage. The order given to the constructor fixes how many sections exist, SetOrder chooses how
 * many of them run, and ProcessSample sends one sample through them while updating their states.
 * Coefficients and states are treated separately: Reset clears only states, CopyCoefficients
 * leaves states out, and assignment takes both together with the capacity. TButterworthFilter
 * serves as a source of realistic coefficients. Results that should follow the same arithmetic are
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Audio/DSP/Algorithm/TButterworthFilter.h"
#include "Audio/DSP/Algorithm/TFiltersCascade.h"
#include "audio/Support/FilterMeasurement.h"

namespace {

using Vexa::Audio::DSP::Algorithm::TButterworthFilter;
using TCascade = Vexa::Audio::DSP::Algorithm::TFiltersCascade<double>;

// Marks the cases that do not call SetOrder. It must differ from the orders passed to it, and -2
// is one of those.
const int kNone = -100;

TEST(TFiltersCascade, OrderGivesSectionsAndFirstOrderStageWithinTheCapacity) {
  // Capacity is the constructed order / 2, the count is the smaller of order / 2 and capacity, and
  // odd follows the last order set. Setting 6 on a cascade built for 5 asks for 3 sections and
  // gets 2. Setting 3 on one built for 0 runs the first-order stage alone, since that stage needs
  // no capacity. Negative orders act like 0.
  struct Case {
    int constructed, set;
    int capacity, count;
    bool odd;
  } cases[] = {
      {5, kNone, 2, 2, true}, {5, 4, 2, 2, false},     {5, 6, 2, 2, false}, {5, 2, 2, 1, false},
      {5, 1, 2, 0, true},     {0, kNone, 0, 0, false}, {0, 3, 0, 0, true},  {-3, kNone, 0, 0, false},
      {4, -2, 2, 0, false},   {8, 9, 4, 4, true},
  };
  for (const Case& c : cases) {
    TCascade cascade(c.constructed);
    if (c.set != kNone) cascade.SetOrder(c.set);
    const int order = c.set != kNone ? c.set : c.constructed;
    EXPECT_EQ(c.capacity, cascade.GetCapacity()) << c.constructed << " -> " << c.set;
    EXPECT_EQ(c.count, cascade.GetCount()) << c.constructed << " -> " << c.set;
    EXPECT_EQ(c.odd, cascade.IsOdd()) << c.constructed << " -> " << c.set;
    // The quotient follows the requested order even where capacity limits the sections, so 5 set
    // to 6 expects pi / 6. Orders of 0 or less are left out because they have no such quotient.
    if (order > 0) {
      EXPECT_DOUBLE_EQ(AudioTest::kPi / order, cascade.GetPiOverOrder()) << order;
    }
  }
}

TEST(TFiltersCascade, OrderZeroPassesItsInputThrough) {
  TCascade empty(0);
  // This cascade still owns its two sections after SetOrder(0); they must be skipped, whereas the
  // other one has none to skip.
  TCascade emptied(5);
  emptied.SetOrder(0);
  for (double x : {1.0, -0.25, 3e-5, 0.0, 12345.0}) {
    EXPECT_EQ(x, empty.ProcessSample(x));
    EXPECT_EQ(x, emptied.ProcessSample(x));
  }
}

// The difference equations written out, feedback added, sections in series.
TEST(TFiltersCascade, SectionsRunInSeriesWithTheFeedbackAdded) {
  // Order 3 is the smallest that has both a section and the first-order stage.
  TCascade cascade(3);
  TCascade::SSection& s = cascade.GetSection(0);
  s.b0 = 0.5, s.b1 = 0.25, s.b2 = 0.125, s.a1 = 0.5, s.a2 = -0.25;
  TCascade::SFirstOrder& f = cascade.GetFirstOrder();
  f.b0 = 1.0, f.b1 = 0.5, f.a1 = 0.25;

  double x1 = 0, x2 = 0, y1 = 0, y2 = 0, u1 = 0, v1 = 0;
  const double input[] = {1.0, -2.0, 0.5, 0.0, 0.0, 3.0, -1.0, 0.0};
  for (double x : input) {
    // Traced by hand, the input 1 gives u = 0.5 and v = 0.5. The input -2 then gives u = -1 + 0.25
    // + 0.25 = -0.5 and v = -0.5 + 0.25 + 0.125 = -0.125.
    const double u = 0.5 * x + 0.25 * x1 + 0.125 * x2 + 0.5 * y1 - 0.25 * y2;
    // The older value moves first; storing x in x1 before x2 takes it over would lose one delay.
    x2 = x1, x1 = x, y2 = y1, y1 = u;
    const double v = 1.0 * u + 0.5 * u1 + 0.25 * v1;
    u1 = u, v1 = v;
    EXPECT_DOUBLE_EQ(v, cascade.ProcessSample(x)) << x;
  }
}

TEST(TFiltersCascade, SectionsThatComeBackStartClearedAndActiveOnesKeepTheirState) {
  TButterworthFilter<double> cascade(5);
  cascade.Design(0.3f);
  for (double x : {1.0, -0.5, 0.25}) cascade.ProcessSample(x);
  // A copy, not a reference, so that it keeps the states from before the order changes.
  const TCascade::SSection kept = cascade.GetSection(0);
  // If these states were already zero, the checks for cleared ones below would prove nothing.
  ASSERT_NE(0.0, kept.y1);
  ASSERT_NE(0.0, cascade.GetSection(1).y1);
  ASSERT_NE(0.0, cascade.GetFirstOrder().y1);

  cascade.SetOrder(2);  // section 1 and the first-order section drop out
  cascade.SetOrder(5);
  EXPECT_EQ(kept.y1, cascade.GetSection(0).y1);
  EXPECT_EQ(kept.x1, cascade.GetSection(0).x1);
  const TCascade::SSection& back = cascade.GetSection(1);
  EXPECT_EQ(0.0, back.x1 + back.x2 + back.y1 + back.y2);
  EXPECT_EQ(0.0, cascade.GetFirstOrder().x1);
  EXPECT_EQ(0.0, cascade.GetFirstOrder().y1);
  // Coefficients survive the round trip.
  EXPECT_NE(0.0, back.b0);
}

// Denormals are nonzero doubles below about 2.2e-308, which many processors handle slowly. An
// exact zero has its own class and passes.
void ExpectNoDenormalState(const TCascade& cascade, int sample) {
  for (int i = 0; i < cascade.GetCount(); ++i) {
    const TCascade::SSection& s = cascade.GetSection(i);
    for (double v : {s.x1, s.x2, s.y1, s.y2})
      ASSERT_NE(FP_SUBNORMAL, std::fpclassify(v)) << "section " << i << " at " << sample;
  }
  ASSERT_NE(FP_SUBNORMAL, std::fpclassify(cascade.GetFirstOrder().y1)) << sample;
}

TEST(TFiltersCascade, DecayingSignalEndsInExactPositiveZerosWithoutDenormals) {
  // Both signs are needed because a negative tail can end in -0.0. That compares equal to 0.0, so
  // only signbit can tell them apart.
  for (double impulse : {1e3, -1e3}) {
    for (int order : {4, 5}) {
      TButterworthFilter<double> cascade(order);
      cascade.Design(0.2f);
      double y = 0.0;
      // The slowest poles, those of order 5, decay by about 0.2 * sin(pi / 10) = 0.062 per sample.
      // From 1e3 the signal would reach the denormal range after roughly 12000 samples, so 60000
      // go well past it.
      for (int n = 0; n < 60000; ++n) {
        y = cascade.ProcessSample(n == 0 ? impulse : 0.0);
        ASSERT_NE(FP_SUBNORMAL, std::fpclassify(y)) << order << " at " << n;
        ExpectNoDenormalState(cascade, n);
      }
      EXPECT_EQ(0.0, y);
      EXPECT_FALSE(std::signbit(y)) << impulse << ", order " << order;
      for (int i = 0; i < cascade.GetCount(); ++i) {
        EXPECT_EQ(0.0, cascade.GetSection(i).y1);
        EXPECT_FALSE(std::signbit(cascade.GetSection(i).y1)) << impulse << ", section " << i;
        EXPECT_EQ(0.0, cascade.GetSection(i).y2);
      }
      if (cascade.IsOdd()) {
        EXPECT_FALSE(std::signbit(cascade.GetFirstOrder().y1)) << impulse;
      }
    }
  }
}

TEST(TFiltersCascade, ResetClearsTheStateButNotTheCoefficients) {
  TButterworthFilter<double> used(5), fresh(5);
  used.Design(0.1f);
  fresh.Design(0.1f);
  for (int n = 0; n < 50; ++n) used.ProcessSample(std::sin(n * 0.7));
  used.Reset();
  // The comparison n == 0 converts to 1.0 and then 0.0, an impulse. Any state left over from the
  // sine would appear in the output, and exact equality also shows that the coefficients survived.
  for (int n = 0; n < 50; ++n) EXPECT_EQ(fresh.ProcessSample(n == 0), used.ProcessSample(n == 0)) << n;
}

TEST(TFiltersCascade, CopyCoefficientsTakesTheSharedSectionsAndTheOddStage) {
  // The number copied is the smaller of the two section counts. The first-order stage goes along
  // when the target is odd, whatever the source is: 4 to 3 copies it, 6 to 8 does not.
  struct Case {
    int sourceOrder, targetOrder;
    int copied;
    bool firstOrderCopied;
  } cases[] = {
      {6, 4, 2, false}, {6, 5, 2, true}, {6, 8, 3, false}, {3, 3, 1, true}, {4, 3, 1, true}, {0, 4, 0, false},
  };
  for (const Case& c : cases) {
    TButterworthFilter<double> source(c.sourceOrder);
    source.Design(0.25f);
    // Gives the source nonzero states, so that zeros in the target show they were not copied.
    for (int n = 0; n < 5; ++n) source.ProcessSample(1.0);
    TCascade target(c.targetOrder);
    // The value -7 marks what the copy must leave alone. In 6 to 8, sections 0 to 2 are replaced
    // and section 3 keeps the mark.
    for (int i = 0; i < target.GetCapacity(); ++i) target.GetSection(i).b0 = -7.0;
    target.GetFirstOrder().a1 = -7.0;
    target.CopyCoefficients(source);
    for (int i = 0; i < target.GetCapacity(); ++i) {
      const TCascade::SSection& t = target.GetSection(i);
      if (i < c.copied) {
        const TCascade::SSection& s = source.GetSection(i);
        EXPECT_EQ(s.b0, t.b0);
        EXPECT_EQ(s.b1, t.b1);
        EXPECT_EQ(s.b2, t.b2);
        EXPECT_EQ(s.a1, t.a1);
        EXPECT_EQ(s.a2, t.a2);
      } else {
        EXPECT_EQ(-7.0, t.b0) << c.sourceOrder << " -> " << c.targetOrder << " section " << i;
      }
      EXPECT_EQ(0.0, t.y1) << "states are not copied";
    }
    if (c.firstOrderCopied) {
      EXPECT_EQ(source.GetFirstOrder().a1, target.GetFirstOrder().a1)
          << c.sourceOrder << " -> " << c.targetOrder;
    } else {
      EXPECT_EQ(-7.0, target.GetFirstOrder().a1) << c.sourceOrder << " -> " << c.targetOrder;
    }
  }
}

TEST(TFiltersCascade, AssignmentTakesOrderCoefficientsAndStatesAcrossCapacities) {
  // The source has 7 / 2 = 3 sections, the targets 1, 3, 4 and 6, so the assignment has to grow,
  // keep and shrink the capacity.
  for (int targetOrder : {2, 7, 8, 12}) {
    TButterworthFilter<double> source(7);
    source.Design(0.05f);
    for (int n = 0; n < 40; ++n) source.ProcessSample(std::cos(0.3 * n));
    TCascade target(targetOrder);
    target = source;
    EXPECT_EQ(source.GetCapacity(), target.GetCapacity());
    EXPECT_EQ(source.GetCount(), target.GetCount());
    EXPECT_EQ(source.IsOdd(), target.IsOdd());
    EXPECT_EQ(source.GetPiOverOrder(), target.GetPiOverOrder());
    for (int n = 0; n < 100; ++n) {
      const double x = std::sin(0.11 * n);
      // Both run in step from the assigned states. A state missed by the assignment would show as
      // a difference in the output.
      ASSERT_EQ(source.ProcessSample(x), target.ProcessSample(x)) << targetOrder << " at " << n;
    }
  }
}

}  // namespace
