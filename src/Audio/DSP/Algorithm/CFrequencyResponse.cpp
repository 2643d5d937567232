/*
 * Computes gain and phase of first- and second-order filter sections at a frequency in Hz. Each
 * GetValue maps its coefficients to the common SSection, Evaluate finds numerator and denominator
 * on the unit circle, and Gain or Phase reduces the two to one number. CTodBFunction stands apart
 * and turns a linear gain into limited decibels. Storage goes through parallel lists of keys and
 * member pointers.
 */
#include "Audio/DSP/Algorithm/CFrequencyResponse.h"

#include <algorithm>
#include <cmath>

#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"

namespace Vexa::Audio::DSP::Algorithm {

namespace {

const double kTwoPi = 6.283185307179586476925286766559;

struct SComplex {
  double re;
  double im;
};

// The denominator is 1 - a1 z^-1 - a2 z^-2, so a1 and a2 are the feedback factors as added to the
// output; coefficients of the opposite sign convention must be negated first. FirstOrder and
// SecondOrder fill the fields by position, so their order matters.
struct SSection {
  double b0, b1, b2, a1, a2, invSampleRate;
};

// N and D of the section on e^{j theta}; false above half the sample rate.
bool Evaluate(const SSection& s, float frequency, SComplex& n, SComplex& d) {
  // The frequency as a fraction of the sample rate: 11025 Hz at 44100 Hz gives 0.25, a theta of a
  // quarter turn. Exactly 0.5 is still evaluated.
  const double w = static_cast<double>(frequency) * s.invSampleRate;
  if (w > 0.5) return false;
  const double theta = kTwoPi * w;
  const double c1 = std::cos(theta), s1 = std::sin(theta);
  const double c2 = std::cos(2.0 * theta), s2 = std::sin(2.0 * theta);
  n.re = s.b0 + s.b1 * c1 + s.b2 * c2;
  // The sines enter with a plus sign, the conjugate of the usual z^-1 form. Magnitudes do not
  // change, but a delay counts as positive phase: b1 = 1 alone gives +0.25 turn at a quarter of
  // the sample rate.
  n.im = s.b1 * s1 + s.b2 * s2;
  d.re = 1.0 - s.a1 * c1 - s.a2 * c2;
  d.im = -s.a1 * s1 - s.a2 * s2;
  return true;
}

double Magnitude(const SComplex& z) { return std::sqrt(z.re * z.re + z.im * z.im); }

// The angle of z in turns, in [0, 1).
double Turns(const SComplex& z) {
  const double m = Magnitude(z);
  // Zero has no angle, and the division below would fail on it.
  if (m == 0.0) return 0.0;
  // Rounding can put the cosine a hair outside [-1, 1].
  const double t = std::acos(std::max(-1.0, std::min(1.0, z.re / m))) / kTwoPi;
  // The arc cosine covers only the upper half plane, so the sign of im picks the half: -j gives t
  // = 0.25 and thus 0.75.
  return z.im < 0.0 ? 1.0 - t : t;
}

float Gain(const SSection& s, float frequency) {
  SComplex n, d;
  if (!Evaluate(s, frequency, n, d)) return 0.f;
  const double md = Magnitude(d);
  // A pole right on the unit circle: the response is unbounded there.
  if (md == 0.0) return HUGE_VALF;
  // With b0 = 1, a1 = 0.5 and the rest 0, the gain at 0 Hz is 1 / 0.5 = 2.
  return static_cast<float>(Magnitude(n) / md);
}

float Phase(const SSection& s, float frequency) {
  SComplex n, d;
  if (!Evaluate(s, frequency, n, d)) return 0.f;
  // In turns, not radians. The difference is not wrapped, so it can be negative and can jump by a
  // whole turn between neighbouring frequencies.
  return static_cast<float>(Turns(n) - Turns(d));
}

// Zeros for b2 and a2 drop the second-order terms, so one Evaluate serves both kinds.
SSection FirstOrder(const CMonoQuadFrequencyResponse& r) {
  return {r.inputCoeff0, r.inputCoeff1, 0.0, r.outputCoeff1, 0.0, r.invSampleRate};
}

SSection SecondOrder(const CBiquadFrequencyResponse& r) {
  return {r.inputCoeff0, r.inputCoeff1, r.inputCoeff2, r.outputCoeff1, r.outputCoeff2, r.invSampleRate};
}

// Every key is attempted even after one failed.
template <size_t N>
bool WriteDoubles(Serialization::IWriteDataStream& stream, const char* const (&keys)[N],
                  const double* const (&values)[N]) {
  bool ok = true;
  // N is deduced from both arrays, so lists of different lengths do not compile. A swapped order
  // does compile and would store values under the wrong keys.
  for (size_t i = 0; i < N; ++i) ok = stream.WriteDouble(keys[i], *values[i]) && ok;
  return ok;
}

template <size_t N>
bool ReadDoubles(const Serialization::IReadDataStream& stream, const char* const (&keys)[N],
                 double* const (&values)[N]) {
  bool ok = true;
  for (size_t i = 0; i < N; ++i) ok = stream.ReadDouble(keys[i], *values[i]) && ok;
  return ok;
}

// Keys pair by index with the values arrays in Serialize and DeSerialize, so all three change
// together. Data already stored is found only under these spellings.
const char* const kFirstOrderKeys[] = {"inputCoeff0", "inputCoeff1", "outputCoeff1", "invSampleRate"};
const char* const kSecondOrderKeys[] = {"inputCoeff0",  "inputCoeff1",  "inputCoeff2",
                                        "outputCoeff1", "outputCoeff2", "invSampleRate"};

}  // namespace

bool CMonoQuadFrequencyResponse::Serialize(Serialization::IWriteDataStream& stream) const {
  const double* const values[] = {&inputCoeff0, &inputCoeff1, &outputCoeff1, &invSampleRate};
  return WriteDoubles(stream, kFirstOrderKeys, values);
}

bool CMonoQuadFrequencyResponse::DeSerialize(const Serialization::IReadDataStream& stream) {
  double* const values[] = {&inputCoeff0, &inputCoeff1, &outputCoeff1, &invSampleRate};
  return ReadDoubles(stream, kFirstOrderKeys, values);
}

bool CBiquadFrequencyResponse::Serialize(Serialization::IWriteDataStream& stream) const {
  const double* const values[] = {&inputCoeff0,  &inputCoeff1,  &inputCoeff2,
                                  &outputCoeff1, &outputCoeff2, &invSampleRate};
  return WriteDoubles(stream, kSecondOrderKeys, values);
}

bool CBiquadFrequencyResponse::DeSerialize(const Serialization::IReadDataStream& stream) {
  double* const values[] = {&inputCoeff0,  &inputCoeff1,  &inputCoeff2,
                            &outputCoeff1, &outputCoeff2, &invSampleRate};
  return ReadDoubles(stream, kSecondOrderKeys, values);
}

float CMonoQuadGain::GetValue(float frequency) const { return Gain(FirstOrder(*this), frequency); }
float CMonoQuadPhaseShift::GetValue(float frequency) const { return Phase(FirstOrder(*this), frequency); }
float CBiquadGain::GetValue(float frequency) const { return Gain(SecondOrder(*this), frequency); }
float CBiquadPhaseShift::GetValue(float frequency) const { return Phase(SecondOrder(*this), frequency); }

const char* CMonoQuadGain::GetTypeID() const { return Core::GetIdentifier<CMonoQuadGain>(); }
const char* CMonoQuadPhaseShift::GetTypeID() const { return Core::GetIdentifier<CMonoQuadPhaseShift>(); }
const char* CBiquadGain::GetTypeID() const { return Core::GetIdentifier<CBiquadGain>(); }
const char* CBiquadPhaseShift::GetTypeID() const { return Core::GetIdentifier<CBiquadPhaseShift>(); }
const char* CTodBFunction::GetTypeID() const { return Core::GetIdentifier<CTodBFunction>(); }

float CTodBFunction::GetValue(float x) const {
  // Starting from mindB covers zero and negative x, which have no logarithm.
  double v = mindB;
  if (x > 0.f) v = std::max(v, 20.0 * std::log10(static_cast<double>(x)));
  // The upper limit comes last and wins if the two cross. With limits of -60 and 12, x = 0.5 gives
  // about -6.02, x = 0 gives -60 and x = 10 gives 12 instead of 20. An infinite gain ends at maxdB
  // too.
  return static_cast<float>(std::min(v, static_cast<double>(maxdB)));
}

bool CTodBFunction::Serialize(Serialization::IWriteDataStream& stream) const {
  bool ok = stream.WriteFloat("mindB", mindB);
  ok = stream.WriteFloat("maxdB", maxdB) && ok;
  return ok;
}

bool CTodBFunction::DeSerialize(const Serialization::IReadDataStream& stream) {
  bool ok = stream.ReadFloat("mindB", mindB);
  ok = stream.ReadFloat("maxdB", maxdB) && ok;
  return ok;
}

}  // namespace Vexa::Audio::DSP::Algorithm
