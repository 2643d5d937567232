/*
 * Gives audio tests float vectors, parameter variations of any shape and a filter that records how
 * it is driven. Values and ToVector convert between plain floats and the library's vectors, and
 * CFakeVariations serves such vectors as rows. CSpyFilter appends a word to log for each logged
 * call and keeps its arguments in public fields. Its Reset and ProcessTail log first and then
 * forward to the base, so hooks that the base calls from there follow in the log.
 */
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "Audio/DSP/CBaseCoreDSPFilter.h"
#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/CProcessInfo.h"
#include "Audio/DSP/IParamsVariations.h"
#include "DataModel/Objects/CProductInfo.h"
#include "DataModel/Objects/IParamValueToText.h"

namespace AudioTest {

using Vexa::Audio::DSP::CParamsValues;

inline CParamsValues Values(std::initializer_list<float> values) {
  CParamsValues result(static_cast<int>(values.size()));
  int i = 0;
  for (float value : values) result.SetAt(i++, value);
  return result;
}

inline std::vector<float> ToVector(const Vexa::Containers::TIConstValueVector<float>& values) {
  std::vector<float> result;
  for (int i = 0; i < values.GetCount(); ++i) result.push_back(values.GetAt(i));
  return result;
}

// Variations with any count and any rows, including counts above three and
// rows of the wrong size, as a host adapter might hand them over.
class CFakeVariations : public Vexa::Audio::DSP::IParamsVariations {
 public:
  // The count is stored as given and never checked against the rows. With a count of 5 and two
  // rows, GetCount returns 5 while GetValues returns null for rows 2 to 4.
  CFakeVariations(int count, std::vector<std::vector<float>> rows) : m_count(count) {
    for (const std::vector<float>& row : rows) {
      m_rows.emplace_back(static_cast<int>(row.size()));
      for (size_t i = 0; i < row.size(); ++i) m_rows.back().SetAt(static_cast<int>(i), row[i]);
    }
  }

  int GetCount() const override { return m_count; }
  const Vexa::Containers::TIConstValueVector<float>* GetValues(int row) const override {
    return row >= 0 && row < static_cast<int>(m_rows.size()) ? &m_rows[static_cast<size_t>(row)] : nullptr;
  }

 private:
  int m_count;
  std::vector<CParamsValues> m_rows;
};

// A filter of its own descriptions that logs what the base makes it do and
// writes a recognisable output: every output sample becomes input + 1000.
class CSpyFilter : public Vexa::Audio::DSP::CBaseCoreDSPFilter {
 public:
  CSpyFilter(int inputs = 1, int outputs = 1) : m_processInfo(inputs, outputs) {}
  // IFilter is a virtual base, so this most derived class has to initialise it. The log and the
  // recorded fields are not copied: a clone starts with an empty log and lastInputCount at -1.
  CSpyFilter(const CSpyFilter& source)
      : IFilter(), CBaseCoreDSPFilter(source), m_processInfo(source.m_processInfo) {}

  void AddSetting(const char* name, float defaultValue) { AddInfo(settingsInfo, name, defaultValue); }
  void AddParam(const char* name, float defaultValue) { AddInfo(paramsInfo, name, defaultValue); }
  // This setter and the next two write fields of the base directly and log nothing.
  void SetTailLength(int samples) { tailLength = samples; }
  void SetLatency(int samples) { latency = samples; }
  void SetTailCounter(int64_t samples) { tailCounter = samples; }

  IFilter* Clone() const override { return new CSpyFilter(*this); }
  const Vexa::DataModel::Objects::IConstProductInfo& GetProductInfo() const override {
    static const Vexa::DataModel::Objects::CProductInfo info("Spy", "0", "", "");
    return info;
  }
  const Vexa::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_processInfo; }

  // Replaces the base's version without calling it; the values are copied, so the test can read
  // them after the caller's vector is gone.
  void SetParams(const TValues& values) override {
    Log("SetParams");
    params = ToVector(values);
  }
  void Reset() override {
    Log("Reset");
    CBaseCoreDSPFilter::Reset();
  }
  void SkipSamples(int sampleCount) override {
    Log("SkipSamples");
    skipped += sampleCount;
  }
  void Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
               const Vexa::Audio::DSP::IParamsVariations*) override {
    Log("Process");
    lastInputCount = inputs.GetCount();
    // Inputs are recorded before any output is written, so the record stays right when both share
    // a buffer. Samples are stored channel after channel: two channels of three samples give six
    // values, the first three from channel 0.
    lastInputs.clear();
    for (int c = 0; c < inputs.GetCount(); ++c) {
      const float* in = inputs.GetAt(c)->GetData();
      const int stride = inputs.GetAt(c)->GetStride();
      for (int k = 0; k < sampleCount; ++k) lastInputs.push_back(in[k * stride]);
    }
    lastOutputs = &outputs;
    // Only channels present on both sides are written; with one input and two outputs, the second
    // output keeps what it held.
    const int count = inputs.GetCount() < outputs.GetCount() ? inputs.GetCount() : outputs.GetCount();
    for (int c = 0; c < count; ++c) {
      const float* in = inputs.GetAt(c)->GetData();
      const int inStride = inputs.GetAt(c)->GetStride();
      float* out = outputs.GetAt(c)->GetData();
      const int outStride = outputs.GetAt(c)->GetStride();
      for (int k = 0; k < sampleCount; ++k) out[k * outStride] = in[k * inStride] + 1000.f;
    }
  }
  bool ProcessTail(TStreams& outputs, int sampleCount,
                   const Vexa::Audio::DSP::IParamsVariations* variations) override {
    Log("ProcessTail");
    lastTailOutputs = &outputs;
    return CBaseCoreDSPFilter::ProcessTail(outputs, sampleCount, variations);
  }

  std::string log;
  std::vector<float> params;
  std::vector<float> appliedSettings;
  std::vector<float> lastInputs;
  // Stays -1 until Process runs, which tells "not called" from "called with no inputs".
  int lastInputCount = -1;
  int skipped = 0;
  // Addresses of the caller's streams, not owned; they serve to compare identity and may dangle
  // once the call has returned.
  TStreams* lastOutputs = nullptr;
  TStreams* lastTailOutputs = nullptr;

 protected:
  void ApplySettings(const TValues& settings) override {
    Log("ApplySettings");
    appliedSettings = ToVector(settings);
  }
  void ResetState() override { Log("ResetState"); }
  void UpdateOutputParamsValues() override { Log("UpdateOutputParamsValues"); }
  void UpdateOutputCurves() override { Log("UpdateOutputCurves"); }

 private:
  void Log(const char* what) {
    if (!log.empty()) log += " ";
    log += what;
  }
  static void AddInfo(TParamInfos& infos, const char* name, float defaultValue) {
    // The count before growing is the index of the slot that the resize adds.
    const int index = infos.GetCount();
    infos.GetVector().SetSize(index + 1, true);
    infos.GetVector()[index] = Vexa::DataModel::Objects::CParamInfo(
        name, -100.f, Vexa::DataModel::Objects::kParamTypeFloat, 100.f, defaultValue);
  }

  Vexa::Audio::DSP::CProcessInfo m_processInfo;
};

inline std::string ToText(const Vexa::DataModel::Objects::IParamValueToText& converter, float value) {
  // Starting from null makes a converter that sets no text show up as "(null)". Otherwise the text
  // belongs to this function and must come from new[], as it is released with delete[].
  char* text = nullptr;
  converter.ValueToText(value, text);
  std::string result = text ? text : "(null)";
  delete[] text;
  return result;
}

}  // namespace AudioTest
