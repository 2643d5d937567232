#pragma once

#include <string>
#include <vector>

#include "Core/CCapture.h"
#include "Core/CEventProvider.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "datamodel/Support/DataModelTestSupport.h"

namespace ControlsTest {

using DataModelTest::CEventRecorder;

// A parameter that records what reaches it: every StartCapture and
// StopCapture call and every written value, unfiltered (a proxy or wrapper
// passes NaN and out-of-range values on). Its value is what was last written;
// value-changed fires on each change. Captures behave like a model
// parameter's (a flag, events on transitions only).
class CRecordingParam : public virtual Vexa::DataModel::Objects::ICaptureParam,
                        public virtual Vexa::Core::CCapture {
 public:
  CRecordingParam(Vexa::DataModel::Objects::EParamType type, float minimum, float maximum, float value = 0.f,
                  float defaultValue = 0.f)
      : m_info(nullptr, minimum, type, maximum, defaultValue), m_value(value) {}

  float GetValue() const override { return m_value; }
  void SetValue(float value) override {
    writes.push_back(value);
    if (value == m_value) return;
    m_value = value;
    m_valueChangedEvent.Notify();
  }
  Vexa::Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  const Vexa::DataModel::Objects::IConstParamInfo& GetInfo() const override { return m_info; }
  const Vexa::DataModel::Objects::IConstParamInfo& GetInfo() override { return m_info; }
  void StartCapture() override {
    ++starts;
    CCapture::StartCapture();
  }
  void StopCapture() override {
    ++stops;
    CCapture::StopCapture();
  }

  Vexa::DataModel::Objects::CParamInfo& Info() { return m_info; }

  int starts = 0;
  int stops = 0;
  std::vector<float> writes;

 private:
  Vexa::DataModel::Objects::CParamInfo m_info;
  float m_value;
  mutable Vexa::Core::CEventProvider m_valueChangedEvent;
};

}  // namespace ControlsTest
