/*
 * Checks ScalePCM16 and IsSilentPCM16 on raw bytes that hold 16-bit samples. The expected scaling
 * comes from FloatRoad, which works out one sample at a time and which the routine must match
 * exactly. Samples at even indices take one factor and those at odd indices the other. Buffers are
 * also tried at odd addresses, and guard bytes beside the samples show a write outside them.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/PCM16Routines.h"

namespace {

using Vexa::Audio::DSP::IsSilentPCM16;
using Vexa::Audio::DSP::ScalePCM16;
using Vexa::Audio::DSP::Filters::CGain;

// The float road written out per sample: to float, times the gain, back to
// 16 bits rounded half away from zero, clipped, NaN as 0.
int16_t FloatRoad(int16_t sample, float factor) {
  const float in = sample * (1.f / 32767.f);
  const float product = in * factor;
  const float x = product * 32767.f;
  // NaN is the one value unequal to itself. It comes from a NaN factor and also from 0 times
  // infinity, so a zero sample under an infinite factor ends here.
  if (!(x == x)) return 0;
  // Clipping comes before the cast, because converting a float outside int's range is undefined.
  // Between the limits 2.5 becomes 3 and -2.5 becomes -3, as the cast truncates towards zero after
  // the half is added or subtracted.
  if (x >= 32767.f) return 32767;
  if (x <= -32768.f) return -32768;
  return static_cast<int16_t>(static_cast<int>(x >= 0.f ? x + 0.5f : x - 0.5f));
}

// Copies the two bytes out, since a sample may sit at an odd address, where reading through an
// int16_t pointer is not allowed.
int16_t At(const uint8_t* bytes, size_t i) {
  int16_t sample;
  std::memcpy(&sample, bytes + 2 * i, sizeof sample);
  return sample;
}

// Every 16-bit value once, from -32768 up.
std::vector<int16_t> EveryValue() {
  std::vector<int16_t> values(65536);
  for (int i = 0; i < 65536; ++i) values[static_cast<size_t>(i)] = static_cast<int16_t>(i - 32768);
  return values;
}

struct SFactors {
  const char* name;
  float even;
  float odd;
};

std::vector<SFactors> FactorCases() {
  return {
      {"0 dB", 1.f, 1.f},
      {"-6.0206 dB", CGain::DecibelsToFactor(-6.0206f), CGain::DecibelsToFactor(-6.0206f)},
      {"-6 dB", CGain::DecibelsToFactor(-6.f), CGain::DecibelsToFactor(-6.f)},
      {"+12 dB", CGain::DecibelsToFactor(12.f), CGain::DecibelsToFactor(12.f)},
      {"+60 dB, clipping", 1000.f, 1000.f},
      {"-60 dB", CGain::DecibelsToFactor(-60.f), CGain::DecibelsToFactor(-60.f)},
      {"largest float", FLT_MAX, FLT_MAX},
      {"below the smallest step", 1e-30f, 1e-30f},
      {"zero", 0.f, 0.f},
      {"left and right apart", CGain::DecibelsToFactor(-3.f), CGain::DecibelsToFactor(9.5f)},
      {"a negative factor", -0.5f, 2.f},
      {"infinity and NaN", INFINITY, NAN},
  };
}

TEST(PCM16RoutinesTest, ScalingGivesTheFloatRoadsBytesForEveryValueAndGain) {
  const std::vector<int16_t> values = EveryValue();
  for (const SFactors& c : FactorCases()) {
    SCOPED_TRACE(c.name);
    // Apart, from an odd address to an odd address, then in place.
    std::vector<uint8_t> in(2 * values.size() + 1);
    std::memcpy(in.data() + 1, values.data(), 2 * values.size());
    // One guard byte in front and two behind: the samples fill bytes 1 to 131072 of 131075.
    std::vector<uint8_t> out(2 * values.size() + 3, 0xa5);
    ScalePCM16(in.data() + 1, out.data() + 1, static_cast<int>(values.size()), c.even, c.odd);
    std::vector<uint8_t> inPlace = in;
    ScalePCM16(inPlace.data() + 1, inPlace.data() + 1, static_cast<int>(values.size()), c.even, c.odd);
    size_t apartDiffering = 0;
    size_t inPlaceDiffering = 0;
    for (size_t i = 0; i < values.size(); ++i) {
      // Index i holds i - 32768, which has the same parity, so where the two factors differ, even
      // values meet c.even and odd values c.odd.
      const int16_t expected = FloatRoad(values[i], i % 2 == 0 ? c.even : c.odd);
      apartDiffering += At(out.data() + 1, i) != expected;
      inPlaceDiffering += At(inPlace.data() + 1, i) != expected;
    }
    EXPECT_EQ(0u, apartDiffering);
    EXPECT_EQ(0u, inPlaceDiffering);
    EXPECT_EQ(0xa5, out[0]);
    EXPECT_EQ(0xa5, out[out.size() - 2]);
    EXPECT_EQ(0xa5, out[out.size() - 1]);
    EXPECT_EQ(std::memcmp(in.data() + 1, values.data(), 2 * values.size()), 0) << "the input changed";
  }
}

TEST(PCM16RoutinesTest, ShortAndOddLengthsKeepEachSamplesFactorAndWriteNoFurther) {
  const SFactors c = {"apart", CGain::DecibelsToFactor(-6.f), CGain::DecibelsToFactor(12.f)};
  for (int count = 0; count <= 41; ++count) {
    for (int shift = 0; shift < 2; ++shift) {
      SCOPED_TRACE(testing::Message() << count << " samples, shift " << shift);
      std::vector<uint8_t> in(2 * static_cast<size_t>(count) + 2);
      for (int i = 0; i < count; ++i) {
        // With i at most 40 this reaches 40 * 1597 - 32768 = 31112, so it stays within 16 bits.
        const int16_t sample = static_cast<int16_t>(i * 1597 - 32768);
        std::memcpy(in.data() + shift + 2 * i, &sample, sizeof sample);
      }
      std::vector<uint8_t> out(2 * static_cast<size_t>(count) + 8, 0x5a);
      ScalePCM16(in.data() + shift, out.data() + shift, count, c.even, c.odd);
      for (int i = 0; i < count; ++i) {
        const int16_t sample = At(in.data() + shift, static_cast<size_t>(i));
        EXPECT_EQ(FloatRoad(sample, i % 2 == 0 ? c.even : c.odd),
                  At(out.data() + shift, static_cast<size_t>(i)))
            << i;
      }
      for (size_t i = 0; i < out.size(); ++i) {
        // With shift 1, one byte in front and seven behind must keep 0x5a; with count 0 that is
        // the whole buffer.
        if (i < static_cast<size_t>(shift) || i >= static_cast<size_t>(shift + 2 * count)) {
          EXPECT_EQ(0x5a, out[i]) << "byte " << i;
        }
      }
    }
  }
}

TEST(PCM16RoutinesTest, SilenceIsEverySampleZeroAndOneNonZeroByteAnywhereIsSound) {
  const int counts[] = {1, 3, 4, 5, 8, 9, 17, 100};
  EXPECT_TRUE(IsSilentPCM16(nullptr, 0));
  for (int count : counts) {
    for (int shift = 0; shift < 2; ++shift) {
      SCOPED_TRACE(testing::Message() << count << " samples, shift " << shift);
      std::vector<uint8_t> bytes(2 * static_cast<size_t>(count) + 4, 0);
      bytes[0] = shift ? 0xff : 0;  // before the samples: not read
      // The samples end at byte 2 * count at the latest, so these two lie behind them for either
      // shift and must not count as sound.
      bytes[bytes.size() - 1] = 0xff;
      bytes[bytes.size() - 2] = 0xff;
      uint8_t* data = bytes.data() + shift;
      EXPECT_TRUE(IsSilentPCM16(data, count));
      for (int b = 0; b < 2 * count; ++b) {
        data[b] = b % 2 ? 0x80 : 0x01;  // -32768's high byte, 1's low byte
        EXPECT_FALSE(IsSilentPCM16(data, count)) << "byte " << b;
        // Back to zero, so that the next round again has a single non-zero byte.
        data[b] = 0;
      }
    }
  }
}

}  // namespace
