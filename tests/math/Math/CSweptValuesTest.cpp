/*
 * Tests a ring of timed samples that is read by an offset back from the newest one, first with
 * plain numbers and then with whole curves as samples. Capacity must be set before points are
 * added, and times must strictly increase. Lookups interpolate between the two neighbouring
 * samples and give the default before the oldest. Stored states are written, altered and read back
 * to check that inconsistent ones are refused and the object is reset, while a default curve that
 * cannot be read costs only that curve.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "Math/CConstant.h"
#include "Math/CSweptValues.h"
#include "Math/SharedFunctions.h"
#include "math/Support/MathTestSupport.h"

using namespace Vexa::Math;
using Vexa::Core::GetIdentifier;

namespace {

// Lies well outside the recorded 10 to 50, so it cannot be mistaken for an interpolated value.
const float kDefault = -100.f;

// Capacity 4, points at times 1..5 of values 10..50: the first one is
// overwritten, the newest sits in slot 0.
void FillFive(CSweptValues& swept) {
  swept.SetCapacity(4);
  swept.SetDefaultValue(kDefault);
  // The first four points fill slots 0 to 3. The fifth would go to slot 4, and 4 & 3 wraps it to
  // 0, replacing time 1. A failed ASSERT here leaves only this helper, and the calling test goes
  // on.
  for (int i = 1; i <= 5; ++i)
    ASSERT_TRUE(swept.AddPoint(static_cast<float>(i), 10.f * static_cast<float>(i)));
}

TEST(SweptValues, CapacityIsRoundedToAPowerOfTwo) {
  // Counts round up to a power of two, with edge cases at the low end: 0 gives one slot, 1 gives
  // two, and -1 ends at the large limit of 1 << 20.
  struct SCase {
    int count, capacity;
  } cases[] = {{100, 128}, {64, 64}, {2, 2}, {1, 2},     {0, 1},
               {3, 4},     {5, 8},   {7, 8}, {129, 256}, {-1, 1 << 20}};
  for (const SCase& c : cases) {
    CSweptValues values;
    values.SetCapacity(c.count);
    EXPECT_EQ(values.GetCapacity(), c.capacity) << c.count;
    // Because the capacity is a power of two, the mask has all its low bits set and wraps an index
    // with a single AND.
    EXPECT_EQ(values.GetMask(), c.capacity - 1) << c.count;
    // An index of -1 means that nothing has been recorded since the capacity was set.
    EXPECT_EQ(values.GetCurrentIndex(), -1);
    CSweptCurvesFunction curves;
    curves.SetCapacity(c.count);
    EXPECT_EQ(curves.GetCapacity(), c.capacity) << c.count;
  }
}

TEST(SweptValues, RingKeepsTheNewestPointsAndMeasuresTheRate) {
  CSweptValues swept;
  FillFive(swept);
  EXPECT_EQ(swept.GetPointsCount(), 4);
  EXPECT_EQ(swept.GetCurrentIndex(), 0);
  // The surviving points at times 2, 3, 4 and 5 are one second apart.
  EXPECT_EQ(swept.GetPointsPerSecond(), 1.f);
}

TEST(SweptValues, ValueAtAnOffsetInterpolatesBetweenRecordedPoints) {
  CSweptValues swept;
  FillFive(swept);
  // Offsets count from the newest time, 5. For -1.5 the time is 3.5, halfway between 30 and 40, so
  // 35; for -2.75 it is 2.25, a quarter of the way from 20 to 30, so 22.5. Anything before time 2,
  // or NaN, gets the default.
  struct SCase {
    float x, expected;
  } cases[] = {
      {0.f, 50.f},          {2.f, 50.f},       {-0.f, 50.f},  // at or after the newest point
      {-1.f, 40.f},         {-1.5f, 35.f},     {-0.25f, 47.5f},       {-2.75f, 22.5f},
      {-3.f, 20.f},  // exactly at the oldest point: that point's value
      {-3.0001f, kDefault}, {-10.f, kDefault}, {-INFINITY, kDefault}, {NAN, kDefault},
  };
  for (const SCase& c : cases) EXPECT_FLOAT_EQ(swept.GetValue(c.x), c.expected) << c.x;
}

TEST(SweptValues, UnevenRecordingRateStillFindsTheRightNeighbours) {
  CSweptValues swept;
  swept.SetCapacity(16);
  // The gaps range from 0.05 to 4.8 seconds, so an index guessed from the average rate is often
  // far off and has to be corrected by searching.
  const float times[] = {0.f, 0.1f, 0.2f, 5.f, 5.05f, 9.f, 9.5f, 10.f};
  for (float t : times) ASSERT_TRUE(swept.AddPoint(t, t * 2.f));  // value = 2 t: interpolation is exact
  // A step of 0.125 is exact in binary, so the loop hits both ends of the history. The newest time
  // is 10, which makes the sampled time 10 + x.
  for (float x = -10.f; x <= 0.f; x += 0.125f) EXPECT_NEAR(swept.GetValue(x), 2.f * (10.f + x), 1e-4f) << x;
}

TEST(SweptValues, PointsThatDoNotAdvanceAreRefused) {
  CSweptValues swept;
  EXPECT_FALSE(swept.AddPoint(1.f, 1.f));  // no capacity yet
  swept.SetCapacity(4);
  EXPECT_TRUE(swept.AddPoint(1.f, 1.f));
  // An equal time is refused as well as an earlier one, since two points at the same time would
  // leave a zero interval to divide by when interpolating.
  EXPECT_FALSE(swept.AddPoint(1.f, 2.f));
  EXPECT_FALSE(swept.AddPoint(0.5f, 2.f));
  EXPECT_FALSE(swept.AddPoint(NAN, 2.f));
  EXPECT_EQ(swept.GetPointsCount(), 1);
  // The refused points carried the value 2; reading 1 shows that none of them replaced the
  // recorded one.
  EXPECT_EQ(swept.GetValue(0.f), 1.f);
}

TEST(SweptValues, FewPointsGiveTheDefaultForPastOffsets) {
  CSweptValues swept;
  swept.SetDefaultValue(7.f);
  EXPECT_EQ(swept.GetValue(0.f), 7.f);  // no capacity, no point
  swept.SetCapacity(8);
  EXPECT_EQ(swept.GetValue(-1.f), 7.f);
  swept.AddPoint(3.f, 30.f);
  EXPECT_EQ(swept.GetValue(0.f), 30.f);
  // A single point has no older neighbour, so even a small step back gives the default.
  EXPECT_EQ(swept.GetValue(-0.1f), 7.f);

  CSweptValues single;  // capacity 1 keeps only the newest point
  // A request for 0 still yields one usable slot.
  single.SetCapacity(0);
  single.SetDefaultValue(7.f);
  single.AddPoint(1.f, 10.f);
  single.AddPoint(2.f, 20.f);
  EXPECT_EQ(single.GetValue(0.f), 20.f);
  EXPECT_EQ(single.GetValue(-0.5f), 7.f);
  // The point at time 1 was exactly one second back, but the second point has overwritten it.
  EXPECT_EQ(single.GetValue(-1.f), 7.f);
}

TEST(SweptValues, CloneEvaluatesLikeItsSource) {
  CSweptValues swept;
  FillFive(swept);
  std::unique_ptr<IFunction> clone(swept.Clone());
  // Recording into the source after cloning would change the clone too if they shared storage. The
  // separately filled reference holds the state the clone should have kept.
  swept.AddPoint(6.f, 0.f);
  CSweptValues reference;
  FillFive(reference);
  for (float x = -4.f; x <= 0.5f; x += 0.25f) EXPECT_EQ(clone->GetValue(x), reference.GetValue(x)) << x;
}

TEST(SweptValues, StoredHistoryComesBackWhole) {
  MathTest::RegisterMathFactories();
  CSweptValues swept;
  swept.SetCapacity(8);
  swept.SetDuration(2.5f);
  swept.SetDefaultValue(-1.f);
  // Five points in eight slots do not wrap, so the newest is in slot 4, as the stored index must
  // show.
  const float times[] = {0.5f, 0.75f, 1.f, 1.5f, 2.25f};
  for (float t : times) swept.AddPoint(t, t * t);

  const std::string text = MathTest::StoreTypedRecord(&swept);
  // Pins the stored key names and values. Both lists are written at their full length of 8, unused
  // slots included, while pointsCount tells how many are valid.
  for (const char* key : {"<version>1</version>", "<valueCount>8</valueCount>", "<timeCount>8</timeCount>",
                          "<currentIndex>4</currentIndex>", "<mask>7</mask>", "<pointsCount>5</pointsCount>",
                          "<duration>2.5</duration>", "<defaultValue>-1</defaultValue>"})
    EXPECT_NE(text.find(key), std::string::npos) << key;

  std::unique_ptr<IFunction> back = MathTest::LoadTypedRecord<IFunction>(text);
  ASSERT_NE(back, nullptr);
  auto& read = dynamic_cast<CSweptValues&>(*back);
  EXPECT_EQ(read.GetCapacity(), 8);
  EXPECT_EQ(read.GetDuration(), 2.5f);
  EXPECT_EQ(read.GetPointsPerSecond(), swept.GetPointsPerSecond());
  for (float x = -2.f; x <= 0.f; x += 0.0625f) EXPECT_EQ(read.GetValue(x), swept.GetValue(x)) << x;
  // Time 3 is later than the restored newest time of 2.25, so the point is accepted and becomes
  // the new origin for offsets.
  EXPECT_TRUE(read.AddPoint(3.f, 9.f));  // the restored ring goes on
  EXPECT_EQ(read.GetValue(0.f), 9.f);

  bool readInMemory = false;
  // The same history goes through the in-memory path, which reports the result of the read in a
  // separate flag.
  std::unique_ptr<IFunction> inMemory = MathTest::RoundTripInMemory<IFunction>(swept, &readInMemory);
  ASSERT_TRUE(inMemory && readInMemory);
  for (float x = -2.f; x <= 0.f; x += 0.0625f) EXPECT_EQ(inMemory->GetValue(x), swept.GetValue(x)) << x;
}

// A stored state written field by field, to corrupt one at a time.
struct SStoredState : Vexa::Serialization::ISerialize {
  // The initial values form a consistent state: eight slots, mask 7, and three points in slots 0
  // to 2 at times 1, 2 and 3. Tests change single fields from there.
  int valueCount = 8, timeCount = 8, currentIndex = 2, mask = 7, pointsCount = 3;
  float pointsPerSecond = 1.f;
  float times[8] = {1, 2, 3, 0, 0, 0, 0, 0};
  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    struct SList : Vexa::Serialization::ISerialize {
      const char* prefix;
      int count;
      const float* items;
      bool Serialize(Vexa::Serialization::IWriteDataStream& s) const override {
        // Writes the count and then one entry per item, named by prefix and index, such as
        // "value0". A negative count skips the loop, so only the bad count is stored.
        bool ok = s.WriteInt((std::string(prefix) + "Count").c_str(), count);
        for (int i = 0; i < count; ++i)
          ok = s.WriteFloat((prefix + std::to_string(i)).c_str(), items[i]) && ok;
        return ok;
      }
    };
    const float values[8] = {10, 20, 30, 0, 0, 0, 0, 0};
    SList v, t;
    v.prefix = "value", v.count = valueCount, v.items = values;
    t.prefix = "time", t.count = timeCount, t.items = times;
    return stream.WriteInt("version", 1) && stream.WriteObject("values", v) &&
           stream.WriteObject("times", t) && stream.WriteInt("currentIndex", currentIndex) &&
           stream.WriteInt("mask", mask) && stream.WriteInt("pointsCount", pointsCount) &&
           stream.WriteFloat("duration", 0.f) && stream.WriteFloat("pointsPerSecond", pointsPerSecond) &&
           stream.WriteFloat("defaultValue", 5.f);
  }
};

TEST(SweptValues, StoredRecordingRateOnlyGuidesTheSearch) {
  // The rate is not validated when read; wild values must still find the
  // right points (and must not overflow the start index).
  for (float rate : {0.f, -5.f, 1e30f, -1e30f, INFINITY, NAN}) {
    // The newest point is at time 3 with value 30. Offset -0.5 falls halfway between 20 and 30, -2
    // hits the oldest point exactly, and -2.5 lies before it.
    SStoredState state;
    state.pointsPerSecond = rate;
    CSweptValues swept;
    ASSERT_TRUE(MathTest::LoadObject(MathTest::StoreObject(state), swept)) << rate;
    EXPECT_EQ(swept.GetValue(-0.5f), 25.f) << rate;
    EXPECT_EQ(swept.GetValue(-1.5f), 15.f) << rate;
    EXPECT_EQ(swept.GetValue(-2.f), 10.f) << rate;
    EXPECT_EQ(swept.GetValue(-2.5f), 5.f) << rate;  // the stored default
  }
}

TEST(SweptValues, InconsistentStoredStatesAreRejected) {
  // The unaltered state has to load first; otherwise the rejections below could come from
  // something other than the corrupted field.
  SStoredState good;
  CSweptValues accepted;
  ASSERT_TRUE(MathTest::LoadObject(MathTest::StoreObject(good), accepted));
  EXPECT_EQ(accepted.GetValue(-1.5f), 15.f);

  // Most cases break one field. The six-slot and one-slot cases also adjust the mask and, where
  // needed, the index and point count, so that the slot count alone is the reason for refusal.
  struct SCase {
    const char* name;
    void (*corrupt)(SStoredState&);
  } cases[] = {
      {"mask 6 with 8 slots", [](SStoredState& s) { s.mask = 6; }},
      {"arrays of different lengths", [](SStoredState& s) { s.timeCount = 4; }},
      {"slots not a power of two", [](SStoredState& s) { s.valueCount = s.timeCount = 6, s.mask = 5; }},
      {"one slot",
       [](SStoredState& s) {
         s.valueCount = s.timeCount = 1, s.mask = 0, s.currentIndex = 0, s.pointsCount = 1;
       }},
      {"index past the ring", [](SStoredState& s) { s.currentIndex = 8; }},
      {"index below -1", [](SStoredState& s) { s.currentIndex = -2; }},
      {"more points than slots", [](SStoredState& s) { s.pointsCount = 9; }},
      {"negative points", [](SStoredState& s) { s.pointsCount = -1; }},
      {"points without an index", [](SStoredState& s) { s.currentIndex = -1; }},
      {"an index without points", [](SStoredState& s) { s.pointsCount = 0; }},
      {"times going back", [](SStoredState& s) { s.times[1] = 0.5f; }},
      {"equal times", [](SStoredState& s) { s.times[2] = 2.f; }},
      {"negative count", [](SStoredState& s) { s.valueCount = -8; }},
      // Must be refused without computing mask + 1 (signed overflow).
      {"mask INT_MAX", [](SStoredState& s) { s.mask = 2147483647; }},
      {"mask INT_MIN", [](SStoredState& s) { s.mask = -2147483647 - 1; }},
  };
  for (const SCase& c : cases) {
    SStoredState state;
    c.corrupt(state);
    CSweptValues swept;
    // The target starts with four points and a default of -100, so anything that outlives the
    // failed load shows up in the checks for zero.
    FillFive(swept);
    EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(state), swept)) << c.name;
    EXPECT_EQ(swept.GetCapacity(), 0) << c.name;
    EXPECT_EQ(swept.GetPointsCount(), 0) << c.name;
    EXPECT_EQ(swept.GetDefaultValue(), 0.f) << c.name;
    EXPECT_EQ(swept.GetValue(0.f), 0.f) << c.name;
    EXPECT_EQ(swept.GetValue(-1.f), 0.f) << c.name;
    EXPECT_FALSE(swept.AddPoint(10.f, 1.f)) << c.name;  // no capacity until set again
  }
}

TEST(SweptValues, NeverSizedStateReadsBackAsItWas) {
  CSweptValues fresh;
  fresh.SetDefaultValue(3.f);
  // The target is sized and holds a point beforehand, to show that a successful read replaces all
  // of it, capacity included. A state with no slots is valid, unlike one with a single slot.
  CSweptValues read;
  read.SetCapacity(4);
  read.AddPoint(1.f, 1.f);
  EXPECT_TRUE(MathTest::LoadObject(MathTest::StoreObject(fresh), read));
  EXPECT_EQ(read.GetCapacity(), 0);
  EXPECT_EQ(read.GetCurrentIndex(), -1);
  EXPECT_EQ(read.GetValue(0.f), 3.f);
  EXPECT_FALSE(read.AddPoint(2.f, 1.f));
}

TEST(SweptValues, CapacityOneStateIsRejectedWhenReadBack) {
  CSweptValues single;
  // One slot works while recording, but the reader refuses such a state, so this history cannot be
  // stored and read back.
  single.SetCapacity(0);
  single.AddPoint(1.f, 10.f);
  CSweptValues read;
  EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(single), read));
  EXPECT_EQ(read.GetPointsCount(), 0);
}

// Swept curves

TEST(SweptCurves, ValueInterpolatesBetweenRecordedCurves) {
  CSweptCurvesFunction swept;
  swept.SetCapacity(4);
  CConstantFunction one(1.f), three(3.f);
  ASSERT_TRUE(swept.AddCurve(0.f, one));
  ASSERT_TRUE(swept.AddCurve(1.f, three));
  // The first argument is the offset in time and the second goes to the recorded curves. At time
  // 0.75 the result is 1 + 0.75 * (3 - 1) = 2.5, and 123 has no effect on constants.
  EXPECT_EQ(swept.GetValue(-0.25f, 123.f), 2.5f);
  EXPECT_EQ(swept.GetValue(0.f, 0.f), 3.f);
  EXPECT_EQ(swept.GetValue(-1.f, 0.f), 1.f);  // exactly at the oldest recording
  EXPECT_EQ(swept.GetValue(-2.f, 0.f), 0.f);  // the default curve
  // The newest time is now 2, so the same offsets refer to later moments than before.
  ASSERT_TRUE(swept.AddCurve(2.f, GetSquareFunction()));
  EXPECT_EQ(swept.GetValue(0.f, 4.f), 16.f);
  EXPECT_EQ(swept.GetValue(-0.5f, 4.f), 9.5f);  // halfway between 3 and 16
}

TEST(SweptCurves, RecordsAndDefaultAreOwnedClones) {
  int destroyed = 0;
  {
    CSweptCurvesFunction swept;
    swept.SetCapacity(2);
    // Declared after the ring, so it is destroyed first at the end of the block; the ring can hold
    // only clones of it without being left with dangling pointers.
    MathTest::CTrackedFunction curve(5.f, &destroyed);
    swept.SetDefaultCurve(curve);
    swept.SetDefaultCurve(curve);  // the previous default is deleted
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(swept.GetValue(-1.f, 0.f), 5.f);
    swept.AddCurve(1.f, curve);
    swept.AddCurve(2.f, curve);
    swept.AddCurve(3.f, curve);  // overwrites the first recording's slot
    // The count rises from 1 to 2: the third recording deleted only the clone whose slot it took.
    EXPECT_EQ(destroyed, 2);
    swept.SetCapacity(4);  // forgets both recordings
    EXPECT_EQ(destroyed, 4);
    swept.AddCurve(1.f, curve);
    std::unique_ptr<IBinaryFunction> clone(swept.Clone());
    EXPECT_EQ(clone->GetValue(0.f, 0.f), 5.f);
  }
  // the clone's two, the default, the recording and the caller's own curve
  EXPECT_EQ(destroyed, 9);
}

TEST(SweptCurves, StoredHistoryComesBackWithItsCurves) {
  MathTest::RegisterMathFactories();
  CSweptCurvesFunction swept;
  swept.SetCapacity(8);
  // The constants passed here and below are temporaries that end with their statement, so the ring
  // must clone them during the call.
  swept.SetDefaultCurve(CConstantFunction(-2.f));
  swept.AddCurve(0.f, GetIdentityFunction());
  swept.AddCurve(0.5f, GetSquareFunction());
  swept.AddCurve(1.f, CConstantFunction(4.f));

  const std::string text = MathTest::StoreTypedRecord(&swept);
  // Three recordings fill slots 0 to 2, and an unused slot such as 3 is stored as a null record.
  EXPECT_NE(text.find("<value3><isNull>1</isNull></value3>"), std::string::npos) << text;
  std::unique_ptr<IBinaryFunction> back = MathTest::LoadTypedRecord<IBinaryFunction>(text);
  ASSERT_NE(back, nullptr);
  EXPECT_STREQ(back->GetTypeID(), GetIdentifier<CSweptCurvesFunction>());
  // The range starts before the oldest recording at offset -1, so the default curve is compared as
  // well. Several y values tell identity and square apart.
  for (float x = -1.5f; x <= 0.f; x += 0.125f)
    for (float y : {-1.f, 0.f, 3.f}) EXPECT_EQ(back->GetValue(x, y), swept.GetValue(x, y)) << x << " " << y;
}

TEST(SweptCurves, RecordedPointWithoutItsCurveIsRejected) {
  MathTest::RegisterMathFactories();
  CSweptCurvesFunction source;
  source.SetCapacity(4);
  source.AddCurve(0.f, CConstantFunction(1.f));
  source.AddCurve(1.f, CConstantFunction(2.f));
  std::string text = MathTest::StoreObject(source);
  // Blank the curve of the newest point (slot 1).
  const std::string slot = "<value1>";
  const size_t from = text.find(slot);
  const size_t to = text.find("</value1>");
  ASSERT_NE(from, std::string::npos);
  // Replaces the text from the opening tag up to the closing tag, which stays, so the record
  // remains well formed and only the curve is missing.
  text.replace(from, to - from, slot + "<isNull>1</isNull>");

  CSweptCurvesFunction read;
  // A default of 8 is set first to show that the failed read discards it as well.
  read.SetDefaultCurve(CConstantFunction(8.f));
  EXPECT_FALSE(MathTest::LoadObject(text, read));
  EXPECT_EQ(read.GetPointsCount(), 0);
  EXPECT_EQ(read.GetValue(0.f, 0.f), 0.f);  // a fresh zero default
}

TEST(SweptCurves, StoredMaskOfIntMaxIsRejected) {
  MathTest::RegisterMathFactories();
  CSweptCurvesFunction source;
  source.SetCapacity(4);
  source.AddCurve(0.f, CConstantFunction(1.f));
  source.AddCurve(1.f, CConstantFunction(2.f));
  std::string text = MathTest::StoreObject(source);
  const std::string mask = "<mask>3</mask>";
  const size_t at = text.find(mask);
  ASSERT_NE(at, std::string::npos) << text;
  // Only the mask changes, from the 3 that belongs to four slots, so the refusal can be traced to
  // this field.
  text.replace(at, mask.size(), "<mask>2147483647</mask>");

  CSweptCurvesFunction read;
  EXPECT_FALSE(MathTest::LoadObject(text, read));
  EXPECT_EQ(read.GetPointsCount(), 0);
  EXPECT_EQ(read.GetValue(0.f, 0.f), 0.f);
}

TEST(SweptCurves, UnreadableDefaultCurveFailsAndLeavesAZeroCurve) {
  MathTest::RegisterMathFactories();
  CSweptCurvesFunction source;
  source.SetCapacity(2);
  source.SetDefaultCurve(MathTest::CTrackedFunction(3.f));  // registered nowhere
  source.AddCurve(1.f, CConstantFunction(6.f));
  CSweptCurvesFunction read;
  EXPECT_FALSE(MathTest::LoadObject(MathTest::StoreObject(source), read));
  EXPECT_EQ(read.GetValue(0.f, 0.f), 6.f);  // the history itself was fine
  // The source's default would have given 3. As that curve cannot be recreated, offsets before the
  // history fall back to zero.
  EXPECT_EQ(read.GetValue(-1.f, 0.f), 0.f);
}

}  // namespace
