/*
 * Runs an audio filter over the buffers of a stream: it checks formats, splits incoming buffers
 * where parameters change, converts between PCM and float, and hands the results to outputPin.
 * StartProcessing comes first, then ProcessReceive per buffer, ProcessEndOfStream for the tail and
 * StopProcessing last. Process turns parameter envelopes into variations for its block and chooses
 * between filtering, tail and pass-through. The started flag divides the work: while it is clear,
 * parameter changes go to the filter through ApplyParamsWhenIdle; once Process has set it, they
 * wait for the next block.
 */
#include "DXPlugin/CDXPlugProcessor.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <new>

#include "Audio/DSP/PCM16Routines.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "Containers/TPointersValueVector.h"
#include "Core/CAutoLock.h"
#include "CoreUtilities/TDynamicCollection.h"
#include "DXPlugin/PCMConversion.h"
#include "DataModel/Objects/CCurveInfo.h"

namespace VexaExt::DXPlugin {

namespace {

using Vexa::Audio::DSP::IFilter;

// Samples at most this far from 0 count as silence.
const float kSilence = 1e-10f;

int ParamCountOf(const IFilter* filter) { return filter ? filter->GetParamsInfo().GetCount() : 0; }

const IFilter::TCurvesInfo& CurvesInfoOf(const IFilter* filter) {
  // The function returns a reference, so the empty collection used for a null filter has to
  // outlive the call.
  static const Vexa::CoreUtilities::TDynamicCollection<Vexa::DataModel::Objects::CCurveInfo,
                                                       Vexa::DataModel::Objects::IConstCurveInfo>
      none;
  return filter ? filter->GetOutputCurvesInfo() : none;
}

const IFilter::TCurves& CurvesOf(const IFilter* filter) {
  static const Vexa::Containers::TPointersValueVector<Vexa::Math::IFunction> none(0);
  return filter ? filter->GetOutputCurves() : none;
}

bool FormatsEqual(const WAVEFORMATEX& a, const WAVEFORMATEX& b) {
  return a.wFormatTag == b.wFormatTag && a.nChannels == b.nChannels && a.nSamplesPerSec == b.nSamplesPerSec &&
         a.nAvgBytesPerSec == b.nAvgBytesPerSec && a.nBlockAlign == b.nBlockAlign &&
         a.wBitsPerSample == b.wBitsPerSample && a.cbSize == b.cbSize;
}

// The bit width alone is enough here, because CheckFormat accepts 32 bits only with the IEEE float
// tag and 8 or 16 bits only as PCM.
bool IsFloat(const WAVEFORMATEX& format) { return format.wBitsPerSample == 32; }
bool Is16Bit(const WAVEFORMATEX& format) { return format.wBitsPerSample == 16; }

// start * rate / 10^7 in integers, split so that long positions do not overflow.
int64_t ReferenceTimeToSamples(REFERENCE_TIME time, DWORD rate) {
  const int64_t second = 10000000;
  // Whole seconds and the rest are scaled apart. For 15000000 (1.5 s) at 44100 Hz: 1 * 44100 +
  // 5000000 * 44100 / 10000000 = 44100 + 22050 = 66150 samples.
  return (time / second) * static_cast<int64_t>(rate) + (time % second) * static_cast<int64_t>(rate) / second;
}

bool IsSilent(const float* samples, int count) {
  for (int i = 0; i < count; ++i) {
    if (std::fabs(samples[i]) > kSilence) return false;
  }
  return true;
}

// Describes one interleaved buffer as a stream per channel: channel c starts at float c and steps
// by the channel count. bufferLength counts the floats of all channels together, so 2 channels of
// 512 frames give 1024.
void PointStreams(Vexa::Audio::DSP::CAudioStream* streams, int channels, float* data, int frames,
                  int64_t position) {
  for (int c = 0; c < channels; ++c) {
    streams[c].data = data;
    streams[c].channelOffset = c;
    streams[c].stride = channels;
    streams[c].bufferLength = channels * frames;
    streams[c].position = position;
  }
}

}  // namespace

CDXPlugProcessor::CDXPlugProcessor(IFilter* filter, Vexa::Audio::Plugin::IPluginGUI* gui,
                                   const Vexa::DataModel::Objects::IConstProductInfo* productInfo,
                                   double outputRefreshRate)
    : CDXPlugProcessor(filter, gui, productInfo, outputRefreshRate, Vexa::Audio::Plugin::GetStaticConfig()) {}

CDXPlugProcessor::CDXPlugProcessor(IFilter* filter, Vexa::Audio::Plugin::IPluginGUI* gui,
                                   const Vexa::DataModel::Objects::IConstProductInfo* productInfo,
                                   double outputRefreshRate,
                                   Vexa::Audio::Plugin::IStaticSettings& staticSettings)
    : internals(filter, gui, productInfo, staticSettings, outputRefreshRate),
      lastValues(ParamCountOf(filter)),
      variations(ParamCountOf(filter)),
      rows{Vexa::Audio::DSP::CParamsValues(ParamCountOf(filter)),
           Vexa::Audio::DSP::CParamsValues(ParamCountOf(filter)),
           Vexa::Audio::DSP::CParamsValues(ParamCountOf(filter))},
      inputStreams(inputStreamArray, kMaxChannels),
      outputStreams(outputStreamArray, kMaxChannels),
      curveFactories(CurvesInfoOf(filter), CurvesOf(filter), &internals.GetLock()) {}

CDXPlugProcessor::~CDXPlugProcessor() {
  ReleaseMediaParams();
  FreeWorkBuffers();
}

HRESULT CDXPlugProcessor::CreateMediaParams(IUnknown* owner) {
  if (mediaParams) return S_OK;
  return CMediaParams::Create(internals.GetFilter(), owner, &mediaParams, this);
}

void CDXPlugProcessor::ReleaseMediaParams() {
  if (!mediaParams) return;
  // A host may still hold the object: it must not reach this filter any more.
  mediaParams->DisconnectOwner();
  mediaParams->Release();
  mediaParams = nullptr;
}

// Both pointers are only borrowed: no reference is taken here and the destructor releases none,
// and either may be null.
void CDXPlugProcessor::SetParamObjects(CDXParamsAdapter* inputs, CConstDXParamsAdapter* outputs) {
  inputParams = inputs;
  outputParams = outputs;
}

bool CDXPlugProcessor::IsStarted() const {
  Vexa::Core::CAutoLock guard(&started);
  return started.GetValue();
}

void CDXPlugProcessor::ClearStarted() {
  Vexa::Core::CAutoLock guard(&started);
  started.SetValue(false);
}

// The outputs decide; a filter without outputs is measured by its inputs. CheckFormat and
// GetPreferredFormat read a result of 0 as no demand on the channel count.
int CDXPlugProcessor::GetChannelCount() const {
  const IFilter* filter = internals.GetFilter();
  if (!filter) return 0;
  const int outputs = filter->GetProcessInfo().GetOutputsInfo().GetCount();
  return outputs != 0 ? outputs : filter->GetProcessInfo().GetInputsInfo().GetCount();
}

HRESULT CDXPlugProcessor::CheckFormat(const WAVEFORMATEX* format) const {
  if (!format) return E_POINTER;
  const int bits = format->wBitsPerSample;
  const bool pcm = (format->wFormatTag == WAVE_FORMAT_PCM || format->wFormatTag == WAVE_FORMAT_EXTENSIBLE) &&
                   (bits == 8 || bits == 16);
  const bool ieeeFloat = format->wFormatTag == WAVE_FORMAT_IEEE_FLOAT && bits == 32;
  // Anything else would make the conversions and the streams read or write
  // beyond the buffers (or divide by zero) while streaming.
  if (!pcm && !ieeeFloat) return VFW_E_TYPE_NOT_ACCEPTED;
  if (format->nChannels == 0 || format->nChannels > kMaxChannels) return VFW_E_TYPE_NOT_ACCEPTED;
  if (format->nSamplesPerSec == 0) return VFW_E_TYPE_NOT_ACCEPTED;
  // For 16-bit stereo this must be 2 * 2 = 4. The streaming code turns bytes into frames with
  // nBlockAlign but counts floats with nChannels, so the two have to agree.
  if (format->nBlockAlign != format->nChannels * (bits / 8)) return VFW_E_TYPE_NOT_ACCEPTED;
  const int n = GetChannelCount();
  if (n != 0 && format->nChannels != n) return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

HRESULT CDXPlugProcessor::CheckInputFormat(const WAVEFORMATEX* format) { return CheckFormat(format); }

HRESULT CDXPlugProcessor::CheckOutputFormat(const WAVEFORMATEX* format) { return CheckFormat(format); }

// The sample formats may differ, since Process converts between them, but it has no step that
// would map one channel count to another.
HRESULT CDXPlugProcessor::CheckFormatsMatch(const WAVEFORMATEX* input, const WAVEFORMATEX* output) {
  if (!input || !output) return E_POINTER;
  return input->nChannels == output->nChannels ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CDXPlugProcessor::GetPreferredFormat(WAVEFORMATEX* format) {
  if (!format) return E_POINTER;
  const int n = GetChannelCount();
  if (n != 0 && format->nChannels != n) {
    format->nChannels = static_cast<WORD>(n);
    // A format whose block align no longer fits its channels would be refused.
    format->nBlockAlign = static_cast<WORD>(n * (format->wBitsPerSample / 8));
    // Both derived fields follow the new count: 16-bit mono at 44100 Hz changed to stereo gets
    // block align 4 and 176400 bytes per second.
    format->nAvgBytesPerSec = format->nSamplesPerSec * format->nBlockAlign;
  }
  return S_OK;
}

void CDXPlugProcessor::NotifyParamChanged(DWORD index) {
  if (inputParams) inputParams->NotifyValueChanged(static_cast<int>(index));
  if (outputParams) outputParams->NotifyValueChanged(static_cast<int>(index));
  // A host's change of "Bypass" or an input while stopped reaches the DSP at
  // once, so the outputs and curves the editor shows follow it. Outputs are
  // what that stores, so they start no second round. Checked first without
  // the core lock: while streaming the next buffer applies it.
  const DWORD inputs = static_cast<DWORD>(lastValues.GetCount()) + 1;
  if (index < inputs && !IsStarted()) ApplyParamsWhenIdle();
}

// Describes how the parameters move over the next block: row 0 holds start values, row 1 the slope
// per sample, row 2 the curvature. It also records the new values in lastValues, so it must run
// once per block; a second call would find nothing changed. With frames at 0 there is no ramp and
// values jump.
void CDXPlugProcessor::PrepareParamsVariations(int frames) {
  variations.SetCount(0);
  if (!mediaParams) return;
  const double h = frames != 0 ? 1.0 / frames : 0.0;
  // A ramp in the previous block left its end value still to be reported. The parameter no longer
  // differs from lastValues, so without this flag the filter would not be told where to settle.
  bool changed = valuesChanged;
  valuesChanged = false;
  bool anyD1 = false;
  bool anyD2 = false;
  const int count = lastValues.GetCount();
  for (int i = 0; i < count; ++i) {
    const CParamEnvelope& envelope = mediaParams->GetEnvelope(static_cast<DWORD>(i + 1));
    // A held parameter is set from outside the envelope's curve, so the envelope's slope and
    // curvature do not apply to it.
    const bool held = envelope.IsExplicit() || envelope.IsCaptured();
    const float v = envelope.GetCurrentValue();
    float start = v;
    double d1 = 0.0;
    double d2 = 0.0;
    if (envelope.IsIncremental() && !held) {
      d1 = envelope.GetSlope();
      d2 = envelope.GetCurvature();
    }
    bool ramped = false;
    const float last = lastValues.GetAt(i);
    if (v != last) {
      changed = true;
      if (held && h != 0.0) {
        start = last;
        valuesChanged = true;
        // A jump is spread over the block to avoid a step: from 0.2 to 0.6 in 100 frames the row
        // starts at 0.2 with a slope of 0.004 per sample.
        d1 = (static_cast<double>(v) - last) * h;
        d2 = 0.0;
        ramped = true;
      }
    }
    lastValues.SetAt(i, v);
    rows[0].SetAt(i, start);
    rows[1].SetAt(i, static_cast<float>(d1));
    rows[2].SetAt(i, static_cast<float>(d2));
    if (d1 != 0.0) anyD1 = true;
    if (!ramped && d2 != 0.0) anyD2 = true;
  }
  for (int r = 0; r < 3; ++r) variations.SetValues(r, rows[r]);
  // The count tells how many rows matter: 3 with curvature, 2 with slopes alone, 1 for new
  // constant values, 0 when nothing changed. One curved parameter is enough to bring in the third
  // row for the whole set.
  variations.SetCount(anyD2 ? 3 : anyD1 ? 2 : changed ? 1 : 0);
}

// Grows without keeping the old contents, so pointers into the buffer and the samples in it are
// lost whenever it reallocates. After a failed allocation the buffer is null with capacity 0,
// which leaves it valid to free or to grow again.
bool CDXPlugProcessor::GrowWork(float*& buffer, int& capacity, int count) {
  if (count <= capacity) return true;
  delete[] buffer;
  buffer = new (std::nothrow) float[static_cast<size_t>(count)];
  capacity = buffer ? count : 0;
  return buffer != nullptr;
}

void CDXPlugProcessor::FreeWorkBuffers() {
  delete[] inputWork;
  inputWork = nullptr;
  inputWorkCapacity = 0;
  delete[] outputWork;
  outputWork = nullptr;
  outputWorkCapacity = 0;
}

// The result points into inputWork and stays owned by this object; the next growth or
// FreeWorkBuffers invalidates it.
bool CDXPlugProcessor::ConvertPCMToFloat(const BYTE* data, int bits, int count, float*& floats) {
  if (!GrowWork(inputWork, inputWorkCapacity, count)) return false;
  PCMToFloat(data, bits, inputWork, count);
  floats = inputWork;
  return true;
}

// Renders one block of output->length frames; an input view must cover at least as many. S_OK
// means the output is to be delivered, S_FALSE that there is nothing to deliver or the stream has
// run out, and DeliverOutputBuffer acts on exactly these codes. A null input asks for what the
// filter still has to say after the stream's end.
HRESULT CDXPlugProcessor::Process(int64_t position, CDXSampleBuffer* input, CDXSampleBuffer* output) {
  IFilter* filter = internals.GetFilter();
  if (!output || !filter) return S_FALSE;
  {
    Vexa::Core::CAutoLock guard(&started);
    // Set under the same guard that ApplyParamsWhenIdle holds throughout, so the first block waits
    // until an idle update has finished with the filter.
    if (!started.GetValue()) started.SetValue(true);
  }
  const int frames = output->length;
  BYTE* inData = input ? input->GetData() : nullptr;
  BYTE* outData = output->GetData();
  if (!outData) return S_FALSE;
  if (input && !inData) input = nullptr;
  // Done before the choice of path, because both the 16-bit pass and the float road take the same
  // variations.
  PrepareParamsVariations(frames);

  const int inChannels = inputFormat.nChannels;
  const int outChannels = outputFormat.nChannels;
  const int inCount = input ? inChannels * frames : 0;
  const int outCount = outChannels * frames;

  Vexa::Audio::DSP::CFilterBypassManager& bypassManager = internals.GetBypassManager();
  bypassManager.SetBypass(mediaParams && mediaParams->GetCurrentValue(0) >= 0.5f);
  // 16-bit in and out: the filter's one pass from sample to sample when it
  // has one for this block, in place of three passes over float buffers.
  // Silence goes the float road, which runs the tail instead.
  if (input && Is16Bit(inputFormat) && Is16Bit(outputFormat) && inChannels == outChannels &&
      !Vexa::Audio::DSP::IsSilentPCM16(inData, inCount) &&
      bypassManager.ProcessPCM16(*filter, dynamic_cast<Vexa::Audio::DSP::IPCM16Pass*>(filter), inData,
                                 outData, inChannels, frames, &variations)) {
    // A filter without its own output sync is metered by the shared counter, which UpdateOutputs
    // later asks whether an update is due.
    if (!filter->GetOutputDataSync()) internals.GetOutputSync().AddSamples(frames);
    return S_OK;
  }
  const bool inPlace = input && input == output;
  // Floats are processed in place in the sample when it is float, else in the
  // work buffers; a PCM output gets its own, so that a narrower sample format
  // is never written past its buffer.
  float* inFloats = nullptr;
  if (input) {
    if (IsFloat(inputFormat)) {
      inFloats = reinterpret_cast<float*>(inData);
    } else if (!ConvertPCMToFloat(inData, inputFormat.wBitsPerSample, inCount, inFloats)) {
      return E_OUTOFMEMORY;
    }
  }
  float* outFloats = nullptr;
  if (inPlace) {
    // For PCM in place this is inputWork, not the sample; the conversion near the end writes the
    // result back.
    outFloats = inFloats;
  } else if (IsFloat(outputFormat)) {
    outFloats = reinterpret_cast<float*>(outData);
  } else {
    if (!GrowWork(outputWork, outputWorkCapacity, outCount)) return E_OUTOFMEMORY;
    outFloats = outputWork;
  }

  const bool silent = input && IsSilent(inFloats, inCount);
  PointStreams(inputStreamArray, inChannels, inFloats, frames, position);
  // Without input the streams above point at null, and the count of 0 keeps them from being used.
  inputStreams.count = input ? inChannels : 0;
  PointStreams(outputStreamArray, outChannels, outFloats, frames, position);
  outputStreams.count = outChannels;

  // The smaller count bounds the copies below, so neither buffer is overrun if the channel counts
  // differ.
  const int copyCount = std::min(inCount, outCount);
  HRESULT result = S_OK;
  const bool hasAudioInputs = filter->GetProcessInfo().GetInputsInfo().GetCount() > 0;
  if (input && !silent) {
    bypassManager.Process(*filter, inputStreams, outputStreams, frames, &variations);
  } else if (!hasAudioInputs) {
    bypassManager.Process(*filter, inputStreams, outputStreams, frames, &variations);
    result = input ? S_OK : S_FALSE;
  } else {
    // In place the tail goes to the work buffer first: when it is over, the
    // silent input must still be there to pass on unchanged.
    float* tailFloats = outFloats;
    if (input && outFloats == inFloats) {
      // outputWork is free here even for PCM, because in place the input floats lie in the sample
      // itself or in inputWork.
      if (!GrowWork(outputWork, outputWorkCapacity, outCount)) return E_OUTOFMEMORY;
      tailFloats = outputWork;
      PointStreams(outputStreamArray, outChannels, tailFloats, frames, position);
    }
    // True means the filter still had a tail to render. Otherwise the block passes on the silent
    // input, or reports the end when there is none.
    if (bypassManager.ProcessTail(*filter, outputStreams, frames, &variations)) {
      if (tailFloats != outFloats) {
        std::memcpy(outFloats, tailFloats, sizeof(float) * static_cast<size_t>(outCount));
      }
    } else if (!input) {
      result = S_FALSE;
    } else if (outFloats != inFloats) {
      std::memcpy(outFloats, inFloats, sizeof(float) * static_cast<size_t>(copyCount));
    }
  }
  // A filter without audio outputs leaves the signal as it came.
  if (input && filter->GetProcessInfo().GetOutputsInfo().GetCount() == 0 && outFloats != inFloats) {
    std::memcpy(outFloats, inFloats, sizeof(float) * static_cast<size_t>(copyCount));
  }
  if (!IsFloat(outputFormat)) FloatToPCM(outFloats, outCount, outputFormat.wBitsPerSample, outData);
  if (!filter->GetOutputDataSync()) internals.GetOutputSync().AddSamples(frames);
  return result;
}

void CDXPlugProcessor::StoreOutputs(bool sendToHost) {
  IFilter* filter = internals.GetFilter();
  if (!mediaParams || !filter) return;
  const IFilter::TValues& values = filter->GetOutputParamsValues();
  const Vexa::Audio::Plugin::IAutomationSettings& automation =
      internals.GetMIDIController().GetAutomationSettings();
  const int inputCount = filter->GetParamsInfo().GetCount();
  // Values and descriptions are two lists, so only the indices present in both are stored.
  int count = std::min(values.GetCount(), filter->GetOutputParamsInfo().GetCount());
  for (int i = 0; i < count; ++i) {
    // Outputs are numbered behind "Bypass" and the inputs: with 10 inputs, output 0 is parameter
    // 11.
    DWORD k = static_cast<DWORD>(1 + inputCount + i);
    float v = values.GetAt(i);
    // Outputs with automation enabled take the ParamsChanged route while streaming; the idle path
    // passes false and just stores the values, sending no MIDI CC either.
    if (sendToHost && i < automation.GetCount() && automation.GetAt(i)->IsEnabled()) {
      mediaParams->ParamsChanged(&k, 1, &v);
    } else {
      mediaParams->SetParam(k, v);
    }
    if (sendToHost) SendOutputParamAsMIDICC(i, k, v);
  }
}

void CDXPlugProcessor::UpdateOutputs() {
  IFilter* filter = internals.GetFilter();
  if (!filter) return;
  Vexa::Audio::DSP::IOutputDataSync* sync = filter->GetOutputDataSync();
  if (!sync) sync = &internals.GetOutputSync();
  if (!sync->IsDue()) return;
  // Reset before the update, so the next interval is counted from this one.
  sync->ResetCounter();
  filter->UpdateOutputs();
  StoreOutputs(true);
  curveFactories.RefreshCurves(*filter);
}

void CDXPlugProcessor::ApplyParamsWhenIdle() {
  // The core lock first: a state read holds it while it sets parameters,
  // which brings it here on the same thread.
  Vexa::Core::CAutoLock core(&internals.GetLock());
  Vexa::Core::CAutoLock guard(&started);
  // While streaming, the filter belongs to the processing thread, and the next
  // PrepareParamsVariations finds the new values by comparing them with lastValues.
  if (started.GetValue()) return;
  // Zero frames rule out ramps for held parameters, so row 0 carries the final values that
  // SetParams needs.
  PrepareParamsVariations(0);
  IFilter* filter = internals.GetFilter();
  if (!filter) return;
  if (variations.GetCount() > 0) filter->SetParams(rows[0]);
  filter->UpdateOutputs();
  StoreOutputs(false);
  curveFactories.RefreshCurves(*filter);
}

HRESULT CDXPlugProcessor::StartProcessing() {
  internals.SetSampleRate(false, inputFormat.nSamplesPerSec);
  IFilter* filter = internals.GetFilter();
  if (filter && mediaParams) {
    const int count = lastValues.GetCount();
    for (int i = 0; i < count; ++i) rows[0].SetAt(i, mediaParams->GetCurrentValue(static_cast<DWORD>(i + 1)));
    variations.SetValues(0, rows[0]);
    // Sets the complete parameter set regardless of what changed, because the comparison in
    // PrepareParamsVariations may report no difference after a restart.
    filter->SetParams(rows[0]);
    const Vexa::Audio::Plugin::IAutomationSettings& automation =
        internals.GetMIDIController().GetAutomationSettings();
    const int outputCount = std::min(filter->GetOutputParamsInfo().GetCount(), automation.GetCount());
    for (int i = 0; i < outputCount; ++i) {
      if (!automation.GetAt(i)->IsEnabled()) continue;
      DWORD k = static_cast<DWORD>(1 + count + i);
      mediaParams->ParamsBeginCapture(&k, 1);
    }
  }
  // Sized ahead, so that the first buffers of the stream allocate nothing.
  if (maxBlockFrames > 0) {
    const int channels = std::max<int>(inputFormat.nChannels, outputFormat.nChannels);
    // Sized for the wider side: 2 channels of 1024 frames need 2048 floats. A failure here is not
    // final, since Process grows the buffers itself and reports E_OUTOFMEMORY.
    GrowWork(inputWork, inputWorkCapacity, channels * maxBlockFrames);
    GrowWork(outputWork, outputWorkCapacity, channels * maxBlockFrames);
    if (filter) internals.GetBypassManager().PrepareWorkBuffers(*filter, maxBlockFrames);
    try {
      changePoints.reserve(static_cast<size_t>(2 * (mediaParams ? mediaParams->GetSegmentCount() : 0) + 64));
    } catch (const std::exception&) {
    }
  }
  ApplyParamsWhenIdle();
  // The filter now has settled values, so no ramp from an earlier run is left to complete. The
  // marks below likewise start over with the new stream.
  valuesChanged = false;
  inputMark = CDXSampleBuffer::EMark::kUnknown;
  outputMark = CDXSampleBuffer::EMark::kUnknown;
  return S_OK;
}

HRESULT CDXPlugProcessor::StopProcessing() {
  if (mediaParams) {
    const DWORD count = mediaParams->GetCount();
    // Ends capture for all parameters rather than the enabled outputs, so a capture begun in
    // StartProcessing is closed even if its automation setting has changed since.
    for (DWORD k = 0; k < count; ++k) {
      DWORD index = k;
      mediaParams->ParamsEndCapture(&index, 1);
    }
  }
  FreeWorkBuffers();
  return S_OK;
}

// On success the view holds one reference to the sample, which DeliverOutputBuffer gives back when
// release is true. On failure no sample has been put into the view. A null startTime leaves the
// sample without a time stamp.
HRESULT CDXPlugProcessor::GetOutputBuffer(CDXSampleBuffer* view, const REFERENCE_TIME* startTime,
                                          bool syncPoint, bool discontinuity, bool preroll) {
  if (!view) return E_POINTER;
  if (!outputPin || !outputPin->IsOutputConnected()) return E_UNEXPECTED;
  IMediaSample* sample = nullptr;
  const HRESULT result = outputPin->GetOutputSample(&sample);
  if (FAILED(result)) return result;
  if (!sample) return E_UNEXPECTED;
  REFERENCE_TIME start = startTime ? *startTime : 0;
  sample->SetTime(startTime ? &start : nullptr, nullptr);
  sample->SetSyncPoint(syncPoint ? TRUE : FALSE);
  sample->SetDiscontinuity(discontinuity ? TRUE : FALSE);
  sample->SetPreroll(preroll ? TRUE : FALSE);
  view->sample = sample;
  // The length is counted in frames: a sample of 8192 bytes with block align 8 holds 1024.
  view->length = outputFormat.nBlockAlign ? sample->GetSize() / outputFormat.nBlockAlign : 0;
  view->offset = 0;
  view->mark = outputMark;
  view->SetSilent(true);
  outputMark = view->mark;
  return S_OK;
}

// S_OK sends the sample, S_FALSE sends end of stream in its place, and a failure code sends
// neither. The reference is dropped in all three cases if release is set.
HRESULT CDXPlugProcessor::DeliverOutputBuffer(CDXSampleBuffer* view, HRESULT result, bool release) {
  if (!view || !view->sample) return E_POINTER;
  HRESULT answer = S_OK;
  if (!outputPin || !outputPin->IsOutputConnected()) {
    answer = E_UNEXPECTED;
  } else if (result == S_OK) {
    if (view->silent) view->ZeroUnmarkedSample();
    answer = view->sample->SetActualDataLength(view->length * outputFormat.nBlockAlign);
    if (SUCCEEDED(answer)) answer = outputPin->DeliverOutputSample(view->sample);
  } else if (result == S_FALSE) {
    answer = outputPin->DeliverOutputEndOfStream();
  }
  // Released on every path, also when the pin went away in between.
  if (release) {
    view->sample->Release();
    view->sample = nullptr;
  }
  return answer;
}

HRESULT CDXPlugProcessor::ProcessReceive(IMediaSample* sample) {
  if (!sample) return E_POINTER;
  const int inBlockAlign = inputFormat.nBlockAlign;
  const int outBlockAlign = outputFormat.nBlockAlign;
  if (inBlockAlign == 0 || outBlockAlign == 0) return VFW_E_NOT_CONNECTED;
  const bool inPlace = FormatsEqual(inputFormat, outputFormat);

  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  bool timed = false;
  // The position is taken from the time stamp only at a discontinuity; between those it advances
  // by the frames received, so rounding in the stamps cannot make it drift or jump. The stop time
  // is not used, which is why a missing one is accepted.
  if (sample->IsDiscontinuity() == S_OK) {
    const HRESULT timeResult = sample->GetTime(&start, &stop);
    if (timeResult == S_OK || timeResult == VFW_S_NO_STOP_TIME) {
      streamPosition = ReferenceTimeToSamples(start, inputFormat.nSamplesPerSec);
      timed = true;
    }
  }
  // Never more than the sample holds, whatever length it claims.
  long length = sample->GetActualDataLength();
  const long size = sample->GetSize();
  if (length > size) length = size;
  const int frames = length > 0 ? static_cast<int>(length / inBlockAlign) : 0;
  // Delivery releases the filter lock, so the stream can be stopped or restarted in the middle of
  // this call. Comparing the epoch at the end reveals that.
  const uint32_t epoch = streamEpoch;
  ProcessPendingCCEvents(frames);

  CDXSampleBuffer inputView;
  inputView.length = frames;
  inputView.sample = sample;
  inputView.mark = inputMark;
  if (DirectShow::ISilentMediaSample* marked = inputView.QueryMark()) {
    const BOOL flag = marked->GetSilent();
    marked->SetSilent(flag);
    inputView.silent = flag != FALSE;
    marked->Release();
  }
  inputMark = inputView.mark;

  HRESULT result = S_OK;
  if (mediaParams) {
    // Change points are stream positions within this buffer. This runs before any output sample is
    // taken, so a failure can return without releasing one.
    result = mediaParams->CollectEnvelopeTimes(streamPosition, streamPosition + frames, changePoints);
    if (FAILED(result)) return result;
  } else {
    changePoints.clear();
  }

  CDXSampleBuffer outputView;
  CDXSampleBuffer* output = &inputView;
  if (inPlace) {
    // Balances the Release in DeliverOutputBuffer; the caller's own reference stays untouched.
    sample->AddRef();
  } else {
    output = &outputView;
    result = GetOutputBuffer(output, timed ? &start : nullptr, sample->IsSyncPoint() == S_OK,
                             sample->IsDiscontinuity() == S_OK, sample->IsPreroll() == S_OK);
    if (FAILED(result)) return result;
  }

  // Pieces end at the change points and, when the output buffer is smaller
  // than the input, where it is full: it is then delivered and the next one
  // taken, so nothing is written past a buffer and nothing is dropped.
  int64_t pos = streamPosition;
  int done = 0;
  size_t next = 0;
  int room = inPlace ? frames : output->length;
  int filled = 0;
  result = S_OK;
  while (done < frames) {
    while (next < changePoints.size() && changePoints[next] <= pos) ++next;
    // Example: position 1000, 1024 frames, a change at 1300 and output buffers of 512 frames. The
    // pieces are 300 frames up to the change, 212 until the buffer is full, then 512 in a second
    // buffer.
    int n = frames - done;
    if (next < changePoints.size() && changePoints[next] - pos < n)
      n = static_cast<int>(changePoints[next] - pos);
    if (!inPlace) {
      if (filled == room) {
        output->length = filled;
        output->offset = 0;
        DeliverOutputBuffer(output, result, true);
        // Follow-up buffers carry no time stamp or flags, as those of the input sample describe
        // its first frame. If this fails, the view's sample is already null and the delivery after
        // the loop is skipped.
        result = GetOutputBuffer(output, nullptr, false, false, false);
        if (FAILED(result)) break;
        room = output->length;
        filled = 0;
        if (room <= 0) {
          result = E_FAIL;
          break;
        }
      }
      n = std::min(n, room - filled);
      output->length = n;
    }
    // Must come before Process, which reads the envelopes' current values and slopes as those at
    // the start of this piece.
    if (mediaParams) mediaParams->UpdateParamsAt(pos);
    inputView.length = n;
    result = Process(pos, &inputView, output);
    if (FAILED(result)) break;
    // Offsets are in bytes while n counts frames, hence each side's own block align.
    inputView.offset += n * inBlockAlign;
    if (!inPlace) output->offset += n * outBlockAlign;
    done += n;
    pos += n;
    filled += n;
  }
  if (output->sample) {
    // The view was narrowed to single pieces in the loop; it is widened again to everything
    // written, so that the whole buffer goes out. After a failure this only releases the sample.
    output->length = inPlace ? frames : filled;
    output->offset = 0;
    DeliverOutputBuffer(output, result, true);
  }
  // The filter paused or stopped while this buffer went downstream: the
  // position starts again and the outputs wait for the next buffer.
  if (epoch != streamEpoch) return S_OK;
  streamPosition += frames;
  synthSampleCount += frames;
  UpdateOutputs();
  return S_OK;
}

HRESULT CDXPlugProcessor::ProcessEndOfStream() {
  CDXSampleBuffer view;
  const uint32_t epoch = streamEpoch;
  HRESULT answer = GetOutputBuffer(&view, nullptr, false, false, false);
  if (FAILED(answer)) return answer;
  bool ended = false;
  // Each rendered buffer is delivered and a fresh one taken: downstream may
  // still hold the one it was given.
  while (view.sample && view.length > 0) {
    const int n = view.length;
    ProcessPendingCCEvents(n);
    const HRESULT rendered = Process(streamPosition, nullptr, &view);
    const HRESULT delivered = DeliverOutputBuffer(&view, rendered, true);
    // A rendering error outranks the delivery result, since in that case nothing was sent.
    answer = FAILED(rendered) ? rendered : delivered;
    if (rendered == S_FALSE) {
      // DeliverOutputBuffer has already sent end of stream for S_FALSE, so the code after the loop
      // must not send it again.
      ended = true;
      break;
    }
    if (FAILED(answer)) break;
    // If the stream was reset during delivery, the position has started over and these frames no
    // longer count towards it.
    if (epoch == streamEpoch) {
      streamPosition += n;
      synthSampleCount += n;
    }
    const HRESULT next = GetOutputBuffer(&view, nullptr, false, false, false);
    if (FAILED(next)) {
      answer = next;
      break;
    }
  }
  // End of stream goes downstream once, also after a failure.
  if (view.sample) {
    const HRESULT delivered = DeliverOutputBuffer(&view, S_FALSE, true);
    if (!ended && SUCCEEDED(answer)) answer = delivered;
  } else if (!ended && outputPin && outputPin->IsOutputConnected()) {
    outputPin->DeliverOutputEndOfStream();
  }
  return answer;
}

}  // namespace VexaExt::DXPlugin
