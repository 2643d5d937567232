/*
 * Builds, connects and tears down the core of a plug-in around a filter and an editor that it
 * owns, and moves input parameter values between a parameter object and a keyed stream.
 * Construction brings in the process-wide defaults, picks a preset source and subscribes to later
 * changes of those defaults; the destructor undoes this in an order that keeps each user alive no
 * longer than what it uses. Editor and model reach the shared state through one connections
 * structure, filled under the core lock but handed out without it. Stored values are first
 * gathered into a vector and applied only when nothing in them was rejected.
 */
#include "Audio/Plugin/CAudioPluginInternalsBase.h"

#include <cmath>

#include "Audio/Plugin/CAudioPluginLegacyPresets.h"
#include "Audio/Plugin/CAudioPluginXMLPresets.h"
#include "Core/CAutoLock.h"
#include "DataModel/Objects/CEnumToText.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/IndexedKeys.h"

namespace Vexa::Audio::Plugin {

using DataModel::Objects::CEnumToText;
using DataModel::Objects::CParamInfo;
using DataModel::Objects::CProductInfo;
using DataModel::Objects::IConstProductInfo;

namespace {

const int kHistoryDepth = 128;
const char* const kParamCountKey = "paramCount";
const char* const kParamPrefix = "param";

const CParamInfo& BypassInfo() {
  static const CParamInfo info("Bypass", 0.f, DataModel::Objects::kParamTypeBoolean, 1.f, 0.f, "",
                               new CEnumToText(0, "Off;On"));
  return info;
}

// GetProductInfo returns a reference, so its last fallback has to be an object that outlives the
// call.
const IConstProductInfo& EmptyProductInfo() {
  static const CProductInfo info("", "", "", "");
  return info;
}

// Accepts any nested object.
class CAnyObject : public virtual Serialization::IDeSerialize {
 public:
  // Reads nothing and reports success, so the contents of a nested object cannot make the probe in
  // HasStoredEntry fail.
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

}  // namespace

// Tells a missing key from one stored with another type, which a failed typed read alone cannot
// do. ReadValues asks after such a failure: true means reject the state, false means take the
// default. Text and data arrive as new[] buffers owned by the caller, so they are freed here at
// once.
bool HasStoredEntry(const Serialization::IReadDataStream& stream, const char* key) {
  CAnyObject any;
  if (stream.ReadObject(key, any)) return true;
  char* text = nullptr;
  if (stream.ReadString(key, text)) {
    delete[] text;
    return true;
  }
  unsigned char* data = nullptr;
  int size = 0;
  if (stream.ReadData(key, data, size)) {
    delete[] data;
    return true;
  }
  double number = 0.0;
  float single = 0.f;
  int integer = 0;
  bool flag = false;
  return stream.ReadDouble(key, number) || stream.ReadFloat(key, single) || stream.ReadInt(key, integer) ||
         stream.ReadBool(key, flag);
}

// ---------------------------------------------------------------------------
// CInputParamsSerializer

int CAudioPluginInternalsBase::CInputParamsSerializer::GetValueCount() const {
  // Parameter 0 is Bypass, which is stored apart, so it is not counted. A parameter object without
  // entries gives -1, which is why callers treat anything below 1 as nothing to do.
  return m_pParams ? m_pParams->GetCount() - 1 : 0;
}

// Value i belongs to parameter i + 1: with four parameters, Bypass included, "paramCount" is 3 and
// "param0" to "param2" hold parameters 1 to 3. Without values not even the count is written, and
// that counts as success.
bool CAudioPluginInternalsBase::CInputParamsSerializer::Serialize(
    Serialization::IWriteDataStream& stream) const {
  const int count = GetValueCount();
  if (count <= 0) return true;
  bool result = stream.WriteInt(kParamCountKey, count);
  for (int i = 0; i < count; ++i) {
    // The write has its own statement because putting it behind "result &&" would skip the
    // remaining keys after the first failure.
    const bool written = stream.WriteFloat(Serialization::MakeIndexedKey(kParamPrefix, i).GetText(),
                                           m_pParams->GetAt(i + 1)->GetValue());
    result = result && written;
  }
  return result;
}

void CAudioPluginInternalsBase::CInputParamsSerializer::GetDefaultValues(
    Core::TDynamicVector<float>& values) const {
  // Clamped because the count can be -1, which is no valid vector size.
  const int count = GetValueCount() > 0 ? GetValueCount() : 0;
  values.SetSize(count, true);
  for (int i = 0; i < count; ++i) values[i] = m_pParams->GetAt(i + 1)->GetInfo().GetDefaultValue();
}

// Fills only the vector and touches no parameter. After a rejection the vector may mix stored and
// default values, so the caller must discard it. Example: for three values and a stream lacking
// only "param1", values 0 and 2 come from the stream, value 1 keeps its default and the outcome is
// partial.
EStateRead CAudioPluginInternalsBase::CInputParamsSerializer::ReadValues(
    const Serialization::IReadDataStream& stream, Core::TDynamicVector<float>& values) const {
  GetDefaultValues(values);
  const int count = values.GetSize();
  if (count == 0) return kStateReadComplete;

  // The stored count only tells whether the object is sane: the loop runs
  // over the parameters this plug-in has.
  EStateRead outcome = kStateReadComplete;
  int storedCount = 0;
  if (stream.ReadInt(kParamCountKey, storedCount)) {
    if (!Serialization::IsStoredCountValid(storedCount)) return kStateReadRejected;
  } else if (HasStoredEntry(stream, kParamCountKey)) {
    return kStateReadRejected;
  } else {
    outcome = kStateReadPartial;
  }
  for (int i = 0; i < count; ++i) {
    const Core::CCharString key = Serialization::MakeIndexedKey(kParamPrefix, i);
    float value = 0.f;
    if (stream.ReadFloat(key.GetText(), value)) {
      // NaN or an infinity rejects the whole set instead of falling back to the default for this
      // one value.
      if (!std::isfinite(value)) return kStateReadRejected;
      values[i] = value;
    } else if (HasStoredEntry(stream, key.GetText())) {
      return kStateReadRejected;
    } else {
      // The loop goes on after a missing key, since a later entry of the wrong type must still
      // turn partial into rejected.
      outcome = kStateReadPartial;
    }
  }
  return outcome;
}

void CAudioPluginInternalsBase::CInputParamsSerializer::ApplyValues(
    const Core::TDynamicVector<float>& values) const {
  const int available = GetValueCount();
  // The shorter side decides: five values for three parameters apply the first three, while two
  // values leave the third parameter as it was.
  const int count = values.GetSize() < available ? values.GetSize() : available;
  for (int i = 0; i < count; ++i) m_pParams->GetAt(i + 1)->SetValue(values[i]);
}

// False does not mean unchanged: a partial read is applied and still returns false. Callers that
// must tell partial from rejected need ReadValues.
bool CAudioPluginInternalsBase::CInputParamsSerializer::DeSerialize(
    const Serialization::IReadDataStream& stream) {
  Core::TDynamicVector<float> values;
  const EStateRead outcome = ReadValues(stream, values);
  if (outcome != kStateReadRejected) ApplyValues(values);
  return outcome == kStateReadComplete;
}

// ---------------------------------------------------------------------------
// CAudioPluginInternalsBase

CAudioPluginInternalsBase::CAudioPluginInternalsBase(DSP::IFilter* dspFilter, IPluginGUI* editor,
                                                     const IConstProductInfo* product,
                                                     IStaticSettings& settings, double outputRefreshRate) try
    : filter(dspFilter),
      gui(editor),
      pluginModel(CreateAudioPluginModel()),
      bypassManager(),
      noParamsInfo(),
      bypassParamInfo(1, &BypassInfo()),
      inputParamsInfo(bypassParamInfo, dspFilter ? dspFilter->GetParamsInfo() : noParamsInfo),
      outputParamsInfo(dspFilter ? &dspFilter->GetOutputParamsInfo() : &noParamsInfo),
      connections(),
      productInfo(),
      midiController(outputParamsInfo->GetCount(), inputParamsInfo.GetCount()),
      midiInputDefault(true),
      midiOutputDefault(true),
      automationOutputDefault(true),
      factoryPresetsDocument("Presets"),
      programName("User"),
      history(this),
      staticSettings(settings),
      lock(),
      inputDefaultsListener(this, &CAudioPluginInternalsBase::OnInputCCDefaultsChanged),
      outputDefaultsListener(this, &CAudioPluginInternalsBase::OnOutputCCDefaultsChanged),
      automationDefaultsListener(this, &CAudioPluginInternalsBase::OnAutomationDefaultsChanged),
      outputSync() {
  CAudioPluginDefaultSettings& defaults = staticSettings.GetDefaultSettings();
  // A private copy, so the caller's object need not outlive the constructor. With null,
  // GetProductInfo falls back to the filter's.
  if (product) productInfo.reset(new CProductInfo(*product));
  history.SetMaxDepth(kHistoryDepth);

  // The first core of the process sizes the global defaults and loads
  // "global.pref"; the default rate given here is taken only by that load.
  defaults.SetDefaultOutputRefreshRate(outputRefreshRate);
  staticSettings.InitDefaultSettings(inputParamsInfo, *outputParamsInfo);

  // Read back instead of using the argument, because an earlier core or the loaded file may have
  // set another rate. The core's sync and the filter's then run at the same one.
  const double rate = defaults.GetOutputRefreshRate();
  outputSync.SetRefreshRate(rate);
  if (filter) {
    if (DSP::IOutputDataSync* filterSync = filter->GetOutputDataSync()) filterSync->SetRefreshRate(rate);
  }

  // No message when the file is missing or broken: the filter's own list stands in.
  int presetCount = 0;
  // The document must both load and yield a preset count. The number itself is not used here;
  // reading it only tests the document.
  if (factoryPresetsDocument.LoadFile(staticSettings.GetDataPath().GetFactoryPresetsFile()) &&
      CAudioPluginXMLPresets::ReadPresetCount(factoryPresetsDocument, presetCount)) {
    presets.reset(new CAudioPluginXMLPresets(this));
  } else {
    presets.reset(new CAudioPluginLegacyPresets(this));
  }

  // The process-wide settings would keep listeners of a core whose
  // construction failed: they are added last and undone on a failure. The
  // defaults are copied after, so that a change made meanwhile is not lost.
  try {
    defaults.GetInputCCSettingsChangedEvent().AddListener(&inputDefaultsListener);
    defaults.GetOutputCCSettingsChangedEvent().AddListener(&outputDefaultsListener);
    defaults.GetOutputAutomationSettingsChangedEvent().AddListener(&automationDefaultsListener);
    defaults.GetInputCCSettings(midiController.GetInputCCSettings());
    defaults.GetOutputCCSettings(midiController.GetOutputCCSettings());
    defaults.GetOutputAutomationSettings(midiController.GetAutomationSettings());
  } catch (...) {
    // Runs whichever step threw, so RemoveListener has to accept a listener that was not added
    // yet.
    RemoveDefaultsListeners();
    throw;
  }
} catch (...) {
  // No destructor runs for a core that was not made: what it was given goes here.
  delete editor;
  // The parameters are deleted, not the members, which no longer exist when a constructor's
  // function-try handler runs. The exception is rethrown at the end of the handler, and the caller
  // must not delete either object again.
  delete dspFilter;
}

// The editor goes first and the model second, because both hold pointers into the filter, the
// presets and the product data through the connections.
CAudioPluginInternalsBase::~CAudioPluginInternalsBase() {
  if (gui) gui->SetConnections(nullptr);
  delete gui;
  gui = nullptr;
  // Its plug-in objects follow the host adapter's parameters and the filter.
  if (pluginModel) pluginModel->SetConnections(nullptr);
  pluginModel.reset();
  delete filter;
  filter = nullptr;
  productInfo.reset();
  presets.reset();
  // Must happen in the destructor body, while midiController and the default flags still exist,
  // since a notification reads and writes them.
  RemoveDefaultsListeners();
}

void CAudioPluginInternalsBase::RemoveDefaultsListeners() {
  CAudioPluginDefaultSettings& defaults = staticSettings.GetDefaultSettings();
  defaults.GetInputCCSettingsChangedEvent().RemoveListener(&inputDefaultsListener);
  defaults.GetOutputCCSettingsChangedEvent().RemoveListener(&outputDefaultsListener);
  defaults.GetOutputAutomationSettingsChangedEvent().RemoveListener(&automationDefaultsListener);
}

void CAudioPluginInternalsBase::SetSampleRate(bool resetParams, double sampleRate) {
  Core::CAutoLock guard(&lock);
  outputSync.SetSampleRate(sampleRate);
  bypassManager.SetSampleRate(sampleRate);
  bypassManager.UpdateFadeStep();
  // The filter is initialised last, after the core's own rate-dependent parts, and under the same
  // lock. It alone receives resetParams.
  if (filter) filter->Initialize(sampleRate, nullptr, resetParams);
}

// The copy made at construction wins over the filter's own data. ConnectGUI stores the address of
// the result, so it must stay valid while the editor is connected.
const IConstProductInfo& CAudioPluginInternalsBase::GetProductInfo() const {
  if (productInfo) return *productInfo;
  if (filter) return filter->GetProductInfo();
  return EmptyProductInfo();
}

// Model and editor receive the address of the member structure, so a later call changes what they
// already point to.
void CAudioPluginInternalsBase::ConnectGUI(IInputParams* inputParams, IOutputParams* outputParams,
                                           IOutputCurves* outputCurves) {
  {
    Core::CAutoLock guard(&lock);
    connections.productInfo = &GetProductInfo();
    connections.processInfo = filter ? &filter->GetProcessInfo() : nullptr;
    connections.inputParams = inputParams;
    connections.outputParams = outputParams;
    connections.outputCurves = outputCurves;
    connections.audioPluginModel = pluginModel.get();
    connections.pluginState = this;
    connections.historyManager = &history;
    connections.midiController = &midiController;
    connections.defaultSettings = &staticSettings.GetDefaultSettings();
    // The flags are passed by address, so a change made through the connections is the one the
    // defaults listeners see.
    connections.midiInputDefault = &midiInputDefault;
    connections.midiOutputDefault = &midiOutputDefault;
    connections.automationOutputDefault = &automationOutputDefault;
    connections.dataPath = &staticSettings.GetDataPath();
    connections.presets = presets.get();
  }
  // Outside the lock: the model waits for the message-loop thread. Loaded
  // first, so the editor finds it.
  if (pluginModel) pluginModel->SetConnections(&connections);
  if (gui) gui->SetConnections(&connections);
}

// The editor is released before the model it was given. The destructor repeats both calls, so
// SetConnections(nullptr) can arrive twice in a row.
void CAudioPluginInternalsBase::DisconnectGUI() {
  if (gui) gui->SetConnections(nullptr);
  if (pluginModel) pluginModel->SetConnections(nullptr);
}

// Returns a copy made under the lock, as a reference could be read while SetProgramName replaces
// the text.
Core::CCharString CAudioPluginInternalsBase::GetProgramName() const {
  Core::CAutoLock guard(&lock);
  return programName;
}

void CAudioPluginInternalsBase::SetProgramName(const char* name) {
  Core::CAutoLock guard(&lock);
  programName.Assign(name ? name : "");
}

// The listeners take no core lock: the global settings notify under their
// group lock, and a state read takes the group locks under the core lock.
void CAudioPluginInternalsBase::OnInputCCDefaultsChanged() {
  // A true flag means this instance follows the global settings, so they are copied again; with
  // false its own settings stay untouched.
  if (midiInputDefault.GetValue())
    staticSettings.GetDefaultSettings().GetInputCCSettings(midiController.GetInputCCSettings());
}

void CAudioPluginInternalsBase::OnOutputCCDefaultsChanged() {
  // Tested separately from the input flag: an instance can follow the global output settings while
  // keeping its own input settings.
  if (midiOutputDefault.GetValue())
    staticSettings.GetDefaultSettings().GetOutputCCSettings(midiController.GetOutputCCSettings());
}

void CAudioPluginInternalsBase::OnAutomationDefaultsChanged() {
  // Automation has a third flag of its own, so changed MIDI defaults do not touch these settings.
  if (automationOutputDefault.GetValue())
    staticSettings.GetDefaultSettings().GetOutputAutomationSettings(midiController.GetAutomationSettings());
}

}  // namespace Vexa::Audio::Plugin
