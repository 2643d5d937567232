#include "dxplugin/Support/DXStreamSupport.h"

#include <cstring>

namespace DXTest {

namespace {

const BYTE kGuard = 0xA5;
const long kGuardBytes = 64;

}  // namespace

// The whole buffer starts as kGuard, not only the guard behind it, so an unwritten byte reads 0xA5
// instead of 0. A size of 100 gives 164 bytes, with the guard in 100 to 163.
CTestSample::CTestSample(long sampleSize, bool silenceMark)
    : size(sampleSize),
      hasSilenceMark(silenceMark),
      bytes(static_cast<size_t>(sampleSize + kGuardBytes), kGuard) {}

HRESULT STDMETHODCALLTYPE CTestSample::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // Counted before the answer is chosen, so a sample without the mark also shows that it was
  // asked.
  if (IsEqualIID(iid, VexaExt::DirectShow::IID_ISilentMediaSample)) ++silenceQueries;
  // Both base interfaces bring their own IUnknown. COM identity needs one fixed pointer for it, so
  // IUnknown is answered through IMediaSample.
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, IID_IMediaSample)) {
    *object = static_cast<IMediaSample*>(this);
  } else if (hasSilenceMark && IsEqualIID(iid, VexaExt::DirectShow::IID_ISilentMediaSample)) {
    *object = static_cast<VexaExt::DirectShow::ISilentMediaSample*>(this);
  } else {
    return E_NOINTERFACE;
  }
  AddRef();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSample::GetPointer(BYTE** buffer) {
  if (!buffer) return E_POINTER;
  *buffer = bytes.data();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSample::GetTime(REFERENCE_TIME* startTime, REFERENCE_TIME* end) {
  // Without a start time neither output is written.
  if (!hasStart) return VFW_E_SAMPLE_TIME_NOT_SET;
  *startTime = start;
  *end = stop;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSample::SetTime(REFERENCE_TIME* startTime, REFERENCE_TIME* end) {
  // A null start removes the time, so GetTime fails again. A start without an end gives a sample
  // whose stop equals its start.
  hasStart = startTime != nullptr;
  start = startTime ? *startTime : 0;
  stop = end ? *end : start;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSample::SetSyncPoint(BOOL value) {
  syncPoint = value != FALSE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSample::SetPreroll(BOOL value) {
  preroll = value != FALSE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSample::SetActualDataLength(long length) {
  // The limit is the size without the guard, so a length set here can't cover guard bytes.
  if (length < 0 || length > size) return VFW_E_BUFFER_OVERFLOW;
  actual = length;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSample::GetMediaType(AM_MEDIA_TYPE** type) {
  if (type) *type = nullptr;
  // S_FALSE with a null type is the DirectShow way to say that the format has not changed.
  return S_FALSE;
}

HRESULT STDMETHODCALLTYPE CTestSample::SetDiscontinuity(BOOL value) {
  discontinuity = value != FALSE;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CTestSample::SetSilent(BOOL value) {
  silentMark = value;
  return S_OK;
}

bool CTestSample::GuardIntact() const {
  for (long i = size; i < size + kGuardBytes; ++i) {
    if (bytes[static_cast<size_t>(i)] != kGuard) return false;
  }
  return true;
}

CTestOutputPin::CTestOutputPin(long sampleSize, int poolSize) {
  for (int i = 0; i < poolSize; ++i) pool.emplace_back(new CTestSample(sampleSize));
}

CTestOutputPin::~CTestOutputPin() {
  // Runs before the members are destroyed, so the pool's samples behind these raw pointers still
  // exist.
  for (CTestSample* sample : held) sample->Release();
}

HRESULT CTestOutputPin::GetOutputSample(IMediaSample** sample) {
  // The next sample that nobody holds; downstream may still keep the others.
  for (size_t tried = 0; tried < pool.size(); ++tried) {
    CTestSample* candidate = pool[next].get();
    // Advances past busy samples too, so the search goes round the pool instead of favouring its
    // first entries. If all are held, the call fails at once and does not wait.
    next = (next + 1) % pool.size();
    if (candidate->references == 1) {
      candidate->AddRef();
      // Only the data length is reset. Times, flags and buffer bytes are still those of the
      // sample's last use.
      candidate->actual = 0;
      *sample = candidate;
      return S_OK;
    }
  }
  return VFW_E_TIMEOUT;
}

HRESULT CTestOutputPin::DeliverOutputSample(IMediaSample* sample) {
  ++deliveries;
  if (holdDelivered) {
    sample->AddRef();
    // The cast is valid only for a CTestSample, such as those GetOutputSample lends.
    held.push_back(static_cast<CTestSample*>(sample));
  }
  if (record) {
    BYTE* data = nullptr;
    sample->GetPointer(&data);
    const long length = sample->GetActualDataLength();
    deliveredLengths.push_back(length);
    // The bytes are copied because the sample may be lent again and overwritten. This happens even
    // when deliverAnswer is a failure.
    delivered.insert(delivered.end(), data, data + length);
  }
  return deliverAnswer;
}

WAVEFORMATEX Format(WORD tag, WORD channels, DWORD rate, WORD bits) {
  WAVEFORMATEX format = {};
  format.wFormatTag = tag;
  format.nChannels = channels;
  format.nSamplesPerSec = rate;
  format.wBitsPerSample = bits;
  // Stereo at 16 bits gives 2 * 16 / 8 = 4 bytes per frame, and so 192000 bytes per second at
  // 48000 Hz.
  format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  format.nAvgBytesPerSec = rate * format.nBlockAlign;
  return format;
}

CTestProcessor::CTestProcessor(Vexa::Audio::DSP::IFilter* filter,
                               Vexa::Audio::Plugin::IStaticSettings& settings)
    : CDXPlugProcessor(filter, nullptr, nullptr, 20.0, settings) {
  inputAdapters.reset(new VexaExt::DXPlugin::CDXParamsAdapter(GetInternals().GetInputParamsInfo()));
  outputAdapters.reset(new VexaExt::DXPlugin::CConstDXParamsAdapter(
      GetInternals().GetOutputParamsInfo(), GetInternals().GetInputParamsInfo().GetCount()));
  if (SUCCEEDED(CreateMediaParams(&owner))) {
    // Until this is set the owner refuses every interface request.
    owner.params = GetMediaParams();
    inputAdapters->SetMediaParams(GetMediaParams(), GetMediaParams());
    outputAdapters->SetMediaParams(GetMediaParams(), GetMediaParams());
  }
  SetParamObjects(inputAdapters.get(), outputAdapters.get());
  GetInternals().ConnectGUI(inputAdapters.get(), outputAdapters.get(), &GetCurveFactories());
}

CTestProcessor::~CTestProcessor() {
  // The adapters are destroyed right after this body but before the base class, which was given
  // their raw pointers, so the connection has to end here.
  GetInternals().DisconnectGUI();
  if (GetMediaParams()) GetMediaParams()->SetUICallback(nullptr);
  ReleaseMediaParams();
}

void CTestProcessor::SendOutputParamAsMIDICC(int outputIndex, DWORD dxIndex, float value) {
  // Output 0 with index 3 and value 0.5 is logged as "0:3=0.500000".
  midiLog.push_back(std::to_string(outputIndex) + ":" + std::to_string(dxIndex) + "=" +
                    std::to_string(value));
}

void CTestProcessor::SetFormats(const WAVEFORMATEX& input, const WAVEFORMATEX& output) {
  inputFormat = input;
  outputFormat = output;
  if (GetMediaParams()) GetMediaParams()->SetSampleRate(static_cast<int>(input.nSamplesPerSec));
}

void CTestProcessor::Start(const WAVEFORMATEX& input, const WAVEFORMATEX& output) {
  SetFormats(input, output);
  // The formats and the position are in place before StartProcessing runs.
  streamPosition = 0;
  StartProcessing();
  ClearStarted();
}

}  // namespace DXTest
