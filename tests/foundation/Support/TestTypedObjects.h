#pragma once

#include "Runtime/CObjectsFactory.h"
#include "Runtime/TObjectFactory.h"
#include "Serialization/CDataBuffer.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/ITypeSerializable.h"
#include "Serialization/IWriteDataStream.h"

namespace VexaTest {

// A curve-like interface whose objects are created at run time from their
// class identifier, as the math functions are.
class ITestCurve : public virtual Vexa::Serialization::ITypeSerializable {
 public:
  virtual float GetValue(float x) const = 0;
  virtual ITestCurve* Clone() const = 0;
};

// Counts the lines alive, so tests see leaks and double deletes as numbers.
class CTestLine : public virtual ITestCurve {
 public:
  CTestLine() { ++Live(); }
  CTestLine(float slope, float offset) : m_slope(slope), m_offset(offset) { ++Live(); }
  CTestLine(const CTestLine& source) : m_slope(source.m_slope), m_offset(source.m_offset) { ++Live(); }
  ~CTestLine() override { --Live(); }

  static int& Live() {
    static int live = 0;
    return live;
  }

  float GetValue(float x) const override { return m_slope * x + m_offset; }
  ITestCurve* Clone() const override { return new CTestLine(*this); }
  const char* GetTypeID() const override;

  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    const bool slope = stream.WriteFloat("slope", m_slope);
    const bool offset = stream.WriteFloat("offset", m_offset);
    return slope && offset;
  }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream& stream) override {
    const bool slope = stream.ReadFloat("slope", m_slope);
    const bool offset = stream.ReadFloat("offset", m_offset);
    return slope && offset;
  }

 private:
  float m_slope = 0.0f;
  float m_offset = 0.0f;
};

// A class whose identifier nobody registered.
class CTestUnregisteredCurve : public CTestLine {
 public:
  using CTestLine::CTestLine;
  const char* GetTypeID() const override { return "{9D6F1E20-0000-4C3B-8E5A-000000000000}"; }
  ITestCurve* Clone() const override { return new CTestUnregisteredCurve(*this); }
};

}  // namespace VexaTest

VEXA_IDENTIFIER(VexaTest::ITestCurve, "{5E8A13C7-2B6F-4D90-A4E1-C73B0F9D2A65}")
VEXA_IDENTIFIER(VexaTest::CTestLine, "{B04D7F3A-6C21-4E8B-9F57-1A2E3D4C5B6a}")

namespace VexaTest {

inline const char* CTestLine::GetTypeID() const { return Vexa::Core::GetIdentifier<CTestLine>(); }

// The registry is process-wide: the test classes and the data buffer are
// registered once, on first use.
inline void RegisterTestTypes() {
  static const bool registered = [] {
    using namespace Vexa::Runtime;
    using Vexa::Core::GetIdentifier;
    using Vexa::Serialization::CDataBuffer;
    CObjectsFactory& registry = CObjectsFactory::GetInstance();
    const char* line = GetIdentifier<CTestLine>();
    registry.Register(line, line, &TObjectFactory<CTestLine>::GetInstance());
    registry.Register(line, GetIdentifier<ITestCurve>(),
                      &TObjectFactory<CTestLine, ITestCurve>::GetInstance());
    const char* buffer = GetIdentifier<CDataBuffer>();
    registry.Register(buffer, buffer, &TObjectFactory<CDataBuffer>::GetInstance());
    return true;
  }();
  (void)registered;
}

}  // namespace VexaTest
