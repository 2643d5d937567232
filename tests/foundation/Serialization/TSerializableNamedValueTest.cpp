/*
 * Checks the named wrappers, which store a name beside a value, an owned or referred-to typed
 * object, or a plain pointee, by writing one wrapper and reading the record into another that
 * starts with different contents. The round trips run through the two transports in kTransports,
 * one direct in memory and one by way of XML text. Partial or unusable records are built by hand
 * in a memory object to show what a failed read leaves behind. Ownership is checked by comparing
 * the shared CTestLine::Live() count with a value taken at the start of each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "../Support/TestTypedObjects.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CXmlDataObject.h"
#include "Serialization/TSerializableNamedValue.h"

using namespace Vexa::Serialization;
using Vexa::Core::CCharString;
using VexaTest::CTestLine;
using VexaTest::ITestCurve;

namespace {

// Writes the object into an XML document, prints and parses it, and lets
// target read itself back from the parsed document.
bool ThroughXmlText(const ISerialize& source, IDeSerialize& target) {
  CXmlDataObject xml("Record");
  if (!source.Serialize(xml)) return false;
  char* text = nullptr;
  if (!xml.ToText(text)) return false;
  // ToText hands over an array the caller must free; holding it here releases it on each later
  // return, while text stays valid for the parse below.
  std::unique_ptr<char[]> owner(text);
  CXmlDataObject parsed("Record");
  return parsed.FromText(text, static_cast<int>(std::strlen(text))) && target.DeSerialize(parsed);
}

bool ThroughMemory(const ISerialize& source, IDeSerialize& target) {
  // The same object is written and then read, so stored kinds are kept and no text conversion
  // takes part.
  CMemDataObject memory;
  return source.Serialize(memory) && target.DeSerialize(memory);
}

const struct {
  const char* name;
  bool (*transport)(const ISerialize&, IDeSerialize&);
} kTransports[] = {{"memory", ThroughMemory}, {"xml", ThroughXmlText}};

// Floats are compared exactly, so values for the round trip should survive text conversion without
// rounding; -6.5 has an exact binary form.
bool Same(float a, float b) { return a == b; }
bool Same(int a, int b) { return a == b; }
bool Same(const CCharString& a, const CCharString& b) { return a.IsEqual(b); }

template <class T>
void ExpectNamedValueRoundTrips(const T& value, const T& other) {
  for (const auto& t : kTransports) {
    SCOPED_TRACE(t.name);
    const TSerializableNamedValue<T> source("gain", value);
    // The target starts with another name and value, so a read that reports success but changes
    // nothing is caught.
    TSerializableNamedValue<T> target("old", other);
    ASSERT_TRUE(t.transport(source, target));
    EXPECT_STREQ(target.GetName().GetText(), "gain");
    EXPECT_TRUE(Same(target.GetValue(), value));
    // Copying after the read shows that the copy takes the name and value just read, not the ones
    // the target was built with.
    const TSerializableNamedValue<T> copy(target);
    EXPECT_STREQ(copy.GetName().GetText(), "gain");
    EXPECT_TRUE(Same(copy.GetValue(), value));
  }
}

TEST(SerializableNamedValue, EachValueTypeRoundTrips) {
  ExpectNamedValueRoundTrips<float>(-6.5f, 1.0f);
  ExpectNamedValueRoundTrips<int>(-42, 3);
  // The characters < and & are markup in XML, so this text survives only if writing escapes them
  // and parsing restores them.
  ExpectNamedValueRoundTrips<CCharString>(CCharString("a < b & c"), CCharString("x"));
}

// The name and the value are read independently: one failing makes the result false but doesn't
// stop the other from being taken. With the name missing, "old" stays while the value still
// becomes 2.5.
TEST(SerializableNamedValue, MissingPartKeepsTheHeldOne) {
  const struct {
    const char* name;
    bool writeName;
    bool writeValue;
    bool valueAsInt;
    const char* expectedName;
    float expectedValue;
  } cases[] = {
      {"name missing", false, true, false, "old", 2.5f},
      {"value missing", true, false, false, "new", 1.0f},
      {"value of another kind", true, true, true, "new", 1.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemDataObject record;
    if (c.writeName) record.WriteString("name", "new");
    // An int stored under the key isn't converted for a float reader, so the held 1.0 stays and
    // doesn't become 7.
    if (c.writeValue && c.valueAsInt) record.WriteInt("value", 7);
    if (c.writeValue && !c.valueAsInt) record.WriteFloat("value", 2.5f);
    TSerializableNamedValue<float> named("old", 1.0f);
    EXPECT_FALSE(named.DeSerialize(record));
    EXPECT_STREQ(named.GetName().GetText(), c.expectedName);
    EXPECT_EQ(named.GetValue(), c.expectedValue);
  }
}

TEST(SerializableNamedTypedPointer, MemberRoundTripsAndIsCreatedFromItsClassIdentifier) {
  // Reading creates the object through the process-wide registry, so the line class must be
  // registered before the first transport runs.
  VexaTest::RegisterTestTypes();
  for (const auto& t : kTransports) {
    SCOPED_TRACE(t.name);
    // The counter is shared by the whole process, so the checks use differences from this value
    // and not absolute numbers.
    const int live = CTestLine::Live();
    {
      // The last argument 1 makes the wrapper delete the object; with 0 it only refers to it.
      const TSerializableNamedTypedPointer<ITestCurve> source("curve", new CTestLine(0.5f, 2.0f), 1);
      TSerializableNamedTypedPointer<ITestCurve> target("old", new CTestLine(9, 9), 1);
      ASSERT_TRUE(t.transport(source, target));
      EXPECT_STREQ(target.GetName().GetText(), "curve");
      ASSERT_NE(target.GetValue(), nullptr);
      EXPECT_NE(target.GetValue(), source.GetValue());
      // 0.5 * 4 + 2 = 4, whereas the line the target started with would give 9 * 4 + 9 = 45.
      EXPECT_EQ(target.GetValue()->GetValue(4.0f), 4.0f);
      EXPECT_EQ(CTestLine::Live(), live + 2);  // the old target object is gone
    }
    EXPECT_EQ(CTestLine::Live(), live);
  }
}

TEST(SerializableNamedTypedPointer, OwnsItsObjectAndCopiesHoldClones) {
  const int live = CTestLine::Live();
  {
    TSerializableNamedTypedPointer<ITestCurve> owner("curve", new CTestLine(2, 0), 1);
    TSerializableNamedTypedPointer<ITestCurve> copy(owner);
    EXPECT_EQ(CTestLine::Live(), live + 2);
    ASSERT_NE(copy.GetValue(), nullptr);
    EXPECT_NE(copy.GetValue(), owner.GetValue());
    EXPECT_EQ(copy.GetValue()->GetValue(1), 2.0f);

    TSerializableNamedTypedPointer<ITestCurve> assigned;
    assigned = owner;
    EXPECT_EQ(CTestLine::Live(), live + 3);
    // Three lines are alive before and after: those of owner, copy and assigned. Assigning makes
    // one clone and deletes one, so a leak would show as live + 4.
    assigned = copy;  // the previous clone goes
    EXPECT_EQ(CTestLine::Live(), live + 3);
  }
  EXPECT_EQ(CTestLine::Live(), live);

  // This line lives on the stack, so a wrapper that deleted it would destroy it twice. It accounts
  // for one of the two lines counted below, the clone for the other.
  CTestLine outside(3, 0);
  {
    TSerializableNamedTypedPointer<ITestCurve> referrer("curve", &outside, 0);
    TSerializableNamedTypedPointer<ITestCurve> copy(referrer);  // owns a clone of its own
    EXPECT_NE(copy.GetValue(), &outside);
    EXPECT_EQ(CTestLine::Live(), live + 2);
  }
  EXPECT_EQ(CTestLine::Live(), live + 1);  // the outside object was only referred to
  EXPECT_EQ(outside.GetValue(1), 3.0f);
}

TEST(SerializableNamedTypedPointer, ReadWithoutAnObjectIsFalseAndDropsTheOldOne) {
  VexaTest::RegisterTestTypes();
  // Built before the count is taken, because it derives from CTestLine and is counted as a line
  // too.
  VexaTest::CTestUnregisteredCurve unknown(1, 1);
  const struct {
    const char* name;
    ITestCurve* stored;
  } cases[] = {{"stored null", nullptr}, {"unknown class", &unknown}};
  const int live = CTestLine::Live();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    CMemDataObject record;
    // Writing succeeds even for a null object; the failure comes only on reading. The 0 keeps the
    // temporary wrapper from deleting the stack object.
    ASSERT_TRUE(TSerializableNamedTypedPointer<ITestCurve>("n", c.stored, 0).Serialize(record));
    TSerializableNamedTypedPointer<ITestCurve> target("old", new CTestLine(1, 1), 1);
    EXPECT_FALSE(target.DeSerialize(record));
    // Unlike a plain value, which is kept when its part can't be read, the old object is deleted
    // and the pointer becomes null, though the name is still taken.
    EXPECT_EQ(target.GetValue(), nullptr);
    EXPECT_STREQ(target.GetName().GetText(), "n");
  }
  EXPECT_EQ(CTestLine::Live(), live);
}

// The pointee is filled in place and not replaced, so read itself changes: 4 * 1 + 1 = 5. With no
// pointee, both directions return false.
TEST(SerializableNamedPointer, PointeeWritesAndReadsItselfUnderValue) {
  CTestLine written(4, 1), read(0, 0);
  TSerializableNamedPointer<CTestLine> source("line", &written);
  TSerializableNamedPointer<CTestLine> target("old", &read);
  ASSERT_TRUE(ThroughMemory(source, target));
  EXPECT_STREQ(target.GetName().GetText(), "line");
  EXPECT_EQ(read.GetValue(1), 5.0f);

  TSerializableNamedPointer<CTestLine> unset("line", nullptr);
  CMemDataObject record;
  EXPECT_FALSE(unset.Serialize(record));
  EXPECT_FALSE(unset.DeSerialize(record));
}

}  // namespace
