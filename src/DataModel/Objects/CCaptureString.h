#pragma once

#include "Core/CCapture.h"
#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "DataModel/Objects/CStringInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"

namespace Vexa::DataModel::Objects {

// A read-only string object: its own copy of a text, never null, with a
// description. The description's default is not applied by the constructor.
class CConstCaptureString : public virtual IConstCaptureString, public virtual Core::CCapture {
 public:
  CConstCaptureString() = default;
  CConstCaptureString(const CConstCaptureString&) = delete;
  CConstCaptureString& operator=(const CConstCaptureString&) = delete;
  ~CConstCaptureString() override = default;

  // Valid until the next change; an empty text when nothing is stored.
  const char* GetValue() const override { return m_value.GetText(); }
  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  const IConstStringInfo& GetInfo() const override { return m_info; }
  const IConstStringInfo& GetInfo() override { return m_info; }

  CStringInfo& GetWritableInfo() { return m_info; }

 protected:
  Core::CCharString& GetStoredValue() { return m_value; }
  void NotifyValueChanged() const { m_valueChangedEvent.Notify(); }

 private:
  CStringInfo m_info;
  Core::CCharString m_value;
  mutable Core::CEventProvider m_valueChangedEvent;
};

// The writable string object: SetValue does nothing for the stored text
// (compared byte for byte, null as empty); otherwise it stores through
// StoreValue and notifies the value-changed event.
class CCaptureString : public CConstCaptureString, public virtual ICaptureString {
 public:
  CCaptureString() = default;

  void SetValue(const char* text) override;

 protected:
  // Stores a copy of the text; derived strings also act on the new text.
  virtual void StoreValue(const char* text);
};

}  // namespace Vexa::DataModel::Objects
