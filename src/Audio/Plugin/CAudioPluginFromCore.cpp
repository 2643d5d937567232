/*
 * Runs a DSP filter block by block and keeps its parameter objects, ramps and output curves in
 * step with it. Parameter writes land in atomic values; while streaming, Process picks them up at
 * the next block, and while stopped, OnInputChanged hands them to the filter directly. The started
 * flag, changed under the processor's lock, decides between the two. Results travel back through
 * RefreshOutputs, which works under the core's lock. SetSampleRate belongs before the first block
 * and Stop after the last.
 */
#include "Audio/Plugin/CAudioPluginFromCore.h"

#include <cmath>

#include "Audio/DSP/AudioStreamRoutines.h"
#include "Audio/DSP/CBaseCoreDSPFilter.h"
#include "Audio/DSP/CProcessInfo.h"
#include "Containers/TPointersValueVector.h"
#include "Core/CAutoLock.h"

namespace Vexa::Audio::Plugin {

namespace {

// Frames the bypass scratch buffers get ahead of streaming; longer blocks
// grow them once.
const int kPreparedFrames = 4096;

// The curve copies are built from references even when there is no filter; a static empty list
// gives them something that outlives the processor.
const DSP::IFilter::TCurvesInfo& NoCurveInfos() {
  static const DSP::CBaseCoreDSPFilter::TCurveInfos none;
  return none;
}

const DSP::IFilter::TCurves& NoCurves() {
  static const Containers::TPointersValueVector<Math::IFunction> none(0);
  return none;
}

}  // namespace

// ---------------------------------------------------------------- CParam

void CAudioPluginFromCore::CParam::SetValue(float newValue) {
  // NaN fails both range comparisons and never equals itself, so it would be stored and would fire
  // the event on every call.
  if (std::isnan(newValue)) return;
  if (info) {
    if (newValue > info->GetMax()) newValue = info->GetMax();
    if (newValue < info->GetMin()) newValue = info->GetMin();
  }
  // The exchange stores and compares in one step, so two threads writing the same new value cause
  // one event. The comparison uses the clamped value: with a maximum of 0, writing 3 twice stores
  // 0 and notifies at most once.
  if (value.exchange(newValue) == newValue) return;
  valueChangedEvent.Notify();
}

void CAudioPluginFromCore::CParam::StartCapture() {
  // Captures aren't counted: a second start is ignored, and the first stop ends the capture.
  if (captured.exchange(true)) return;
  captureStartedEvent.Notify();
}

void CAudioPluginFromCore::CParam::StopCapture() {
  if (!captured.exchange(false)) return;
  captureEndedEvent.Notify();
}

// ---------------------------------------------------------------- CAudioProcessor

CAudioPluginFromCore::CAudioProcessor::CAudioProcessor(CAudioPluginInternals& pluginCore)
    : core(pluginCore),
      inputCount(pluginCore.GetInputParamsInfo().GetCount()),
      outputCount(pluginCore.GetOutputParamsInfo().GetCount()),
      filterParamCount(inputCount - 1),
      previousValues(filterParamCount),
      variations(2),
      params(inputCount + outputCount),
      curves(pluginCore.GetFilter() ? pluginCore.GetFilter()->GetOutputCurvesInfo() : NoCurveInfos(),
             pluginCore.GetFilter() ? pluginCore.GetFilter()->GetOutputCurves() : NoCurves(),
             &pluginCore.GetLock()),
      currentValues(inputCount + outputCount),
      current(currentValues, filterParamCount),
      inputListener(this, &CAudioProcessor::OnInputChanged) {
  const DSP::IFilter::TParamsInfo& inputInfos = core.GetInputParamsInfo();
  const DSP::IFilter::TParamsInfo& outputInfos = core.GetOutputParamsInfo();
  for (int i = 0; i < inputCount; ++i) {
    // The description goes in first, so that the default is already held to its range.
    params[i].SetInfo(inputInfos.GetAt(i));
    params[i].SetValue(inputInfos.GetAt(i)->GetDefaultValue());
  }
  for (int j = 0; j < outputCount; ++j) {
    params[inputCount + j].SetInfo(outputInfos.GetAt(j));
    params[inputCount + j].SetValue(outputInfos.GetAt(j)->GetDefaultValue());
  }
  // The three views share one array. With 3 inputs and 2 outputs, "Bypass" is at 0, the filter's
  // parameters at 1 and 2, and the outputs at 3 and 4; filterParamCount is then 2.
  allParams.Set(params.GetData(), inputCount + outputCount);
  inputParams.Set(params.GetData(), inputCount);
  outputParams.Set(params.GetData() + inputCount, outputCount);
  // Both rows hold the filter's parameters from the start: a block only
  // changes how many of them count.
  for (int r = 0; r < 2; ++r) variations.GetRows()[r].GetVector().SetSize(filterParamCount, true);
  SetVariationCount(0);
  ReadCurrentValues();
  previousValues.CopyFrom(current);
  // Attached last, so the defaults stored above don't reach OnInputChanged while the processor is
  // half built.
  for (int i = 0; i < inputCount; ++i) params[i].GetValueChangedEvent().AppendListener(&inputListener);
}

CAudioPluginFromCore::CAudioProcessor::~CAudioProcessor() {
  // inputListener is declared after params and so dies before them; the events must not keep a
  // pointer to it.
  for (int i = 0; i < inputCount; ++i) params[i].GetValueChangedEvent().RemoveListener(&inputListener);
}

const DSP::IProcessInfo& CAudioPluginFromCore::CAudioProcessor::GetProcessInfo() const {
  static const DSP::CProcessInfo none(0, 0);
  const DSP::IFilter* filter = core.GetFilter();
  return filter ? filter->GetProcessInfo() : none;
}

void CAudioPluginFromCore::CAudioProcessor::SetVariationCount(int rows) {
  // Never shrinks the array, so the rows keep their values' storage.
  variations.GetRows().SetSize(rows, false);
}

void CAudioPluginFromCore::CAudioProcessor::ReadCurrentValues() {
  const int count = inputCount + outputCount;
  for (int i = 0; i < count; ++i) currentValues.SetAt(i, params[i].GetValue());
}

void CAudioPluginFromCore::CAudioProcessor::SetSampleRate(double rate) {
  sampleRate = rate;
  // The true flag goes with a full restart: the inputs return to their defaults below, so values
  // set before this call are lost. Reset passes false and leaves the inputs alone.
  core.SetSampleRate(true, rate);
  DSP::IFilter* filter = core.GetFilter();
  if (filter) core.GetBypassManager().PrepareWorkBuffers(*filter, kPreparedFrames);
  // The core has just reset the filter to these same defaults.
  settingDefaults = true;
  for (int i = 0; i < inputCount; ++i) params[i].SetValue(params[i].GetInfo().GetDefaultValue());
  settingDefaults = false;
  ReadCurrentValues();
  previousValues.CopyFrom(current);
  ramping = false;
  RefreshOutputs();
}

void CAudioPluginFromCore::CAudioProcessor::Reset() {
  core.SetSampleRate(false, sampleRate);
  RefreshOutputs();
}

void CAudioPluginFromCore::CAudioProcessor::Stop() {
  // started is still true during Suspend, which keeps OnInputChanged from sending parameters to
  // the filter at the same time.
  if (DSP::IFilter* filter = core.GetFilter()) filter->Suspend();
  Core::CAutoLock guard(&lock);
  started = false;
}

void CAudioPluginFromCore::CAudioProcessor::OnInputChanged() {
  if (settingDefaults) return;
  // Held until the filter has its values. A first block arriving meanwhile waits for this lock in
  // Process, so the filter isn't given parameters and audio at once.
  Core::CAutoLock guard(&lock);
  if (started) return;
  DSP::IFilter* filter = core.GetFilter();
  if (!filter) return;
  ReadCurrentValues();
  filter->SetParams(current);
  // The filter is at these values now: the first block must not ramp from
  // the older ones and make it jump back.
  previousValues.CopyFrom(current);
  ramping = false;
  RefreshOutputs();
}

void CAudioPluginFromCore::CAudioProcessor::Process(
    const Containers::TIConstVector<DSP::IAudioStream>& inputs,
    Containers::TIVector<DSP::IAudioStream>& outputs, int sampleCount) {
  // Only the first block after a stop takes the lock; later ones skip it, and parameter changes
  // then wait for the next block.
  if (!started) {
    Core::CAutoLock guard(&lock);
    started = true;
  }
  DSP::IFilter* filter = core.GetFilter();
  if (!filter) {
    DSP::ClearAudioStreams(outputs);
    return;
  }
  ReadCurrentValues();
  // A filter without parameters has nothing to ramp.
  if (filterParamCount == 0 || previousValues.Equals(current)) {
    // The row count tells the filter what changed: 2 for a start and a slope per frame, 1 for
    // fixed values, 0 for nothing new. The block after a ramp sends the exact target once, so that
    // rounding in the summed slope doesn't stay.
    if (ramping) {
      SetVariationCount(1);
      variations.SetFirstRow(current);
    } else {
      SetVariationCount(0);
    }
    ramping = false;
  } else {
    ramping = true;
    SetVariationCount(2);
    variations.SetFirstRow(previousValues);
    DSP::CDynamicParamsValues& slope = variations.GetRows()[1];
    for (int i = 0; i < filterParamCount; ++i) {
      // From -6 to -4 over 4 frames, the first row holds -6 and the slope is 0.5. A block of 0
      // frames gets slope 0 instead of a division by zero; its target still arrives as the single
      // row of the next unchanged block.
      slope.SetAt(i, sampleCount != 0 ? (current.GetAt(i) - previousValues.GetAt(i)) / sampleCount : 0.f);
    }
    previousValues.CopyFrom(current);
  }

  DSP::CFilterBypassManager& bypass = core.GetBypassManager();
  // "Bypass" lies outside the filter's values, so it switches per block without a ramp; exactly
  // 0.5 still counts as off.
  bypass.SetBypass(currentValues.GetAt(0) > 0.5f);
  bypass.Process(*filter, inputs, outputs, sampleCount, &variations);

  DSP::IOutputDataSync* sync = filter->GetOutputDataSync();
  // A filter with its own pacing is only asked whether it is due; for the others the frames are
  // counted here in the core's counter.
  if (!sync) {
    core.GetOutputSync().AddSamples(sampleCount);
    sync = &core.GetOutputSync();
  }
  if (sync->IsDue()) {
    sync->ResetCounter();
    RefreshOutputs();
  }
}

void CAudioPluginFromCore::CAudioProcessor::RefreshOutputs() {
  DSP::IFilter* filter = core.GetFilter();
  if (!filter) return;
  filter->UpdateOutputs();
  Core::CAutoLock guard(&core.GetLock());
  Containers::TIVector<Core::IDirty>& flags = filter->GetOutputCurvesDirtyFlags();
  const DSP::IFilter::TCurves& filterCurves = filter->GetOutputCurves();
  // The smallest of the three counts bounds both loops, so that no index runs past a shorter list.
  int curveCount = curves.GetCount();
  if (flags.GetCount() < curveCount) curveCount = flags.GetCount();
  if (filterCurves.GetCount() < curveCount) curveCount = filterCurves.GetCount();
  for (int i = 0; i < curveCount; ++i) {
    // The flags stay set in this pass because the second loop needs them to know whom to notify.
    // By then all changed curves and output values are stored, so a curve's listener sees them
    // together.
    if (flags.GetAt(i)->IsDirty()) curves.GetFactory(i).CopyCurve(filterCurves.GetAt(i));
  }
  const DSP::IFilter::TValues& values = filter->GetOutputParamsValues();
  // Surplus filter values are ignored, and outputs without one keep what they had.
  const int valueCount = values.GetCount() < outputCount ? values.GetCount() : outputCount;
  for (int j = 0; j < valueCount; ++j) params[inputCount + j].SetValue(values.GetAt(j));
  for (int i = 0; i < curveCount; ++i) {
    if (!flags.GetAt(i)->IsDirty()) continue;
    // Cleared before the notification, so a mark set by a listener isn't wiped out and counts at
    // the next refresh.
    flags.GetAt(i)->ClearDirty();
    curves.GetFactory(i).NotifyCurveChanged();
  }
}

// ---------------------------------------------------------------- CAudioPluginFromCore

CAudioPluginFromCore::CAudioPluginFromCore(DSP::IFilter* filter, IPluginGUI* gui,
                                           const DataModel::Objects::IConstProductInfo* productInfo,
                                           IStaticSettings& staticSettings, double outputRefreshRate)
    : core(filter, gui, productInfo, staticSettings, outputRefreshRate), processor(core) {
  Connect();
}

CAudioPluginFromCore::CAudioPluginFromCore(DSP::IFilter* filter, IPluginGUI* gui,
                                           const DataModel::Objects::IConstProductInfo* productInfo,
                                           double outputRefreshRate)
    : core(filter, gui, productInfo, outputRefreshRate), processor(core) {
  Connect();
}

CAudioPluginFromCore::~CAudioPluginFromCore() {
  // The editor lets go of the processor's objects before they die.
  core.DisconnectGUI();
}

void CAudioPluginFromCore::Connect() {
  // These pointers lead into processor, which is built after core, so the connection is made in
  // the constructor body, once both exist.
  core.ConnectGUI(&processor.GetInputParams(), &processor.GetOutputParams(), &processor.GetOutputCurves());
}

}  // namespace Vexa::Audio::Plugin
