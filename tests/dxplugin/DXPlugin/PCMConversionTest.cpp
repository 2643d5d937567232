/*
 * Checks the conversion between float samples and 8 or 16 bit PCM in both directions. The first
 * tests send every PCM value through PCMToFloat and back through FloatToPCM, and a table fixes
 * rounding, clipping and NaN. The later ones compare the 16 bit conversions with plain reference
 * functions, using a list of awkward floats at many lengths and alignments, with guard values
 * behind the output to reveal writes past its end. Counts are in samples, while PCM buffers are
 * passed as bytes.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "DXPlugin/PCMConversion.h"

namespace {

using VexaExt::DXPlugin::FloatToPCM;
using VexaExt::DXPlugin::PCMToFloat;

TEST(PCMConversionTest, Every16BitValueComesBackBitForBit) {
  std::vector<int16_t> samples(65536);
  for (int i = 0; i < 65536; ++i) samples[i] = static_cast<int16_t>(i - 32768);
  std::vector<float> floats(samples.size());
  PCMToFloat(reinterpret_cast<const uint8_t*>(samples.data()), 16, floats.data(), 65536);
  // The filler makes samples that were never written show up as differences.
  std::vector<int16_t> back(samples.size(), 0x5555);
  FloatToPCM(floats.data(), 65536, 16, reinterpret_cast<uint8_t*>(back.data()));
  // Counting gives one failure message instead of up to 65536.
  int differing = 0;
  for (int i = 0; i < 65536; ++i) differing += back[i] != samples[i];
  EXPECT_EQ(0, differing);
  // The scale is 1 / 32767: the lowest value lies just below -1.
  EXPECT_LT(floats[0], -1.f);
  EXPECT_FLOAT_EQ(1.f, floats[65535]);
}

// 8 bit samples are unsigned with 128 as zero, so 255 is 127 steps up and reads as 1, while 0 is
// 128 steps down and lies below -1.
TEST(PCMConversionTest, Every8BitValueComesBackBitForBit) {
  std::vector<uint8_t> samples(256);
  for (int i = 0; i < 256; ++i) samples[i] = static_cast<uint8_t>(i);
  std::vector<float> floats(256);
  PCMToFloat(samples.data(), 8, floats.data(), 256);
  std::vector<uint8_t> back(256, 0x55);
  FloatToPCM(floats.data(), 256, 8, back.data());
  EXPECT_EQ(samples, back);
  EXPECT_EQ(0.f, floats[128]);
  EXPECT_FLOAT_EQ(1.f, floats[255]);
}

// The scales are 32767 and 127, so -1 gives -32767 and 1. The lowest codes, -32768 and 0, are
// reached only from values below -1. NaN becomes silence.
TEST(PCMConversionTest, FloatsRoundToTheNearestStepAndClipAtTheFormatsLimits) {
  // One float with the code expected from it at each size. For example 0.6 / 127 is 0.6 of an 8
  // bit step and rounds to 129, but 154.8 steps at 16 bit, which round to 155.
  struct Case {
    float value;
    int pcm16;
    int pcm8;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {0.f, 0, 128},
      {1.f, 32767, 255},
      {-1.f, -32767, 1},
      {2.f, 32767, 255},
      {-2.f, -32768, 0},
      {1.4f / 32767.f, 1, 128},
      {1.6f / 32767.f, 2, 128},
      {-1.6f / 32767.f, -2, 128},
      {0.6f / 127.f, 155, 129},
      {-0.6f / 127.f, -155, 127},
      {std::numeric_limits<float>::infinity(), 32767, 255},
      {-std::numeric_limits<float>::infinity(), -32768, 0},
      {nan, 0, 128},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    // A start value that no row expects, so a conversion that writes nothing fails.
    int16_t pcm16 = 0x1234;
    FloatToPCM(&c.value, 1, 16, reinterpret_cast<uint8_t*>(&pcm16));
    EXPECT_EQ(c.pcm16, pcm16);
    uint8_t pcm8 = 0x12;
    FloatToPCM(&c.value, 1, 8, &pcm8);
    EXPECT_EQ(c.pcm8, pcm8);
  }
}

// The conversions as plain per-sample code: the vector paths must give the
// same bytes for every value, length and alignment.
int16_t Reference16(float value) {
  const float x = value * 32767.f;
  // Only NaN differs from itself. It has to be caught first, since it would fail both range checks
  // below and reach the cast, which is undefined for it.
  if (!(x == x)) return 0;
  // Clipping comes before the cast, because converting a float outside the range of int is
  // undefined.
  if (x >= 32767.f) return 32767;
  if (x <= -32768.f) return -32768;
  // The cast cuts toward zero, so half a step is added away from zero first: 1.6 becomes 2.1 and
  // then 2, -1.6 becomes -2.1 and then -2.
  return static_cast<int16_t>(static_cast<int>(x >= 0.f ? x + 0.5f : x - 0.5f));
}

// Multiplies by the rounded reciprocal. Dividing by 32767 could differ in the last bit, and the
// results are compared bit for bit.
float Reference16ToFloat(int16_t sample) { return sample * (1.f / 32767.f); }

// Collects the inputs where a vector path is most likely to differ from plain code: signed zeros,
// infinities, subnormals, NaNs, the surroundings of rounding and clipping limits, and a spread of
// ordinary values.
std::vector<float> EdgeFloats() {
  const float inf = std::numeric_limits<float>::infinity();
  std::vector<float> values = {0.f,
                               -0.f,
                               1.f,
                               -1.f,
                               2.f,
                               -2.f,
                               inf,
                               -inf,
                               FLT_MAX,
                               -FLT_MAX,
                               FLT_MIN,
                               -FLT_MIN,
                               FLT_MIN / 8,
                               -FLT_MIN / 8,
                               32768.f / 32767.f,
                               -32768.f / 32767.f,
                               1e-10f,
                               -1e-10f};
  // NaNs with either sign and different payloads, built from their bits because the sign and
  // payload matter here.
  const uint32_t nanBits[] = {0x7fc00000u, 0xffc00000u, 0x7f800001u, 0xff800001u, 0x7fffffffu};
  for (uint32_t bits : nanBits) {
    float nan;
    std::memcpy(&nan, &bits, sizeof nan);
    values.push_back(nan);
  }
  // Around every rounding boundary (k + 1/2) / 32767 and every step k / 32767,
  // a few units in the last place either way; some of the boundaries round
  // up in the float sum x + 0.5.
  for (int k = -32769; k <= 32768; k += k > -32700 && k < 32700 ? 97 : 1) {
    for (float base : {(k + 0.5f) / 32767.f, k / 32767.f}) {
      float below = base;
      float above = base;
      for (int u = 0; u < 3; ++u) {
        below = std::nextafter(below, -inf);
        above = std::nextafter(above, inf);
      }
      // Seven values for each base: three below, the base itself and three above.
      for (float v = below; v <= above; v = std::nextafter(v, inf)) values.push_back(v);
    }
  }
  // Every float close to half a step, in both signs. Here the sum decides between 0 and 1: an x of
  // 0.49999997 plus 0.5 already rounds to 1 in float.
  for (float v = 0.49999f / 32767.f; v < 0.50001f / 32767.f; v = std::nextafter(v, inf)) {
    values.push_back(v);
    values.push_back(-v);
  }
  // A fixed seed, so each run tests the same values; the unsigned arithmetic wraps around by
  // definition.
  uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    // The upper 24 bits fit a float exactly. They give 0 to just under 1, and after shifting and
    // scaling -1.25 to just under 1.25, so some values clip.
    values.push_back((static_cast<float>(state >> 8) / 16777216.f - 0.5f) * 2.5f);
  }
  return values;
}

TEST(PCMConversionTest, SixteenBitConversionsMatchThePlainRoadAtEveryLengthAndAlignment) {
  const std::vector<float> edges = EdgeFloats();
  // Long runs of edge values at two alignments, then every short length.
  struct Run {
    size_t first;
    size_t count;
  };
  // Starting at index 1 moves each value to another place within a vector.
  std::vector<Run> runs = {{0, edges.size()}, {1, edges.size() - 1}};
  // Lengths from 0 to 40 cover the empty run and many remainders after whole vectors. The start
  // varies from 0 to 22, so the short runs see different values.
  for (size_t n = 0; n <= 40; ++n) runs.push_back({n * 7 % 23, n});
  for (const Run& run : runs) {
    // Four shifts put the floats at each position within a 16 byte block, and a byte shift of 1
    // puts the PCM samples at odd addresses.
    for (int floatShift = 0; floatShift < 4; ++floatShift) {
      for (int byteShift = 0; byteShift < 2; ++byteShift) {
        SCOPED_TRACE(::testing::Message()
                     << run.count << " values, shifts " << floatShift << "/" << byteShift);
        std::vector<float> floats(run.count + 4);
        std::memcpy(floats.data() + floatShift, edges.data() + run.first, run.count * sizeof(float));
        // Four spare bytes leave at least three as guards behind the output, even when it is
        // shifted by one.
        std::vector<uint8_t> bytes(2 * run.count + 4, 0xa5);
        uint8_t* pcm = bytes.data() + byteShift;
        FloatToPCM(floats.data() + floatShift, static_cast<int>(run.count), 16, pcm);
        size_t differing = 0;
        for (size_t i = 0; i < run.count; ++i) {
          int16_t got;
          // Copied instead of read through an int16_t pointer, because the address may be odd.
          std::memcpy(&got, pcm + 2 * i, sizeof got);
          differing += got != Reference16(floats[floatShift + i]);
        }
        EXPECT_EQ(0u, differing);
        for (size_t i = 2 * run.count + byteShift; i < bytes.size(); ++i) EXPECT_EQ(0xa5, bytes[i]) << i;

        // Converted samples stay close to the range -1 to 1, so 7 marks floats that were not
        // written.
        std::vector<float> back(run.count + 4, 7.f);
        PCMToFloat(pcm, 16, back.data() + floatShift, static_cast<int>(run.count));
        differing = 0;
        for (size_t i = 0; i < run.count; ++i) {
          int16_t sample;
          std::memcpy(&sample, pcm + 2 * i, sizeof sample);
          const float expected = Reference16ToFloat(sample);
          // Compares the bits, which also tells 0 from -0.
          differing += std::memcmp(&expected, &back[floatShift + i], sizeof expected) != 0;
        }
        EXPECT_EQ(0u, differing);
        for (size_t i = run.count + floatShift; i < back.size(); ++i) EXPECT_EQ(7.f, back[i]) << i;
      }
    }
  }
}

// The round trip above shows only that the two directions fit each other; this pins the floats
// themselves to the reference.
TEST(PCMConversionTest, EverySixteenBitValueReadsAsThePlainRoadReadsIt) {
  // Odd addresses too: host buffers need not be aligned.
  std::vector<uint8_t> bytes(2 * 65536 + 1);
  for (int i = 0; i < 65536; ++i) {
    const int16_t sample = static_cast<int16_t>(i - 32768);
    std::memcpy(bytes.data() + 1 + 2 * i, &sample, sizeof sample);
  }
  std::vector<float> floats(65536);
  PCMToFloat(bytes.data() + 1, 16, floats.data(), 65536);
  int differing = 0;
  for (int i = 0; i < 65536; ++i) {
    const float expected = Reference16ToFloat(static_cast<int16_t>(i - 32768));
    differing += std::memcmp(&expected, &floats[i], sizeof expected) != 0;
  }
  EXPECT_EQ(0, differing);
}

// At a size other than 8 or 16 bit, 24 here, both directions return with the output as it was.
TEST(PCMConversionTest, OtherSampleSizesConvertNothing) {
  const float value = 0.5f;
  uint8_t bytes[4] = {1, 2, 3, 4};
  FloatToPCM(&value, 1, 24, bytes);
  EXPECT_EQ(1, bytes[0]);
  float floats[1] = {7.f};
  PCMToFloat(bytes, 24, floats, 1);
  EXPECT_EQ(7.f, floats[0]);
}

}  // namespace
