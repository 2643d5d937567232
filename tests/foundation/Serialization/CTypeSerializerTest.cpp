/*
 * Checks how an object is stored together with its class identifier and created again from it. The
 * record consists of "isNull", "type" and "content"; CTypeSerializer or WriteRuntimeObject writes
 * it, and TRuntimeDeSerializer or ReadRuntimeObject reads it. Reading needs the classes to be
 * registered, so the tests that create objects call RegisterTestTypes first. They also compare the
 * number of live CTestLine objects before and after, which exposes an object that was leaked or
 * left half read.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "../Support/TestTypedObjects.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CTypeSerializer.h"
#include "Serialization/CXmlDataObject.h"

using namespace Vexa::Serialization;
using VexaTest::CTestLine;
using VexaTest::ITestCurve;

namespace {

// A record written by fill, read back by read from either storage.
using Filler = std::function<void(IWriteDataStream&)>;
using Reader = std::function<void(const IReadDataStream&)>;

void InMemory(const Filler& fill, const Reader& read) {
  CMemDataObject memory;
  fill(memory);
  read(memory);
}

// The text is parsed into a fresh object, so read sees only what survived printing. A failed
// ASSERT leaves just this function, and read then does not run.
void InXmlText(const Filler& fill, const Reader& read) {
  CXmlDataObject xml("Record");
  fill(xml);
  char* text = nullptr;
  ASSERT_TRUE(xml.ToText(text));
  std::unique_ptr<char[]> owner(text);
  CXmlDataObject parsed("Record");
  ASSERT_TRUE(parsed.FromText(text, static_cast<int>(std::strlen(text))));
  read(parsed);
}

// Lets a test run the same pair of fill and read on both storages in a loop.
const struct {
  const char* name;
  void (*run)(const Filler&, const Reader&);
} kStorages[] = {{"memory", InMemory}, {"xml", InXmlText}};

// Differs from CTestLine only in its missing identifier, so its content cannot be the cause of a
// failed write.
class CNoIdentifier : public CTestLine {
 public:
  const char* GetTypeID() const override { return nullptr; }
};

TEST(TypeSerializer, NullObjectIsOnlyIsNullAndReadsAsNoObject) {
  CMemDataObject record;
  ASSERT_TRUE(CTypeSerializer(nullptr).Serialize(record));
  EXPECT_EQ(record.GetItemsCount(), 1);
  bool isNull = false;
  EXPECT_TRUE(record.ReadBool("isNull", isNull));
  EXPECT_TRUE(isNull);

  TRuntimeDeSerializer<ITestCurve> reader;
  // A stored null is a valid result: true with a null object, in contrast to a failed read, which
  // gives false.
  EXPECT_TRUE(reader.DeSerialize(record));
  EXPECT_EQ(reader.GetObject(), nullptr);
}

// Such a record could not be read back, so the write must not report success.
TEST(TypeSerializer, ObjectWithoutIdentifierFailsAfterIsNull) {
  CNoIdentifier object;
  CMemDataObject record;
  EXPECT_FALSE(CTypeSerializer(&object).Serialize(record));
  // The failed write is not rolled back; isNull remains in the record.
  EXPECT_EQ(record.GetItemsCount(), 1);
  bool isNull = true;
  EXPECT_TRUE(record.ReadBool("isNull", isNull));
  EXPECT_FALSE(isNull);
}

TEST(TypeSerializer, ClassIdentifierIsStoredExactlyAsSpelled) {
  CTestLine line(1, 2);
  CXmlDataObject xml("Record");
  ASSERT_TRUE(WriteRuntimeObject(xml, "curve", &line));
  char* text = nullptr;
  ASSERT_TRUE(xml.ToText(text));
  std::unique_ptr<char[]> owner(text);
  // The fragments are matched literally, so a changed spelling, key order or number format fails
  // here: false is printed as 0 and the float 1 as 1.
  const std::string printed(text);
  EXPECT_NE(printed.find(std::string("<type>") + line.GetTypeID() + "</type>"), std::string::npos) << printed;
  EXPECT_NE(printed.find("<isNull>0</isNull>"), std::string::npos) << printed;
  EXPECT_NE(printed.find("<content><slope>1</slope><offset>2</offset></content>"), std::string::npos)
      << printed;
}

TEST(TypeSerializer, RuntimeObjectIsCreatedAgainFromItsClassIdentifier) {
  VexaTest::RegisterTestTypes();
  for (const auto& storage : kStorages) {
    SCOPED_TRACE(storage.name);
    // Taken before the inner block, whose end destroys line. An equal count afterwards means that
    // the object created by the read is gone too.
    const int live = CTestLine::Live();
    {
      CTestLine line(2.0f, 1.0f);
      CDataBuffer buffer;
      buffer.SetString("kept");
      storage.run(
          [&](IWriteDataStream& s) {
            ASSERT_TRUE(WriteRuntimeObject(s, "curve", &line));
            ASSERT_TRUE(WriteRuntimeObject(s, "buffer", &buffer));
            ASSERT_TRUE(WriteRuntimeObject(s, "nothing", nullptr));
          },
          [&](const IReadDataStream& s) {
            ITestCurve* curve = nullptr;
            ASSERT_TRUE(ReadRuntimeObject(s, "curve", curve));
            // The caller owns the object it gets back and has to delete it.
            std::unique_ptr<ITestCurve> curveOwner(curve);
            ASSERT_NE(curve, nullptr);
            EXPECT_NE(dynamic_cast<CTestLine*>(curve), nullptr);
            // Slope 2 and offset 1 give 2 * 3 + 1 = 7, so both fields came back.
            EXPECT_EQ(curve->GetValue(3.0f), 7.0f);

            CDataBuffer* read = nullptr;
            ASSERT_TRUE(ReadRuntimeObject(s, "buffer", read));
            std::unique_ptr<CDataBuffer> readOwner(read);
            ASSERT_NE(read, nullptr);
            EXPECT_TRUE(read->IsEqual("kept"));

            // Starts with a valid object, to show that reading a stored null overwrites the
            // pointer.
            ITestCurve* none = &line;
            EXPECT_TRUE(ReadRuntimeObject(s, "nothing", none));
            EXPECT_EQ(none, nullptr);
          });
    }
    EXPECT_EQ(CTestLine::Live(), live);
  }
}

enum EContent { eNoContent, eFullLine, eSlopeOnly };

// A typed-pointer record written key by key, to make broken ones.
struct CRawTypedRecord : ISerialize {
  CRawTypedRecord(bool hasIsNull, const char* type, EContent content)
      : hasIsNull(hasIsNull), type(type), content(content) {}
  bool hasIsNull;
  // Not copied, so the strings behind it, such as otherCase and unregistered, must live as long as
  // the record.
  const char* type;
  EContent content;

  // Reports success even when keys are left out, so that a broken record is stored as it is and
  // the failure shows only on reading.
  bool Serialize(IWriteDataStream& s) const override {
    if (hasIsNull) s.WriteBool("isNull", false);
    if (type) s.WriteString("type", type);
    struct CSlopeOnly : ISerialize {
      bool Serialize(IWriteDataStream& c) const override { return c.WriteFloat("slope", 1); }
    };
    if (content == eFullLine) s.WriteObject("content", CTestLine(1, 1));
    if (content == eSlopeOnly) s.WriteObject("content", CSlopeOnly());
    return true;
  }
};

TEST(TypeSerializer, UnknownOrMismatchedClassReadsAsNoObjectAndFalse) {
  VexaTest::RegisterTestTypes();
  const char* line = Vexa::Core::GetIdentifier<CTestLine>();
  std::string otherCase = line;
  for (char& c : otherCase) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  // If the identifier had no lowercase letter, the two would be equal and the letter case entry
  // below would prove nothing.
  ASSERT_NE(otherCase, line);
  const std::string unregistered = VexaTest::CTestUnregisteredCurve().GetTypeID();

  const struct {
    const char* name;
    CRawTypedRecord record;
  } cases[] = {
      {"class never registered", {true, unregistered.c_str(), eFullLine}},
      {"identifier in another letter case", {true, otherCase.c_str(), eFullLine}},
      {"class not registered as the interface", {true, Vexa::Core::GetIdentifier<CDataBuffer>(), eFullLine}},
      {"content the object cannot read", {true, line, eSlopeOnly}},
      {"no content", {true, line, eNoContent}},
      {"no type", {true, nullptr, eFullLine}},
      {"no isNull", {false, line, eFullLine}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int live = CTestLine::Live();
    CMemDataObject record;
    record.WriteObject("curve", c.record);
    record.WriteInt("after", 5);
    // Any non-null address will do, since it is never dereferenced. Unlike a failed ReadInt, which
    // leaves its output alone, a failed object read must set the pointer to null.
    ITestCurve* curve = reinterpret_cast<ITestCurve*>(&record);
    EXPECT_FALSE(ReadRuntimeObject(record, "curve", curve));
    EXPECT_EQ(curve, nullptr);
    EXPECT_EQ(CTestLine::Live(), live);  // a half-read object is not left behind
    int after = 0;
    EXPECT_TRUE(record.ReadInt("after", after));  // the surrounding record reads on
    EXPECT_EQ(after, 5);
  }
}

TEST(TypeSerializer, ReaderDeletesAnObjectNobodyTook) {
  VexaTest::RegisterTestTypes();
  CMemDataObject record;
  CTestLine line(1, 1);
  WriteRuntimeObject(record, "curve", &line);
  const int live = CTestLine::Live();
  {
    TRuntimeDeSerializer<ITestCurve> reader;
    ASSERT_TRUE(record.ReadObject("curve", reader));
    ASSERT_TRUE(record.ReadObject("curve", reader));  // the first object must not leak
    // Two reads but only one more object than before: the second read deleted the result of the
    // first.
    EXPECT_EQ(CTestLine::Live(), live + 1);
  }
  // GetObject was never called, so the destructor of the reader had to delete the remaining
  // object.
  EXPECT_EQ(CTestLine::Live(), live);
}

}  // namespace
