#pragma once

#include <string>
#include <vector>

#include "Audio/DSP/CBaseCoreDSPFilter.h"
#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/CProcessInfo.h"
#include "DXPlugin/CMediaParams.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/CProductInfo.h"

namespace DXTest {

namespace DX = VexaExt::DXPlugin;
namespace DMO = VexaExt::DMO;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::EParamType;

// A DSP filter of its own parameter lists that passes audio through times a
// factor (its first input parameter, 1 without one) and reports its output
// values as they are set.
class CListFilter : public Vexa::Audio::DSP::CBaseCoreDSPFilter {
 public:
  CListFilter(int audioInputs = 2, int audioOutputs = 2)
      : processInfo(audioInputs, audioOutputs), outputValues(0) {}
  CListFilter(const CListFilter& source)
      : IFilter(),
        CBaseCoreDSPFilter(source),
        processInfo(source.processInfo),
        outputValues(source.outputValues) {}

  void AddParam(const char* name, float minimum, float maximum, float defaultValue,
                EParamType type = Vexa::DataModel::Objects::kParamTypeFloat, const char* unit = "") {
    Add(paramsInfo, CParamInfo(name, minimum, type, maximum, defaultValue, unit));
  }
  void AddOutput(const char* name, float minimum, float maximum, float defaultValue) {
    Add(outputParamsInfo,
        CParamInfo(name, minimum, Vexa::DataModel::Objects::kParamTypeFloat, maximum, defaultValue));
  }
  void SetTail(int samples) { tailLength = samples; }

  IFilter* Clone() const override { return new CListFilter(*this); }
  const Vexa::DataModel::Objects::IConstProductInfo& GetProductInfo() const override {
    static const Vexa::DataModel::Objects::CProductInfo info("List", "1", "", "");
    return info;
  }
  const Vexa::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return processInfo; }
  void SetParams(const TValues& values) override {
    ++setParamsCount;
    lastParams.assign(values.GetCount(), 0.f);
    for (int i = 0; i < values.GetCount(); ++i) lastParams[i] = values.GetAt(i);
  }
  void Process(const TConstStreams& inputs, TStreams& outputs, int sampleCount,
               const Vexa::Audio::DSP::IParamsVariations* variations) override;
  const TValues& GetOutputParamsValues() const override { return outputValues; }
  void SetOutputValue(int index, float value) {
    if (outputValues.GetCount() <= index) outputValues.GetVector().SetSize(index + 1, true);
    outputValues.SetAt(index, value);
  }
  void UpdateOutputs() override { ++updateOutputsCount; }
  // While the tail lasts its samples are tailValue, so a test tells them from silence.
  bool ProcessTail(TStreams& outputs, int sampleCount,
                   const Vexa::Audio::DSP::IParamsVariations* variations) override;

  float tailValue = 0.5f;
  // Added to tailValue after each tail buffer.
  float tailStep = 0.f;

  std::vector<float> lastParams;
  int setParamsCount = 0;
  int updateOutputsCount = 0;
  // Per Process call: the sample count and the variation rows in use.
  struct Call {
    int frames;
    int rows;
    std::vector<std::vector<float>> values;
  };
  std::vector<Call> calls;
  bool recordCalls = true;

 private:
  static void Add(TParamInfos& infos, const CParamInfo& info) {
    const int index = infos.GetCount();
    infos.GetVector().SetSize(index + 1, true);
    infos.GetVector()[index] = info;
  }

  Vexa::Audio::DSP::CProcessInfo processInfo;
  Vexa::Audio::DSP::CDynamicParamsValues outputValues;
};

// The filter side of the media parameters: records what they ask of it and
// answers their COM requests like the DX filter does.
class CTestOwner : public IUnknown, public DX::IMediaParamsOwner {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }

  void NotifyParamChanged(DWORD index) override { notified.push_back(index); }
  void ApplyParamsWhenIdle() override { ++applied; }

  DX::CMediaParams* params = nullptr;
  long references = 1;
  std::vector<DWORD> notified;
  int applied = 0;
};

// A host's callback that records every call.
class CHostCallback : public DMO::IMediaParamsUICallback {
 public:
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
  ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
  HRESULT STDMETHODCALLTYPE ParamsBeginCapture(DWORD* indexes, DWORD count) override {
    log.push_back("begin " + Indexes(indexes, count));
    return answer;
  }
  HRESULT STDMETHODCALLTYPE ParamsChanged(DWORD* indexes, DWORD count, DMO::MP_DATA* values) override;
  HRESULT STDMETHODCALLTYPE ParamsEndCapture(DWORD* indexes, DWORD count) override {
    log.push_back("end " + Indexes(indexes, count));
    return answer;
  }

  static std::string Indexes(const DWORD* indexes, DWORD count);

  long references = 1;
  HRESULT answer = S_OK;
  std::vector<std::string> log;
};

// A segment in seconds.
DMO::MP_ENVELOPE_SEGMENT Segment(double startSeconds, double endSeconds, float startValue, float endValue,
                                 DMO::MP_CURVE_TYPE curve);

inline REFERENCE_TIME Seconds(double seconds) { return static_cast<REFERENCE_TIME>(seconds * 1e7 + 0.5); }

}  // namespace DXTest
