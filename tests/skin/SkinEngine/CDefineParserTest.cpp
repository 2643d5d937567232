/*
 * Exercises named definitions that supply default attributes to skin elements. A definition's
 * "base_type" names what it builds on; resolving a name fills in what the element lacks and
 * returns that base, so a caller repeats the call with the returned name until it gets null. The
 * other tests cover which definitions are refused or replaced, and how a set is stored, merged and
 * rejected when its data is broken.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "CoreUtilities/CMemMessageLog.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/CNamedAttributesSerializer.h"
#include "SkinEngine/CDefineParser.h"

namespace {

using Vexa::Containers::CNamedAttributes;
using Vexa::SkinEngine::CDefineParser;

CNamedAttributes Attributes(std::initializer_list<std::pair<const char*, const char*>> pairs) {
  CNamedAttributes attributes;
  for (const auto& pair : pairs) attributes.SetValue(pair.first, pair.second);
  return attributes;
}

TEST(CDefineParserTest, ElementValuesWinAndNearerDefinitionsWinAlongAChain) {
  CDefineParser definitions(nullptr);
  definitions.Define("MY_KNOB",
                     Attributes({{"base_type", "IMAGE_PARAM_KNOB"}, {"image", "knob.png"}, {"w", "1"}}));
  definitions.Define("BIG_KNOB", Attributes({{"base_type", "MY_KNOB"}, {"image", "big.png"}}));
  CNamedAttributes element = Attributes({{"w", "5"}});
  const char* base = definitions.ResolveDefinition("BIG_KNOB", element);
  ASSERT_STREQ("MY_KNOB", base);
  // Copied so that the second call does not depend on the pointer returned by the first while it
  // fills the element.
  const std::string next(base);
  EXPECT_STREQ("IMAGE_PARAM_KNOB", definitions.ResolveDefinition(next.c_str(), element));
  EXPECT_STREQ("big.png", element.GetValue("image"));
  EXPECT_STREQ("5", element.GetValue("w"));
  // The first step copied this value from BIG_KNOB, and the second kept it because it was already
  // set. The next base therefore has to come from the return value, not from the element.
  EXPECT_STREQ("MY_KNOB", element.GetValue("base_type"));
  EXPECT_EQ(nullptr, definitions.ResolveDefinition("IMAGE_PARAM_KNOB", element));
}

TEST(CDefineParserTest, RefusedAndReplacedDefinitionsAreReported) {
  Vexa::CoreUtilities::CMemMessageLog log;
  CDefineParser definitions(&log);
  // A names no base and B names itself, so both are refused. C is accepted, then replaced, which
  // makes three messages in total.
  definitions.Define("A", Attributes({{"x", "1"}}));
  definitions.Define("B", Attributes({{"base_type", "B"}}));
  definitions.Define("C", Attributes({{"base_type", "ROW"}}));
  definitions.Define("C", Attributes({{"y", "2"}}));
  EXPECT_FALSE(definitions.IsDefined("A"));
  EXPECT_FALSE(definitions.IsDefined("B"));
  // A redefinition without "base_type" is kept but no longer resolves.
  EXPECT_TRUE(definitions.IsDefined("C"));
  // The new attributes replace the old set as a whole; a merge would have kept ROW.
  EXPECT_EQ(nullptr, definitions.GetBaseType("C"));
  ASSERT_EQ(3, log.GetMessageCount());
  EXPECT_EQ(2, log.GetMessageCount(0));
  EXPECT_STREQ("C: this element has already been defined. The new definition overrides the previous one.",
               log.GetMessages()[2].text.GetText());
  definitions.Undefine("C");
  definitions.Undefine("unknown");
  EXPECT_EQ(0, definitions.GetCount());
}

TEST(CDefineParserTest, SerialisedFormRoundTripsAndKeepsExistingNames) {
  CDefineParser definitions(nullptr);
  definitions.Define("MY_KNOB", Attributes({{"base_type", "KNOB"}, {"image", "knob.png"}}));
  definitions.Define("MY_ROW", Attributes({{"base_type", "ROW"}}));
  Vexa::Serialization::CMemDataObject stored;
  ASSERT_TRUE(definitions.Serialize(stored));
  int count = 0;
  ASSERT_TRUE(stored.ReadInt("itemsCount", count));
  EXPECT_EQ(2, count);
  struct CItem : Vexa::Serialization::ISerializable {
    std::string name;
    Vexa::Serialization::CSerializableNamedAttributes value;
    bool Serialize(Vexa::Serialization::IWriteDataStream&) const override { return false; }
    bool DeSerialize(const Vexa::Serialization::IReadDataStream& stream) override {
      char* text = nullptr;
      // ReadString hands over a buffer that the caller must free with delete[].
      if (!stream.ReadString("name", text)) return false;
      name = text;
      delete[] text;
      return stream.ReadObject("value", value);
    }
  } item;
  ASSERT_TRUE(stored.ReadObject("item0", item));
  // The order of the stored items is not fixed, so either name may come first.
  EXPECT_TRUE(item.name == "MY_KNOB" || item.name == "MY_ROW");

  CDefineParser restored(nullptr);
  restored.Define("MY_ROW", Attributes({{"base_type", "CELL"}}));
  ASSERT_TRUE(restored.DeSerialize(stored));
  // MY_ROW was there before loading and keeps its CELL base, so only MY_KNOB is added and the
  // count is 2, not 3.
  EXPECT_EQ(2, restored.GetCount());
  EXPECT_STREQ("CELL", restored.GetBaseType("MY_ROW"));
  CNamedAttributes element;
  EXPECT_STREQ("KNOB", restored.ResolveDefinition("MY_KNOB", element));
  EXPECT_STREQ("knob.png", element.GetValue("image"));

  Vexa::Serialization::CMemDataObject broken;
  // The count promises one item but no "item0" follows, so loading fails. A negative count fails
  // too, and neither attempt leaves a definition behind.
  broken.WriteInt("itemsCount", 1);
  CDefineParser empty(nullptr);
  EXPECT_FALSE(empty.DeSerialize(broken));
  broken.WriteInt("itemsCount", -1);
  EXPECT_FALSE(empty.DeSerialize(broken));
  EXPECT_EQ(0, empty.GetCount());
}

}  // namespace
