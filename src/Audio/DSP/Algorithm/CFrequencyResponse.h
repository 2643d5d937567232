#pragma once

#include "Core/TIdentifier.h"
#include "Math/IFunction.h"

namespace Vexa::Audio::DSP::Algorithm {

// Frequency responses of filter sections as curves of the frequency in Hz,
// for the editor's displays. Computed in double precision; above half the
// sample rate every response is 0. The owners set the coefficients directly
// when they redesign a section.

// First-order section y[n] = b0 x[n] + b1 x[n-1] + a1 y[n-1]. Stored as
// "inputCoeff0", "inputCoeff1", "outputCoeff1", "invSampleRate".
class CMonoQuadFrequencyResponse : public virtual Math::IFunction {
 public:
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  double inputCoeff0 = 0.0;
  double inputCoeff1 = 0.0;
  double outputCoeff1 = 0.0;
  double invSampleRate = 0.0;
};

// |N| / |D| of the first-order section.
class CMonoQuadGain : public CMonoQuadFrequencyResponse {
 public:
  float GetValue(float frequency) const override;
  Math::IFunction* Clone() const override { return new CMonoQuadGain(*this); }
  const char* GetTypeID() const override;
};

// turns(N) - turns(D) of the first-order section, between -1 and 1 turns.
class CMonoQuadPhaseShift : public CMonoQuadFrequencyResponse {
 public:
  float GetValue(float frequency) const override;
  Math::IFunction* Clone() const override { return new CMonoQuadPhaseShift(*this); }
  const char* GetTypeID() const override;
};

// Second-order section y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] + a1 y[n-1] +
// a2 y[n-2]. Stored as "inputCoeff0", "inputCoeff1", "inputCoeff2",
// "outputCoeff1", "outputCoeff2", "invSampleRate".
class CBiquadFrequencyResponse : public virtual Math::IFunction {
 public:
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  double inputCoeff0 = 0.0;
  double inputCoeff1 = 0.0;
  double inputCoeff2 = 0.0;
  double outputCoeff1 = 0.0;
  double outputCoeff2 = 0.0;
  double invSampleRate = 0.0;
};

class CBiquadGain : public CBiquadFrequencyResponse {
 public:
  float GetValue(float frequency) const override;
  Math::IFunction* Clone() const override { return new CBiquadGain(*this); }
  const char* GetTypeID() const override;
};

class CBiquadPhaseShift : public CBiquadFrequencyResponse {
 public:
  float GetValue(float frequency) const override;
  Math::IFunction* Clone() const override { return new CBiquadPhaseShift(*this); }
  const char* GetTypeID() const override;
};

// Linear magnitude to decibels, limited to [mindB, maxdB]; 0 and below give
// mindB. Stored as "mindB", "maxdB".
class CTodBFunction : public virtual Math::IFunction {
 public:
  float GetValue(float x) const override;
  Math::IFunction* Clone() const override { return new CTodBFunction(*this); }
  const char* GetTypeID() const override;
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  float mindB = -200.f;
  float maxdB = 200.f;
};

}  // namespace Vexa::Audio::DSP::Algorithm

// Stored in presets and states as spelled: never change them.
VEXA_IDENTIFIER(Vexa::Audio::DSP::Algorithm::CMonoQuadGain, "{6B11EF2E-A2FC-461f-8775-5CAA554B2F35}")
VEXA_IDENTIFIER(Vexa::Audio::DSP::Algorithm::CMonoQuadPhaseShift, "{48B0C70A-D795-4688-B588-A030C7283963}")
VEXA_IDENTIFIER(Vexa::Audio::DSP::Algorithm::CBiquadGain, "{F5A5C4CC-51D6-49ec-A269-A3B2B1E8037E}")
VEXA_IDENTIFIER(Vexa::Audio::DSP::Algorithm::CBiquadPhaseShift, "{EAC674E4-4C25-46bd-8D83-F9BB83604BA7}")
VEXA_IDENTIFIER(Vexa::Audio::DSP::Algorithm::CTodBFunction, "{999F366A-274C-4bd8-9E5A-B14A2865C500}")
