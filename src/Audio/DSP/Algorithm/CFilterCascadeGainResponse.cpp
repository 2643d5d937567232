/*
 * Copies the coefficients of a filter cascade into one response object per section and multiplies
 * their magnitudes at the frequency asked for. The copy is a snapshot: later changes to the
 * cascade show only after another SetFromCascade. Serialize and DeSerialize store and restore that
 * snapshot without needing the cascade.
 */
#include "Audio/DSP/Algorithm/CFilterCascadeGainResponse.h"

#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/TVectorSerializer.h"

namespace Vexa::Audio::DSP::Algorithm {

namespace {

const char* const kBiquadsKey = "biquads";
const char* const kItemPrefix = "filter";

}  // namespace

void CFilterCascadeGainResponse::Reserve(int sectionCapacity) {
  if (sectionCapacity <= biquads.GetCapacity()) return;
  const int size = biquads.GetSize();
  // Growing for a moment gains the room; going back to the old size keeps the added sections out
  // of GetValue's product.
  biquads.SetSize(sectionCapacity, true);
  biquads.SetSize(size, false);
}

void CFilterCascadeGainResponse::SetFromCascade(const TFiltersCascade<double>& cascade,
                                                double invSampleRate) {
  const int count = cascade.GetCount();
  biquads.SetSize(count, false);
  for (int i = 0; i < count; ++i) {
    const TFiltersCascade<double>::SSection& s = cascade.GetSection(i);
    CBiquadGain& g = biquads[i];
    g.inputCoeff0 = s.b0;
    g.inputCoeff1 = s.b1;
    g.inputCoeff2 = s.b2;
    g.outputCoeff1 = s.a1;
    g.outputCoeff2 = s.a2;
    g.invSampleRate = invSampleRate;
  }
  useOddStage = cascade.IsOdd();
  const TFiltersCascade<double>::SFirstOrder& f = cascade.GetFirstOrder();
  // Serialize writes oddFilter whatever useOddStage says, so zeros keep an earlier odd cascade's
  // coefficients out of the stored state.
  oddFilter.inputCoeff0 = useOddStage ? f.b0 : 0.0;
  oddFilter.inputCoeff1 = useOddStage ? f.b1 : 0.0;
  oddFilter.outputCoeff1 = useOddStage ? f.a1 : 0.0;
  oddFilter.invSampleRate = useOddStage ? invSampleRate : 0.0;
}

void CFilterCascadeGainResponse::SetInactive() {
  biquads.SetSize(0, false);
  // With the flag off and no section the product would be 1. The zeros give a numerator of 0 over
  // a denominator of 1, hence 0.
  useOddStage = true;
  oddFilter.inputCoeff0 = oddFilter.inputCoeff1 = oddFilter.outputCoeff1 = oddFilter.invSampleRate = 0.0;
}

float CFilterCascadeGainResponse::GetValue(float frequency) const {
  float result = useOddStage ? oddFilter.GetValue(frequency) : 1.f;
  // Gains of 0.5 and 0.8 give 0.4.
  for (int i = 0; i < biquads.GetSize(); ++i) result *= biquads[i].GetValue(frequency);
  return result;
}

const char* CFilterCascadeGainResponse::GetTypeID() const {
  return Core::GetIdentifier<CFilterCascadeGainResponse>();
}

bool CFilterCascadeGainResponse::Serialize(Serialization::IWriteDataStream& stream) const {
  bool ok = Serialization::WriteVector(stream, biquads, kBiquadsKey, kItemPrefix);
  // The call stands before && so that an earlier failure cannot skip it.
  ok = stream.WriteBool("useOddStage", useOddStage) && ok;
  ok = stream.WriteObject("oddFilter", oddFilter) && ok;
  return ok;
}

// Nothing is rolled back: after a false result the object can hold read values beside earlier
// ones.
bool CFilterCascadeGainResponse::DeSerialize(const Serialization::IReadDataStream& stream) {
  Serialization::TDynamicVectorDeSerializer<CBiquadGain> reader(biquads, kItemPrefix);
  bool ok = stream.ReadObject(kBiquadsKey, reader);
  ok = stream.ReadBool("useOddStage", useOddStage) && ok;
  ok = stream.ReadObject("oddFilter", oddFilter) && ok;
  return ok;
}

}  // namespace Vexa::Audio::DSP::Algorithm
