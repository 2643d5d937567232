#pragma once

#include "Audio/DSP/Algorithm/CFrequencyResponse.h"
#include "Audio/DSP/Algorithm/TFiltersCascade.h"
#include "Core/TDynamicVector.h"
#include "Core/TIdentifier.h"
#include "Math/IFunction.h"

namespace Vexa::Audio::DSP::Algorithm {

// The magnitude of a filter cascade as a curve of the frequency in Hz: the
// product of one response per second-order section and, when useOddStage is
// set, of the first-order section's. With no section and no odd stage it is 1.
//
// Stored as "biquads" (item prefix "filter": "filterCount", "filter0", ...),
// "useOddStage" and "oddFilter".
class CFilterCascadeGainResponse : public virtual Math::IFunction {
 public:
  using TBiquads = Core::TDynamicVector<CBiquadGain>;

  // Room for that many sections, so that SetFromCascade with no more active
  // sections does not allocate (on the audio thread). Copies do not keep it.
  void Reserve(int sectionCapacity);

  // The active sections of the cascade (and its first-order section when it
  // is odd) at the sample rate of which invSampleRate is the inverse.
  void SetFromCascade(const TFiltersCascade<double>& cascade, double invSampleRate);
  // No section, useOddStage set and a first-order section of zeros: 0.
  void SetInactive();

  float GetValue(float frequency) const override;
  Math::IFunction* Clone() const override { return new CFilterCascadeGainResponse(*this); }
  const char* GetTypeID() const override;
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // The sections are resized to the stored count; a missing count leaves them
  // as they were. Every key is attempted.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  TBiquads biquads;
  bool useOddStage = false;
  CMonoQuadGain oddFilter;
};

}  // namespace Vexa::Audio::DSP::Algorithm

// Stored in states as spelled: never change it.
VEXA_IDENTIFIER(Vexa::Audio::DSP::Algorithm::CFilterCascadeGainResponse,
                "{72AD14F5-FAB4-49ca-ADF7-1D4E49DA19FF}")
