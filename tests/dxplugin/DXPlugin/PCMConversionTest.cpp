#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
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
  std::vector<int16_t> back(samples.size(), 0x5555);
  FloatToPCM(floats.data(), 65536, 16, reinterpret_cast<uint8_t*>(back.data()));
  int differing = 0;
  for (int i = 0; i < 65536; ++i) differing += back[i] != samples[i];
  EXPECT_EQ(0, differing);
  // The scale is 1 / 32767: the lowest value lies just below -1.
  EXPECT_LT(floats[0], -1.f);
  EXPECT_FLOAT_EQ(1.f, floats[65535]);
}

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

TEST(PCMConversionTest, FloatsRoundToTheNearestStepAndClipAtTheFormatsLimits) {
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
    int16_t pcm16 = 0x1234;
    FloatToPCM(&c.value, 1, 16, reinterpret_cast<uint8_t*>(&pcm16));
    EXPECT_EQ(c.pcm16, pcm16);
    uint8_t pcm8 = 0x12;
    FloatToPCM(&c.value, 1, 8, &pcm8);
    EXPECT_EQ(c.pcm8, pcm8);
  }
}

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
