/*
 * Pins how CDataBuffer holds one value of one kind at a time and moves it through a storage object
 * and back. A table, kKinds, pairs each setter with the type code and the one getter that may then
 * succeed, and several tests run over it. Serialize writes the keys "type" and "value", which
 * other tests forge by hand in a CMemDataObject to show that a broken record leaves the buffer
 * empty. Getters for text and blocks hand out new arrays that the caller must free.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "../Support/TestTypedObjects.h"
#include "Serialization/CDataBuffer.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CXmlDataObject.h"

using namespace Vexa::Serialization;

namespace {

// Takes ownership of the array and frees it after the copy is made. A null pointer becomes
// "<null>", so a comparison can tell it from an empty text.
std::string Take(char* text) {
  std::unique_ptr<char[]> owner(text);
  return text ? std::string(text) : std::string("<null>");
}

// A small object with one int, whose Serialize can be made to fail.
class CCounter : public virtual ISerializable {
 public:
  explicit CCounter(int value = 0, bool failWrite = false) : m_value(value), m_failWrite(failWrite) {}
  bool Serialize(IWriteDataStream& stream) const override {
    // The write comes first in the expression, so a failing counter has already put its value into
    // the stream when it returns false.
    return stream.WriteInt("count", m_value) && !m_failWrite;
  }
  bool DeSerialize(const IReadDataStream& stream) override { return stream.ReadInt("count", m_value); }
  int m_value;
  bool m_failWrite;
};

// What every getter of a buffer answers, as one comparable record.
struct Answers {
  // The initialisers in kKinds are positional and follow this order, which is not the order of the
  // type codes: text is the third flag here but has type code 5.
  bool object, data, text, dbl, flt, integer, boolean;
};

// Calls each getter once and keeps only whether it succeeded. The pointers start as null, so
// delete[] does nothing when a getter refuses and leaves them alone.
Answers Ask(const CDataBuffer& buffer) {
  Answers a{};
  CCounter counter;
  a.object = buffer.GetObject(counter);
  unsigned char* data = nullptr;
  int size = 0;
  a.data = buffer.GetData(data, size);
  delete[] data;
  char* text = nullptr;
  a.text = buffer.GetString(text);
  delete[] text;
  double d = 0;
  a.dbl = buffer.GetDouble(d);
  float f = 0;
  a.flt = buffer.GetFloat(f);
  int i = 0;
  a.integer = buffer.GetInt(i);
  bool b = false;
  a.boolean = buffer.GetBool(b);
  return a;
}

struct KindCase {
  const char* name;
  std::function<bool(CDataBuffer&)> set;
  // The code GetType must report once the setter has run; the table runs from 0 to 6, and -1
  // stands for an empty buffer.
  int type;
  Answers answers;
};

const unsigned char kBytes[] = {0x00, 0xFF, 0x10, 0x7F, 0x80};

// Each row sets exactly one flag, so a getter that converted between kinds, such as reading an int
// as a float, would fail the comparison. Neither 0.1f nor 0.1 has an exact binary form, so a text
// form that dropped digits would show up in the XML round trip.
const KindCase kKinds[] = {
    {"object", [](CDataBuffer& b) { return b.SetObject(CCounter(7)); }, 0, {true, 0, 0, 0, 0, 0, 0}},
    {"bool", [](CDataBuffer& b) { return b.SetBool(true); }, 1, {0, 0, 0, 0, 0, 0, true}},
    {"int", [](CDataBuffer& b) { return b.SetInt(5); }, 2, {0, 0, 0, 0, 0, true, 0}},
    {"float", [](CDataBuffer& b) { return b.SetFloat(0.1f); }, 3, {0, 0, 0, 0, true, 0, 0}},
    {"double", [](CDataBuffer& b) { return b.SetDouble(0.1); }, 4, {0, 0, 0, true, 0, 0, 0}},
    {"string", [](CDataBuffer& b) { return b.SetString("gain"); }, 5, {0, 0, true, 0, 0, 0, 0}},
    {"data", [](CDataBuffer& b) { return b.SetData(kBytes, sizeof kBytes); }, 6, {0, true, 0, 0, 0, 0, 0}},
};

// The value of each kind matches what its setter stored.
void ExpectHoldsKindValue(const CDataBuffer& buffer, int type) {
  // The literal's type picks the IsEqual overload: 5 is an int, 0.1f a float and 0.1 a double.
  // Dropping the f suffix would ask about another kind and fail. The values must stay in step with
  // the setters in kKinds.
  switch (type) {
    case 0: {
      CCounter counter;
      EXPECT_TRUE(buffer.GetObject(counter));
      EXPECT_EQ(counter.m_value, 7);
      break;
    }
    case 1:
      EXPECT_TRUE(buffer.IsEqual(true));
      break;
    case 2:
      EXPECT_TRUE(buffer.IsEqual(5));
      break;
    case 3:
      EXPECT_TRUE(buffer.IsEqual(0.1f));
      break;
    case 4:
      EXPECT_TRUE(buffer.IsEqual(0.1));
      break;
    case 5:
      EXPECT_TRUE(buffer.IsEqual("gain"));
      break;
    case 6:
      EXPECT_TRUE(buffer.IsEqual(kBytes, sizeof kBytes));
      break;
  }
}

void ExpectSameAnswers(const Answers& actual, const Answers& expected) {
  EXPECT_EQ(actual.object, expected.object);
  EXPECT_EQ(actual.data, expected.data);
  EXPECT_EQ(actual.text, expected.text);
  EXPECT_EQ(actual.dbl, expected.dbl);
  EXPECT_EQ(actual.flt, expected.flt);
  EXPECT_EQ(actual.integer, expected.integer);
  EXPECT_EQ(actual.boolean, expected.boolean);
}

TEST(DataBuffer, EachKindReadsBackOnlyAsItself) {
  for (const KindCase& c : kKinds) {
    SCOPED_TRACE(c.name);
    CDataBuffer buffer;
    EXPECT_EQ(buffer.GetType(), -1);
    // A previous value of another kind must be replaced, not mixed in.
    buffer.SetString("previous");
    ASSERT_TRUE(c.set(buffer));
    EXPECT_EQ(buffer.GetType(), c.type);
    ExpectSameAnswers(Ask(buffer), c.answers);
    ExpectHoldsKindValue(buffer, c.type);
  }
}

TEST(DataBuffer, GettersCopyTheStoredValue) {
  CDataBuffer buffer;
  buffer.SetInt(5);
  int i = 0;
  EXPECT_TRUE(buffer.GetInt(i));
  EXPECT_EQ(i, 5);
  float f = 3.0f;
  // A getter of the wrong kind must leave its argument alone, so f keeps 3.0f.
  EXPECT_FALSE(buffer.GetFloat(f));
  EXPECT_EQ(f, 3.0f);

  buffer.SetData(kBytes, sizeof kBytes);
  unsigned char* data = nullptr;
  int size = 0;
  ASSERT_TRUE(buffer.GetData(data, size));
  std::unique_ptr<unsigned char[]> owner(data);
  ASSERT_EQ(size, static_cast<int>(sizeof kBytes));
  EXPECT_EQ(std::memcmp(data, kBytes, sizeof kBytes), 0);
}

TEST(DataBuffer, NullTextIsAStringWithoutBytes) {
  CDataBuffer buffer;
  ASSERT_TRUE(buffer.SetString(nullptr));
  EXPECT_EQ(buffer.GetType(), 5);
  EXPECT_EQ(buffer.GetSize(), 0);
  // The pointer starts as a non-null dummy that is never dereferenced, so finding null afterwards
  // proves that the getter wrote it.
  char* text = reinterpret_cast<char*>(1);
  ASSERT_TRUE(buffer.GetString(text));
  EXPECT_EQ(text, nullptr);
  EXPECT_TRUE(buffer.IsEqual(static_cast<const char*>(nullptr)));
  // Null and "" are different values: null has size 0, while "" still stores its terminator and
  // has size 1.
  EXPECT_FALSE(buffer.IsEqual(""));

  CMemDataObject record;
  ASSERT_TRUE(buffer.Serialize(record));
  int type = 0;
  EXPECT_TRUE(record.ReadInt("type", type));
  EXPECT_EQ(type, 5);
  // In the record, null text is a "value" block of zero bytes under type 5. The dummy pointer and
  // the size -1 show that ReadData sets both outputs.
  unsigned char* data = reinterpret_cast<unsigned char*>(1);
  int size = -1;
  ASSERT_TRUE(record.ReadData("value", data, size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0);
}

TEST(DataBuffer, IsEqualNeedsTheSameKindAndValue) {
  CDataBuffer number;
  number.SetFloat(1.5f);
  EXPECT_TRUE(number.IsEqual(1.5f));
  EXPECT_FALSE(number.IsEqual(1.25f));
  EXPECT_FALSE(number.IsEqual(1.5));  // a double is another kind
  EXPECT_FALSE(number.IsEqual(1));

  CDataBuffer zero;
  zero.SetDouble(0.0);
  // In C++ 0.0 == -0.0 is true, so comparing with plain == would make this line fail.
  EXPECT_FALSE(zero.IsEqual(-0.0));  // would restore the wrong sign if shared

  CDataBuffer empty;
  empty.SetData(nullptr, 0);
  EXPECT_TRUE(empty.IsEqual(nullptr, 0));
  // With size 0 the pointer plays no part in the comparison.
  EXPECT_TRUE(empty.IsEqual(kBytes, 0));
  EXPECT_FALSE(empty.IsEqual(kBytes, 1));

  CDataBuffer block;
  block.SetData(kBytes, 3);
  EXPECT_TRUE(block.IsEqual(kBytes, 3));
  // The first two bytes match, so only the size check can tell these blocks apart.
  EXPECT_FALSE(block.IsEqual(kBytes, 2));
  const unsigned char other[] = {0x00, 0xFF, 0x11};
  EXPECT_FALSE(block.IsEqual(other, 3));

  CDataBuffer flag;
  flag.SetBool(false);
  EXPECT_TRUE(flag.IsEqual(false));
  EXPECT_FALSE(flag.IsEqual(true));
  // The literal 0 selects the int overload, and a stored false is not an int.
  EXPECT_FALSE(flag.IsEqual(0));
}

TEST(DataBuffer, InvalidBlockIsRefused) {
  CDataBuffer buffer;
  buffer.SetInt(1);
  // A refused block does not keep the earlier value: the int 1 is gone and the type falls back to
  // -1.
  EXPECT_FALSE(buffer.SetData(kBytes, -1));
  EXPECT_EQ(buffer.GetType(), -1);
  EXPECT_FALSE(buffer.SetData(nullptr, 4));
  EXPECT_EQ(buffer.GetType(), -1);
}

// Serialize into a storage and DeSerialize into a fresh buffer.
using Transport = std::function<bool(const CDataBuffer&, CDataBuffer&)>;

bool ThroughMemory(const CDataBuffer& source, CDataBuffer& target) {
  CMemDataObject memory;
  return source.Serialize(memory) && target.DeSerialize(memory);
}

// Goes through real text, not just the object tree: write, print, parse into a second object, then
// read. The length passed to FromText leaves out the terminator.
bool ThroughXmlText(const CDataBuffer& source, CDataBuffer& target) {
  CXmlDataObject xml("Buffer");
  if (!source.Serialize(xml)) return false;
  char* text = nullptr;
  if (!xml.ToText(text)) return false;
  std::unique_ptr<char[]> owner(text);
  CXmlDataObject parsed("Buffer");
  if (!parsed.FromText(text, static_cast<int>(std::strlen(text)))) return false;
  return target.DeSerialize(parsed);
}

TEST(DataBuffer, EveryKindRoundTripsThroughMemoryAndXml) {
  const struct {
    const char* name;
    Transport transport;
  } transports[] = {{"memory", ThroughMemory}, {"xml", ThroughXmlText}};
  for (const auto& t : transports) {
    for (const KindCase& c : kKinds) {
      SCOPED_TRACE(std::string(t.name) + " " + c.name);
      CDataBuffer source;
      ASSERT_TRUE(c.set(source));
      CDataBuffer target;
      ASSERT_TRUE(t.transport(source, target));
      EXPECT_EQ(target.GetType(), c.type);
      ExpectHoldsKindValue(target, c.type);
    }
    SCOPED_TRACE(t.name);
    CDataBuffer empty, target;
    // The target holds an int beforehand, so type -1 at the end shows that reading an empty
    // buffer's record clears it.
    target.SetInt(3);
    ASSERT_TRUE(t.transport(empty, target));
    EXPECT_EQ(target.GetType(), -1);
  }
}

// Describes which keys the forged record gets. When valueAsObject is set, "value" is written as a
// nested object and the value and size fields are ignored.
struct CorruptCase {
  const char* name;
  bool writeType;
  int type;
  const char* value;  // null: no value key
  int size;
  bool valueAsObject;
};

TEST(DataBuffer, CorruptRecordFailsAndLeavesTheBufferEmpty) {
  // Each row breaks one rule. Codes 7 and -2 lie just outside the range -1 to 6, and an int must
  // have exactly 4 bytes, so both 3 and 5 fail. The row without a type carries a 4-byte value, so
  // the missing key is what gets it refused.
  const CorruptCase cases[] = {
      {"unknown type code above", true, 7, "", 0, false},
      {"unknown type code below", true, -2, "", 0, false},
      {"no type", false, 0, "\x05\0\0\0", 4, false},
      {"no value", true, 2, nullptr, 0, false},
      {"int of three bytes", true, 2, "\x01\x02\x03", 3, false},
      {"int of five bytes", true, 2, "\x01\x02\x03\x04\x05", 5, false},
      {"float of two bytes", true, 3, "\x01\x02", 2, false},
      {"double of four bytes", true, 4, "\x01\x02\x03\x04", 4, false},
      {"bool of two bytes", true, 1, "\x01\x01", 2, false},
      {"empty with bytes", true, -1, "\x01", 1, false},
      {"object stored as bytes", true, 0, "\x01", 1, false},
      {"int stored as an object", true, 2, "", 0, true},
  };
  for (const CorruptCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemDataObject record;
    if (c.writeType) record.WriteInt("type", c.type);
    if (c.valueAsObject)
      record.WriteObject("value", CCounter(1));
    else if (c.value)
      record.WriteData("value", c.value, c.size);
    CDataBuffer buffer;
    // Starting from a filled buffer shows that a failed read also discards the old value.
    buffer.SetString("previous");
    EXPECT_FALSE(buffer.DeSerialize(record));
    EXPECT_EQ(buffer.GetType(), -1);
    EXPECT_EQ(buffer.GetSize(), 0);
    ExpectSameAnswers(Ask(buffer), Answers{});
  }
}

TEST(DataBuffer, StoredTextWithoutTerminatorGetsOne) {
  const struct {
    const char* name;
    const char* bytes;
    int size;
    const char* text;
  } cases[] = {
      {"no terminator", "abc", 3, "abc"},
      {"terminator", "abc", 4, "abc"},
      {"inner zero", "ab\0cd", 5, "ab"},
      {"only a zero", "", 1, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemDataObject record;
    record.WriteInt("type", 5);
    // The block is copied exactly, so a missing terminator is really missing.
    std::unique_ptr<char[]> exact(new char[c.size]);
    std::memcpy(exact.get(), c.bytes, c.size);
    record.WriteData("value", exact.get(), c.size);
    CDataBuffer buffer;
    ASSERT_TRUE(buffer.DeSerialize(record));
    EXPECT_EQ(buffer.GetType(), 5);
    // The size counts the text up to its first zero plus one terminator: "abc" stored in 3 bytes
    // gives 4, and the 5 bytes of "ab\0cd" give 3.
    EXPECT_EQ(buffer.GetSize(), static_cast<int>(std::strlen(c.text)) + 1);
    char* text = nullptr;
    ASSERT_TRUE(buffer.GetString(text));
    EXPECT_EQ(Take(text), c.text);
    EXPECT_TRUE(buffer.IsEqual(c.text));
  }
}

TEST(DataBuffer, SetObjectReportsTheObjectsResultAndKeepsWhatItWrote) {
  CDataBuffer buffer;
  // The false comes from the object itself. Its count of 4 was written before the failure, so the
  // buffer keeps type 0 and can still return it.
  EXPECT_FALSE(buffer.SetObject(CCounter(4, true)));
  EXPECT_EQ(buffer.GetType(), 0);
  CCounter counter;
  EXPECT_TRUE(buffer.GetObject(counter));
  EXPECT_EQ(counter.m_value, 4);
  EXPECT_TRUE(buffer.SetObject(CCounter(5)));
}

TEST(DataBuffer, IsCreatedFromItsClassIdentifier) {
  VexaTest::RegisterTestTypes();
  const char* id = Vexa::Core::GetIdentifier<CDataBuffer>();
  ASSERT_EQ(std::strlen(id), 38u);
  // The unique_ptr owns the created object, whose GetTypeID must return the same identifier text
  // it was created from.
  std::unique_ptr<CDataBuffer> buffer(
      static_cast<CDataBuffer*>(Vexa::Runtime::CObjectsFactory::GetInstance().Create(id)));
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(buffer->GetType(), -1);
  EXPECT_STREQ(buffer->GetTypeID(), id);
}

}  // namespace
