/*
 * Checks that a standard list is stored as a count under the prefix plus "Count" and one nested
 * object per item under the prefix plus its index, and that reading appends the items in order.
 * The failure tests build records by hand and check both the items kept and, through a spy stream,
 * how many keys were asked for. An invalid count stops the read before any item, while a bad or
 * missing item stops it there and keeps those already appended.
 */
#include <gtest/gtest.h>

#include <climits>
#include <list>

#include "../Support/CSpyReadStream.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/TStdContainerSerializer.h"

using namespace Vexa::Serialization;

namespace {

class CPreset : public virtual ISerializable {
 public:
  CPreset() = default;
  explicit CPreset(int program) : program(program) {}
  bool Serialize(IWriteDataStream& s) const override { return s.WriteInt("program", program); }
  bool DeSerialize(const IReadDataStream& s) override { return s.ReadInt("program", program); }
  // No test stores -1, so an item appended without being read would stand out in the Programs()
  // result.
  int program = -1;
};

std::list<int> Programs(const std::list<CPreset>& list) {
  std::list<int> programs;
  for (const CPreset& p : list) programs.push_back(p.program);
  return programs;
}

TEST(StdContainerSerializer, ListRoundTripsInOrderAndAppends) {
  const std::list<CPreset> presets = {CPreset(3), CPreset(1), CPreset(2)};
  CMemDataObject record;
  ASSERT_TRUE(TStdContainerSerializer<std::list<CPreset>>(presets, "preset").Serialize(record));
  int count = 0;
  EXPECT_TRUE(record.ReadInt("presetCount", count));
  EXPECT_EQ(count, 3);

  std::list<CPreset> read = {CPreset(9)};  // not cleared by the reader
  // The extra parentheses are needed because the macro would otherwise split its argument at the
  // comma between the template arguments.
  ASSERT_TRUE((TStdContainerDeSerializer<CPreset, std::list<CPreset>>(read, "preset").DeSerialize(record)));
  EXPECT_EQ(Programs(read), (std::list<int>{9, 3, 1, 2}));
}

TEST(StdContainerSerializer, UnreadableItemEndsTheList) {
  CMemDataObject record;
  record.WriteInt("pCount", 4);
  record.WriteObject("p0", CPreset(1));
  record.WriteInt("p1", 5);  // not an object
  // Items 2 and 3 are readable, so a reader that skipped the bad one would return 1, 3, 4 and not
  // just 1.
  record.WriteObject("p2", CPreset(3));
  record.WriteObject("p3", CPreset(4));
  std::list<CPreset> read;
  EXPECT_FALSE((TStdContainerDeSerializer<CPreset, std::list<CPreset>>(read, "p").DeSerialize(record)));
  EXPECT_EQ(Programs(read), (std::list<int>{1}));
}

TEST(StdContainerSerializer, BadCountFailsBeforeReadingItems) {
  const struct {
    const char* name;
    bool write;
    int count;
  } cases[] = {{"missing", false, 0},
               {"negative", true, -5},
               {"above the cap", true, kMaxStoredCount + 1},
               {"highest", true, INT_MAX}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemDataObject record;
    if (c.write) record.WriteInt("pCount", c.count);
    // A readable first item is present in each case, so only the count can be what stops the
    // reader.
    record.WriteObject("p0", CPreset(1));
    VexaTest::CSpyReadStream spy(record);
    std::list<CPreset> read;
    EXPECT_FALSE((TStdContainerDeSerializer<CPreset, std::list<CPreset>>(read, "p").DeSerialize(spy)));
    EXPECT_TRUE(read.empty());
    // The single key is the count itself; item 0 was never asked for.
    EXPECT_EQ(spy.GetKeys().size(), 1u);
  }
}

TEST(StdContainerSerializer, ReadingStopsAtTheFirstMissingItem) {
  CMemDataObject record;
  // This count is accepted, so the loop ends because item 1 is missing, not because of the limit.
  record.WriteInt("pCount", 1000000);
  record.WriteObject("p0", CPreset(1));
  VexaTest::CSpyReadStream spy(record);
  std::list<CPreset> read;
  EXPECT_FALSE((TStdContainerDeSerializer<CPreset, std::list<CPreset>>(read, "p").DeSerialize(spy)));
  EXPECT_EQ(Programs(read), (std::list<int>{1}));
  // The keys are pCount, p0 and the missing p1; the program read inside p0 doesn't go through the
  // spy.
  EXPECT_EQ(spy.GetKeys().size(), 3u);
}

}  // namespace
