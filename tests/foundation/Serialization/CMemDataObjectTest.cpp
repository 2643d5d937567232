/*
 * Checks the in-memory data object in three roles: as a store whose values are read back by key
 * and kind, as a source that WriteValues copies into other objects, and as a serializable object
 * that writes its contents as a count and numbered pairs of name and item. CSettings supplies a
 * value of each kind for the round trips. The later tests hand DeSerialize incomplete or damaged
 * records and check both its result and what it kept, some of them through a spy stream that shows
 * which keys were asked for.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "../Support/CSpyReadStream.h"
#include "Serialization/CDataBuffer.h"
#include "Serialization/CIncrementalMemDataObject.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CXmlDataObject.h"
#include "Serialization/IndexedKeys.h"

using namespace Vexa::Serialization;

namespace {

// Turns the three outcomes of ReadString into plain texts: a failed read gives "<missing>", a
// successful read of a null text gives "<null>", and an empty text stays empty. The array is freed
// on return, after the result has been copied from it.
std::string ReadText(const IReadDataStream& stream, const char* key) {
  char* text = nullptr;
  if (!stream.ReadString(key, text)) return "<missing>";
  std::unique_ptr<char[]> owner(text);
  return text ? text : "<null>";
}

// A nested settings object with one value of every kind.
class CSettings : public virtual ISerializable {
 public:
  bool Serialize(IWriteDataStream& stream) const override {
    bool r = stream.WriteInt("version", version);
    r = stream.WriteBool("enabled", enabled) && r;
    r = stream.WriteFloat("gain", gain) && r;
    r = stream.WriteDouble("rate", rate) && r;
    r = stream.WriteString("name", name.c_str()) && r;
    r = stream.WriteData("blob", blob.data(), static_cast<int>(blob.size())) && r;
    return r;
  }
  // Every key is read even after a failure. The name does not take part in the result: if it is
  // missing, the marker text from ReadText ends up in the field and shows in the comparison.
  bool DeSerialize(const IReadDataStream& stream) override {
    bool r = stream.ReadInt("version", version);
    r = stream.ReadBool("enabled", enabled) && r;
    r = stream.ReadFloat("gain", gain) && r;
    r = stream.ReadDouble("rate", rate) && r;
    name = ReadText(stream, "name");
    unsigned char* data = nullptr;
    int size = 0;
    r = stream.ReadData("blob", data, size) && r;
    // A null array counts as length zero, whatever size says. A failed read leaves data null and
    // so empties the blob, and delete[] on null does nothing, so both paths can share these lines.
    blob.assign(reinterpret_cast<char*>(data), data ? static_cast<size_t>(size) : 0);
    delete[] data;
    return r;
  }
  int version = 0;
  bool enabled = false;
  float gain = 0.0f;
  double rate = 0.0;
  std::string name;
  std::string blob;
};

// The name has blanks at both ends and markup characters, and the blob starts with a zero byte, so
// trimming, missing escapes or treating the blob as text would show. Both -3.25 and 44100.5 are
// exact in binary, which allows the comparison with ==.
CSettings SampleSettings() {
  CSettings s;
  s.version = 2;
  s.enabled = true;
  s.gain = -3.25f;
  s.rate = 44100.5;
  s.name = "  Vantrel & <Gain>  ";
  s.blob = std::string("\0\x01\xFE", 3);
  return s;
}

// Floats are compared exactly, so a storage that rounds them fails here.
void ExpectSameSettings(const CSettings& a, const CSettings& b) {
  EXPECT_EQ(a.version, b.version);
  EXPECT_EQ(a.enabled, b.enabled);
  EXPECT_EQ(a.gain, b.gain);
  EXPECT_EQ(a.rate, b.rate);
  EXPECT_EQ(a.name, b.name);
  EXPECT_EQ(a.blob, b.blob);
}

TEST(MemDataObject, WriteReplacesAndMissingReadLeavesOutputs) {
  CMemDataObject memory;
  EXPECT_TRUE(memory.WriteInt("version", 1));
  // Writing to a used key replaces the value together with its kind. The count stays at 1, and the
  // int read below then fails instead of converting 2.5.
  EXPECT_TRUE(memory.WriteFloat("version", 2.5f));
  EXPECT_EQ(memory.GetItemsCount(), 1);
  int asInt = 9;
  EXPECT_FALSE(memory.ReadInt("version", asInt));  // now a float
  EXPECT_EQ(asInt, 9);
  float asFloat = 0;
  EXPECT_TRUE(memory.ReadFloat("version", asFloat));
  EXPECT_EQ(asFloat, 2.5f);

  double missing = 7.0;
  EXPECT_FALSE(memory.ReadDouble("Version", missing));  // keys keep their case
  EXPECT_EQ(missing, 7.0);

  EXPECT_TRUE(memory.HasValue("version"));
  EXPECT_TRUE(memory.RemoveValue("version"));
  // Removing a key that is already gone also counts as success.
  EXPECT_TRUE(memory.RemoveValue("version"));
  EXPECT_FALSE(memory.HasValue("version"));
}

TEST(MemDataObject, NestedObjectReadsBackWithItsKinds) {
  CMemDataObject memory;
  ASSERT_TRUE(memory.WriteObject("settings", SampleSettings()));
  CSettings read;
  ASSERT_TRUE(memory.ReadObject("settings", read));
  ExpectSameSettings(read, SampleSettings());
  // A key that holds an object cannot be read as a number, and the failed read leaves the 4 alone.
  int notAnInt = 4;
  EXPECT_FALSE(memory.ReadInt("settings", notAnInt));
  EXPECT_EQ(notAnInt, 4);
}

// Null text, empty data and objects within objects are the edge cases here; each must come through
// a direct copy as well as through a detour over a snapshot.
TEST(MemDataObject, WriteValuesCopiesEveryKindAndNestingIntoAnotherObjectThatSharesNothing) {
  CMemDataObject source;
  ASSERT_TRUE(source.WriteObject("outer", SampleSettings()));
  ASSERT_TRUE(source.WriteString("none", nullptr));
  ASSERT_TRUE(source.WriteData("empty", nullptr, 0));
  // Puts an object inside an object, so a copy that went only one level deep would lose the inner
  // settings.
  struct CTwoLevels : ISerialize {
    bool Serialize(IWriteDataStream& s) const override {
      return s.WriteObject("inner", SampleSettings()) && s.WriteInt("depth", 2);
    }
  };
  ASSERT_TRUE(source.WriteObject("levels", CTwoLevels()));

  // Into a plain object and into an undo snapshot, and back out of that.
  CMemDataObject copy;
  ASSERT_TRUE(source.WriteValues(copy));
  std::unique_ptr<CIncrementalMemDataObject> snapshot(new CIncrementalMemDataObject());
  ASSERT_TRUE(source.WriteValues(*snapshot));
  CMemDataObject fromSnapshot;
  ASSERT_TRUE(snapshot->WriteValues(fromSnapshot));
  snapshot.reset();  // the copy must not depend on it
  // With the source emptied as well, the reads below can succeed only on values that the copies
  // hold themselves.
  source.Clear();

  for (const CMemDataObject* read : {&copy, &fromSnapshot}) {
    // The four top-level keys are outer, none, empty and levels; values inside nested objects are
    // not counted.
    EXPECT_EQ(read->GetItemsCount(), 4);
    CSettings outer;
    ASSERT_TRUE(read->ReadObject("outer", outer));
    ExpectSameSettings(outer, SampleSettings());
    EXPECT_EQ("<null>", ReadText(*read, "none"));
    // Deliberately not null, like the size of 5, to show that the read really stores null and
    // zero. This pointer must never be dereferenced or freed.
    unsigned char* data = reinterpret_cast<unsigned char*>(1);
    int size = 5;
    EXPECT_TRUE(read->ReadData("empty", data, size));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0, size);
    struct CTwoLevelsRead : IDeSerialize {
      CSettings inner;
      int depth = 0;
      bool DeSerialize(const IReadDataStream& s) override {
        return s.ReadObject("inner", inner) && s.ReadInt("depth", depth);
      }
    } levels;
    ASSERT_TRUE(read->ReadObject("levels", levels));
    ExpectSameSettings(levels.inner, SampleSettings());
    EXPECT_EQ(2, levels.depth);
  }
}

TEST(MemDataObject, SerializesAsCountAndNumberedPairs) {
  CMemDataObject memory;
  memory.WriteInt("a", 1);
  memory.WriteString("b", "two");
  CMemDataObject record;
  ASSERT_TRUE(memory.Serialize(record));
  int count = 0;
  ASSERT_TRUE(record.ReadInt("ItemsCount", count));
  EXPECT_EQ(count, 2);
  // A set, because the test makes no demand on which name gets which number.
  std::set<std::string> names;
  for (int i = 0; i < 2; ++i) {
    // The prefix and the index form the key, as in ItemName0 and Item0. The key text belongs to a
    // temporary, so it is used within the same expression.
    names.insert(ReadText(record, MakeIndexedKey("ItemName", i).GetText()));
    CDataBuffer item;
    EXPECT_TRUE(record.ReadObject(MakeIndexedKey("Item", i).GetText(), item));
  }
  EXPECT_EQ(names, (std::set<std::string>{"a", "b"}));
  // One count, two names and two items.
  EXPECT_EQ(record.GetItemsCount(), 5);
}

TEST(MemDataObject, StoredInsideXmlReplaysAfterPrintingAndParsing) {
  CMemDataObject memory;
  memory.WriteInt("version", 2);
  memory.WriteObject("GUI", SampleSettings());
  memory.WriteString("empty", "");

  CXmlDataObject xml("Preset");
  ASSERT_TRUE(xml.WriteObject("state", memory));
  char* text = nullptr;
  ASSERT_TRUE(xml.ToText(text));
  std::unique_ptr<char[]> owner(text);
  CXmlDataObject parsed("Preset");
  ASSERT_TRUE(parsed.FromText(text, static_cast<int>(std::strlen(text))));

  CMemDataObject replay;
  // Has to be gone afterwards: reading replaces the old contents, so only the three stored keys
  // remain.
  replay.WriteInt("stale", 1);
  ASSERT_TRUE(parsed.ReadObject("state", replay));
  EXPECT_FALSE(replay.HasValue("stale"));
  EXPECT_EQ(replay.GetItemsCount(), 3);
  int version = 0;
  EXPECT_TRUE(replay.ReadInt("version", version));
  EXPECT_EQ(version, 2);
  EXPECT_EQ(ReadText(replay, "empty"), "");
  CSettings settings;
  ASSERT_TRUE(replay.ReadObject("GUI", settings));
  ExpectSameSettings(settings, SampleSettings());
}

// A name without ItemsCount is not a usable record. The read fails, and the old contents are not
// brought back: the target ends up empty.
TEST(MemDataObject, DeSerializeWithoutCountLeavesItEmpty) {
  CMemDataObject source;
  source.WriteString("ItemName0", "x");
  CMemDataObject target;
  target.WriteInt("old", 1);
  EXPECT_FALSE(target.DeSerialize(source));
  EXPECT_EQ(target.GetItemsCount(), 0);
}

TEST(MemDataObject, NegativeOrAbsurdCountFailsAtOnce) {
  // Each side of the range is tried at its nearest and at its farthest refused value: -1 and
  // INT_MIN below, one above the cap and INT_MAX above.
  const int counts[] = {-1, INT_MIN, kMaxStoredCount + 1, INT_MAX};
  for (int count : counts) {
    SCOPED_TRACE(count);
    CMemDataObject source;
    source.WriteInt("ItemsCount", count);
    // Sits between the target and the source, so its list of keys shows how far the read got.
    VexaTest::CSpyReadStream spy(source);
    CMemDataObject target;
    EXPECT_FALSE(target.DeSerialize(spy));
    EXPECT_EQ(target.GetItemsCount(), 0);
    EXPECT_EQ(spy.GetKeys().size(), 1u);  // nothing but the count was looked at
  }
}

TEST(MemDataObject, ReadingStopsAtTheFirstMissingItem) {
  CMemDataObject memory;
  memory.WriteInt("a", 1);
  memory.WriteInt("b", 2);
  CMemDataObject record;
  ASSERT_TRUE(memory.Serialize(record));
  record.WriteInt("ItemsCount", 1000000);  // claims far more than it holds

  VexaTest::CSpyReadStream spy(record);
  CMemDataObject target;
  EXPECT_FALSE(target.DeSerialize(spy));
  // The result is false, yet the two items read before the gap are kept.
  EXPECT_EQ(target.GetItemsCount(), 2);
  // The count and two pairs take five keys, and the search for a third item adds little. Without
  // the early stop the loop would go on towards a million.
  EXPECT_LT(spy.GetKeys().size(), 10u);
}

// Of the four slots only 0 and 3 are usable. The loop has to pass over 1 and 2 to reach "last",
// and the false result reports that something was lost.
TEST(MemDataObject, UnreadableItemIsSkippedAndTheRestKept) {
  CMemDataObject record;
  record.WriteInt("ItemsCount", 4);
  CDataBuffer good;
  good.SetInt(1);
  record.WriteString("ItemName0", "first");
  record.WriteObject("Item0", good);
  CMemDataObject corrupt;  // a buffer record with an unknown type code
  corrupt.WriteInt("type", 42);
  corrupt.WriteData("value", "", 0);
  record.WriteString("ItemName1", "corrupt");
  record.WriteObject("Item1", corrupt);
  // An item without a name is damage, not the end of the record; taking it for the end would lose
  // the item after it.
  record.WriteObject("Item2", good);  // no name
  record.WriteString("ItemName3", "last");
  record.WriteObject("Item3", good);

  CMemDataObject target;
  EXPECT_FALSE(target.DeSerialize(record));
  EXPECT_TRUE(target.HasValue("first"));
  EXPECT_FALSE(target.HasValue("corrupt"));
  EXPECT_TRUE(target.HasValue("last"));
  EXPECT_EQ(target.GetItemsCount(), 2);
}

TEST(MemDataObject, DuplicateStoredNameKeepsTheFirst) {
  CMemDataObject record;
  record.WriteInt("ItemsCount", 2);
  CDataBuffer one, two;
  one.SetInt(1);
  two.SetInt(2);
  record.WriteString("ItemName0", "k");
  record.WriteObject("Item0", one);
  record.WriteString("ItemName1", "k");
  record.WriteObject("Item1", two);
  CMemDataObject target;
  // A repeated name is not an error, but its later value 2 is dropped. This is the reverse of
  // WriteInt, where a later write replaces the earlier one.
  EXPECT_TRUE(target.DeSerialize(record));
  int value = 0;
  EXPECT_TRUE(target.ReadInt("k", value));
  EXPECT_EQ(value, 1);
}

}  // namespace
