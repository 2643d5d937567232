// The filter as an MFX soft synth: MIDI controller input through the input
// CC settings, timed against the host's transport, and the host's services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Audio/Plugin/IMIDICCSetting.h"
#include "DXPlugin/CMfxDataQueue.h"
#include "Support/CMeterFilter.h"
#include "Support/DXFilterSupport.h"

namespace {

using namespace DXFilterTest;
namespace Mfx = VexaExt::Mfx;

// The host: a MIDI output that records what it is sent, a tempo map in which
// a tick is a millisecond, and (when asked for) a time converter of its own.
class CFakeHost : public Mfx::IHostMidiOut, public Mfx::IHostTempoMap, public Mfx::IHostTimeConverter {
 public:
  // The flag decides whether QueryInterface offers IHostTimeConverter. Without it, the tempo map
  // is the one time service a caller can get from this host.
  explicit CFakeHost(bool withConverter = false) : converter(withConverter) {}
  virtual ~CFakeHost() = default;

  // The class has three IUnknown bases, so the plain identity is answered through IHostMidiOut.
  // Each interface is cast to its own base before it goes into the void pointer, as the bases lie
  // at different addresses within the object.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Mfx::IID_IHostMidiOut))
      *object = static_cast<Mfx::IHostMidiOut*>(this);
    else if (IsEqualIID(iid, Mfx::IID_IHostTempoMap))
      *object = static_cast<Mfx::IHostTempoMap*>(this);
    else if (converter && IsEqualIID(iid, Mfx::IID_IHostTimeConverter))
      *object = static_cast<Mfx::IHostTimeConverter*>(this);
    else
      return *object = nullptr, E_NOINTERFACE;
    // A refused query has returned by now, so references grows by one for each interface handed
    // out, and a test can read from it how many the plug holds.
    AddRef();
    return S_OK;
  }
  // The count is a record and frees nothing: it starts at 0 and the host lives on the test's
  // stack. A test must make the plug let go before the host leaves its scope.
  ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
  ULONG STDMETHODCALLTYPE Release() override { return --references; }

  HRESULT STDMETHODCALLTYPE SendEvent(Mfx::IMfxInputPort*, const Mfx::HostMidiEvent* event) override {
    sent.push_back(*event);
    return S_OK;
  }
  // Ticks and milliseconds are the same number, so the sample rate alone decides the conversion:
  // at 1000 Hz a tick is one sample, at 48000 Hz it is 48.
  int STDMETHODCALLTYPE TicksToMilliseconds(int ticks) override { return ticks; }
  int STDMETHODCALLTYPE MillisecondsToTicks(int milliseconds) override { return milliseconds; }
  // Ten samples per tick, whatever the rate.
  HRESULT STDMETHODCALLTYPE Convert(Mfx::HostTime* time, int32_t target) override {
    // 500 ticks become 5000 samples and 48000 samples become 4800 ticks. The tempo map would give
    // other numbers, so a result tells which service was asked. Any other pair of formats is
    // refused with the time left untouched.
    if (time->format == Mfx::kHostTimeTicks && target == Mfx::kHostTimeSamples)
      time->value = static_cast<int32_t>(time->value) * 10;
    else if (time->format == Mfx::kHostTimeSamples && target == Mfx::kHostTimeTicks)
      time->value /= 10;
    else
      return E_INVALIDARG;
    // The format changes along with the value, so that the structure still describes what it
    // holds.
    time->format = target;
    return S_OK;
  }

  ULONG references = 0;
  std::vector<Mfx::HostMidiEvent> sent;

 private:
  bool converter;
};

// The queue lives on the stack, its reference counts are fixed and nothing deletes it. Events that
// must last beyond the queue's scope have to be copied by whoever reads them.
class CFakeEventQueue : public Mfx::IHostEventQueue {
 public:
  virtual ~CFakeEventQueue() = default;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE HostReserved() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GetCount(int* count) override {
    *count = static_cast<int>(events.size());
    return S_OK;
  }
  HRESULT STDMETHODCALLTYPE GetAt(int index, Mfx::HostMidiEvent* event) override {
    // Both ends are checked before the vector is indexed, and on refusal the caller's event stays
    // as it was.
    if (index < 0 || index >= static_cast<int>(events.size())) return E_INVALIDARG;
    *event = events[index];
    return S_OK;
  }

  // The channel counts from 0 here, so 4 is the channel that the settings call 5. Nothing is
  // checked: a channel of 16 or a controller of 128 fits in the byte and reaches the plug, which
  // has to refuse it.
  void Add(int time, int channel, uint32_t type, int number, int value) {
    Mfx::HostMidiEvent event = {};
    event.time = time;
    event.channel = static_cast<uint8_t>(channel);
    event.type = type;
    event.controllerNumber = static_cast<uint8_t>(number);
    event.controllerValue = static_cast<uint8_t>(value);
    events.push_back(event);
  }

  std::vector<Mfx::HostMidiEvent> events;
};

// The fixture gives each test a new plug with two input settings on the same controller. Settings
// and parameters share their indexes: setting 1 drives parameter 1 (Gain), setting 0 drives
// parameter 0 (Bypass).
class CDXPlugMfxTest : public testing::Test {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so no test works on a plug that
    // was not created.
    ASSERT_EQ(S_OK, instance.CreationResult());
    // Gain on CC 7 of any channel over its range; Bypass on CC 7 of channel 5.
    Configure(1, 0, 7, -60.f, 60.f);
    // Channels count from 1 in a setting, and 0 stands for any channel.
    Configure(0, 5, 7, 0.f, 1.f);
  }

  // Writes to the plug's own setting, reached through its internals, so later input is mapped by
  // it. With the linear curve, controller value 0 gives the minimum and 127 the maximum.
  void Configure(int index, int channel, int number, float minimum, float maximum) {
    Vexa::Audio::Plugin::IMIDICCSetting* setting =
        Plug().GetInternals().GetMIDIController().GetInputCCSettings().GetAt(index);
    setting->SetChannel(channel);
    setting->SetCCNumber(number);
    setting->SetCurve(6);  // linear
    setting->SetMin(minimum);
    setting->SetMax(maximum);
    setting->Enable(true);
  }

  // Sends one message through OnInput, which applies it during the call, whereas OnEvents queues.
  // The bytes go in unchecked so that a test can send malformed ones.
  HRESULT Input(uint8_t status, uint8_t number, uint8_t value) {
    DX::CMfxDataQueue queue;
    const Mfx::HostMidiData entry = {0, status, number, value, 0};
    queue.Add(&entry);
    return Plug().OnInput(-1, &queue);
  }

  // A stereo 16-bit input at the given rate, as a connection would set it.
  void SetInputRate(DWORD rate) {
    const DS::CMediaType type = AudioType(WAVE_FORMAT_PCM, 2, rate, 16);
    // A fatal assertion in a helper leaves just the helper: the test is marked as failed but goes
    // on with the old rate.
    ASSERT_EQ(S_OK, Plug().SetFormat(PINDIR_INPUT, &type));
  }

  const Vexa::Audio::Plugin::IConstMIDICCMessage& LastMessage() {
    return Plug().GetInternals().GetMIDIController().GetLastMessage();
  }
  // Capture tells a parameter that a controller drove from one that merely happens to hold the
  // expected value.
  bool Captured(DWORD index) { return Plug().GetMediaParams()->GetEnvelope(index).IsCaptured(); }
  DX::CDXPlug& Plug() { return instance.Plug(); }

  CPlugInstance instance;
};

TEST_F(CDXPlugMfxTest, ControllerChangeDrivesTheSettingsOfItsChannelAndCapturesTheirParameters) {
  // In the status byte 0xB4 the high half marks a controller change and the low half is the
  // channel from 0, so 4 is channel 5. Both settings match, and 127 takes both to the top of their
  // ranges, 60 and 1.
  ASSERT_EQ(S_OK, Input(0xB4, 7, 127));  // channel 5
  EXPECT_FLOAT_EQ(60.f, instance.GetParam(1));
  EXPECT_FLOAT_EQ(1.f, instance.GetParam(0));
  EXPECT_TRUE(Captured(0));
  EXPECT_TRUE(Captured(1));
  EXPECT_EQ(5, LastMessage().GetChannel());
  EXPECT_EQ(7, LastMessage().GetCCNumber());
  EXPECT_EQ(127, LastMessage().GetValue());
  // IsDirty answers S_OK for a changed state and S_FALSE for an unchanged one, and both are
  // success codes. The test must compare the exact value.
  EXPECT_EQ(S_OK, Plug().IsDirty());

  // Channel 2 reaches only the setting for any channel.
  ASSERT_EQ(S_OK, Input(0xB1, 7, 0));
  EXPECT_FLOAT_EQ(-60.f, instance.GetParam(1));
  // Value 0 would have set Bypass to 0 had its setting reacted. It still holds the 1 from the
  // first message.
  EXPECT_FLOAT_EQ(1.f, instance.GetParam(0));
  EXPECT_EQ(2, LastMessage().GetChannel());
}

TEST_F(CDXPlugMfxTest, MessagesThatAreNoValidControllerChangeChangeNothing) {
  struct {
    const char* name;
    uint8_t status, number, value;
  } const cases[] = {
      {"NoteOn", 0x94, 7, 127},
      {"ControllerAbove127", 0xB4, 135, 127},  // 135 & 0x7F would be 7
      {"ValueAbove127", 0xB4, 7, 200},
      {"OtherController", 0xB4, 8, 127},
  };
  for (const auto& test : cases) {
    // A message that is passed over is no error, so the call still succeeds.
    ASSERT_EQ(S_OK, Input(test.status, test.number, test.value)) << test.name;
    // Any of the first three messages getting through would move the gain away from its initial 0,
    // for example to 60 at value 127.
    EXPECT_FLOAT_EQ(0.f, instance.GetParam(1)) << test.name;
    EXPECT_FALSE(Captured(1)) << test.name;
  }
  EXPECT_EQ(S_FALSE, Plug().IsDirty());
  // Only a controller change counts as the last message; the last one was CC 8, which drove nothing.
  EXPECT_EQ(8, LastMessage().GetCCNumber());
}

TEST_F(CDXPlugMfxTest, HostEventsQueueOnlyControllerChangesInRange) {
  CFakeEventQueue events;
  events.Add(10, 4, Mfx::kHostEventControlChange, 7, 100);
  events.Add(10, 4, 1, 7, 100);                              // another kind of event
  events.Add(10, 16, Mfx::kHostEventControlChange, 7, 100);  // no MIDI channel
  events.Add(10, 4, Mfx::kHostEventControlChange, 128, 100);
  events.Add(10, 4, Mfx::kHostEventControlChange, 7, 128);
  events.Add(-1, 4, Mfx::kHostEventControlChange, 7, 100);  // before the song
  events.Add(20, 0, Mfx::kHostEventControlChange, 7, 0);
  // Of the seven events the first and the last pass, which makes the count of 2. The five that are
  // refused do not make the call fail.
  ASSERT_EQ(S_OK, Plug().OnEvents(0, 0, 0, &events));
  EXPECT_EQ(2u, Plug().GetPendingCCEventCount());
  // Queued, not applied.
  EXPECT_FLOAT_EQ(0.f, instance.GetParam(1));
}

// One row is one batch of events followed by one buffer. The buffer covers the samples from
// startTicks up to, but not including, startTicks + frames.
struct STimingCase {
  const char* name;
  int startTicks;
  int loopFrom, loopTo;                     // equal: no loop
  std::vector<std::pair<int, int>> events;  // time in ticks, CC value
  int frames;
  // This is the raw controller value of the last message applied, not the gain that it maps to.
  int appliedValue;  // -1: none applied
  size_t pending;
};

// GoogleTest finds this overload by argument lookup and prints the row's name on failure instead
// of the structure's bytes.
void PrintTo(const STimingCase& test, std::ostream* out) { *out << test.name; }

// The base fixture is already a testing::Test, so the parameter comes from WithParamInterface.
// TestWithParam would bring in a second Test base.
class CDXPlugTimingTest : public CDXPlugMfxTest, public testing::WithParamInterface<STimingCase> {};

TEST_P(CDXPlugTimingTest, QueuedEventsApplyWhenTheirPositionFallsInTheBuffer) {
  const STimingCase& test = GetParam();
  CFakeHost host;
  // The host and the rate are set before any position is given, because ticks convert to samples
  // through both; with no host the conversion yields 0.
  ASSERT_EQ(S_OK, Plug().Connect(static_cast<Mfx::IHostMidiOut*>(&host)));
  SetInputRate(1000);  // a tick is a millisecond is a sample
  ASSERT_EQ(S_OK, Plug().OnStart(test.startTicks));
  if (test.loopFrom != test.loopTo) {
    ASSERT_EQ(S_OK, Plug().OnLoop(test.loopFrom, test.loopTo));
  }
  // Channel 0 here is MIDI channel 1, which matches the any-channel setting but not the one for
  // channel 5. Looking at parameter 1 is therefore enough.
  CFakeEventQueue events;
  for (const auto& event : test.events)
    events.Add(event.first, 0, Mfx::kHostEventControlChange, 7, event.second);
  ASSERT_EQ(S_OK, Plug().OnEvents(0, 0, 0, &events));
  Plug().ProcessPendingCCEvents(test.frames);
  EXPECT_EQ(test.pending, Plug().GetPendingCCEventCount());
  if (test.appliedValue < 0) {
    EXPECT_FALSE(Captured(1));
  } else {
    EXPECT_EQ(test.appliedValue, LastMessage().GetValue());
    EXPECT_TRUE(Captured(1));
  }
  // The plug belongs to the fixture and outlives the local host, so it must drop its pointers
  // before the host is destroyed.
  Plug().Disconnect();
}

// With 10 frames from 0, samples 0 to 9 are due: an event at 9 applies and one at 10 waits. From
// 15, an event at 5 is past and dropped, while 20 is inside. With a loop from 0 to 8, the event at
// 5 waits after 10 frames but applies within 20, as a position of 5 + 8 = 13 would.
const STimingCase kTimings[] = {
    {"AtTheBufferStart", 0, 0, 0, {{0, 10}}, 10, 10, 0},
    {"AtTheBufferEndWaits", 0, 0, 0, {{10, 20}}, 10, -1, 1},
    {"LastInsideWins", 0, 0, 0, {{3, 30}, {9, 90}, {12, 120}}, 10, 90, 1},
    {"BeforeTheBufferIsDropped", 15, 0, 0, {{5, 50}, {20, 70}}, 10, 70, 0},
    {"OnlyLateEventsAreDropped", 15, 0, 0, {{5, 50}}, 10, -1, 0},
    {"ALoopMovesEventsLater", 0, 0, 8, {{5, 50}}, 10, -1, 1},
    {"ALoopMovesEventsIntoALaterBuffer", 0, 0, 8, {{5, 50}}, 20, 50, 0},
    // A host need not send its events in time order.
    {"EventsOutOfOrderAreTakenInTimeOrder", 0, 0, 0, {{12, 120}, {9, 90}, {3, 30}}, 10, 90, 1},
    {"EventsOfOneTimeKeepTheirOrder", 0, 0, 0, {{12, 120}, {4, 40}, {4, 44}}, 10, 44, 1},
};

INSTANTIATE_TEST_SUITE_P(Timing, CDXPlugTimingTest, testing::ValuesIn(kTimings),
                         [](const testing::TestParamInfo<STimingCase>& info) {
                           // The row's name becomes part of the test's name, so it must be unique
                           // in the table and made of letters and digits.
                           return std::string(info.param.name);
                         });

TEST_F(CDXPlugMfxTest, WhileNothingStreamsThePendingQueueKeepsOnlyTheLatestEvents) {
  CFakeHost host;
  ASSERT_EQ(S_OK, Plug().Connect(static_cast<Mfx::IHostMidiOut*>(&host)));
  SetInputRate(1000);  // a tick is a sample
  ASSERT_EQ(S_OK, Plug().OnStart(0));
  const int extra = 100;
  // The total goes 100 beyond the limit, so events 0 to 99 have to give way and event 100, due at
  // sample 1100, is the earliest left.
  const int total = static_cast<int>(DX::CDXPlug::kMaxPendingCCEvents) + extra;
  // Sent in several calls, the way a host sends a block at a time.
  for (int first = 0; first < total; first += 1000) {
    CFakeEventQueue events;
    // Each event has a sample position of its own, 1000 + i, so what later falls due shows which
    // events were kept.
    for (int i = first; i < total && i < first + 1000; ++i)
      events.Add(1000 + i, 0, Mfx::kHostEventControlChange, 7, i % 128);
    ASSERT_EQ(S_OK, Plug().OnEvents(0, 0, 0, &events));
  }
  EXPECT_EQ(DX::CDXPlug::kMaxPendingCCEvents, Plug().GetPendingCCEventCount());
  // An event earlier than all that are kept is no longer taken.
  CFakeEventQueue early;
  early.Add(1000, 0, Mfx::kHostEventControlChange, 7, 1);
  ASSERT_EQ(S_OK, Plug().OnEvents(0, 0, 0, &early));
  // The count alone would not show an exchange of one event for another. The next buffer does: it
  // would apply an event at 1000.
  EXPECT_EQ(DX::CDXPlug::kMaxPendingCCEvents, Plug().GetPendingCCEventCount());
  // The earliest ones made room: nothing is due before the first kept one.
  Plug().ProcessPendingCCEvents(1000 + extra);
  // The buffer of 1100 frames ends at sample 1099, just before the first kept event.
  EXPECT_FALSE(Captured(1));
  EXPECT_EQ(DX::CDXPlug::kMaxPendingCCEvents, Plug().GetPendingCCEventCount());
  Plug().ProcessPendingCCEvents(1000 + total);
  EXPECT_TRUE(Captured(1));
  // The last event is due at 1000 + total - 1, the final sample of a buffer of that length from
  // the start, so its value is the last one applied.
  EXPECT_EQ((total - 1) % 128, LastMessage().GetValue());
  EXPECT_EQ(0u, Plug().GetPendingCCEventCount());
  Plug().Disconnect();
}

TEST_F(CDXPlugMfxTest, TimeConvertsThroughTheHostsServicesOrNotAtAll) {
  SetInputRate(48000);
  // With no host connected there is nothing to convert with, and the answer is 0 rather than a
  // guess from the sample rate.
  EXPECT_EQ(0, Plug().TicksToSamples(500));
  EXPECT_EQ(0, Plug().SamplesToTicks(48000));
  {
    CFakeHost tempoOnly;
    ASSERT_EQ(S_OK, Plug().Connect(static_cast<Mfx::IHostMidiOut*>(&tempoOnly)));
    // 500 ticks are 500 milliseconds, which at 48000 Hz are 24000 samples. The way back turns
    // 48000 samples into 1000 milliseconds.
    EXPECT_EQ(24000, Plug().TicksToSamples(500));
    EXPECT_EQ(1000, Plug().SamplesToTicks(48000));
    Plug().Disconnect();
  }
  CFakeHost withConverter(true);
  ASSERT_EQ(S_OK, Plug().Connect(static_cast<Mfx::IHostMidiOut*>(&withConverter)));
  // This host offers the tempo map as well, which would give 24000. The result of 5000 shows that
  // the converter goes first.
  EXPECT_EQ(5000, Plug().TicksToSamples(500));
  EXPECT_EQ(4800, Plug().SamplesToTicks(48000));
  Plug().Disconnect();
}

TEST_F(CDXPlugMfxTest, ConnectTakesTheHostsServicesAndDisconnectLetsThemGo) {
  CFakeHost host(true);
  ASSERT_EQ(S_OK, Plug().Connect(static_cast<Mfx::IHostMidiOut*>(&host)));
  // The plug holds one reference each for the MIDI output, the tempo map and the time converter.
  EXPECT_EQ(3u, host.references);
  Mfx::IHostMidiOut* out = nullptr;
  ASSERT_EQ(S_OK, Plug().GetCallback(&out));
  EXPECT_EQ(static_cast<Mfx::IHostMidiOut*>(&host), out);
  // GetCallback hands out a reference that belongs to the caller. Kept, it would raise the next
  // count to 4.
  out->Release();
  // Connecting again replaces, it does not pile up.
  ASSERT_EQ(S_OK, Plug().Connect(static_cast<Mfx::IHostMidiOut*>(&host)));
  EXPECT_EQ(3u, host.references);
  ASSERT_EQ(S_OK, Plug().Disconnect());
  EXPECT_EQ(0u, host.references);
  EXPECT_EQ(S_FALSE, Plug().GetCallback(&out));
  // With no callback the pointer is cleared, so the caller is not left with the earlier one.
  EXPECT_EQ(nullptr, out);

  ASSERT_EQ(S_OK, Plug().SetCallback(&host));
  // SetCallback takes the MIDI output alone and asks for no time services, hence one reference
  // instead of three.
  EXPECT_EQ(1u, host.references);
  ASSERT_EQ(S_OK, Plug().SetCallback(nullptr));
  EXPECT_EQ(0u, host.references);
}

TEST_F(CDXPlugMfxTest, InstrumentQueriesAnswerAsTheInstrument) {
  Mfx::IMfxNameList* list = nullptr;
  ASSERT_EQ(S_OK, Plug().GetControllerNames(&list));
  char text[32];
  EXPECT_EQ(S_OK, list->GetTitle(text, sizeof(text)));
  EXPECT_STREQ("Default Controllers", text);
  // The list belongs to the caller and is released before the variable is used again for the note
  // names.
  list->Release();
  EXPECT_EQ(S_FALSE, Plug().CheckPatch(0, 0));
  // 16384 is one more than 16383, the largest number that 14 bits can hold.
  EXPECT_EQ(E_INVALIDARG, Plug().ValidatePatch(16384, 0));
  // S_FALSE is a success code and a list still comes with it, so that list has to be released too.
  EXPECT_EQ(S_FALSE, Plug().GetNoteNames(-1, -1, &list));
  list->Release();
}

struct SOutputCase {
  const char* name;
  bool enabled;
  int channel;
  float minimum, maximum, value;
  int sent;  // the controller value, -1 for nothing sent
};

void PrintTo(const SOutputCase& test, std::ostream* out) { *out << test.name; }

class CDXPlugMidiOutputTest : public testing::TestWithParam<SOutputCase> {};

TEST_P(CDXPlugMidiOutputTest, OutputParameterGoesOutAsAControllerChange) {
  const SOutputCase& test = GetParam();
  // This test needs a plug with an output parameter, so it builds its own around CMeterFilter
  // instead of using the fixture above.
  CPlugInstance instance(new CMeterFilter());
  ASSERT_EQ(S_OK, instance.CreationResult());
  DX::CDXPlug& plug = instance.Plug();
  // "Bypass", then the output parameter.
  DWORD count = 0;
  plug.GetMediaParams()->GetParamCount(&count);
  // With two parameters the output parameter has host index 1, while its CC setting is the first
  // one, index 0. The calls below pass both numbers.
  ASSERT_EQ(2u, count);
  Vexa::Audio::Plugin::IMIDICCSetting* setting =
      plug.GetInternals().GetMIDIController().GetOutputCCSettings().GetAt(0);
  setting->SetChannel(test.channel);
  setting->SetCCNumber(20);
  setting->SetCurve(6);
  setting->SetMin(test.minimum);
  setting->SetMax(test.maximum);
  setting->Enable(test.enabled);
  CFakeHost host;
  // A value sent with no output is dropped, not kept for later: the count of one event below would
  // otherwise be two.
  plug.SendOutputParamAsMIDICC(0, 1, test.value);  // no host output yet
  ASSERT_EQ(S_OK, plug.SetCallback(&host));
  plug.SendOutputParamAsMIDICC(0, 1, test.value);
  // The plug was declared before the host and so is destroyed after it. The callback must be gone
  // by then.
  plug.SetCallback(nullptr);
  if (test.sent < 0) {
    EXPECT_TRUE(host.sent.empty());
    return;
  }
  ASSERT_EQ(1u, host.sent.size());
  const Mfx::HostMidiEvent& event = host.sent[0];
  // A setting counts channels from 1 and the event from 0, so 3 goes out as 2 and 16 as 15.
  EXPECT_EQ(test.channel - 1, event.channel);
  EXPECT_EQ(Mfx::kHostEventControlChange, event.type);
  EXPECT_EQ(20, event.controllerNumber);
  EXPECT_EQ(test.sent, event.controllerValue);
  EXPECT_EQ(0, event.time);  // no time services
  EXPECT_EQ(0, event.port);
  // The rest of the event is compared byte by byte, so anything left unset in its tail would show.
  for (size_t i = 12; i < sizeof(event); ++i) EXPECT_EQ(0, reinterpret_cast<const BYTE*>(&event)[i]) << i;
}

// Half of the range is 0.5 * 127 = 63.5 and goes out as 64. Values outside the range are held at
// its ends, and a range whose ends are equal yields 0.
const SOutputCase kOutputs[] = {
    {"Half", true, 3, 0.f, 1.f, 0.5f, 64},
    {"AboveTheRangeIsFullScale", true, 16, 0.f, 1.f, 1.5f, 127},
    {"BelowTheRangeIsZero", true, 1, 0.f, 1.f, -1.f, 0},
    {"EmptyRangeSendsTheCurveAtZero", true, 3, 0.5f, 0.5f, 0.9f, 0},
    {"Disabled", false, 3, 0.f, 1.f, 0.5f, -1},
    // "Any channel" names no channel to send on.
    {"AnyChannel", true, 0, 0.f, 1.f, 0.5f, -1},
};

INSTANTIATE_TEST_SUITE_P(Outputs, CDXPlugMidiOutputTest, testing::ValuesIn(kOutputs),
                         [](const testing::TestParamInfo<SOutputCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
