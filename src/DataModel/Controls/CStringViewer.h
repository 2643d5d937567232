#pragma once

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "Core/TIConnect.h"
#include "DataModel/Objects/IConstStringInfo.h"

namespace Vexa::DataModel::Controls {

// A string object that stays while the object it forwards to (not owned) is
// re-bound: reads go to the bound object, its changes come back as this
// viewer's value-changed event, and re-binding fires that event only when
// the new text differs byte for byte. The capture state is this viewer's
// own (a control's edit), never the bound object's. GUI thread only.
//
// A null object at construction binds GetPlaceholderString(); a null in
// ConnectString keeps the current binding (and asserts in debug builds).
class CBaseStringViewer : public virtual Objects::IConstCaptureString {
 public:
  explicit CBaseStringViewer(const Objects::IConstCaptureString* text);
  CBaseStringViewer(const CBaseStringViewer&) = delete;
  CBaseStringViewer& operator=(const CBaseStringViewer&) = delete;
  ~CBaseStringViewer() override;

  void ConnectString(const Objects::IConstCaptureString* text);

  const char* GetValue() const override;
  Core::IEventProvider& GetValueChangedEvent() const override;
  const Objects::IConstStringInfo& GetInfo() const override;
  const Objects::IConstStringInfo& GetInfo() override;
  bool IsCaptured() const override;
  Core::IEventProvider& GetCaptureStartedEvent() const override;
  Core::IEventProvider& GetCaptureEndedEvent() const override;

 protected:
  bool m_captured;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;

 private:
  mutable Core::CEventProvider m_valueChangedEvent;
  const Objects::IConstCaptureString* m_pString;
  Core::TConstCommand<Core::INotify> m_valueListener;
};

// The text of "TEXT" and "TOOLTIP".
class CStringViewer : public CBaseStringViewer,
                      public virtual Core::TIConnect<const Objects::IConstCaptureString> {
 public:
  explicit CStringViewer(const Objects::IConstCaptureString* text) : CBaseStringViewer(text) {}
  void Connect(const Objects::IConstCaptureString* text) override { ConnectString(text); }
};

// The text of an edit field: writes pass to the bound object unchanged, and
// an edit is bracketed like a parameter control's gesture (starts not
// counted, a stop without a start does nothing, this control's listeners
// hear it before the bound object).
class CStringControl : public CBaseStringViewer,
                       public virtual Objects::ICaptureString,
                       public virtual Core::TIConnect<Objects::ICaptureString> {
 public:
  explicit CStringControl(Objects::ICaptureString* text);

  void Connect(Objects::ICaptureString* text) override;
  void SetValue(const char* text) override;
  void StartCapture() override;
  void StopCapture() override;

 private:
  Objects::ICaptureString* m_pWritable;
};

}  // namespace Vexa::DataModel::Controls
