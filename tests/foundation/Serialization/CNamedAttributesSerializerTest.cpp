/*
 * Checks how a set of named texts is stored as a "count" and one object with name and value per
 * index, and how it is read back. Sample and ExpectSample form the two ends of the round trips
 * through memory and XML text. The other tests make single writes fail or hand in damaged records,
 * and look at the result together with what is left in the set. Reading discards what the set held
 * before, and a false result can still leave the readable entries in it.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <string>

#include "../Support/CSpyReadStream.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CNamedAttributesSerializer.h"
#include "Serialization/CXmlDataObject.h"
#include "Serialization/IndexedKeys.h"
#include "Serialization/TSerializableNamedValue.h"

using namespace Vexa::Serialization;
using Vexa::Core::CCharString;

namespace {

using CNamedText = TSerializableNamedValue<CCharString>;

// An ordinary text, an empty one and one with characters that XML has to escape. The empty value
// must stay distinct from an absent name, for which GetValue returns null.
CSerializableNamedAttributes Sample() {
  CSerializableNamedAttributes a;
  a.SetValue("skin", "default.xml");
  a.SetValue("empty", "");
  a.SetValue("markup", "<a & \"b\">");
  return a;
}

void ExpectSample(const CSerializableNamedAttributes& a) {
  EXPECT_EQ(a.GetCount(), 3);
  EXPECT_STREQ(a.GetValue("skin"), "default.xml");
  EXPECT_STREQ(a.GetValue("empty"), "");
  EXPECT_STREQ(a.GetValue("markup"), "<a & \"b\">");
}

TEST(NamedAttributesSerializer, StoresCountAndOneNamedValuePerIndex) {
  CMemDataObject record;
  ASSERT_TRUE(Sample().Serialize(record));
  int count = 0;
  ASSERT_TRUE(record.ReadInt("count", count));
  EXPECT_EQ(count, 3);
  // The entries are collected by name first, so the check does not depend on which index each one
  // was given.
  CSerializableNamedAttributes seen;
  for (int i = 0; i < 3; ++i) {
    CNamedText entry;
    // With an empty prefix the key is just the number: "0", "1" and "2".
    ASSERT_TRUE(record.ReadObject(MakeIndexedKey("", i).GetText(), entry));
    seen.SetValue(entry.GetName().GetText(), entry.GetValue().GetText());
  }
  ExpectSample(seen);
}

TEST(NamedAttributesSerializer, RoundTripsThroughMemoryAndXml) {
  {
    CMemDataObject memory;
    ASSERT_TRUE(Sample().Serialize(memory));
    CSerializableNamedAttributes read;
    read.SetValue("stale", "1");
    ASSERT_TRUE(read.DeSerialize(memory));
    ExpectSample(read);
    EXPECT_EQ(read.GetValue("stale"), nullptr);
  }
  {
    CXmlDataObject xml("Attributes");
    ASSERT_TRUE(Sample().Serialize(xml));
    char* text = nullptr;
    ASSERT_TRUE(xml.ToText(text));
    std::unique_ptr<char[]> owner(text);
    CXmlDataObject parsed("Attributes");
    ASSERT_TRUE(parsed.FromText(text, static_cast<int>(std::strlen(text))));
    CSerializableNamedAttributes read;
    ASSERT_TRUE(read.DeSerialize(parsed));
    ExpectSample(read);
  }
}

// A memory data object whose writes of one key fail.
class CFailingWrites : public CMemDataObject {
 public:
  explicit CFailingWrites(const char* key) : m_key(key) {}
  bool WriteObject(const char* key, const ISerialize& object) override {
    // m_key is a std::string, so this compares texts and not pointers. On a match nothing is
    // stored.
    return m_key != key && CMemDataObject::WriteObject(key, object);
  }
  bool WriteInt(const char* key, int value) override {
    return m_key != key && CMemDataObject::WriteInt(key, value);
  }

 private:
  std::string m_key;
};

TEST(NamedAttributesSerializer, FailedWriteIsReported) {
  // The count, the first entry and the last one; three attributes end at index 2.
  for (const char* key : {"count", "0", "2"}) {
    SCOPED_TRACE(key);
    CFailingWrites record(key);
    EXPECT_FALSE(Sample().Serialize(record));
  }
  // Sample never writes this key, so success here shows that the failures above come from the
  // chosen key.
  CFailingWrites unrelated("other");
  EXPECT_TRUE(Sample().Serialize(unrelated));
}

// Entry 1 has no name and entry 2 has a number where a text is expected. Both are passed over and
// the loop goes on to entry 3, so two of four arrive and the result is false.
TEST(NamedAttributesSerializer, UnreadableEntryIsSkippedNotAddedWithAnEmptyName) {
  CMemDataObject record;
  record.WriteInt("count", 4);
  record.WriteObject("0", CNamedText("first", CCharString("1")));
  struct CValueOnly : ISerialize {
    bool Serialize(IWriteDataStream& s) const override { return s.WriteString("value", "lost"); }
  };
  record.WriteObject("1", CValueOnly());
  struct CNumberValue : ISerialize {
    bool Serialize(IWriteDataStream& s) const override {
      return s.WriteString("name", "number") && s.WriteInt("value", 5);
    }
  };
  record.WriteObject("2", CNumberValue());
  record.WriteObject("3", CNamedText("last", CCharString("4")));

  CSerializableNamedAttributes read;
  EXPECT_FALSE(read.DeSerialize(record));
  EXPECT_EQ(read.GetCount(), 2);
  EXPECT_STREQ(read.GetValue("first"), "1");
  EXPECT_STREQ(read.GetValue("last"), "4");
  EXPECT_EQ(read.GetValue(""), nullptr);
  EXPECT_EQ(read.GetValue("number"), nullptr);
}

// A missing count stands for an empty set and succeeds, while a count out of range is an error. In
// each case entry "0" is present but must not be read, and the stale value must go.
TEST(NamedAttributesSerializer, CountDecidesWhatIsRead) {
  const struct {
    const char* name;
    bool write;
    int count;
    bool result;
  } cases[] = {{"missing: an empty set", false, 0, true},
               {"negative", true, -1, false},
               {"above the cap", true, kMaxStoredCount + 1, false},
               {"highest", true, INT_MAX, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemDataObject record;
    if (c.write) record.WriteInt("count", c.count);
    record.WriteObject("0", CNamedText("a", CCharString("b")));
    VexaTest::CSpyReadStream spy(record);
    CSerializableNamedAttributes read;
    read.SetValue("stale", "1");
    EXPECT_EQ(read.DeSerialize(spy), c.result);
    EXPECT_EQ(read.GetCount(), 0);
    EXPECT_EQ(spy.GetKeys().size(), 1u);
  }
}

TEST(NamedAttributesSerializer, ReadingStopsAtTheFirstMissingEntry) {
  CMemDataObject record;
  record.WriteInt("count", 1000000);
  record.WriteObject("0", CNamedText("a", CCharString("b")));
  VexaTest::CSpyReadStream spy(record);
  CSerializableNamedAttributes read;
  EXPECT_FALSE(read.DeSerialize(spy));
  EXPECT_STREQ(read.GetValue("a"), "b");
  // "count", "0" and the failed lookup of "1". The claimed million therefore costs a single extra
  // read.
  EXPECT_EQ(spy.GetKeys().size(), 3u);
}

}  // namespace
