/*
 * Checks vectors stored as a count plus indexed items, for floats, nested objects and pointers to
 * objects. The tests contrast two readers: the dynamic one takes the stored size and changes its
 * vector only when the whole read succeeds, while the fixed one keeps its size and overwrites
 * items as it goes. Records with bad counts or items are built by hand, and starting values differ
 * from stored ones so that a partial change shows. WriteVector and ReadVector are covered by a
 * trip through XML text, which puts the vector under a key of its own.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>

#include "../Support/CSpyReadStream.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CXmlDataObject.h"
#include "Serialization/TVectorSerializer.h"

using namespace Vexa::Serialization;
using Vexa::Core::TDynamicVector;

namespace {

TDynamicVector<float> MakeVector(int count, float base) {
  TDynamicVector<float> v(count);
  // Items rise by one from base, so each position has its own value and a shifted or swapped item
  // is noticed: MakeVector(3, 10) gives 10, 11, 12.
  for (int i = 0; i < count; ++i) v[i] = base + static_cast<float>(i);
  return v;
}

// A settings item: a class-type element written as a nested object.
class CChannel : public virtual ISerializable {
 public:
  bool Serialize(IWriteDataStream& s) const override { return s.WriteInt("cc", cc) && s.WriteBool("on", on); }
  bool DeSerialize(const IReadDataStream& s) override {
    // Both reads run before the results are combined, so a missing cc doesn't keep on from being
    // read.
    const bool a = s.ReadInt("cc", cc);
    const bool b = s.ReadBool("on", on);
    return a && b;
  }
  int cc = 0;
  bool on = false;
};

TEST(VectorSerializer, WritesTheCountAndEachItemWithItsTypedWrite) {
  const TDynamicVector<float> v = MakeVector(3, 0.5f);
  CMemDataObject record;
  ASSERT_TRUE(TVectorSerializer<float>(v, "item").Serialize(record));
  int count = 0;
  ASSERT_TRUE(record.ReadInt("itemCount", count));
  EXPECT_EQ(count, 3);
  for (int i = 0; i < 3; ++i) {
    float f = 0;
    ASSERT_TRUE(record.ReadFloat(MakeIndexedKey("item", i).GetText(), f));
    EXPECT_EQ(f, v[i]);
    int asInt = 0;
    // The memory object keeps the kind of each item, so this failing int read proves that the item
    // was written as a float.
    EXPECT_FALSE(record.ReadInt(MakeIndexedKey("item", i).GetText(), asInt));
  }
  // Three items and the count; nothing else may be written to the record.
  EXPECT_EQ(record.GetItemsCount(), 4);
}

TEST(VectorSerializer, DynamicReaderTakesTheStoredSize) {
  const struct {
    int before;
    // The pairs cover shrinking, growing, filling an empty vector and becoming empty; a stored
    // count of 0 is valid and succeeds.
    int stored;
  } cases[] = {{5, 3}, {5, 7}, {0, 2}, {4, 0}};
  for (const auto& c : cases) {
    // Packs both sizes into one number for the failure message: 5 before and 3 stored shows as
    // 503.
    SCOPED_TRACE(c.before * 100 + c.stored);
    const TDynamicVector<float> stored = MakeVector(c.stored, 10.0f);
    CMemDataObject record;
    ASSERT_TRUE(TVectorSerializer<float>(stored, "p").Serialize(record));
    TDynamicVector<float> v = MakeVector(c.before, -1.0f);
    ASSERT_TRUE(TDynamicVectorDeSerializer<float>(v, "p").DeSerialize(record));
    ASSERT_EQ(v.GetSize(), c.stored);
    for (int i = 0; i < c.stored; ++i) EXPECT_EQ(v[i], stored[i]);
  }
}

TEST(VectorSerializer, FixedReaderFillsOnlyTheItemsItHas) {
  const TDynamicVector<float> stored = MakeVector(3, 10.0f);
  CMemDataObject record;
  ASSERT_TRUE(TVectorSerializer<float>(stored, "p").Serialize(record));
  TDynamicVector<float> v = MakeVector(5, -1.0f);
  EXPECT_FALSE(TVectorDeSerializer<float>(v, "p").DeSerialize(record));
  ASSERT_EQ(v.GetSize(), 5);
  // Items 0 to 2 come from the record. Items 3 and 4 aren't stored, so they keep -1 + 3 = 2 and -1
  // + 4 = 3, and the read returns false although the others were taken.
  const float expected[] = {10, 11, 12, 2, 3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(v[i], expected[i]);
}

TEST(VectorSerializer, BadCountFailsWithTheVectorUnchanged) {
  const struct {
    const char* name;
    bool write;
    int count;
  } cases[] = {{"missing", false, 0},
               {"negative", true, -1},
               {"lowest", true, INT_MIN},
               {"above the cap", true, kMaxStoredCount + 1},
               {"highest", true, INT_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemDataObject record;
    if (c.write) record.WriteInt("pCount", c.count);
    // A readable item is there on purpose: a reader that went on despite the bad count could put
    // 99 into the vector.
    record.WriteFloat("p0", 99.0f);
    TDynamicVector<float> v = MakeVector(2, 1.0f);
    EXPECT_FALSE(TDynamicVectorDeSerializer<float>(v, "p").DeSerialize(record));
    ASSERT_EQ(v.GetSize(), 2);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[1], 2.0f);
  }
}

TEST(VectorSerializer, DynamicReaderStopsAtTheFirstMissingItemAndLeavesTheVectorAsItWas) {
  CMemDataObject record;
  // The count is within the accepted range, so the failure comes from the missing p2 and not from
  // the count check.
  record.WriteInt("pCount", 1000000);
  record.WriteFloat("p0", 5.0f);
  record.WriteFloat("p1", 6.0f);
  VexaTest::CSpyReadStream spy(record);
  TDynamicVector<float> v = MakeVector(1, 1.0f);
  EXPECT_FALSE(TDynamicVectorDeSerializer<float>(v, "p").DeSerialize(spy));
  EXPECT_EQ(spy.GetKeys().size(), 4u);  // the count, two items, the first missing one
  // Nothing was sized to the stored count.
  ASSERT_EQ(v.GetSize(), 1);
  // Size alone wouldn't reveal memory reserved for a million items and then left unused, so the
  // capacity is checked too.
  EXPECT_LT(v.GetCapacity(), 1000);
  EXPECT_EQ(v[0], 1.0f);
}

TEST(VectorSerializer, DynamicReaderFailingOnAnItemKeepsEveryItem) {
  CMemDataObject record;
  record.WriteInt("pCount", 3);
  record.WriteFloat("p0", 5.0f);
  // The failure falls in the middle: p0 has already been read as 5 when p1 fails, yet v[0] must
  // still be 1.
  record.WriteString("p1", "no number");
  record.WriteFloat("p2", 7.0f);
  TDynamicVector<float> v = MakeVector(4, 1.0f);
  EXPECT_FALSE(TDynamicVectorDeSerializer<float>(v, "p").DeSerialize(record));
  ASSERT_EQ(v.GetSize(), 4);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(v[i], 1.0f + i);
}

TEST(VectorSerializer, ObjectItemsRoundTripAsNestedObjectsInXml) {
  TDynamicVector<CChannel> channels(3);
  for (int i = 0; i < 3; ++i) {
    channels[i].cc = 7 + i;
    // Gives true, false, true, so the flags differ between neighbours and aren't all equal to the
    // default false.
    channels[i].on = i != 1;
  }
  CXmlDataObject xml("Settings");
  ASSERT_TRUE(WriteVector(xml, channels, "midi", "item"));
  char* text = nullptr;
  ASSERT_TRUE(xml.ToText(text));
  std::unique_ptr<char[]> owner(text);
  // Fixes the stored layout: the vector's own element, then the count, then items named by index
  // with cc first. Changing any of these names or their order breaks this check.
  EXPECT_NE(std::strstr(text, "<midi><itemCount>3</itemCount><item0><cc>7</cc>"), nullptr) << text;

  CXmlDataObject parsed("Settings");
  ASSERT_TRUE(parsed.FromText(text, static_cast<int>(std::strlen(text))));
  TDynamicVector<CChannel> read(3);
  ASSERT_TRUE(ReadVector(parsed, read, "midi", "item"));
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(read[i].cc, 7 + i);
    EXPECT_EQ(read[i].on, i != 1);
  }
}

TEST(VectorSerializer, PointerItemsWriteTheirObjects) {
  CChannel a, b;
  a.cc = 1;
  b.cc = 2;
  TDynamicVector<CChannel*> pointers(2);
  pointers[0] = &a;
  pointers[1] = &b;
  CMemDataObject record;
  ASSERT_TRUE(TVectorSerializer<CChannel*>(pointers, "c").Serialize(record));
  CChannel x, y;
  TDynamicVector<CChannel*> targets(2);
  // The reader fills the objects the pointers already refer to, so each entry must point to a live
  // object before the read.
  targets[0] = &x;
  targets[1] = &y;
  ASSERT_TRUE(TVectorDeSerializer<CChannel*>(targets, "c").DeSerialize(record));
  EXPECT_EQ(x.cc, 1);
  EXPECT_EQ(y.cc, 2);

  // One null entry makes the whole write fail, even though the entry before it can be written.
  pointers[1] = nullptr;
  EXPECT_FALSE(TVectorSerializer<CChannel*>(pointers, "c").Serialize(record));
}

}  // namespace
