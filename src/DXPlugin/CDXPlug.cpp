/*
 * Joins the plug-in core and its processing base to DirectShow: it builds the filter with two pins
 * and the parameter adapters, answers interface queries, moves between stopped, paused and
 * running, serves the factory presets and vets audio formats. State changes do their work under
 * the filter lock but leave tail rendering and the wait for the streaming thread until it is
 * released, because the streaming lock has to be taken before the filter lock. Media types from
 * both pins pass through the same checks, and a format is stored only after passing them. Preset
 * queries use the core's own lock instead.
 */
#include "DXPlugin/CDXPlug.h"

#include <cstring>
#include <new>
#include <string>

#include "Audio/Plugin/TAudioPluginConfig.h"
#include "Core/CAutoLock.h"
#include "DXPlugin/DXModule.h"

namespace VexaExt::DXPlugin {

namespace {

using DirectShow::CAutoLock;
using DirectShow::CMediaType;

// The part of the format block the filter reads: a WAVEFORMATEX.
const ULONG kWaveFormatBytes = 18;

// Resolves the optional pointer here because the base class is given a reference in the
// initialiser list, before the constructor body can test anything.
Vexa::Audio::Plugin::IStaticSettings& SettingsOrProcessWide(Vexa::Audio::Plugin::IStaticSettings* settings) {
  if (settings) return *settings;
  return Vexa::Audio::Plugin::GetStaticConfig();
}

// Valid only for a type whose format block is known to hold at least kWaveFormatBytes; CheckType
// tests that before it calls this, and CheckTypes calls it only after CheckType has passed.
const WAVEFORMATEX* WaveFormatOf(const CMediaType& type) {
  return reinterpret_cast<const WAVEFORMATEX*>(type.Format());
}

}  // namespace

// The bases are built before the members, so GetInternals() is usable when the two adapters read
// their descriptions. Output parameters are numbered after the inputs: with 5 input descriptions,
// output 0 is DX index 5. The setup record is kept by pointer and must outlive the filter, with a
// class identifier that is not null, while the page class is copied.
CDXPlug::CDXPlug(Vexa::Audio::Plugin::IPluginGUI* gui, IUnknown* owner, HRESULT* result,
                 Vexa::Audio::DSP::IFilter* dspFilter,
                 const Vexa::DataModel::Objects::IConstProductInfo* productInfo, double outputRefreshRate,
                 const CDXPlugModule& module, Vexa::Audio::Plugin::IStaticSettings* staticSettings)
    : CDXPlugProcessor(dspFilter, gui, productInfo, outputRefreshRate, SettingsOrProcessWide(staticSettings)),
      CBaseFilter(nullptr, owner, this, *module.setupData->clsID, result),
      CPersistStream(owner, result),
      inputPin(this, result),
      outputPin(this, result),
      setupData(module.setupData),
      pageClassId(module.pageClassId ? *module.pageClassId : GUID_NULL),
      inputParams(GetInternals().GetInputParamsInfo()),
      outputParams(GetInternals().GetOutputParamsInfo(), GetInternals().GetInputParamsInfo().GetCount()) {
  // The caller may pass no result pointer; the local stands in so that the body can read and write
  // through it unconditionally.
  HRESULT ignored = S_OK;
  if (!result) result = &ignored;
  SetOutputPin(&outputPin);
  // Both at their bound, so that neither queueing nor streaming allocates.
  try {
    // A failed reservation is tolerated: the queue then grows on demand, and OnEvents catches a
    // failure to do so.
    pendingCCEvents.reserve(kMaxPendingCCEvents);
  } catch (...) {
  }
  dueCCEvents.Reserve(kMaxPendingCCEvents);
  if (SUCCEEDED(*result)) {
    *result = CreateMediaParams(GetOwner());
    CMediaParams* params = GetMediaParams();
    // Without a media parameter object the adapters stay unattached, yet they are still handed to
    // the core and the editor below.
    if (params) {
      inputParams.SetMediaParams(params, params);
      outputParams.SetMediaParams(params, params);
    }
    SetParamObjects(&inputParams, &outputParams);
    GetInternals().ConnectGUI(&inputParams, &outputParams, &GetCurveFactories());
    isSoftSynth = IsRegisteredAsSoftSynth(module.templates, module.templateCount);
  }
  instrument = new (std::nothrow) CInstrument();
  if (!instrument) {
    *result = E_OUTOFMEMORY;
  } else {
    instrument->AddRef();
    // Turns other success codes into plain S_OK; an error reported earlier stays.
    if (SUCCEEDED(*result)) *result = S_OK;
  }
}

CDXPlug::~CDXPlug() {
  // The editor goes first, while the adapters and the media parameters it was connected to still
  // exist.
  GetInternals().DisconnectGUI();
  ReleaseMediaParams();
  // Gives back the reference taken in the constructor.
  if (instrument) instrument->Release();
  instrument = nullptr;
  ReleaseHostInterfaces();
}

// Each pointer is cleared after its release, so the method can run repeatedly: Connect, Disconnect
// and the destructor all use it.
void CDXPlug::ReleaseHostInterfaces() {
  if (midiOutputCallback) midiOutputCallback->Release();
  midiOutputCallback = nullptr;
  if (hostTimeConverter) hostTimeConverter->Release();
  hostTimeConverter = nullptr;
  if (hostTempoMap) hostTempoMap->Release();
  hostTempoMap = nullptr;
}

// Each cast selects the base whose method table the caller expects, as the class inherits several
// COM interfaces. The two MFX interfaces are answered only for a filter registered as a soft
// synth; otherwise the query falls through to the base filter.
HRESULT STDMETHODCALLTYPE CDXPlug::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_ISpecifyPropertyPages))
    return DirectShow::GetInterface(static_cast<ISpecifyPropertyPages*>(this), object);
  if (IsEqualIID(iid, IID_IPersistStream))
    return DirectShow::GetInterface(static_cast<IPersistStream*>(this), object);
  if (IsEqualIID(iid, IID_IDXCustomData))
    return DirectShow::GetInterface(static_cast<IDXCustomData*>(this), object);
  if (IsEqualIID(iid, Presets::IID_IStaticFilterPreset))
    return DirectShow::GetInterface(static_cast<Presets::IStaticFilterPreset*>(this), object);
  if (isSoftSynth && IsEqualIID(iid, Mfx::IID_IMfxInputPort))
    return DirectShow::GetInterface(static_cast<Mfx::IMfxInputPort*>(this), object);
  if (isSoftSynth && IsEqualIID(iid, Mfx::IID_IMfxSoftSynth))
    return DirectShow::GetInterface(static_cast<Mfx::IMfxSoftSynth*>(this), object);
  // These interfaces live on a separate object, so the pointers lead there and not to this filter.
  if (CMediaParams* params = GetMediaParams()) {
    if (IsEqualIID(iid, DMO::IID_IMediaParams))
      return DirectShow::GetInterface(static_cast<DMO::IMediaParams*>(params), object);
    if (IsEqualIID(iid, DMO::IID_IMediaParamInfo))
      return DirectShow::GetInterface(static_cast<DMO::IMediaParamInfo*>(params), object);
    if (IsEqualIID(iid, DMO::IID_IMediaParamsSetUICallback))
      return DirectShow::GetInterface(static_cast<DMO::IMediaParamsSetUICallback*>(params), object);
    if (IsEqualIID(iid, DMO::IID_IMediaParamsUICallback))
      return DirectShow::GetInterface(static_cast<DMO::IMediaParamsUICallback*>(params), object);
  }
  return CBaseFilter::NonDelegatingQueryInterface(iid, object);
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetClassID(CLSID* classId) {
  if (!classId) return E_POINTER;
  *classId = *setupData->clsID;
  return S_OK;
}

DirectShow::CBasePin* CDXPlug::GetPin(int n) {
  if (n == 0) return &inputPin;
  if (n == 1) return &outputPin;
  return nullptr;
}

HRESULT STDMETHODCALLTYPE CDXPlug::Stop() {
  HRESULT hr = S_OK;
  {
    CAutoLock lock(this);
    // Returning here also skips the wait below, as there is no state change to complete.
    if (m_State == State_Stopped) return S_OK;
    ++streamEpoch;
    // Decommits the allocators, so that a streaming thread waiting for a buffer returns.
    hr = CBaseFilter::Stop();
    // Processing is stopped only after the base filter has stopped, and the first failure is the
    // one returned.
    if (SUCCEEDED(hr)) hr = StopProcessing();
    ClearStarted();
  }
  // Once the lock is free: a streaming call still inside gets it, finds the
  // filter stopped and leaves.
  SyncWithStreaming();
  return hr;
}

// Must be called with the filter lock held. From Stopped it also starts processing; from Running
// it only pauses and resets the stream position; when already Paused it changes nothing and asks
// for no tail.
HRESULT CDXPlug::PauseUnderLock(bool& renderTail) {
  renderTail = false;
  if (m_State == State_Paused) return S_OK;
  streamPosition = 0;
  ++streamEpoch;
  // Read before the base class call, which changes m_State.
  const bool fromStopped = m_State == State_Stopped;
  HRESULT hr = CBaseFilter::Pause();
  // Nothing will come in: whatever the filter still has to say goes out.
  renderTail = !inputPin.IsConnected();
  if (fromStopped && SUCCEEDED(hr)) hr = StartProcessing();
  ClearStarted();
  return hr;
}

// EndOfStream takes the streaming lock and then the filter lock, so a caller still holding the
// filter lock would reverse the order and could deadlock with a streaming thread.
void CDXPlug::RenderTailUnlocked(bool clearStarted) {
  inputPin.EndOfStream();
  if (clearStarted) ClearStarted();
}

HRESULT STDMETHODCALLTYPE CDXPlug::Pause() {
  bool renderTail = false;
  HRESULT hr = S_OK;
  {
    CAutoLock lock(this);
    hr = PauseUnderLock(renderTail);
  }
  // The tail is delivered downstream, which must not happen under the filter lock.
  if (renderTail) RenderTailUnlocked(true);
  return hr;
}

HRESULT STDMETHODCALLTYPE CDXPlug::Run(REFERENCE_TIME start) {
  bool pausedTail = false;
  bool runTail = false;
  {
    CAutoLock lock(this);
    // Paused here rather than by the base class, whose Pause would deliver under this lock.
    if (m_State == State_Stopped && FAILED(PauseUnderLock(pausedTail))) {
      // As the base class does: a filter that cannot pause does not run.
    } else {
      CBaseFilter::Run(start);
      runTail = !inputPin.IsConnected();
    }
  }
  // With the input unconnected, a start from Stopped sets both flags: the first pass belongs to
  // the pause and clears the started flag, the second belongs to the run and leaves it.
  if (pausedTail) RenderTailUnlocked(true);
  if (runTail) RenderTailUnlocked(false);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetPages(CAUUID* pages) {
  if (!pages) return E_POINTER;
  // The list comes from the COM task allocator because the caller frees it with CoTaskMemFree.
  pages->pElems = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
  // A host must not find one element behind a null pointer.
  pages->cElems = pages->pElems ? 1 : 0;
  if (!pages->pElems) return E_OUTOFMEMORY;
  pages->pElems[0] = pageClassId;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetPresetCount(int* count) {
  if (!count) return E_INVALIDARG;
  // The qualified name matters: plain CAutoLock in this namespace is the DirectShow class, which
  // guards the filter and not the core.
  Vexa::Core::CAutoLock lock(&GetInternals().GetLock());
  *count = GetInternals().GetPresets().GetCount();
  return S_OK;
}

// The length counts wide characters including the terminator, so a length of 1 yields an empty
// name.
HRESULT STDMETHODCALLTYPE CDXPlug::GetPresetName(int index, WCHAR* name, int length) {
  Vexa::Core::CAutoLock lock(&GetInternals().GetLock());
  Vexa::Audio::Plugin::IPresets& presets = GetInternals().GetPresets();
  if (index < 0 || index >= presets.GetCount()) return E_INVALIDARG;
  if (!name) return E_POINTER;
  if (length <= 0) return E_INVALIDARG;
  const char* text = presets.GetAt(index)->GetName();
  if (!text) text = "";
  // Terminated up front, so that a failed conversion leaves an empty name and not the caller's old
  // buffer contents.
  name[0] = 0;
  // A source length of -1 makes the count include the terminator: "Pad" needs 4. With a length of
  // 3 the copy below takes the smaller of 3 and 2 characters and gives "Pa".
  const int needed = MultiByteToWideChar(CP_ACP, 0, text, -1, nullptr, 0);
  if (needed <= 0) return S_OK;
  // The string allocation may throw, and no exception may cross a COM boundary.
  try {
    std::wstring wide(static_cast<size_t>(needed), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text, -1, &wide[0], needed);
    // Cut to the caller's buffer, always terminated.
    const int count = needed - 1 < length - 1 ? needed - 1 : length - 1;
    std::memcpy(name, wide.data(), sizeof(WCHAR) * static_cast<size_t>(count));
    name[count] = 0;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

// Without the core lock: applying and recording the state hand the editor's
// part over to the GUI thread, which may need that lock meanwhile. The bank
// itself never changes after construction.
HRESULT STDMETHODCALLTYPE CDXPlug::ApplyPreset(int index) {
  Vexa::Audio::Plugin::IPresets& presets = GetInternals().GetPresets();
  if (index < 0 || index >= presets.GetCount()) return E_INVALIDARG;
  try {
    presets.GetAt(index)->Apply();
    // Saved after the preset is applied, so that the history records the new state.
    GetInternals().GetHistory().SaveState();
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

const Vexa::Audio::Plugin::IPluginGUIConnections* STDMETHODCALLTYPE CDXPlug::GetPluginInternals() {
  return &GetInternals().GetConnections();
}

Vexa::Audio::Plugin::IPluginGUI* STDMETHODCALLTYPE CDXPlug::GetPluginGUI() { return GetInternals().GetGUI(); }

HRESULT CDXPlug::CheckType(const CMediaType* type, PIN_DIRECTION direction) {
  if (!type) return E_POINTER;
  // The presence and size of the format block are tested before anything is read through the cast
  // below.
  if (!IsEqualGUID(*type->Type(), MEDIATYPE_Audio) || type->IsTemporalCompressed() || !type->Format() ||
      type->FormatLength() < kWaveFormatBytes)
    return VFW_E_TYPE_NOT_ACCEPTED;
  const WAVEFORMATEX* format = WaveFormatOf(*type);
  const bool pcmTag = format->wFormatTag == WAVE_FORMAT_PCM || format->wFormatTag == WAVE_FORMAT_EXTENSIBLE;
  // The bit depth must fit the tag: 24-bit PCM is refused, and 32 bits pass only with the float
  // tag, not with the extensible one.
  const bool sampleFormat = (pcmTag && (format->wBitsPerSample == 16 || format->wBitsPerSample == 8)) ||
                            (format->wFormatTag == WAVE_FORMAT_IEEE_FLOAT && format->wBitsPerSample == 32);
  if (!sampleFormat || (format->nChannels != 1 && format->nChannels != 2)) return VFW_E_TYPE_NOT_ACCEPTED;
  return direction == PINDIR_INPUT ? CheckInputFormat(format) : CheckOutputFormat(format);
}

HRESULT CDXPlug::CheckTypes(const CMediaType* input, const CMediaType* output) {
  if (!input || !output) return E_POINTER;
  HRESULT hr = CheckType(input, PINDIR_INPUT);
  // A success code other than S_OK also means refusal, so it is turned into an error that callers
  // testing with FAILED will notice.
  if (hr != S_OK) return FAILED(hr) ? hr : VFW_E_TYPE_NOT_ACCEPTED;
  hr = CheckType(output, PINDIR_OUTPUT);
  if (hr != S_OK) return FAILED(hr) ? hr : VFW_E_TYPE_NOT_ACCEPTED;
  // 44100 Hz in with 48000 Hz out is refused here, before the processor compares the formats.
  if (WaveFormatOf(*input)->nSamplesPerSec != WaveFormatOf(*output)->nSamplesPerSec)
    return VFW_E_TYPE_NOT_ACCEPTED;
  return CheckFormatsMatch(WaveFormatOf(*input), WaveFormatOf(*output));
}

HRESULT CDXPlug::SetFormat(PIN_DIRECTION direction, const CMediaType* type) {
  CAutoLock lock(this);
  // Checked again although the pins have checks of their own, because the copy below relies on the
  // format block holding at least kWaveFormatBytes.
  const HRESULT hr = CheckType(type, direction);
  if (hr != S_OK) return hr;
  WAVEFORMATEX& target = direction == PINDIR_INPUT ? inputFormat : outputFormat;
  std::memcpy(&target, type->Format(), kWaveFormatBytes);
  // Runs for either direction but passes the input's rate; setting the output format just repeats
  // the value already stored.
  if (CMediaParams* params = GetMediaParams())
    params->SetSampleRate(static_cast<int>(inputFormat.nSamplesPerSec));
  return S_OK;
}

}  // namespace VexaExt::DXPlugin
