/*
 * Checks the gain and phase curves of single first- and second-order sections, the conversion to
 * decibels, and reading and writing such functions. A section is plain data: feedforward and
 * feedback coefficients plus the reciprocal of the sample rate, all set before GetValue is called
 * with a frequency in Hz. Feedback coefficients are added, so the denominator is 1 - a1 z - a2
 * z^2, with z standing for one delay. Biquad results are compared with Response, first-order ones
 * with values worked out by hand. Phases are counted in turns, not radians, and frequencies above
 * half the rate give 0.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <memory>

#include "Audio/DSP/Algorithm/CFrequencyResponse.h"
#include "Runtime/CObjectsFactory.h"
#include "Runtime/TObjectFactory.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CTypeSerializer.h"
#include "Serialization/CXmlDataObject.h"

namespace {

using namespace Vexa::Audio::DSP::Algorithm;
using Vexa::Math::IFunction;

const double kPi = 3.14159265358979323846;

// H(e^{jw}) of the section computed with std::complex, a different route
// from the code under test.
std::complex<double> Response(double b0, double b1, double b2, double a1, double a2, double hz, double rate) {
  // One delay is taken as e^{+jw} rather than e^{-jw}. With real coefficients this yields the
  // conjugate, so the magnitude is unchanged and a lag shows up as a positive phase, which is the
  // sign the phase classes use.
  const std::complex<double> z1 = std::polar(1.0, 2.0 * kPi * hz / rate);
  const std::complex<double> z2 = z1 * z1;
  return (b0 + b1 * z1 + b2 * z2) / (1.0 - a1 * z1 - a2 * z2);
}

// Takes the rate in Hz and stores its reciprocal, the form in which the section keeps it.
CBiquadGain MakeBiquadGain(double b0, double b1, double b2, double a1, double a2, double rate) {
  CBiquadGain g;
  g.inputCoeff0 = b0;
  g.inputCoeff1 = b1;
  g.inputCoeff2 = b2;
  g.outputCoeff1 = a1;
  g.outputCoeff2 = a2;
  g.invSampleRate = 1.0 / rate;
  return g;
}

TEST(FrequencyResponse, FirstOrderCases) {
  // At 11025 Hz, a quarter of the rate, one delay turns the signal by 90 degrees: |0.5 + 0.5j| =
  // 0.7071 at 45 degrees, which is 0.125 turns. The last case has a gain of 1 / (1 - 0.5) = 2 at 0
  // Hz; subtracted feedback would give 0.667.
  struct Case {
    double b0, b1, a1, hz;
    float gain, phase;
  } cases[] = {
      {1, 0, 0, 0, 1.f, 0.f},         {1, 0, 0, 10000, 1.f, 0.f},
      {0.5, 0.5, 0, 0, 1.f, 0.f},     {0.5, 0.5, 0, 11025, 0.70710678f, 0.125f},
      {0.5, 0.5, 0, 22051, 0.f, 0.f},  // above half the rate: exactly 0
      {1, 0, 0.5, 0, 2.f, 0.f},        // the feedback adds
  };
  for (const Case& c : cases) {
    CMonoQuadGain gain;
    CMonoQuadPhaseShift phase;
    // Gain and phase are separate classes with fields of the same names, so each case fills both
    // with one section.
    gain.inputCoeff0 = phase.inputCoeff0 = c.b0;
    gain.inputCoeff1 = phase.inputCoeff1 = c.b1;
    gain.outputCoeff1 = phase.outputCoeff1 = c.a1;
    gain.invSampleRate = phase.invSampleRate = 1.0 / 44100;
    EXPECT_NEAR(gain.GetValue((float)c.hz), c.gain, 1e-5)
        << c.b0 << " " << c.b1 << " " << c.a1 << " @" << c.hz;
    EXPECT_NEAR(phase.GetValue((float)c.hz), c.phase, 1e-5)
        << c.b0 << " " << c.b1 << " " << c.a1 << " @" << c.hz;
  }
  // Two-point average at Nyquist: practically nothing left.
  CMonoQuadGain avg;
  avg.inputCoeff0 = avg.inputCoeff1 = 0.5;
  avg.invSampleRate = 1.0 / 44100;
  // 22050 Hz is half the rate and not above it, so the formula still runs and 0.5 - 0.5 may leave
  // a rounding residue. Hence a bound and not an exact zero.
  EXPECT_LT(avg.GetValue(22050.f), 1e-6f);
}

TEST(FrequencyResponse, BiquadMatchesComplexEvaluation) {
  // A low-pass-like section with complex poles (stable: |a2| < 1).
  const double b0 = 0.2, b1 = 0.4, b2 = 0.2, a1 = 0.6, a2 = -0.3, rate = 48000;
  CBiquadGain gain = MakeBiquadGain(b0, b1, b2, a1, a2, rate);
  CBiquadPhaseShift phase;
  phase.inputCoeff0 = b0;
  phase.inputCoeff1 = b1;
  phase.inputCoeff2 = b2;
  phase.outputCoeff1 = a1;
  phase.outputCoeff2 = a2;
  phase.invSampleRate = 1.0 / rate;
  // 23999 Hz is the last whole frequency below half the rate, next to the cut to zero tested at
  // 24001 Hz.
  for (double hz : {0.0, 100.0, 1000.0, 5000.0, 12000.0, 23999.0}) {
    const std::complex<double> h = Response(b0, b1, b2, a1, a2, hz, rate);
    EXPECT_NEAR(gain.GetValue((float)hz), std::abs(h), 1e-4 * std::abs(h) + 1e-6) << hz;
    // The phase is a difference of turns in [0, 1): it equals arg(H) modulo one turn.
    double turns = phase.GetValue((float)hz);
    EXPECT_GE(turns, -1.0);
    EXPECT_LE(turns, 1.0);
    double expected = std::arg(h) / (2 * kPi);
    // The remainder by 1.0 lies in [-0.5, 0.5] and drops whole turns: 0.9 against an expected -0.1
    // differs by 1.0, which becomes 0.
    double diff = std::remainder(turns - expected, 1.0);
    EXPECT_NEAR(diff, 0.0, 1e-5) << hz;
  }
  EXPECT_EQ(gain.GetValue(24001.f), 0.f);
  EXPECT_EQ(phase.GetValue(24001.f), 0.f);
}

TEST(FrequencyResponse, ToDecibelsLimits) {
  CTodBFunction def;
  struct Case {
    float x, dB;
  } defaults[] = {{1.f, 0.f}, {10.f, 20.f}, {0.f, -200.f}, {-3.f, -200.f}, {1e20f, 200.f}, {0.5f, -6.0206f}};
  // The value is 20 * log10(x), held within the limits: 0.5 gives -6.02, while 1e20 would give 400
  // and stops at 200. Zero and negative inputs have no logarithm and give the lower limit.
  for (const Case& c : defaults) EXPECT_NEAR(def.GetValue(c.x), c.dB, 1e-3) << c.x;
  CTodBFunction narrow;
  narrow.mindB = -60.f;
  narrow.maxdB = 6.f;
  // Unlimited, 0.0001 would be -80 dB and 4 about 12 dB, so both results come from the narrowed
  // limits.
  EXPECT_FLOAT_EQ(narrow.GetValue(0.0001f), -60.f);
  EXPECT_FLOAT_EQ(narrow.GetValue(4.f), 6.f);
  std::unique_ptr<IFunction> clone(narrow.Clone());
  // A clone that fell back to the default limits would return -80 here.
  EXPECT_FLOAT_EQ(clone->GetValue(0.0001f), -60.f);
}

void RegisterOnce() {
  static bool done = [] {
    using Vexa::Runtime::CObjectsFactory;
    using Vexa::Core::GetIdentifier;
    using Vexa::Runtime::TObjectFactory;
    // Both classes are registered in one step, so the two tests that need them can run alone or in
    // either order.
    auto& reg = CObjectsFactory::GetInstance();
    reg.Register(GetIdentifier<CBiquadGain>(), GetIdentifier<IFunction>(),
                 &TObjectFactory<CBiquadGain, IFunction>::GetInstance());
    reg.Register(GetIdentifier<CTodBFunction>(), GetIdentifier<IFunction>(),
                 &TObjectFactory<CTodBFunction, IFunction>::GetInstance());
    return true;
  }();
  (void)done;
}

TEST(FrequencyResponse, StoredFormRecreatesTheSection) {
  RegisterOnce();
  // These coefficients are sums of powers of two and short in decimal, so the text holds them
  // exactly and can be searched for -0.25. The reciprocal of 96000 is not exact, which is why the
  // curves are compared with EXPECT_FLOAT_EQ.
  const CBiquadGain original = MakeBiquadGain(0.25, -0.125, 0.0625, 0.5, -0.25, 96000);
  Vexa::Serialization::CXmlDataObject xml("Test");
  ASSERT_TRUE(Vexa::Serialization::WriteRuntimeObject(xml, "curve", &original));
  char* text = nullptr;
  ASSERT_TRUE(xml.ToText(text));
  const std::string doc(text);
  delete[] text;
  // The class identifier is stored exactly as spelled.
  EXPECT_NE(doc.find("{F5A5C4CC-51D6-49ec-A269-A3B2B1E8037E}"), std::string::npos) << doc;
  EXPECT_NE(doc.find("<outputCoeff2>-0.25</outputCoeff2>"), std::string::npos) << doc;

  Vexa::Serialization::CXmlDataObject back("Test");
  ASSERT_TRUE(back.FromText(doc.c_str(), (int)doc.size()));
  IFunction* read = nullptr;
  ASSERT_TRUE(Vexa::Serialization::ReadRuntimeObject(back, "curve", read));
  std::unique_ptr<IFunction> owned(read);
  ASSERT_NE(owned, nullptr);
  // 48000 Hz is exactly half of this rate, the highest frequency that still goes through the
  // formula.
  for (float hz : {0.f, 5000.f, 30000.f, 48000.f})
    EXPECT_FLOAT_EQ(owned->GetValue(hz), original.GetValue(hz)) << hz;
}

TEST(FrequencyResponse, ToDecibelsCreatedFromItsIdentifierHasDefaultLimits) {
  RegisterOnce();
  // The cast is valid only because the object is requested as IFunction: the identifier passed to
  // CreateAs and the target type of the cast have to agree.
  std::unique_ptr<IFunction> f(static_cast<IFunction*>(Vexa::Runtime::CObjectsFactory::GetInstance().CreateAs(
      "{999F366A-274C-4bd8-9E5A-B14A2865C500}", Vexa::Core::GetIdentifier<IFunction>())));
  ASSERT_NE(f, nullptr);
  EXPECT_FLOAT_EQ(f->GetValue(0.f), -200.f);
  // 1e30 would be 600 dB, so the upper limit shows.
  EXPECT_FLOAT_EQ(f->GetValue(1e30f), 200.f);
}

TEST(FrequencyResponse, ReadAttemptsEveryKey) {
  Vexa::Serialization::CMemDataObject record;
  record.WriteDouble("inputCoeff0", 2.0);
  record.WriteDouble("invSampleRate", 0.5);  // the three others are missing
  CMonoQuadGain g;
  // A value set beforehand tells a field left alone from one reset to a default. That
  // invSampleRate is still read shows that a missing key fails the call without ending it.
  g.outputCoeff1 = 7.0;
  EXPECT_FALSE(g.DeSerialize(record));
  EXPECT_EQ(g.inputCoeff0, 2.0);
  EXPECT_EQ(g.invSampleRate, 0.5);
  EXPECT_EQ(g.outputCoeff1, 7.0);  // missing key leaves the field alone
}

}  // namespace
