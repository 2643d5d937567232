// How long the readers of stored data take on the sizes a damaged or a large
// file can have: a wide record (20,000 and 40,000 items, as a skin model
// state may grow) written, printed, parsed and read back; a document nested
// 100,000 levels deep, which must be refused without being parsed; and
// 100,000 messages logged, as a skin that warns inside a repeated template.
// Each figure is the best of a few runs. Build optimised and without the
// sanitizers (see bench/CMakeLists.txt), then run stored_data_bench.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "Core/TDynamicVector.h"
#include "CoreUtilities/CMemMessageLog.h"
#include "Serialization/CXmlDataObject.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/ISerializable.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/TVectorSerializer.h"

namespace {

using Vexa::Serialization::CXmlDataObject;
using Vexa::Serialization::IReadDataStream;
using Vexa::Serialization::IWriteDataStream;

// One item of the record: a nested object of three values, as a settings item.
struct CItem : Vexa::Serialization::ISerializable {
  int number = 0;
  float value = 0.f;
  bool enabled = false;
  bool Serialize(IWriteDataStream& stream) const override {
    bool result = stream.WriteInt("number", number);
    result = stream.WriteFloat("value", value) && result;
    return stream.WriteBool("enabled", enabled) && result;
  }
  bool DeSerialize(const IReadDataStream& stream) override {
    bool result = stream.ReadInt("number", number);
    result = stream.ReadFloat("value", value) && result;
    return stream.ReadBool("enabled", enabled) && result;
  }
};

using CItems = Vexa::Core::TDynamicVector<CItem>;

struct CRecord : Vexa::Serialization::ISerializable {
  CItems items;
  bool Serialize(IWriteDataStream& stream) const override {
    return Vexa::Serialization::TVectorSerializer<CItem>(items, "item").Serialize(stream);
  }
  bool DeSerialize(const IReadDataStream& stream) override {
    return Vexa::Serialization::TDynamicVectorDeSerializer<CItem>(items, "item").DeSerialize(stream);
  }
};

double BestMilliseconds(int runs, const std::function<void()>& body) {
  double best = 1e300;
  for (int i = 0; i < runs; ++i) {
    const auto start = std::chrono::steady_clock::now();
    body();
    const std::chrono::duration<double, std::milli> spent = std::chrono::steady_clock::now() - start;
    best = std::min(best, spent.count());
  }
  return best;
}

void WideRecord(int count) {
  CRecord record;
  record.items.SetSize(count, true);
  for (int i = 0; i < count; ++i) {
    record.items[i].number = i;
    record.items[i].value = 0.5f * static_cast<float>(i);
    record.items[i].enabled = i % 2 == 0;
  }
  std::string text;
  const double write = BestMilliseconds(3, [&] {
    CXmlDataObject document("Preset");
    document.WriteObject("record", record);
    char* printed = nullptr;
    document.ToText(printed);
    text = printed;
    delete[] printed;
  });
  bool ok = true;
  const double read = BestMilliseconds(3, [&] {
    CXmlDataObject document("Preset");
    CRecord copy;
    ok = document.FromText(text.c_str(), static_cast<int>(text.size())) &&
         document.ReadObject("record", copy) && copy.items.GetSize() == count &&
         copy.items[count - 1].number == count - 1;
  });
  std::printf("record of %6d items (%7.2f MB): write and print %8.2f ms, parse and read %8.2f ms%s\n", count,
              static_cast<double>(text.size()) / (1024.0 * 1024.0), write, read, ok ? "" : "  READ FAILED");
}

void DeepDocument(int depth) {
  std::string text = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";
  for (int i = 0; i < depth; ++i) text += "<a>";
  for (int i = 0; i < depth; ++i) text += "</a>";
  bool refused = true;
  const double spent = BestMilliseconds(5, [&] {
    CXmlDataObject document("a");
    refused = !document.FromText(text.c_str(), static_cast<int>(text.size()));
  });
  std::printf("document %6d deep (%7.2f MB): %s in %8.2f ms\n", depth,
              static_cast<double>(text.size()) / (1024.0 * 1024.0), refused ? "refused" : "READ (wrong)",
              spent);
}

void Logging(int count) {
  const double spent = BestMilliseconds(3, [&] {
    Vexa::CoreUtilities::CMemMessageLog log;
    for (int i = 0; i < count; ++i) log.Log(1, "Attribute 'width' is not a number; the default is used", 0);
  });
  std::printf("%6d messages logged: %8.2f ms\n", count, spent);
}

}  // namespace

int main() {
  WideRecord(20000);
  WideRecord(40000);
  DeepDocument(100000);
  Logging(5000);
  Logging(100000);
  return 0;
}
