/*
 * Copies its input to its output unchanged and carries one output value beside the audio, which
 * Process neither reads nor writes. The constructor gives the description list and the value list
 * one entry each, so 0 is the valid index in both. A clone starts from the source's stream layout
 * and values through the copy constructor.
 */
#pragma once

#include "Audio/DSP/CBaseCoreDSPFilter.h"
#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/CProcessInfo.h"
#include "DataModel/Objects/CProductInfo.h"

namespace DXFilterTest {

// A stereo pass-through with one output parameter, "Level" from 0 to 1, whose
// value the test sets: what the gain product lacks to drive MIDI output.
class CMeterFilter : public Vexa::Audio::DSP::CBaseCoreDSPFilter {
 public:
  CMeterFilter() : processInfo(2, 2), values(1) {
    outputParamsInfo.GetVector().SetSize(1, true);
    outputParamsInfo.GetVector()[0] = Vexa::DataModel::Objects::CParamInfo(
        "Level", 0.f, Vexa::DataModel::Objects::kParamTypeFloat, 1.f, 0.f);
  }
  // IFilter is a virtual base, so this most derived class has to initialize it itself.
  CMeterFilter(const CMeterFilter& source)
      : IFilter(), CBaseCoreDSPFilter(source), processInfo(source.processInfo), values(source.values) {}

  IFilter* Clone() const override { return new CMeterFilter(*this); }
  const Vexa::DataModel::Objects::IConstProductInfo& GetProductInfo() const override {
    static const Vexa::DataModel::Objects::CProductInfo info("Meter", "1", "", "");
    return info;
  }
  const Vexa::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return processInfo; }
  void Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
               const Vexa::Audio::DSP::IParamsVariations*) override {
    // Channels missing on either side are passed over, and so is a channel with a null data
    // pointer; such outputs keep what they held. With a stride of 2, frame 3 lies at element 6.
    for (int c = 0; c < inputs.GetCount() && c < outputs.GetCount(); ++c) {
      const float* in = inputs.GetAt(c)->GetData();
      float* out = outputs.GetAt(c)->GetData();
      for (int k = 0; in && out && k < sampleCount; ++k)
        out[k * outputs.GetAt(c)->GetStride()] = in[k * inputs.GetAt(c)->GetStride()];
    }
  }
  const TValues& GetOutputParamsValues() const override { return values; }

 private:
  Vexa::Audio::DSP::CProcessInfo processInfo;
  Vexa::Audio::DSP::CDynamicParamsValues values;
};

}  // namespace DXFilterTest
