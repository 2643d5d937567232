#pragma once

// What a host that loads DX plug-ins as MFX soft synths hands the plug-in:
// its event records and the services it offers (MIDI output, tempo map, time
// conversion, event queue). The host lays the records out; their sizes and
// offsets are fixed and little-endian.
#include <cstddef>
#include <cstdint>

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::Mfx {

struct IMfxInputPort;

// HostMidiEvent::type of a controller change.
constexpr uint32_t kHostEventControlChange = 2;

#pragma pack(push, 1)
// One event of the host's event queue, and the record sent to its MIDI output.
// The host fills its whole record into what it is given, so the record keeps
// room beyond the fields read here; a record sent out is zero where no field
// is set.
struct HostMidiEvent {
  int32_t time;  // host ticks
  uint8_t port;
  uint8_t channel;  // 0 to 15
  uint32_t type;    // kHostEventControlChange, or another kind of event
  uint8_t controllerNumber;
  uint8_t controllerValue;
  uint8_t reserved[20];
};
#pragma pack(pop)
static_assert(offsetof(HostMidiEvent, channel) == 5, "the host reads the channel at offset 5");
static_assert(offsetof(HostMidiEvent, type) == 6, "the host reads the type at offset 6");
static_assert(offsetof(HostMidiEvent, controllerValue) == 11, "the host reads the value at offset 11");
static_assert(sizeof(HostMidiEvent) >= 17, "the first 17 bytes are the host's");

// One short MIDI message with its time: the entry of an IMfxDataQueue.
struct HostMidiData {
  int32_t time;    // host ticks
  uint8_t status;  // 0xB0 to 0xBF for a controller change
  uint8_t data1;   // controller number
  uint8_t data2;   // controller value
  uint8_t reserved;
};
static_assert(sizeof(HostMidiData) == 8, "queue entries are 8 bytes");

// HostTime::format.
constexpr int32_t kHostTimeSamples = 2;
constexpr int32_t kHostTimeTicks = 3;

// A time in one of the host's formats, converted in place by the host.
struct HostTime {
  int32_t format;
  int32_t reserved;
  // Samples use all 64 bits; ticks the low 32.
  int64_t value;
};
static_assert(sizeof(HostTime) == 16 && offsetof(HostTime, value) == 8, "the host's time record");

// {FA1B1A27-8B1E-4C4C-9EAE-F8C60E05381D}
inline constexpr IID IID_IHostMidiOut = {
    0xFA1B1A27, 0x8B1E, 0x4C4C, {0x9E, 0xAE, 0xF8, 0xC6, 0x0E, 0x05, 0x38, 0x1D}};
// {FF76F7C3-F166-11D1-A8E0-0000A0090DAF}
inline constexpr IID IID_IHostTempoMap = {
    0xFF76F7C3, 0xF166, 0x11D1, {0xA8, 0xE0, 0x00, 0x00, 0xA0, 0x09, 0x0D, 0xAF}};
// {FF94ABA0-4DF9-4120-947D-5E303E49B81F}
inline constexpr IID IID_IHostTimeConverter = {
    0xFF94ABA0, 0x4DF9, 0x4120, {0x94, 0x7D, 0x5E, 0x30, 0x3E, 0x49, 0xB8, 0x1F}};

// The host's MIDI output (slot 3).
struct IHostMidiOut : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SendEvent(IMfxInputPort* source, const HostMidiEvent* event) = 0;
};

// The host's tempo map (slots 3 and 4).
struct IHostTempoMap : public IUnknown {
  virtual int STDMETHODCALLTYPE TicksToMilliseconds(int ticks) = 0;
  virtual int STDMETHODCALLTYPE MillisecondsToTicks(int milliseconds) = 0;
};

// The host's time converter (slot 3): converts the record in place.
struct IHostTimeConverter : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE Convert(HostTime* time, int32_t targetFormat) = 0;
};

// The events a host hands over with IMfxSoftSynth::OnEvents. It is only
// passed in, never asked for, so it needs no identifier; slot 3 is the
// host's own and not called.
struct IHostEventQueue : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE HostReserved() = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCount(int* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetAt(int index, HostMidiEvent* event) = 0;
};

}  // namespace VexaExt::Mfx
