// The XML data object reading any text (project streams, presets): a
// document it accepts is read with every kind of read, into nested objects,
// and printed.
#include <cstring>

#include "FuzzSupport.h"
#include "Serialization/CXmlDataObject.h"
#include "Serialization/IDeSerialize.h"
#include "Serialization/IReadDataStream.h"

namespace {

using Vexa::Serialization::IReadDataStream;

const char* const kKeys[] = {"version", "a", "value", "item0", "_-0"};

// Reads each key as every type and descends into the objects, a few levels deep.
class CReadEverything : public virtual Vexa::Serialization::IDeSerialize {
 public:
  explicit CReadEverything(int depth) : m_depth(depth) {}
  bool DeSerialize(const IReadDataStream& stream) override {
    for (const char* key : kKeys) {
      int i = 0;
      float f = 0.f;
      double d = 0.;
      bool b = false;
      stream.ReadInt(key, i);
      stream.ReadFloat(key, f);
      stream.ReadDouble(key, d);
      stream.ReadBool(key, b);
      char* text = nullptr;
      if (stream.ReadString(key, text)) {
        volatile size_t length = std::strlen(text);
        (void)length;
        delete[] text;
      }
      unsigned char* bytes = nullptr;
      int size = 0;
      if (stream.ReadData(key, bytes, size)) {
        if (size < 0 || (size > 0 && !bytes)) VexaFuzz::Fail("a data block with a broken size");
        for (int k = 0; k < size; ++k) m_sum += bytes[k];
        delete[] bytes;
      }
      if (m_depth > 0) {
        CReadEverything inner(m_depth - 1);
        stream.ReadObject(key, inner);
        m_sum += inner.m_sum;
      }
    }
    return true;
  }

 private:
  int m_depth;
  unsigned m_sum = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 24)) return 0;
  Vexa::Serialization::CXmlDataObject xml("Fuzz");
  if (!xml.FromText(reinterpret_cast<const char*>(data), static_cast<int>(size))) return 0;
  CReadEverything reader(3);
  reader.DeSerialize(xml);
  // Printed, not parsed again: TinyXML prints some odd declarations it read
  // in a form it refuses, and no reader of ours prints a document it loaded.
  char* text = nullptr;
  if (!xml.ToText(text)) VexaFuzz::Fail("a parsed document could not be printed");
  delete[] text;
  return 0;
}
