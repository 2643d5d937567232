// Every pair the module registers, taken from the registry itself rather than
// from a table: what the factory makes is usable at once, and reading its own
// record back gives the same record. Stored records name these classes, so a
// default-constructed object is what every reader starts from.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "Audio/Plugin/CMIDICCSetting.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"
#include "Runtime/CObjectsFactory.h"
#include "Serialization/CDataBuffer.h"
#include "Serialization/CTypeSerializer.h"
#include "Serialization/CXmlDataObject.h"

namespace {

using namespace Vexa;
using Core::GetIdentifier;
using Runtime::CObjectsFactory;

std::string StoreText(const Serialization::ISerialize& object) {
  Serialization::CXmlDataObject xml("Object");
  if (!object.Serialize(xml)) return "<write failed>";
  char* text = nullptr;
  if (!xml.ToText(text)) return "<print failed>";
  std::string result(text);
  delete[] text;
  return result;
}

bool LoadText(const std::string& text, Serialization::IDeSerialize& object) {
  Serialization::CXmlDataObject xml("Object");
  return xml.FromText(text.c_str(), static_cast<int>(text.size())) && object.DeSerialize(xml);
}

// The typed record of object, read back through the registry as I.
template <class I>
std::unique_ptr<I> ThroughTypedRecord(const I& object) {
  Serialization::CXmlDataObject xml("Object");
  if (!Serialization::WriteRuntimeObject(xml, "object", &object)) return nullptr;
  char* text = nullptr;
  if (!xml.ToText(text)) return nullptr;
  Serialization::CXmlDataObject back("Object");
  const bool parsed = back.FromText(text, static_cast<int>(std::string(text).size()));
  delete[] text;
  I* read = nullptr;
  const bool ok = parsed && Serialization::ReadRuntimeObject(back, "object", read);
  std::unique_ptr<I> owned(read);
  return ok ? std::move(owned) : nullptr;
}

float Evaluate(const Math::IFunction& f) { return f.GetValue(0.25f); }
float Evaluate(const Math::IBinaryFunction& f) { return f.GetValue(0.25f, 0.5f); }
float Evaluate(const Math::IConstant& f) { return f.GetValue(); }

bool SameValue(float a, float b) { return a == b || (a != a && b != b); }

// Two objects made from the pair: the second reads the first's record and
// writes it again unchanged; clones and the typed record agree.
template <class I>
void CheckInterfacePair(const std::string& classId) {
  SCOPED_TRACE(classId);
  auto& registry = CObjectsFactory::GetInstance();
  std::unique_ptr<I> made(static_cast<I*>(registry.CreateAs(classId.c_str(), GetIdentifier<I>())));
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(std::string(made->GetTypeID()), classId);
  const float value = Evaluate(*made);

  const std::string record = StoreText(*made);
  std::unique_ptr<I> reader(static_cast<I*>(registry.CreateAs(classId.c_str(), GetIdentifier<I>())));
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(LoadText(record, *reader));
  EXPECT_EQ(StoreText(*reader), record);
  EXPECT_TRUE(SameValue(Evaluate(*reader), value));

  std::unique_ptr<I> clone(made->Clone());
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(StoreText(*clone), record);
  EXPECT_TRUE(SameValue(Evaluate(*clone), value));

  std::unique_ptr<I> typed = ThroughTypedRecord(*made);
  ASSERT_NE(typed, nullptr);
  EXPECT_EQ(std::string(typed->GetTypeID()), classId);
  EXPECT_EQ(StoreText(*typed), record);
}

// The classes registered only as themselves, handled with their own types.
template <class T>
void CheckSelfOnly() {
  const char* classId = GetIdentifier<T>();
  SCOPED_TRACE(classId);
  auto& registry = CObjectsFactory::GetInstance();
  std::unique_ptr<T> made(static_cast<T*>(registry.Create(classId)));
  ASSERT_NE(made, nullptr);
  EXPECT_STREQ(made->GetTypeID(), classId);
  const std::string record = StoreText(*made);
  std::unique_ptr<T> reader(static_cast<T*>(registry.Create(classId)));
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(LoadText(record, *reader));
  EXPECT_EQ(StoreText(*reader), record);
}

TEST(RegisteredClasses, EveryRegisteredPairMakesAnObjectThatReadsBackItsOwnRecord) {
  const std::map<std::string, std::function<void(const std::string&)>> interfaces = {
      {GetIdentifier<Math::IFunction>(), &CheckInterfacePair<Math::IFunction>},
      {GetIdentifier<Math::IBinaryFunction>(), &CheckInterfacePair<Math::IBinaryFunction>},
      {GetIdentifier<Math::IConstant>(), &CheckInterfacePair<Math::IConstant>},
  };
  const std::map<std::string, std::function<void()>> selfOnly = {
      {GetIdentifier<Audio::Plugin::CMIDICCSetting>(), &CheckSelfOnly<Audio::Plugin::CMIDICCSetting>},
      {GetIdentifier<Serialization::CDataBuffer>(), &CheckSelfOnly<Serialization::CDataBuffer>},
  };

  std::map<std::string, int> interfacePairs;  // class -> pairs other than itself
  std::map<std::string, bool> selfPairs;
  const std::vector<std::string> keys = CObjectsFactory::GetInstance().GetKeys();
  ASSERT_FALSE(keys.empty());
  for (const std::string& key : keys) {
    // Identifiers are braced GUIDs: the class ends at the first "}-".
    const size_t cut = key.find("}-");
    ASSERT_NE(cut, std::string::npos) << key;
    const std::string classId = key.substr(0, cut + 1);
    const std::string interfaceId = key.substr(cut + 2);
    if (interfaceId == classId) {
      selfPairs[classId] = true;
      continue;
    }
    const auto check = interfaces.find(interfaceId);
    ASSERT_NE(check, interfaces.end()) << "no check for the interface of " << key;
    check->second(classId);
    ++interfacePairs[classId];
  }
  for (const auto& self : selfPairs) {
    if (interfacePairs.count(self.first)) continue;
    const auto check = selfOnly.find(self.first);
    ASSERT_NE(check, selfOnly.end()) << "no check for " << self.first;
    check->second();
  }
  // Each class is registered as itself too.
  for (const auto& pair : interfacePairs) EXPECT_TRUE(selfPairs.count(pair.first)) << pair.first;
}

}  // namespace
