/*
 * Checks the two conversions between a time in 100 ns units and a sample position at a given rate.
 * The tests do no division of their own: they cross-multiply with Product and compare exact
 * 128-bit values, so rounding in the code under test can't be hidden by rounding here. The first
 * two tests sweep Times() over several rates, and the last one pins down what happens at the ends
 * of the 64-bit range and with a rate that is not positive.
 */
#include "DXPlugin/ReferenceTime.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <vector>

namespace {

using VexaExt::DXPlugin::FirstSampleAtOrAfter;
using VexaExt::DXPlugin::SampleTime;

// An exact signed 128-bit product: i686 has no __int128.
struct Wide {
  int64_t high;
  uint64_t low;
  // The sign lives in the high word, so that one compares signed and the low word unsigned.
  bool operator<(const Wide& other) const { return high != other.high ? high < other.high : low < other.low; }
  bool operator>=(const Wide& other) const { return !(*this < other); }
};

std::ostream& operator<<(std::ostream& out, const Wide& value) {
  return out << "(" << value.high << " << 64) + " << value.low;
}

Wide Product(int64_t a, int64_t b) {
  const bool negative = (a < 0) != (b < 0);
  // Negating after the cast gives 2^63 for INT64_MIN, where -a would overflow.
  const uint64_t x = a < 0 ? 0 - static_cast<uint64_t>(a) : static_cast<uint64_t>(a);
  const uint64_t y = b < 0 ? 0 - static_cast<uint64_t>(b) : static_cast<uint64_t>(b);
  const uint64_t x0 = x & 0xffffffffu, x1 = x >> 32, y0 = y & 0xffffffffu, y1 = y >> 32;
  const uint64_t p00 = x0 * y0, p01 = x0 * y1, p10 = x1 * y0, p11 = x1 * y1;
  // Three terms below 2^32 can't overflow 64 bits. The lower half of the sum becomes bits 32 to 63
  // of the product, the upper half carries into high.
  const uint64_t middle = (p00 >> 32) + (p01 & 0xffffffffu) + (p10 & 0xffffffffu);
  uint64_t low = (p00 & 0xffffffffu) | (middle << 32);
  uint64_t high = p11 + (p01 >> 32) + (p10 >> 32) + (middle >> 32);
  if (negative) {
    low = ~low + 1;
    // Two's complement over both words: the added 1 reaches the high word only if the low one
    // wrapped to 0.
    high = ~high + (low == 0 ? 1 : 0);
  }
  return {static_cast<int64_t>(high), low};
}

// Times on and off the grid of every rate, negative ones and a tempo's beats.
std::vector<int64_t> Times() {
  std::vector<int64_t> times = {
      0,        1,       -1,       226,      227,     5000000, 5000100,       10000100,
      -5000100, 9999999, 10000000, 10000001, 4878049, 9756098, 36000000000LL, 123456789012345LL};
  for (int64_t t = 0; t < 3000; t += 7) times.push_back(t);
  return times;
}

TEST(ReferenceTimeTest, TheFirstSampleAtOrAfterATimeIsExactAtEveryRate) {
  for (int rate : {1, 8000, 11025, 22050, 44100, 48000, 88200, 96000, 192000, 2147483647}) {
    for (int64_t t : Times()) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, t " << t);
      const int64_t p = FirstSampleAtOrAfter(t, rate);
      // p / rate >= t / 10^7 > (p - 1) / rate.
      EXPECT_GE(Product(p, 10000000), Product(t, rate));
      // At 44100 Hz, t = 227 gives 10010700 on the right: p = 2 reaches it with 20000000, p - 1 =
      // 1 stays below with 10000000.
      EXPECT_LT(Product(p - 1, 10000000), Product(t, rate));
    }
  }
}

TEST(ReferenceTimeTest, ASampleIsAtOrAfterATimeExactlyWhenItsTimeIs) {
  for (int rate : {8000, 44100, 48000, 96000}) {
    for (int64_t t : Times()) {
      SCOPED_TRACE(testing::Message() << rate << " Hz, t " << t);
      const int64_t p = FirstSampleAtOrAfter(t, rate);
      EXPECT_GE(SampleTime(p, rate), t);
      // This needs SampleTime to round down. Sample 1 at 44100 Hz lies at 226.76: as 226 it is
      // before t = 227, but rounded up it would seem to reach it.
      EXPECT_LT(SampleTime(p - 1, rate), t);
      EXPECT_GE(SampleTime(p + 1, rate), SampleTime(p, rate));
    }
    // On the grid a sample's time converts back to the sample itself.
    for (int64_t p :
         {int64_t(0), int64_t(1), int64_t(-3), int64_t(22050), int64_t(44100), int64_t(441000001)})
      EXPECT_EQ(p, FirstSampleAtOrAfter(SampleTime(p, rate), rate)) << rate << " " << p;
  }
}

TEST(ReferenceTimeTest, ExtremeTimesAndRatesGiveLimitsNotOverflow) {
  // Far times still convert exactly where the result fits.
  const int64_t far = FirstSampleAtOrAfter(INT64_MAX, 48000);
  EXPECT_GE(Product(far, 10000000), Product(INT64_MAX, 48000));
  EXPECT_LT(Product(far - 1, 10000000), Product(INT64_MAX, 48000));
  // Where it does not, the answer is held at the limit.
  EXPECT_EQ(INT64_MAX, FirstSampleAtOrAfter(INT64_MAX, 2147483647));
  // The rate is about 215 times 10^7, so the position would be that many times too large for 64
  // bits.
  EXPECT_EQ(INT64_MIN, FirstSampleAtOrAfter(INT64_MIN, 2147483647));
  EXPECT_EQ(INT64_MAX, SampleTime(INT64_MAX, 48000));
  EXPECT_EQ(INT64_MIN, SampleTime(INT64_MIN, 48000));
  // No rate, no time.
  EXPECT_EQ(0, FirstSampleAtOrAfter(5000100, 0));
  // A negative rate is answered like a rate of 0.
  EXPECT_EQ(0, SampleTime(22050, -44100));
}

}  // namespace
