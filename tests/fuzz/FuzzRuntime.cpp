// Runtime-typed records (the "isNull", "type", "content" of every stored math
// object and MIDI setting): the input is a document whose "object" names a
// class by identifier; it is created through the module's registry as each
// interface a record can be read as, read from the fuzzed content, then
// evaluated, cloned, stored and read back.
#include <cmath>
#include <memory>
#include <string>

#include "Audio/Plugin/CMIDICCSetting.h"
#include "FuzzSupport.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"
#include "Serialization/CDataBuffer.h"
#include "Serialization/CTypeSerializer.h"
#include "Serialization/CXmlDataObject.h"

namespace {

using namespace Vexa;

// Extremes, NaN and infinity sit beside ordinary values, so range checks and index computations in
// a function meet inputs that compare oddly or overflow.
const float kPoints[] = {-1e30f, -2.f, -0.5f, 0.f, 0.25f, 1.f, 1e30f, NAN, INFINITY};

// The Use overloads let Exercise treat each type alike; the volatile sink keeps the evaluations
// from being optimized away.
void Use(const Math::IConstant& f) {
  volatile float sink = f.GetValue();
  (void)sink;
}
void Use(const Math::IFunction& f) {
  volatile float sink = 0.f;
  for (float x : kPoints) sink = sink + f.GetValue(x);
}
void Use(const Math::IBinaryFunction& f) {
  volatile float sink = 0.f;
  // Nine x values by four y values make 36 evaluations per function.
  for (float x : kPoints)
    for (float y : {-1.f, 0.f, 0.5f, NAN}) sink = sink + f.GetValue(x, y);
}
// These two types have nothing to evaluate, but Exercise needs an overload for them to compile.
void Use(const Audio::Plugin::CMIDICCSetting&) {}
void Use(const Serialization::CDataBuffer&) {}

// Serves the math interfaces; for the two types below, overload resolution prefers the exact
// non-template match.
template <class I>
I* CloneOf(const I& object) {
  return object.Clone();
}
Audio::Plugin::CMIDICCSetting* CloneOf(const Audio::Plugin::CMIDICCSetting& object) {
  return new Audio::Plugin::CMIDICCSetting(object);
}
// Null means that no clone is tested, and Exercise skips that step.
Serialization::CDataBuffer* CloneOf(const Serialization::CDataBuffer&) { return nullptr; }

template <class I>
std::unique_ptr<I> Read(const Serialization::IReadDataStream& stream) {
  // Starts as null so that a record that creates nothing yields an empty result; otherwise the
  // returned pointer takes ownership.
  I* object = nullptr;
  Serialization::ReadRuntimeObject(stream, "object", object);
  return std::unique_ptr<I>(object);
}

template <class I>
void Exercise(const Serialization::CXmlDataObject& xml) {
  std::unique_ptr<I> object = Read<I>(xml);
  // An ordinary outcome, not a finding: the record may be damaged, or name a class that does not
  // fit I.
  if (!object) return;
  Use(*object);
  std::unique_ptr<I> clone(CloneOf(*object));
  if (clone) Use(*clone);

  Serialization::CXmlDataObject stored("Fuzz");
  Serialization::WriteRuntimeObject(stored, "object", object.get());
  char* text = nullptr;
  if (!stored.ToText(text)) VexaFuzz::Fail("a stored object could not be printed");
  const std::string printed(text);
  // ToText allocates the array and the caller frees it, so the text is copied into a string first.
  delete[] text;
  Serialization::CXmlDataObject back("Fuzz");
  if (!back.FromText(printed.c_str(), static_cast<int>(printed.size())))
    VexaFuzz::Fail("a stored object could not be parsed again");
  std::unique_ptr<I> again = Read<I>(back);
  // Stricter than the first read: the input may be refused, but a record written from a live
  // object has to create one again.
  if (!again) VexaFuzz::Fail("a stored object could not be created again from its record");
  Use(*again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20)) return 0;
  Serialization::CXmlDataObject xml("Fuzz");
  if (!xml.FromText(reinterpret_cast<const char*>(data), static_cast<int>(size))) return 0;
  // The same document is tried as five types in turn. Exercise takes it as const, so one attempt
  // does not alter what the next one reads.
  Exercise<Math::IFunction>(xml);
  Exercise<Math::IBinaryFunction>(xml);
  Exercise<Math::IConstant>(xml);
  Exercise<Audio::Plugin::CMIDICCSetting>(xml);
  Exercise<Serialization::CDataBuffer>(xml);
  return 0;
}
