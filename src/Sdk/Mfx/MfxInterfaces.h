#pragma once

// The host's MFX plug-in interfaces that a DX filter implements to act as a
// soft synth: MIDI input timed against the host's transport, a MIDI output
// port, and the instrument description with its name lists. Declared here in
// their slot order; the platform headers do not have them.
#include "Sdk/Mfx/MfxHost.h"

namespace VexaExt::Mfx {

// {49C2EE08-7DCA-4DF3-9A41-35CFDB44F12E}
inline constexpr IID IID_IMfxInputPort = {
    0x49C2EE08, 0x7DCA, 0x4DF3, {0x9A, 0x41, 0x35, 0xCF, 0xDB, 0x44, 0xF1, 0x2E}};
// {5BBDF239-3046-4DAA-8ADD-3B9373545B74}
inline constexpr IID IID_IMfxSoftSynth = {
    0x5BBDF239, 0x3046, 0x4DAA, {0x8A, 0xDD, 0x3B, 0x93, 0x73, 0x54, 0x5B, 0x74}};
// {2AC171DF-81E3-496C-BA7A-92EF10B417D9}
inline constexpr IID IID_IMfxInstrument = {
    0x2AC171DF, 0x81E3, 0x496C, {0xBA, 0x7A, 0x92, 0xEF, 0x10, 0xB4, 0x17, 0xD9}};
// {857F3281-02A9-11D2-A8E0-0000A0090B97}
inline constexpr IID IID_IMfxNameList = {
    0x857F3281, 0x02A9, 0x11D2, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0B, 0x97}};
// {BADA6CF9-77A5-4F48-B6FA-66154E4B163B}
inline constexpr IID IID_IMfxNameList2 = {
    0xBADA6CF9, 0x77A5, 0x4F48, {0xB6, 0xFA, 0x66, 0x15, 0x4E, 0x4B, 0x16, 0x3B}};

// Where a walk over a name list stands; opaque to the host.
typedef struct MfxPositionTag* MFX_POSITION;

// The plug-in's MIDI port as the host's output sees it (slots 3 and 4).
struct IMfxInputPort : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetCallback(IHostMidiOut* callback) = 0;
  // S_FALSE with null when none is set.
  virtual HRESULT STDMETHODCALLTYPE GetCallback(IHostMidiOut** callback) = 0;
};

// A list of timed short messages handed to IMfxSoftSynth::OnInput (slots 3
// to 5). Lists made by a caller for one call need not be reference counted.
struct IMfxDataQueue : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Add(const HostMidiData* entry) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCount(int* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAt(int index, HostMidiData* entry) = 0;
};

// Names of numbered things (patches, notes, controllers) below a bound
// (slots 3 to 5). Texts go into the caller's buffer, cut and terminated.
struct IMfxNameList : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetTitle(char* buffer, int length) = 0;
  // The bound: numbers run from 0 below it.
  virtual HRESULT STDMETHODCALLTYPE GetCount(int* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetName(int number, char* buffer, int length) = 0;
};

// A name list that can also be walked over its named entries (slots 6 to 9).
struct IMfxNameList2 : public IMfxNameList {
  virtual HRESULT STDMETHODCALLTYPE GetEntryCount(int* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetStartPosition(MFX_POSITION* position) = 0;
  // S_FALSE at the end; number and buffer may be null.
  virtual HRESULT STDMETHODCALLTYPE GetNext(MFX_POSITION* position, int* number, char* buffer,
                                            int length) = 0;
  // S_FALSE when the number has no name.
  virtual HRESULT STDMETHODCALLTYPE Lookup(int number, char* buffer, int length) = 0;
};

// The instrument a soft synth describes to the host (slots 3 to 11). Banks
// run from 0 to 16383 and patches from 0 to 127; -1 stands for "any".
struct IMfxInstrument : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetName(char* buffer, int length) = 0;
  // A task-memory array of banks for the caller to free.
  virtual HRESULT STDMETHODCALLTYPE GetBanks(int** banks, int* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckPatch(int bank, int patch) = 0;
  virtual HRESULT STDMETHODCALLTYPE ValidatePatch(int bank, int patch) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPatchNames(int bank, IMfxNameList** names) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNoteNames(int bank, int patch, IMfxNameList** names) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetControllerNames(IMfxNameList** names) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRPNNames(IMfxNameList** names) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNRPNNames(IMfxNameList** names) = 0;
};

// The soft-synth side of a DX filter (slots 3 to 17): transport, MIDI input,
// and the instrument queries (slots 10 to 17, as IMfxInstrument's slots 4 to 11).
struct IMfxSoftSynth : public IUnknown {
  // The host's services are asked of context.
  virtual HRESULT STDMETHODCALLTYPE Connect(IUnknown* context) = 0;
  virtual HRESULT STDMETHODCALLTYPE Disconnect() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnStart(int ticks) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnLoop(int fromTicks, int toTicks) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnStop(int ticks) = 0;
  // Events to play; the first three values describe the host's window and
  // are not needed by a filter that queues the events with their own times.
  virtual HRESULT STDMETHODCALLTYPE OnEvents(LONG_PTR first, LONG_PTR second, LONG_PTR third,
                                             IHostEventQueue* events) = 0;
  // Messages to apply at once; the first value is the host's and not needed.
  virtual HRESULT STDMETHODCALLTYPE OnInput(LONG_PTR first, IMfxDataQueue* queue) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetBanks(int** banks, int* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE CheckPatch(int bank, int patch) = 0;
  virtual HRESULT STDMETHODCALLTYPE ValidatePatch(int bank, int patch) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetPatchNames(int bank, IMfxNameList** names) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNoteNames(int bank, int patch, IMfxNameList** names) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetControllerNames(IMfxNameList** names) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetRPNNames(IMfxNameList** names) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNRPNNames(IMfxNameList** names) = 0;
};

}  // namespace VexaExt::Mfx
