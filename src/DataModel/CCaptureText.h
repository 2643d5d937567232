#pragma once

#include "Core/CCapture.h"
#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "DataModel/TICaptureValue.h"

namespace Vexa::DataModel {

// A plain observable text without a description (a tooltip's text, say).
// Unlike string objects it notifies on every SetValue, even an unchanged one.
class CCaptureText : public virtual TICaptureValue<const char*>, public virtual Core::CCapture {
 public:
  explicit CCaptureText(const char* text = nullptr);
  CCaptureText(const CCaptureText&) = delete;
  CCaptureText& operator=(const CCaptureText&) = delete;
  ~CCaptureText() override = default;

  // Never null: an empty text when none is set.
  const char* GetValue() const override { return m_text.GetText(); }
  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  void SetValue(const char* text) override;

 private:
  Core::CCharString m_text;
  mutable Core::CEventProvider m_valueChangedEvent;
};

}  // namespace Vexa::DataModel
