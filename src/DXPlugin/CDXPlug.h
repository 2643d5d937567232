#pragma once

#include <ocidl.h>

#include <cstdint>
#include <vector>

#include "Audio/Plugin/CMIDICCMessage.h"
#include "DXPlugin/CDXParamsAdapter.h"
#include "DXPlugin/CDXPlugInputPin.h"
#include "DXPlugin/CDXPlugOutputPin.h"
#include "DXPlugin/CDXPlugProcessor.h"
#include "DXPlugin/CInstrument.h"
#include "DXPlugin/CMfxDataQueue.h"
#include "DXPlugin/IDXCustomData.h"
#include "Sdk/DirectShow/CBaseFilter.h"
#include "Sdk/DirectShow/CFactoryTemplate.h"
#include "Sdk/DirectShow/CPersistStream.h"
#include "Sdk/Mfx/MfxInterfaces.h"
#include "Sdk/Presets/IStaticFilterPreset.h"

namespace VexaExt::DXPlugin {

// What a filter needs to know of the module that makes it: its registration
// record (whose class identifier is the filter's), the class of its property
// page, and the module's template table (to learn whether it is registered
// as a soft synth).
struct CDXPlugModule {
  const DirectShow::AMOVIESETUP_FILTER* setupData;
  const CLSID* pageClassId;
  const DirectShow::CFactoryTemplate* templates;
  int templateCount;
};

// The DX plug-in as the host creates it: a DirectShow filter with one audio
// input and one audio output, over the processing base and the plug-in core.
// To the host it offers, besides the filter itself, a property page, the state
// in the host's project (IPersistStream), the factory presets
// (IStaticFilterPreset), the DirectX media parameters (those of the media
// parameter object, sharing this identity), and, when the class is registered
// under "MfxSoftSynths\", the MFX soft-synth interfaces.
//
// Lock: the processing base is the filter lock, which the base filter and the
// pins share. It is taken by the streaming calls, the state changes, the
// persist stream and every MFX method; it is re-entrant. The streaming calls
// hold it only while they process: the output pin lets go of it while it
// waits for a buffer or delivers, since a renderer blocks in its Receive
// while paused, and a state change waiting for the lock would then hang the
// graph. They hold the input pin's streaming lock throughout (taken before
// the filter lock), on which Stop waits once it let the filter lock go. The
// preset methods take the core's lock only; the media parameters the lock of
// the envelope they touch.
//
// The persisted data after the version header: a 4-byte little-endian byte
// count N, then N bytes of the "Preset" XML state ending in NUL. A stream that
// is shorter than it says, longer than kMaxStateBytes or not a state fails and
// leaves the state as it was.
class CDXPlug : public CDXPlugProcessor,
                public DirectShow::CBaseFilter,
                public ISpecifyPropertyPages,
                public DirectShow::CPersistStream,
                public Presets::IStaticFilterPreset,
                public Mfx::IMfxSoftSynth,
                public IDXCustomData,
                public Mfx::IMfxInputPort {
 public:
  // Larger state texts are refused as corrupt.
  static const uint32_t kMaxStateBytes = 16u * 1024u * 1024u;
  // The most controller events waiting for their buffer; beyond it the
  // earliest go first.
  static constexpr size_t kMaxPendingCCEvents = 4096;

  // The editor and the DSP filter become the core's. Errors go to result (it
  // is not set to a success when it already holds an error). Without settings
  // the process-wide configuration is used.
  CDXPlug(Vexa::Audio::Plugin::IPluginGUI* gui, IUnknown* owner, HRESULT* result,
          Vexa::Audio::DSP::IFilter* dspFilter,
          const Vexa::DataModel::Objects::IConstProductInfo* productInfo, double outputRefreshRate,
          const CDXPlugModule& module, Vexa::Audio::Plugin::IStaticSettings* staticSettings = nullptr);
  ~CDXPlug() override;

  VEXAEXT_DECLARE_IUNKNOWN
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

  // IPersist, from IBaseFilter and from IPersistStream.
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) override;

  // IMediaFilter: each does nothing when the filter is in that state already.
  // With the input unconnected, Pause and Run render the tail and end the
  // stream downstream once the filter lock is released.
  HRESULT STDMETHODCALLTYPE Stop() override;
  HRESULT STDMETHODCALLTYPE Pause() override;
  HRESULT STDMETHODCALLTYPE Run(REFERENCE_TIME start) override;

  // CBaseFilter
  int GetPinCount() override { return 2; }
  DirectShow::CBasePin* GetPin(int n) override;
  const DirectShow::AMOVIESETUP_FILTER* GetSetupData() override { return setupData; }

  // ISpecifyPropertyPages: the one page (none, and E_OUTOFMEMORY, when the
  // list cannot be allocated).
  HRESULT STDMETHODCALLTYPE GetPages(CAUUID* pages) override;

  // CPersistStream
  HRESULT WriteToStream(IStream* stream) override;
  HRESULT ReadFromStream(IStream* stream) override;
  int SizeMax() override;

  // IStaticFilterPreset: the core's preset bank.
  HRESULT STDMETHODCALLTYPE GetPresetCount(int* count) override;
  HRESULT STDMETHODCALLTYPE GetPresetName(int index, WCHAR* name, int length) override;
  HRESULT STDMETHODCALLTYPE ApplyPreset(int index) override;

  // IMfxSoftSynth
  HRESULT STDMETHODCALLTYPE Connect(IUnknown* context) override;
  HRESULT STDMETHODCALLTYPE Disconnect() override;
  HRESULT STDMETHODCALLTYPE OnStart(int ticks) override;
  HRESULT STDMETHODCALLTYPE OnLoop(int fromTicks, int toTicks) override;
  HRESULT STDMETHODCALLTYPE OnStop(int ticks) override;
  // Queues the controller changes in time order (at most kMaxPendingCCEvents);
  // events of other kinds, and controller changes with a channel, controller,
  // value or time out of range, are ignored.
  HRESULT STDMETHODCALLTYPE OnEvents(LONG_PTR first, LONG_PTR second, LONG_PTR third,
                                     Mfx::IHostEventQueue* events) override;
  // Applies the controller changes through the MIDI input settings at once.
  HRESULT STDMETHODCALLTYPE OnInput(LONG_PTR first, Mfx::IMfxDataQueue* queue) override;
  HRESULT STDMETHODCALLTYPE GetBanks(int** banks, int* count) override;
  HRESULT STDMETHODCALLTYPE CheckPatch(int bank, int patch) override;
  HRESULT STDMETHODCALLTYPE ValidatePatch(int bank, int patch) override;
  HRESULT STDMETHODCALLTYPE GetPatchNames(int bank, Mfx::IMfxNameList** names) override;
  HRESULT STDMETHODCALLTYPE GetNoteNames(int bank, int patch, Mfx::IMfxNameList** names) override;
  HRESULT STDMETHODCALLTYPE GetControllerNames(Mfx::IMfxNameList** names) override;
  HRESULT STDMETHODCALLTYPE GetRPNNames(Mfx::IMfxNameList** names) override;
  HRESULT STDMETHODCALLTYPE GetNRPNNames(Mfx::IMfxNameList** names) override;

  // IMfxInputPort: the host's MIDI output.
  HRESULT STDMETHODCALLTYPE SetCallback(Mfx::IHostMidiOut* callback) override;
  HRESULT STDMETHODCALLTYPE GetCallback(Mfx::IHostMidiOut** callback) override;

  // IDXCustomData
  const Vexa::Audio::Plugin::IPluginGUIConnections* STDMETHODCALLTYPE GetPluginInternals() override;
  Vexa::Audio::Plugin::IPluginGUI* STDMETHODCALLTYPE GetPluginGUI() override;

  // The processing base's hooks: the queued controller events due in the
  // next frames, and an output parameter sent as a controller change.
  void ProcessPendingCCEvents(int frames) override;
  void SendOutputParamAsMIDICC(int outputIndex, DWORD dxIndex, float value) override;

  // The checks the pins share. Single: an audio type with a WAVEFORMATEX of
  // 8- or 16-bit PCM (tag 1 or 0xFFFE) or 32-bit float (tag 3), one or two
  // channels, that the processor takes for that direction. Pair: both pass,
  // with one sample rate, and the processor matches them.
  HRESULT CheckType(const DirectShow::CMediaType* type, PIN_DIRECTION direction);
  HRESULT CheckTypes(const DirectShow::CMediaType* input, const DirectShow::CMediaType* output);
  // Stores the format of a pin's agreed type; the media parameters follow the input's rate.
  HRESULT SetFormat(PIN_DIRECTION direction, const DirectShow::CMediaType* type);

  CDXPlugInputPin& InputPin() { return inputPin; }
  CDXPlugOutputPin& OutputPin() { return outputPin; }
  bool IsSoftSynth() const { return isSoftSynth; }
  // The MFX timing, in samples.
  int64_t TicksToSamples(int ticks);
  int SamplesToTicks(int64_t samples);
  int64_t GetSynthSampleCount() const { return synthSampleCount; }
  size_t GetPendingCCEventCount() const { return pendingCCEvents.size(); }

 private:
  void ReleaseHostInterfaces();
  // Pause's work under the filter lock; renderTail says whether the caller
  // must render the tail once it released the lock.
  HRESULT PauseUnderLock(bool& renderTail);
  // The input pin's end of stream with the filter lock released, then the
  // started flag cleared as the state change leaves it.
  void RenderTailUnlocked(bool clearStarted);
  // The persist stream's work, under the filter lock.
  HRESULT WriteState(IStream* stream);
  HRESULT ReadState(IStream* stream);

  CDXPlugInputPin inputPin;
  CDXPlugOutputPin outputPin;
  const DirectShow::AMOVIESETUP_FILTER* setupData;
  CLSID pageClassId;
  Mfx::IHostMidiOut* midiOutputCallback = nullptr;
  Mfx::IHostTempoMap* hostTempoMap = nullptr;
  Mfx::IHostTimeConverter* hostTimeConverter = nullptr;
  int64_t startPosition = 0;
  int64_t loopOffset = 0;
  // Sorted by time, so that the walk of a buffer can stop at the first
  // entry after it.
  std::vector<Mfx::HostMidiData> pendingCCEvents;
  // Reused from buffer to buffer, so that streaming allocates nothing.
  CMfxDataQueue dueCCEvents;
  Vexa::Audio::Plugin::CMIDICCMessage lastCCMessage;
  CInstrument* instrument = nullptr;
  bool isSoftSynth = true;
  CDXParamsAdapter inputParams;
  CConstDXParamsAdapter outputParams;
};

}  // namespace VexaExt::DXPlugin
