/*
 * Checks the gain curve that CFilterCascadeGainResponse derives from a filter cascade, both as a
 * function of frequency and as a stored record. Most tests get their curve from Designed, which
 * turns a cut-off in Hz into an angle, designs a Butterworth filter and passes it to
 * SetFromCascade. That filter is local and gone when the curve is evaluated, so the curve has to
 * hold its own coefficients. The expected gains come from the filter's measured impulse response,
 * which does not use the curve's formulas. The storage test must register the class before it
 * reads an object back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>
#include <string>
#include <vector>

#include "Audio/DSP/Algorithm/CFilterCascadeGainResponse.h"
#include "Audio/DSP/Algorithm/TButterworthFilter.h"
#include "Runtime/CObjectsFactory.h"
#include "Runtime/TObjectFactory.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CTypeSerializer.h"
#include "Serialization/CXmlDataObject.h"
#include "audio/Support/FilterMeasurement.h"

namespace {

using AudioTest::kPi;
using Vexa::Audio::DSP::Algorithm::CFilterCascadeGainResponse;
using Vexa::Audio::DSP::Algorithm::TButterworthFilter;
using Vexa::Math::IFunction;

const double kRate = 48000.0;

// The design angle is 2 * pi * hz / kRate radians per sample, so 1000 Hz at 48000 Hz becomes about
// 0.131. With keep set, the caller also receives the designed filter, with no sample run through
// it yet.
CFilterCascadeGainResponse Designed(int order, double hz, TButterworthFilter<double>* keep = nullptr) {
  TButterworthFilter<double> filter(order);
  filter.Design(static_cast<float>(2.0 * kPi * hz / kRate));
  CFilterCascadeGainResponse response;
  response.SetFromCascade(filter, 1.0 / kRate);
  if (keep) *keep = filter;
  return response;
}

TEST(CFilterCascadeGainResponse, WithoutSectionsOrOddStageIsOne) {
  const CFilterCascadeGainResponse empty;
  // The product over no sections is exactly 1, hence EXPECT_EQ. Even 1e6 Hz, far above half the
  // rate, gives 1, because no section is there to return 0.
  for (float hz : {0.f, 100.f, 20000.f, 1e6f}) EXPECT_EQ(1.f, empty.GetValue(hz)) << hz;
  // A cascade of order 0 gives the same.
  EXPECT_EQ(1.f, Designed(0, 1000.0).GetValue(5000.f));
}

TEST(CFilterCascadeGainResponse, InactiveStageIsZero) {
  CFilterCascadeGainResponse response = Designed(4, 1000.0);
  // With the sections gone their product would be 1, so the zero must come from the odd stage.
  // That is why the flag has to be true here although order 4 has no odd stage.
  response.SetInactive();
  EXPECT_EQ(0, response.biquads.GetSize());
  EXPECT_TRUE(response.useOddStage);
  for (float hz : {0.f, 100.f, 20000.f}) EXPECT_EQ(0.f, response.GetValue(hz)) << hz;
}

// Every section and the odd stage take part, compared with the magnitude of
// the cascade's measured impulse response.
TEST(CFilterCascadeGainResponse, ProductOfTheSectionsMatchesTheMeasuredCascade) {
  // Order 1 has only the odd stage, 2 and 6 have only sections, and 3 and 7 have both: 7 gives 7 /
  // 2 = 3 sections plus the odd stage.
  for (int order : {1, 2, 3, 6, 7}) {
    TButterworthFilter<double> filter(order);
    // The filter is overwritten with the designed one through keep. Without that argument the
    // measurement below would run a cascade that was never designed.
    const CFilterCascadeGainResponse response = Designed(order, 2500.0, &filter);
    EXPECT_EQ(order / 2, response.biquads.GetSize());
    EXPECT_EQ(order % 2 == 1, response.useOddStage);
    const std::vector<double> h =
        AudioTest::ImpulseResponse([&](double x) { return filter.ProcessSample(x); }, 1 << 14);
    for (double hz : {0.0, 300.0, 2500.0, 6000.0, 18000.0}) {
      const double measured = std::abs(AudioTest::ResponseAt(h, hz, kRate));
      // The absolute term decides deep in the stop band: order 7 at 18000 Hz has a gain near 7e-9,
      // where a purely relative tolerance would ask for more than a float curve can give.
      EXPECT_NEAR(measured, response.GetValue(static_cast<float>(hz)), 1e-6 + 1e-5 * measured)
          << "order " << order << " @" << hz;
    }
  }
}

void RegisterOnce() {
  // A function-local static is initialised once per process, so further calls do not register the
  // class again.
  static bool done = [] {
    using Vexa::Runtime::CObjectsFactory;
    using Vexa::Core::GetIdentifier;
    using Vexa::Runtime::TObjectFactory;
    CObjectsFactory::GetInstance().Register(
        GetIdentifier<CFilterCascadeGainResponse>(), GetIdentifier<IFunction>(),
        &TObjectFactory<CFilterCascadeGainResponse, IFunction>::GetInstance());
    return true;
  }();
  (void)done;
}

TEST(CFilterCascadeGainResponse, StoredFormRecreatesTheResponse) {
  RegisterOnce();
  const CFilterCascadeGainResponse original = Designed(5, 1200.0);
  Vexa::Serialization::CXmlDataObject xml("Test");
  ASSERT_TRUE(Vexa::Serialization::WriteRuntimeObject(xml, "curve", &original));
  char* text = nullptr;
  ASSERT_TRUE(xml.ToText(text));
  const std::string doc(text);
  // ToText hands over an array that the caller must release with delete[], so the text is copied
  // into doc first.
  delete[] text;
  EXPECT_NE(doc.find("{72AD14F5-FAB4-49ca-ADF7-1D4E49DA19FF}"), std::string::npos) << doc;
  // Keys in order: the sections, the flag, the odd stage.
  const size_t count = doc.find("<filterCount>2</filterCount>");
  // Order 5 has 5 / 2 = 2 sections, so filter1 is the last one and a flag found after it follows
  // both.
  const size_t second = doc.find("<filter1>");
  const size_t flag = doc.find("<useOddStage>");
  const size_t odd = doc.find("<oddFilter>");
  ASSERT_NE(std::string::npos, count) << doc;
  EXPECT_NE(std::string::npos, doc.find("<biquads>")) << doc;
  EXPECT_LT(count, second);
  EXPECT_LT(second, flag);
  EXPECT_LT(flag, odd);

  Vexa::Serialization::CXmlDataObject back("Test");
  ASSERT_TRUE(back.FromText(doc.c_str(), static_cast<int>(doc.size())));
  IFunction* read = nullptr;
  ASSERT_TRUE(Vexa::Serialization::ReadRuntimeObject(back, "curve", read));
  // The object that was read belongs to the caller, and the unique_ptr releases it even when an
  // assertion below ends the test.
  std::unique_ptr<IFunction> owned(read);
  ASSERT_NE(nullptr, owned);
  for (float hz : {0.f, 600.f, 1200.f, 9000.f, 23000.f})
    EXPECT_FLOAT_EQ(original.GetValue(hz), owned->GetValue(hz)) << hz;
}

TEST(CFilterCascadeGainResponse, MissingCountFailsButReadsTheOtherKeys) {
  Vexa::Serialization::CMemDataObject sections;  // no "filterCount"
  Vexa::Serialization::CMemDataObject record;
  record.WriteObject("biquads", sections);
  record.WriteBool("useOddStage", true);
  const CFilterCascadeGainResponse source = Designed(3, 1000.0);
  record.WriteObject("oddFilter", source.oddFilter);

  // The target starts with two sections and no odd stage, the record offers the flag and an odd
  // stage from order 3. After the failed read both origins must be visible: old sections, new flag
  // and new odd stage.
  CFilterCascadeGainResponse target = Designed(4, 500.0);
  const CFilterCascadeGainResponse before = target;
  EXPECT_FALSE(target.DeSerialize(record));
  ASSERT_EQ(2, target.biquads.GetSize());
  EXPECT_EQ(before.biquads[1].outputCoeff2, target.biquads[1].outputCoeff2);
  EXPECT_TRUE(target.useOddStage);
  EXPECT_EQ(source.oddFilter.outputCoeff1, target.oddFilter.outputCoeff1);
}

TEST(CFilterCascadeGainResponse, CloneIsIndependentOfTheOriginal) {
  CFilterCascadeGainResponse original = Designed(4, 1000.0);
  const float at = original.GetValue(2000.f);
  std::unique_ptr<IFunction> clone(original.Clone());
  // Changing the original after cloning shows whether the sections are shared: a clone using the
  // same storage would no longer give the old gain.
  original.SetInactive();
  EXPECT_EQ(at, clone->GetValue(2000.f));
  EXPECT_EQ(0.f, original.GetValue(2000.f));
}

TEST(CFilterCascadeGainResponse, ReservedSectionsAreReusedWithoutReallocation) {
  CFilterCascadeGainResponse response;
  // Four sections are the most that the orders below need, 8 / 2 = 4. The counts run 4, 1, 3, 0,
  // 4, so the storage must survive even a curve without sections.
  response.Reserve(4);
  const Vexa::Audio::DSP::Algorithm::CBiquadGain* kept = response.biquads.GetData();
  // Built with the largest order, since SetOrder cannot raise the number of sections above what
  // the constructor provided.
  TButterworthFilter<double> filter(8);
  for (int order : {8, 3, 6, 1, 8}) {
    filter.SetOrder(order);
    filter.Design(0.2f);
    response.SetFromCascade(filter, 1.0 / kRate);
    EXPECT_EQ(order / 2, response.biquads.GetSize());
    EXPECT_EQ(kept, response.biquads.GetData()) << order;
  }
}

}  // namespace
