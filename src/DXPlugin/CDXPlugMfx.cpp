// The filter as an MFX soft synth: the host's transport and services, MIDI
// controller input timed against the host's transport, output parameters as
// controller changes, and the instrument queries.
#include <algorithm>
#include <cstring>

#include "Audio/Plugin/MIDICCMapping.h"
#include "DXPlugin/CDXPlug.h"

namespace VexaExt::DXPlugin {

namespace {

using DirectShow::CAutoLock;

// Overwrites the target without releasing it, so the caller must have dropped any older pointer
// first. On success the target owns a reference, which ReleaseHostInterfaces gives back.
template <class T>
void QueryHost(IUnknown* context, REFIID iid, T*& target) {
  target = nullptr;
  // Cleared again on failure in case the host wrote something there; the rest of the code takes a
  // non-null pointer as usable.
  if (FAILED(context->QueryInterface(iid, reinterpret_cast<void**>(&target)))) target = nullptr;
}

// Channels are counted from 0 here, as in a MIDI status byte, whereas the controller settings
// count from 1.
const int kMaxMIDIChannel = 15;
const int kMaxMIDIDataByte = 127;

}  // namespace

// Prefers the host's time converter and falls back to the tempo map, which works in whole
// milliseconds: 500 ms at 44100 Hz gives 22050 samples, and 1 ms gives 44. With neither service
// the answer is 0. It reads the host pointers without locking, so callers hold the filter lock.
int64_t CDXPlug::TicksToSamples(int ticks) {
  if (hostTimeConverter) {
    Mfx::HostTime time = {Mfx::kHostTimeTicks, 0, ticks};
    if (SUCCEEDED(hostTimeConverter->Convert(&time, Mfx::kHostTimeSamples))) return time.value;
  }
  if (hostTempoMap) {
    const int64_t milliseconds = hostTempoMap->TicksToMilliseconds(ticks);
    return milliseconds * static_cast<int64_t>(inputFormat.nSamplesPerSec) / 1000;
  }
  return 0;
}

// The reverse conversion, with the same order of preference: through the tempo map, 22050 samples
// at 44100 Hz become 500 ms and then ticks.
int CDXPlug::SamplesToTicks(int64_t samples) {
  if (hostTimeConverter) {
    Mfx::HostTime time = {Mfx::kHostTimeSamples, 0, samples};
    if (SUCCEEDED(hostTimeConverter->Convert(&time, Mfx::kHostTimeTicks)))
      return static_cast<int>(static_cast<uint32_t>(time.value & 0xFFFFFFFF));
  }
  // Without a rate there is no time to convert (and nothing to divide by).
  if (hostTempoMap && inputFormat.nSamplesPerSec > 0) {
    const int64_t milliseconds = samples * 1000 / static_cast<int64_t>(inputFormat.nSamplesPerSec);
    return hostTempoMap->MillisecondsToTicks(static_cast<int>(static_cast<int32_t>(milliseconds)));
  }
  return 0;
}

HRESULT STDMETHODCALLTYPE CDXPlug::Connect(IUnknown* context) {
  if (!context) return E_POINTER;
  CAutoLock lock(this);
  // Needed before the queries, which would otherwise overwrite and leak the pointers of an earlier
  // connection.
  ReleaseHostInterfaces();
  QueryHost(context, Mfx::IID_IHostMidiOut, midiOutputCallback);
  QueryHost(context, Mfx::IID_IHostTempoMap, hostTempoMap);
  QueryHost(context, Mfx::IID_IHostTimeConverter, hostTimeConverter);
  // Each host service is optional: one that is not offered stays null and the connection still
  // succeeds.
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::Disconnect() {
  CAutoLock lock(this);
  // From here on both time conversions return 0 and no controller changes are sent, until a new
  // Connect or SetCallback.
  ReleaseHostInterfaces();
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::OnStart(int ticks) {
  CAutoLock lock(this);
  // The song position where playback begins. The sample count restarts at 0, so a song time is
  // brought onto that count by adding loopOffset and subtracting startPosition.
  startPosition = TicksToSamples(ticks);
  loopOffset = 0;
  synthSampleCount = 0;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::OnLoop(int fromTicks, int toTicks) {
  CAutoLock lock(this);
  // The sample count keeps rising when the song jumps back, so each pass adds the loop's length.
  // If the ticks stand for samples 44100 and 132300, the offset grows by 88200, and an event at
  // song sample 44100 falls due at count 132300 when playback began at 0.
  loopOffset += TicksToSamples(toTicks) - TicksToSamples(fromTicks);
  return S_OK;
}

// Leaves the queue and the offsets as they are; OnStart resets the offsets but does not empty the
// queue either.
HRESULT STDMETHODCALLTYPE CDXPlug::OnStop(int /*ticks*/) {
  CAutoLock lock(this);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::OnEvents(LONG_PTR /*first*/, LONG_PTR /*second*/, LONG_PTR /*third*/,
                                            Mfx::IHostEventQueue* events) {
  if (!events) return E_POINTER;
  CAutoLock lock(this);
  int count = 0;
  HRESULT hr = events->GetCount(&count);
  if (FAILED(hr)) return hr;
  for (int i = 0; i < count; ++i) {
    Mfx::HostMidiEvent event = {};
    hr = events->GetAt(i, &event);
    // Events queued before the failing one stay queued.
    if (FAILED(hr)) return hr;
    if (event.type != Mfx::kHostEventControlChange) continue;
    // A message no MIDI device could send would be applied to the wrong
    // channel or parameter; a time before the song is never due.
    if (event.channel > kMaxMIDIChannel || event.controllerNumber > kMaxMIDIDataByte ||
        event.controllerValue > kMaxMIDIDataByte || event.time < 0)
      continue;
    // The channel fits the low four bits after the check above: channel 2 gives status 0xB2. The
    // time stays in ticks and is converted only when a buffer is processed.
    const Mfx::HostMidiData data = {event.time, static_cast<uint8_t>(0xB0 | event.channel),
                                    event.controllerNumber, event.controllerValue, 0};
    // A host may queue while nothing streams: the earliest entries, the
    // likeliest to be late already, make room.
    if (pendingCCEvents.size() >= kMaxPendingCCEvents) {
      // With a full queue, a newcomer earlier than the front would itself be the earliest, so it
      // is the one dropped.
      if (data.time < pendingCCEvents.front().time) continue;
      // Done before the insertion point is searched, since erasing invalidates iterators.
      pendingCCEvents.erase(pendingCCEvents.begin());
    }
    // After the entries of the same time, so that their order is kept.
    const auto at = std::upper_bound(
        pendingCCEvents.begin(), pendingCCEvents.end(), data,
        [](const Mfx::HostMidiData& a, const Mfx::HostMidiData& b) { return a.time < b.time; });
    try {
      pendingCCEvents.insert(at, data);
    } catch (...) {
      return E_OUTOFMEMORY;
    }
  }
  return hr;
}

// Takes the events that fall in the coming buffer. With a count of 1000 and 512 frames, positions
// 1000 to 1511 are due and 1512 waits for the next call. The count itself is not advanced here.
void CDXPlug::ProcessPendingCCEvents(int frames) {
  CAutoLock lock(this);
  const int64_t windowStart = synthSampleCount;
  const int64_t windowEnd = synthSampleCount + (frames > 0 ? frames : 0);
  // Otherwise the events of the previous buffer would be applied a second time.
  dueCCEvents.Clear();
  size_t taken = 0;
  for (; taken < pendingCCEvents.size(); ++taken) {
    const Mfx::HostMidiData& entry = pendingCCEvents[taken];
    const int64_t position = TicksToSamples(entry.time) + loopOffset - startPosition;
    if (position >= windowEnd) break;
    // An event before the window is late: it counts as taken and leaves the queue, but is not
    // applied.
    if (position >= windowStart) dueCCEvents.Add(&entry);
  }
  pendingCCEvents.erase(pendingCCEvents.begin(), pendingCCEvents.begin() + static_cast<ptrdiff_t>(taken));
  // OnInput takes the filter lock again, which works because the lock is re-entrant.
  if (!dueCCEvents.IsEmpty()) OnInput(-1, &dueCCEvents);
}

HRESULT STDMETHODCALLTYPE CDXPlug::OnInput(LONG_PTR /*first*/, Mfx::IMfxDataQueue* queue) {
  if (!queue) return E_POINTER;
  CAutoLock lock(this);
  int count = 0;
  HRESULT hr = queue->GetCount(&count);
  if (FAILED(hr)) return hr;
  Vexa::Audio::Plugin::CMIDIController& controller = GetInternals().GetMIDIController();
  const Vexa::Audio::Plugin::IMIDICCSettings& settings = controller.GetInputCCSettings();
  CMediaParams* params = GetMediaParams();
  bool seen = false;
  bool changed = false;
  for (int i = 0; i < count; ++i) {
    Mfx::HostMidiData entry = {};
    hr = queue->GetAt(i, &entry);
    // Leaves the loop without returning, so that the entries already applied are still recorded
    // and mark the state dirty; the error is returned at the end.
    if (FAILED(hr)) break;
    // The high four bits hold the message kind: 0xB2 passes as a controller change on channel
    // index 2, while a note-on such as 0x90 is skipped.
    if ((entry.status & 0xF0) != 0xB0) continue;
    // Data bytes above 127 are no MIDI; masking them would move another controller.
    if (entry.data1 > kMaxMIDIDataByte || entry.data2 > kMaxMIDIDataByte) continue;
    int channel = 0, number = 0, value = 0;
    if (!Vexa::Audio::Plugin::DecodeCCMessage(entry.status, entry.data1, entry.data2, channel, number, value))
      continue;
    // Setting j drives media parameter j. The search does not stop at a match, so one controller
    // can move several parameters.
    for (int j = 0; j < settings.GetCount(); ++j) {
      const Vexa::Audio::Plugin::IMIDICCSetting* setting = settings.GetAt(j);
      if (!setting || !Vexa::Audio::Plugin::MatchesCCMessage(*setting, channel, number)) continue;
      float mapped = Vexa::Audio::Plugin::MapCCValueToParam(*setting, value);
      if (params) {
        DWORD index = static_cast<DWORD>(j);
        params->ParamsBeginCapture(&index, 1);
        params->ParamsChanged(&index, 1, &mapped);
        changed = true;
      }
    }
    // Set even when no setting matched, so that the last message is recorded for controllers not
    // assigned to anything.
    seen = true;
    lastCCMessage.SetChannel(channel);
    lastCCMessage.SetCCNumber(number);
    lastCCMessage.SetValue(value);
  }
  // Written once after the loop, so only the last decoded message of the batch is kept.
  if (seen) controller.GetLastMessageRecord().Set(lastCCMessage, true);
  // Tells the host that the saved state is out of date, but only if a parameter was really passed
  // a value.
  if (changed) SetDirty(TRUE);
  return hr;
}

void CDXPlug::SendOutputParamAsMIDICC(int outputIndex, DWORD /*dxIndex*/, float value) {
  CAutoLock lock(this);
  if (!midiOutputCallback) return;
  const Vexa::Audio::Plugin::IMIDICCSettings& settings =
      GetInternals().GetMIDIController().GetOutputCCSettings();
  if (outputIndex < 0 || outputIndex >= settings.GetCount()) return;
  const Vexa::Audio::Plugin::IMIDICCSetting* setting = settings.GetAt(outputIndex);
  if (!setting || !setting->IsEnabled()) return;
  // "Any channel" (0) names no channel to send on.
  const int channel = setting->GetChannel();
  if (channel < 1 || channel > Vexa::Audio::Plugin::kMIDIChannelCount ||
      !Vexa::Audio::Plugin::IsValidMIDICCNumber(setting->GetCCNumber()))
    return;
  Mfx::HostMidiEvent event;
  std::memset(&event, 0, sizeof(event));
  // The inverse of the calculation in ProcessPendingCCEvents. With count 2000, loop offset 500 and
  // start 1000 the song sample is 2500, and 2500 + 500 - 1000 leads back to 2000.
  event.time = SamplesToTicks(synthSampleCount - loopOffset + startPosition);
  event.port = 0;
  // From the settings' 1 to 16 to the event's 0 to 15.
  event.channel = static_cast<uint8_t>(channel - 1);
  event.type = Mfx::kHostEventControlChange;
  event.controllerNumber = static_cast<uint8_t>(setting->GetCCNumber());
  event.controllerValue = static_cast<uint8_t>(Vexa::Audio::Plugin::MapParamToCCValue(*setting, value));
  midiOutputCallback->SendEvent(static_cast<Mfx::IMfxInputPort*>(this), &event);
}

HRESULT STDMETHODCALLTYPE CDXPlug::SetCallback(Mfx::IHostMidiOut* callback) {
  CAutoLock lock(this);
  // The new reference is taken before the old one is dropped, so that setting the same callback
  // again cannot destroy it in between. A null callback just clears the output, and either way the
  // pointer obtained in Connect is replaced.
  if (callback) callback->AddRef();
  if (midiOutputCallback) midiOutputCallback->Release();
  midiOutputCallback = callback;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetCallback(Mfx::IHostMidiOut** callback) {
  if (!callback) return E_POINTER;
  CAutoLock lock(this);
  *callback = midiOutputCallback;
  // With no callback set the caller gets a null pointer and S_FALSE, which still counts as a
  // success, so the pointer has to be tested.
  if (!midiOutputCallback) return S_FALSE;
  // The caller receives a reference of its own and must release it.
  midiOutputCallback->AddRef();
  return S_OK;
}

// This and the queries below pass straight to the instrument object under the filter lock. The
// pointer is null only if the constructor could not allocate the instrument, and they then answer
// E_FAIL.
HRESULT STDMETHODCALLTYPE CDXPlug::GetBanks(int** banks, int* count) {
  CAutoLock lock(this);
  return instrument ? instrument->GetBanks(banks, count) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CDXPlug::CheckPatch(int bank, int patch) {
  CAutoLock lock(this);
  return instrument ? instrument->CheckPatch(bank, patch) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CDXPlug::ValidatePatch(int bank, int patch) {
  CAutoLock lock(this);
  return instrument ? instrument->ValidatePatch(bank, patch) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetPatchNames(int bank, Mfx::IMfxNameList** names) {
  CAutoLock lock(this);
  return instrument ? instrument->GetPatchNames(bank, names) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetNoteNames(int bank, int patch, Mfx::IMfxNameList** names) {
  CAutoLock lock(this);
  return instrument ? instrument->GetNoteNames(bank, patch, names) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetControllerNames(Mfx::IMfxNameList** names) {
  CAutoLock lock(this);
  return instrument ? instrument->GetControllerNames(names) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetRPNNames(Mfx::IMfxNameList** names) {
  CAutoLock lock(this);
  return instrument ? instrument->GetRPNNames(names) : E_FAIL;
}

HRESULT STDMETHODCALLTYPE CDXPlug::GetNRPNNames(Mfx::IMfxNameList** names) {
  CAutoLock lock(this);
  return instrument ? instrument->GetNRPNNames(names) : E_FAIL;
}

}  // namespace VexaExt::DXPlugin
