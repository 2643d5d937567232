/*
 * Streams small buffers through a started processor and checks the samples, the calls made on the
 * filter and what reaches the output pin. When the input and output formats are the same, the work
 * is done in place and the result is read from the input sample; otherwise it is read from what
 * the pin collected. Parameter changes act at once while the processor is idle, and only with the
 * next buffer after the first one has been received, so the order of SetParam and Receive matters
 * throughout. Stream positions count frames, while the vectors hold single samples, two to a
 * stereo frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "DXPlugin/CDXPlugProcessor.h"
#include "dxplugin/Support/DXStreamSupport.h"
#include "foundation/Support/TestHelpers.h"

namespace {

using namespace DXTest;
using StereoGain = Vexa::Audio::DSP::TStereoFromMonoFilter<Vexa::Audio::DSP::Filters::CGain>;

// 1 sample is 200 units of 100 ns at this rate, so envelope times fall on samples.
const DWORD kRate = 50000;

// The times are right only for streams started at kRate. Frame 300, for example, becomes 60000.
DMO::MP_ENVELOPE_SEGMENT SampleSegment(int64_t startSample, int64_t endSample, float startValue,
                                       float endValue, DMO::MP_CURVE_TYPE curve) {
  DMO::MP_ENVELOPE_SEGMENT segment = {};
  segment.rtStart = startSample * 200;
  segment.rtEnd = endSample * 200;
  segment.valStart = startValue;
  segment.valEnd = endValue;
  segment.iCurve = curve;
  return segment;
}

// The count is in samples, so 2000 values fill 1000 stereo frames.
std::vector<float> Constant(int count, float value) {
  return std::vector<float>(static_cast<size_t>(count), value);
}

// A test may call Make several times; each call gives it a new processor and a new, connected pin,
// while the configuration is shared by all of them.
class CStreamingTest : public testing::Test {
 protected:
  // The processor over a filter, started with the formats, its output pin
  // handing out samples of outputBytes.
  void Make(Vexa::Audio::DSP::IFilter* filter, const WAVEFORMATEX& input, const WAVEFORMATEX& output,
            long outputBytes = 1 << 16) {
    // The old processor is deleted here, before the pin it points to is replaced in the next line.
    processor.reset(new CTestProcessor(filter, configuration.config));
    pin.reset(new CTestOutputPin(outputBytes));
    processor->SetOutputPin(pin.get());
    processor->Start(input, output);
  }
  // Parameter 0 of the processor is the bypass, so "p" is parameter 1 there but the first value in
  // the filter's own rows. The list of calls is emptied last, so that it holds just what the test
  // itself causes. The returned pointer must not be used after the next Make.
  CListFilter* MakeList(const WAVEFORMATEX& input, const WAVEFORMATEX& output, long outputBytes = 1 << 16) {
    CListFilter* filter = new CListFilter;
    filter->AddParam("p", 0, 10, 1);
    Make(filter, input, output, outputBytes);
    filter->calls.clear();
    return filter;
  }
  DX::CMediaParams& Params() { return *processor->GetMediaParams(); }
  HRESULT Receive(CTestSample& sample) { return processor->ProcessReceive(&sample); }

  CTestConfiguration configuration;
  std::unique_ptr<CTestProcessor> processor;
  std::unique_ptr<CTestOutputPin> pin;
};

TEST_F(CStreamingTest, AtZeroDecibelsEveryPCMValuePassesUnchanged) {
  struct Case {
    WORD bits;
    bool bypassed;
  };
  const Case cases[] = {{16, false}, {16, true}, {8, false}, {8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bits << " bits, bypass " << c.bypassed);
    Make(new StereoGain, Pcm(2, 44100, c.bits), Pcm(2, 44100, c.bits));
    ASSERT_EQ(S_OK, Params().SetParam(0, c.bypassed ? 1.f : 0.f));
    std::vector<BYTE> bytes;
    if (c.bits == 16) {
      // All 65536 values make 32768 stereo frames in a single buffer. They are stored low byte
      // first, so -32768 becomes 0x00, 0x80.
      for (int v = -32768; v <= 32767; ++v) {
        const int16_t s = static_cast<int16_t>(v);
        bytes.push_back(static_cast<BYTE>(s & 0xFF));
        bytes.push_back(static_cast<BYTE>((s >> 8) & 0xFF));
      }
    } else {
      for (int v = 0; v < 256; ++v) bytes.push_back(static_cast<BYTE>(v));
    }
    CTestSample sample(static_cast<long>(bytes.size()));
    sample.Fill(bytes);
    ASSERT_EQ(S_OK, Receive(sample));
    EXPECT_EQ(bytes, sample.Contents<BYTE>());
    EXPECT_EQ(1, pin->deliveries);
    // Only the test's own reference may remain once the buffer has been delivered.
    EXPECT_EQ(1, sample.references);
  }
}

TEST_F(CStreamingTest, ConversionsBetweenSampleFormatsCarryTheSignal) {
  const std::vector<int16_t> pcm = {0, 32767, -32768, 1, -1, 16384, -16384, 100};
  std::vector<float> floats;
  // The comparison below is exact, so this multiplies by the reciprocal; a division by 32767 could
  // differ in the last bit. The value -32768 lands slightly below -1 and must still come back as
  // -32768.
  for (int16_t s : pcm) floats.push_back(s * (1.f / 32767.f));
  std::vector<BYTE> pcm8 = {128, 255, 0, 129, 127, 192, 64, 130};

  {
    SCOPED_TRACE("16-bit in, float out");
    Make(new StereoGain, Pcm(2, 44100, 16), Float(2, 44100));
    CTestSample sample(64);
    sample.Fill(pcm);
    ASSERT_EQ(S_OK, Receive(sample));
    EXPECT_EQ(floats, pin->DeliveredData<float>());
  }
  {
    SCOPED_TRACE("float in, 16-bit out");
    Make(new StereoGain, Float(2, 44100), Pcm(2, 44100, 16));
    CTestSample sample(64);
    sample.Fill(floats);
    ASSERT_EQ(S_OK, Receive(sample));
    EXPECT_EQ(pcm, pin->DeliveredData<int16_t>());
    // With different formats the input sample is only read, so its floats must be untouched.
    EXPECT_EQ(floats, sample.Contents<float>());
  }
  {
    SCOPED_TRACE("8-bit in, 16-bit out");
    Make(new StereoGain, Pcm(2, 44100, 8), Pcm(2, 44100, 16));
    CTestSample sample(64);
    sample.Fill(pcm8);
    ASSERT_EQ(S_OK, Receive(sample));
    std::vector<int16_t> expected;
    for (BYTE b : pcm8) {
      // 8-bit samples are unsigned around 128: 129 gives 258 and 255 gives 32767. The lowest
      // value, 0, gives about -33025, which does not fit 16 bits and is clipped to -32768.
      const long v = std::lround((b - 128) / 127.0 * 32767.0);
      expected.push_back(static_cast<int16_t>(v < -32768 ? -32768 : v));
    }
    EXPECT_EQ(expected, pin->DeliveredData<int16_t>());
  }
}

TEST_F(CStreamingTest, AnOutputBufferSmallerThanTheDataIsFilledAndDeliveredInTurn) {
  // 1000 stereo frames of 16 bits become 8000 bytes of floats; the output
  // samples hold 2000 bytes each.
  Make(new StereoGain, Pcm(2, 44100, 16), Float(2, 44100), 2000);
  std::vector<int16_t> input(2000);
  // The cast brings the unsigned arithmetic back to signed values, from -12000 up to 13987. No
  // value occurs twice, so a piece that is lost, repeated or out of order would show.
  for (size_t i = 0; i < input.size(); ++i) input[i] = static_cast<int16_t>(i * 13 - 12000);
  CTestSample sample(4000);
  sample.Fill(input);
  ASSERT_EQ(S_OK, Receive(sample));
  // A float stereo frame takes 8 bytes, so each output buffer holds 250 of the 1000 frames.
  EXPECT_EQ((std::vector<long>{2000, 2000, 2000, 2000}), pin->deliveredLengths);
  std::vector<float> expected;
  for (int16_t s : input) expected.push_back(s * (1.f / 32767.f));
  EXPECT_EQ(expected, pin->DeliveredData<float>());
  for (const auto& pooled : pin->pool) EXPECT_TRUE(pooled->GuardIntact());
  // The position moves by the 1000 frames of the input, however many output buffers they needed.
  EXPECT_EQ(2000, processor->GetStreamPosition() * 2);
}

TEST_F(CStreamingTest, SilentInputPassesUnchangedOnceTheTailIsOver) {
  // Values of at most 1e-10 count as silence; passed through they stay as
  // they are, rendered they would become the tail's 0.5.
  const std::vector<float> quiet = Constant(200, 5e-11f);
  CListFilter* filter = MakeList(Float(2, kRate), Float(2, kRate));
  filter->SetTail(50);
  filter->Reset();
  CTestSample first(800);
  first.Fill(quiet);
  ASSERT_EQ(S_OK, Receive(first));
  // The tail of 50 frames ends halfway through this buffer of 100 frames, yet the whole buffer is
  // rendered. Passing through starts with a buffer that begins after the tail.
  EXPECT_EQ(Constant(200, 0.5f), first.Contents<float>());
  CTestSample second(800);
  second.Fill(quiet);
  ASSERT_EQ(S_OK, Receive(second));
  EXPECT_EQ(quiet, second.Contents<float>());
  // Rendering the tail adds nothing to calls, so an empty list means that no buffer has been
  // processed as sound yet.
  EXPECT_TRUE(filter->calls.empty());
  // A sound that is not silent is processed.
  CTestSample loud(800);
  loud.Fill(Constant(200, 0.25f));
  ASSERT_EQ(S_OK, Receive(loud));
  EXPECT_EQ(1u, filter->calls.size());
}

TEST_F(CStreamingTest, AnEightBitBufferOfMidValuesIsSilentAndComesBackAsIs) {
  CListFilter* filter = MakeList(Pcm(2, kRate, 8), Pcm(2, kRate, 8));
  // In unsigned 8-bit samples silence is 128, not 0, so the test for silence has to know the
  // sample format.
  const std::vector<BYTE> silence(400, 128);
  CTestSample sample(400);
  sample.Fill(silence);
  ASSERT_EQ(S_OK, Receive(sample));
  EXPECT_EQ(silence, sample.Contents<BYTE>());
  EXPECT_TRUE(filter->calls.empty());
}

TEST_F(CStreamingTest, TheBufferIsCutAtEnvelopeChangePoints) {
  // What one call of the filter must get. With 0 rows the values are as before, with 1 row there
  // is a new constant value, and with 2 rows the second one holds the change per frame.
  struct Piece {
    int frames;
    int rows;
    float value;
    float slope;
  };
  struct Case {
    const char* what;
    std::vector<DMO::MP_ENVELOPE_SEGMENT> onParam;
    std::vector<DMO::MP_ENVELOPE_SEGMENT> onBypass;
    std::vector<Piece> pieces;
  };
  // The slope is the change divided by the segment's frames: from 2 to 4 over 400 frames is 0.005,
  // and from 1 to 3 over 2000 frames is 0.001, even though the buffer ends halfway. After a ramp
  // one more row fixes the end value. After a flat segment, such as 5 to 5, nothing has changed
  // and the next piece has no rows.
  const Case cases[] = {
      {"no envelope", {}, {}, {{1000, 0, 1.f, 0.f}}},
      {"a change point at the first frame updates the values and cuts nothing",
       {SampleSegment(0, 2000, 1, 3, DMO::MP_CURVE_LINEAR)},
       {},
       {{1000, 2, 1.f, 0.001f}}},
      {"a segment inside the buffer gives three pieces",
       {SampleSegment(300, 700, 2, 4, DMO::MP_CURVE_LINEAR)},
       {},
       {{300, 0, 1.f, 0.f}, {400, 2, 2.f, 0.005f}, {300, 1, 4.f, 0.f}}},
      {"equal change points of two envelopes cut once",
       {SampleSegment(500, 600, 5, 5, DMO::MP_CURVE_LINEAR)},
       {SampleSegment(500, 600, 0, 0, DMO::MP_CURVE_JUMP)},
       {{500, 0, 1.f, 0.f}, {100, 1, 5.f, 0.f}, {400, 0, 5.f, 0.f}}},
      {"change points after the buffer cut nothing",
       {SampleSegment(1000, 2000, 2, 4, DMO::MP_CURVE_LINEAR)},
       {},
       {{1000, 0, 1.f, 0.f}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CListFilter* filter = MakeList(Float(2, kRate), Float(2, kRate));
    // AddEnvelope takes a pointer to segments that are not const, so the constant cases are copied
    // first.
    std::vector<DMO::MP_ENVELOPE_SEGMENT> onParam = c.onParam;
    std::vector<DMO::MP_ENVELOPE_SEGMENT> onBypass = c.onBypass;
    if (!onParam.empty()) {
      ASSERT_EQ(S_OK, Params().AddEnvelope(1, static_cast<DWORD>(onParam.size()), onParam.data()));
    }
    if (!onBypass.empty()) {
      ASSERT_EQ(S_OK, Params().AddEnvelope(0, static_cast<DWORD>(onBypass.size()), onBypass.data()));
    }
    CTestSample sample(8000);
    sample.Fill(Constant(2000, 0.5f));
    ASSERT_EQ(S_OK, Receive(sample));
    // A wrong count has to stop the test here, as the loop below uses the same index for both
    // lists.
    ASSERT_EQ(c.pieces.size(), filter->calls.size());
    for (size_t i = 0; i < c.pieces.size(); ++i) {
      SCOPED_TRACE(i);
      const CListFilter::Call& call = filter->calls[i];
      EXPECT_EQ(c.pieces[i].frames, call.frames);
      EXPECT_EQ(c.pieces[i].rows, call.rows);
      if (call.rows >= 1) {
        EXPECT_FLOAT_EQ(c.pieces[i].value, call.values[0][0]);
      }
      if (call.rows >= 2) {
        EXPECT_FLOAT_EQ(c.pieces[i].slope, call.values[1][0]);
      }
    }
    // The pieces are cut inside one buffer, which still goes downstream once.
    EXPECT_EQ(1, pin->deliveries);
    EXPECT_EQ(1, sample.references);
  }
}

TEST_F(CStreamingTest, AnEnvelopeRampsTheGainAndStopsAtItsEndValue) {
  Make(new StereoGain, Float(2, kRate), Float(2, kRate));
  DMO::MP_ENVELOPE_SEGMENT ramp = SampleSegment(0, 1000, -20, 0, DMO::MP_CURVE_LINEAR);
  ASSERT_EQ(S_OK, Params().AddEnvelope(1, 1, &ramp));
  CTestSample first(8000);
  first.Fill(Constant(2000, 1.f));
  ASSERT_EQ(S_OK, Receive(first));
  const std::vector<float> out = first.Contents<float>();
  for (int k : {0, 1, 250, 500, 999}) {
    // The ramp is linear in decibels, so the gain itself follows an exponential: frame 0 has -20
    // dB or 0.1, and frame 500 has -10 dB or about 0.316. The tolerance is relative, to be as
    // strict for the small gains as for the large ones.
    const double expected = std::pow(10.0, (-20.0 + 20.0 * k / 1000.0) / 20.0);
    EXPECT_NEAR(expected, out[2 * k], expected * 1e-3) << k;
    EXPECT_EQ(out[2 * k], out[2 * k + 1]) << k;
  }
  // The segment ends exactly where this buffer starts, so the end value must hold here without a
  // ramp.
  CTestSample second(8000);
  second.Fill(Constant(2000, 1.f));
  ASSERT_EQ(S_OK, Receive(second));
  const std::vector<float> after = second.Contents<float>();
  EXPECT_NEAR(1.f, after.front(), 1e-3);
  EXPECT_NEAR(1.f, after.back(), 1e-3);
}

TEST_F(CStreamingTest, AJumpInTheMiddleOfABufferChangesTheGainThere) {
  Make(new StereoGain, Float(2, kRate), Float(2, kRate));
  // A jump has the same start and end. -6.0206 dB is a factor of 0.5, and frame 600 is the first
  // to have it; frame 599 still has the old gain.
  DMO::MP_ENVELOPE_SEGMENT step = SampleSegment(600, 600, -6.0206f, -6.0206f, DMO::MP_CURVE_JUMP);
  ASSERT_EQ(S_OK, Params().AddEnvelope(1, 1, &step));
  CTestSample sample(8000);
  sample.Fill(Constant(2000, 1.f));
  ASSERT_EQ(S_OK, Receive(sample));
  const std::vector<float> out = sample.Contents<float>();
  EXPECT_FLOAT_EQ(1.f, out[2 * 599]);
  EXPECT_NEAR(0.5f, out[2 * 600], 1e-4);
  EXPECT_NEAR(0.5f, out[2 * 999], 1e-4);
}

TEST_F(CStreamingTest, AnExplicitChangeWhileStreamingIsRampedOverTheNextBuffer) {
  CListFilter* filter = MakeList(Float(2, kRate), Float(2, kRate));
  // This first buffer makes the processor count as streaming; without it SetParam would reach the
  // filter directly.
  CTestSample sample(800);
  sample.Fill(Constant(200, 0.5f));
  ASSERT_EQ(S_OK, Receive(sample));
  ASSERT_EQ(S_OK, Params().SetParam(1, 3.f));
  // Streaming: the filter does not see it before the next buffer.
  EXPECT_EQ(std::vector<float>{1.f}, filter->lastParams);
  for (int i = 0; i < 3; ++i) {
    // The sample is processed in place, so it needs fresh input each time.
    sample.Fill(Constant(200, 0.5f));
    ASSERT_EQ(S_OK, Receive(sample));
  }
  ASSERT_EQ(4u, filter->calls.size());
  EXPECT_EQ(0, filter->calls[0].rows);
  // The buffer has 100 frames, so going from 1 to 3 takes 0.02 per frame. The next buffer gets one
  // row that fixes the value at 3, and the one after it gets none.
  ASSERT_EQ(2, filter->calls[1].rows);
  EXPECT_FLOAT_EQ(1.f, filter->calls[1].values[0][0]);
  EXPECT_FLOAT_EQ(2.f / 100.f, filter->calls[1].values[1][0]);
  ASSERT_EQ(1, filter->calls[2].rows);
  EXPECT_FLOAT_EQ(3.f, filter->calls[2].values[0][0]);
  EXPECT_EQ(0, filter->calls[3].rows);
}

TEST_F(CStreamingTest, WhileIdleAChangeReachesTheFilterAtOnce) {
  CListFilter* filter = MakeList(Float(2, kRate), Float(2, kRate));
  DWORD index = 1;
  float value = 4.f;
  ASSERT_EQ(S_OK, Params().ParamsChanged(&index, 1, &value));
  EXPECT_EQ(std::vector<float>{4.f}, filter->lastParams);
  CTestSample sample(800);
  sample.Fill(Constant(200, 0.5f));
  ASSERT_EQ(S_OK, Receive(sample));
  EXPECT_TRUE(processor->IsStarted());
  value = 5.f;
  ASSERT_EQ(S_OK, Params().ParamsChanged(&index, 1, &value));
  // The filter stays at 4, as the 5 would be taken up by a next buffer, which never comes here.
  EXPECT_EQ(std::vector<float>{4.f}, filter->lastParams);
  // After a stop it is idle again.
  processor->ClearStarted();
  value = 6.f;
  ASSERT_EQ(S_OK, Params().ParamsChanged(&index, 1, &value));
  EXPECT_EQ(std::vector<float>{6.f}, filter->lastParams);
}

TEST_F(CStreamingTest, WhileIdleAHostSetParamReachesTheFilterAndRefreshesItsOutputsOnce) {
  CListFilter* filter = new CListFilter;
  filter->AddParam("p", 0, 10, 1);
  filter->AddOutput("Level", 0, 1, 0);
  Make(filter, Float(2, kRate), Float(2, kRate));
  filter->SetOutputValue(0, 0.25f);
  // Counted after Make, because building and starting may refresh the outputs too.
  const int base = filter->updateOutputsCount;
  ASSERT_EQ(S_OK, Params().SetParam(1, 4.f));
  EXPECT_EQ(std::vector<float>{4.f}, filter->lastParams);
  EXPECT_EQ(base + 1, filter->updateOutputsCount);
  float stored = 0;
  // The output comes after the bypass and "p", so it is parameter 2 for the host and output 0 for
  // the filter.
  ASSERT_EQ(S_OK, Params().GetParam(2, &stored));
  EXPECT_EQ(0.25f, stored) << "the output the filter computed is stored";
  // The same value, or a write of the output itself, changes nothing.
  ASSERT_EQ(S_OK, Params().SetParam(1, 4.f));
  ASSERT_EQ(S_OK, Params().SetParam(2, 0.5f));
  EXPECT_EQ(base + 1, filter->updateOutputsCount);

  // While streaming the next buffer takes it.
  CTestSample sample(800);
  sample.Fill(Constant(200, 0.5f));
  ASSERT_EQ(S_OK, Receive(sample));
  // From here on the list must stay empty: a SetParam while streaming may neither process anything
  // nor pass the 7 on.
  filter->calls.clear();
  ASSERT_EQ(S_OK, Params().SetParam(1, 7.f));
  EXPECT_EQ(std::vector<float>{4.f}, filter->lastParams);
  EXPECT_TRUE(filter->calls.empty());
}

TEST_F(CStreamingTest, WhileIdleTheGainsResponseCurveFollowsAHostSetParam) {
  Make(new StereoGain, Float(2, kRate), Float(2, kRate));
  Vexa::Audio::Plugin::CConstMTCaptureCurveFactories& curves = processor->GetCurveFactories();
  ASSERT_GE(curves.GetCount(), 1);
  int notified = 0;
  VexaTest::CLambdaCommand onCurve([&] { ++notified; });
  // The listener is added before the change, to count just the notice which that change causes.
  curves.GetFactory(0).GetCurveChangedEvent().AddListener(&onCurve);
  ASSERT_EQ(S_OK, Params().SetParam(1, 12.f));  // "Gain", in dB
  std::unique_ptr<Vexa::Math::IFunction> curve(curves.GetAt(0)->CreateCurve());
  ASSERT_TRUE(curve);
  // 12 dB is a factor of 10 to the power of 0.6, about 3.98. The plain gain has the same response
  // at any frequency, so 1000 stands for all of them.
  EXPECT_NEAR(std::pow(10.0, 12.0 * 0.05), curve->GetValue(1000.f), 1e-4);
  EXPECT_EQ(1, notified);
  // The command is local to this test and the processor lives on in the fixture, so the listener
  // has to go before the command does.
  curves.GetFactory(0).GetCurveChangedEvent().RemoveListener(&onCurve);
}

TEST_F(CStreamingTest, OutputsAreRefreshedAtTheirPeriodAndSentToTheHost) {
  CListFilter* filter = new CListFilter;
  filter->AddParam("p", 0, 10, 1);
  filter->AddOutput("Level", 0, 1, 0);
  filter->SetOutputValue(0, 0.25f);
  CHostCallback host;
  // Make is not used here, because the callback and the automation must be in place before Start
  // for the host to get "begin 2".
  processor.reset(new CTestProcessor(filter, configuration.config));
  pin.reset(new CTestOutputPin(1 << 16));
  processor->SetOutputPin(pin.get());
  Params().SetUICallback(&host);
  processor->GetInternals().GetMIDIController().GetAutomationSettings().GetAt(0)->Enable(true);
  processor->Start(Float(2, 44100), Float(2, 44100));
  EXPECT_EQ((std::vector<std::string>{"begin 2"}), host.log);
  host.log.clear();
  const int base = filter->updateOutputsCount;
  std::vector<int> refreshes;
  CTestSample sample(8000);
  for (int block = 0; block < 7; ++block) {
    sample.Fill(Constant(2000, 0.5f));
    ASSERT_EQ(S_OK, Receive(sample));
    refreshes.push_back(filter->updateOutputsCount - base);
  }
  // 2205 frames between refreshes at 44.1 kHz, the first one due at once.
  EXPECT_EQ((std::vector<int>{1, 1, 1, 2, 2, 2, 3}), refreshes);
  EXPECT_EQ((std::vector<std::string>(3, "changed 2 =0.25")), host.log);
  EXPECT_EQ((std::vector<std::string>(3, "0:2=0.250000")), processor->midiLog);

  // Without automation the value is only stored.
  processor->GetInternals().GetMIDIController().GetAutomationSettings().GetAt(0)->Enable(false);
  filter->SetOutputValue(0, 0.75f);
  host.log.clear();
  // The last refresh was in block 7, so the next one falls in the third block of this loop; fewer
  // blocks would leave the old value stored.
  for (int block = 0; block < 3; ++block) {
    sample.Fill(Constant(2000, 0.5f));
    ASSERT_EQ(S_OK, Receive(sample));
  }
  EXPECT_TRUE(host.log.empty());
  float stored = 0;
  ASSERT_EQ(S_OK, Params().GetParam(2, &stored));
  EXPECT_EQ(0.75f, stored);
  // The MIDI side does get the new value, one entry on top of the three from before, while the
  // host hears nothing.
  EXPECT_EQ(4u, processor->midiLog.size());

  processor->StopProcessing();
  // Stopping ends the changes of all three parameters, including those for which no "begin" was
  // logged.
  EXPECT_EQ((std::vector<std::string>{"end 0", "end 1", "end 2"}), host.log);
  // The callback object is local and is destroyed before the processor, which must not keep a
  // pointer to it.
  Params().SetUICallback(nullptr);
}

TEST_F(CStreamingTest, ADiscontinuitySetsThePositionFromItsStartTime) {
  Make(new StereoGain, Pcm(2, 48000, 16), Pcm(2, 48000, 16));
  CTestSample sample(400);
  sample.Fill(std::vector<int16_t>(200, 100));
  sample.discontinuity = true;
  sample.hasStart = true;
  sample.start = 10000000;
  ASSERT_EQ(S_OK, Receive(sample));
  // The start time of 10000000 units of 100 ns is one second, or 48000 frames, and the buffer adds
  // its own 100.
  EXPECT_EQ(48000 + 100, processor->GetStreamPosition());
  // Without the flag the time is not looked at.
  sample.discontinuity = false;
  // If this time were used, the position would fall back to 100 after the buffer.
  sample.start = 0;
  ASSERT_EQ(S_OK, Receive(sample));
  EXPECT_EQ(48000 + 200, processor->GetStreamPosition());
  EXPECT_EQ((std::vector<int>{100, 100}), processor->pendingCalls);
}

TEST_F(CStreamingTest, EndOfStreamRendersTheTailInFreshBuffersThenEndsOnce) {
  struct Case {
    int tail;
    int deliveries;
  };
  // An output buffer of 8000 bytes holds 1000 float frames, so a tail of 2500 needs three. The
  // last one is filled to its end as well, which gives 6000 samples in all.
  const Case cases[] = {{0, 0}, {2500, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    CListFilter* filter = MakeList(Float(2, kRate), Float(2, kRate), 8000);
    filter->SetTail(c.tail);
    filter->Reset();
    EXPECT_EQ(S_OK, processor->ProcessEndOfStream());
    EXPECT_EQ(c.deliveries, pin->deliveries);
    EXPECT_EQ(1, pin->endOfStreams);
    if (c.deliveries > 0) {
      EXPECT_EQ(Constant(2000 * c.deliveries, 0.5f), pin->DeliveredData<float>());
    }
    // Each buffer must be back with the pool's reference alone, or the pin would run out of free
    // ones.
    for (const auto& pooled : pin->pool) EXPECT_EQ(1, pooled->references);
  }
  pin->connected = false;
  EXPECT_EQ(E_UNEXPECTED, processor->ProcessEndOfStream());
}

TEST_F(CStreamingTest, TailBuffersStillHeldDownstreamAreNotOverwritten) {
  CListFilter* filter = MakeList(Float(2, kRate), Float(2, kRate), 8000);
  filter->SetTail(2500);
  // Each rendered buffer is 0.25 higher than the one before, which makes the three of them
  // distinguishable.
  filter->tailStep = 0.25f;
  filter->Reset();
  // The pin keeps a reference to what it gets, as a renderer with a queue would. If one buffer
  // were used again for the next part of the tail, the held entries would show the same, latest
  // value.
  pin->holdDelivered = true;
  EXPECT_EQ(S_OK, processor->ProcessEndOfStream());
  ASSERT_EQ(3u, pin->held.size());
  const float expected[] = {0.5f, 0.75f, 1.f};
  for (size_t i = 0; i < pin->held.size(); ++i) {
    EXPECT_EQ(Constant(2000, expected[i]), pin->held[i]->Contents<float>()) << i;
  }
}

TEST_F(CStreamingTest, AMarkedSilentSampleIsProcessedAsZeros) {
  Make(new StereoGain, Pcm(2, 44100, 16), Pcm(2, 44100, 16));
  ASSERT_EQ(S_OK, Params().SetParam(1, 6.f));
  CTestSample sample(400, true);
  // These values are leftovers that the mark declares void; had they been used, the gain of 6 dB
  // would make them plainly visible in the output.
  sample.Fill(std::vector<int16_t>(200, 0x1234));
  sample.silentMark = TRUE;
  ASSERT_EQ(S_OK, Receive(sample));
  EXPECT_EQ(std::vector<int16_t>(200, 0), sample.Contents<int16_t>());
  // Its data are real now: the host must not take it for an unwritten buffer.
  EXPECT_EQ(FALSE, sample.silentMark);
}

TEST_F(CStreamingTest, SamplesWithoutTheSilenceMarkAreAskedForItOncePerStream) {
  struct Case {
    const char* name;
    WAVEFORMATEX output;
  };
  const Case cases[] = {{"in place", Pcm(2, 44100, 16)}, {"to float", Float(2, 44100)}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int stream = 0; stream < 2; ++stream) {
      if (stream == 0) {
        Make(new StereoGain, Pcm(2, 44100, 16), c.output, 800);
      } else {
        // A new stream may bring samples of another allocator: asked again.
        processor->StopProcessing();
        // The pin and its pool stay the same across the restart, unlike with Make.
        processor->Start(Pcm(2, 44100, 16), c.output);
      }
      ASSERT_EQ(S_OK, Params().SetParam(1, 0.f));
      // All the inputs are kept until the end of the stream, so that their queries can be added up
      // and no sample takes the address of an earlier one.
      std::vector<std::unique_ptr<CTestSample>> inputs;
      for (int i = 0; i < 12; ++i) {
        inputs.emplace_back(new CTestSample(400));
        // Every third buffer is all zeros, so that silent and sounding buffers both take part in
        // the count.
        inputs.back()->Fill(std::vector<int16_t>(200, static_cast<int16_t>(i % 3 == 0 ? 0 : 100 * i)));
        ASSERT_EQ(S_OK, Receive(*inputs.back()));
        EXPECT_EQ(static_cast<int16_t>(i % 3 == 0 ? 0 : 100 * i), inputs.back()->Contents<int16_t>()[7]);
      }
      int inputQueries = 0;
      for (const auto& sample : inputs) inputQueries += sample->silenceQueries;
      int outputQueries = 0;
      for (const auto& sample : pin->pool) {
        outputQueries += sample->silenceQueries;
        // The second stream uses the same pool, so its count has to start from zero.
        sample->silenceQueries = 0;
      }
      EXPECT_EQ(1, inputQueries);
      // In place no output buffer is involved, so there is nothing to ask.
      EXPECT_EQ(c.output.wBitsPerSample == 16 ? 0 : 1, outputQueries);
    }
  }
  // Samples that carry the mark are still read for it, sample by sample.
  Make(new StereoGain, Pcm(2, 44100, 16), Pcm(2, 44100, 16));
  for (int i = 0; i < 3; ++i) {
    CTestSample sample(400, true);
    sample.Fill(std::vector<int16_t>(200, 0x1234));
    sample.silentMark = i == 1 ? TRUE : FALSE;
    ASSERT_EQ(S_OK, Receive(sample));
    EXPECT_EQ(std::vector<int16_t>(200, i == 1 ? 0 : 0x1234), sample.Contents<int16_t>()) << i;
    // At least one query for each sample: the answer for one buffer says nothing about the mark on
    // the next.
    EXPECT_LE(1, sample.silenceQueries);
  }
}

TEST_F(CStreamingTest, TheSampleIsReleasedAlsoWhenTheOutputWentAway) {
  Make(new StereoGain, Pcm(2, 44100, 16), Pcm(2, 44100, 16));
  pin->connected = false;
  CTestSample sample(400);
  sample.Fill(std::vector<int16_t>(200, 5));
  // In place the data are processed before the missing connection matters, so the call succeeds
  // and nothing is delivered.
  EXPECT_EQ(S_OK, Receive(sample));
  EXPECT_EQ(1, sample.references);
  EXPECT_EQ(0, pin->deliveries);
  // Not in place, a missing output pin is an error at once.
  Make(new StereoGain, Pcm(2, 44100, 16), Float(2, 44100));
  // Make has brought a new, connected pin, so it has to be disconnected again.
  pin->connected = false;
  EXPECT_EQ(E_UNEXPECTED, Receive(sample));
  EXPECT_EQ(1, sample.references);
}

TEST_F(CStreamingTest, OutputBuffersCarryTheInputsTimeAndFlags) {
  Make(new StereoGain, Pcm(2, 44100, 16), Float(2, 44100));
  CTestSample sample(400);
  sample.Fill(std::vector<int16_t>(200, 5));
  sample.discontinuity = true;
  sample.syncPoint = true;
  sample.hasStart = true;
  sample.start = 5000000;
  ASSERT_EQ(S_OK, Receive(sample));
  // The 100 frames become 800 bytes and fit into one output buffer, so the first in the pool is
  // the one delivered.
  CTestSample& out = *pin->pool[0];
  EXPECT_TRUE(out.hasStart);
  EXPECT_EQ(5000000, out.start);
  EXPECT_TRUE(out.discontinuity);
  EXPECT_TRUE(out.syncPoint);
  EXPECT_FALSE(out.preroll);
  // 5000000 units are half a second, 22050 frames at this rate, plus the 100 of this buffer.
  EXPECT_EQ(22050 + 100, processor->GetStreamPosition());
}

}  // namespace

namespace {

TEST(CDXPlugProcessorLifetime, MediaParamsHeldByTheHostOutliveTheProcessor) {
  CTestConfiguration configuration;
  std::unique_ptr<CTestProcessor> processor(new CTestProcessor(new StereoGain, configuration.config));
  DX::CMediaParams* params = processor->GetMediaParams();
  ASSERT_NE(nullptr, params);
  // This reference is the host's. It has to be taken before the processor goes, as it is what
  // keeps the object alive.
  params->AddRef();
  processor.reset();
  // Nothing of the filter is left: the object answers for itself alone.
  void* object = nullptr;
  ASSERT_EQ(S_OK, params->QueryInterface(DMO::IID_IMediaParams, &object));
  EXPECT_EQ(static_cast<DMO::IMediaParams*>(params), object);
  // Gives back the reference that QueryInterface added, leaving the host's as the last one.
  params->Release();
  EXPECT_EQ(E_NOINTERFACE, params->QueryInterface(IID_IBaseFilter, &object));
  DWORD index = 1;
  float value = -6.f;
  // With no filter left to pass it to, the value must still be accepted and stored.
  EXPECT_EQ(S_OK, params->ParamsChanged(&index, 1, &value));
  float read = 0;
  EXPECT_EQ(S_OK, params->GetParam(1, &read));
  EXPECT_EQ(-6.f, read);
  // A count of zero shows that the processor took its own references with it and that the object
  // is gone now.
  EXPECT_EQ(0u, params->Release());
}

}  // namespace
