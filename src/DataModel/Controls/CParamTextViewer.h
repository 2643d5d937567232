#pragma once

#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "Core/IUpdate.h"
#include "Core/TCommand.h"
#include "Core/TIConnect.h"
#include "DataModel/Controls/IParamTextViewer.h"
#include "DataModel/Objects/CParamDataToText.h"

namespace Vexa::DataModel::Controls {

// A parameter (not owned) as text: its value run through the viewer's own
// converter, refreshed when the value, the parameter's description or the
// converter's settings change; the value-changed event fires only when the
// text changed. Boolean and integer parameters get the number format "%.0f"
// at construction. The capture events relay the parameter's. GUI thread only.
//
// A null parameter at construction binds GetPlaceholderParam(); a null in
// ConnectParam keeps the current binding (and asserts in debug builds).
class CBaseParamTextViewer : public virtual IParamTextViewer, public virtual Core::IUpdate {
 public:
  explicit CBaseParamTextViewer(const Objects::IConstCaptureParam* param);
  CBaseParamTextViewer(const CBaseParamTextViewer&) = delete;
  CBaseParamTextViewer& operator=(const CBaseParamTextViewer&) = delete;
  ~CBaseParamTextViewer() override;

  // Moves the four listeners to the parameter and its description, copies
  // the description into the converter and refreshes the text.
  virtual void ConnectParam(const Objects::IConstCaptureParam* param);

  // Template, format, suffix and digits, set by the skin builders; every
  // change refreshes the text.
  Objects::CParamDataToText& GetConverter() { return m_converter; }

  // Never null.
  const char* GetValue() const override;
  Core::IEventProvider& GetValueChangedEvent() const override;
  bool IsCaptured() const override;
  Core::IEventProvider& GetCaptureStartedEvent() const override;
  Core::IEventProvider& GetCaptureEndedEvent() const override;
  const Objects::IConstCaptureParam& GetParam() const override;
  void Update() override;

  // Relays of the parameter's capture-started and capture-ended events.
  void OnCaptureStarted();
  void OnCaptureEnded();
  void OnParamInfoChanged();

 protected:
  void NotifyValueChanged() const { m_valueChangedEvent.Notify(); }
  Core::CCharString& GetStoredText() { return m_text; }

 private:
  void DetachParam();

  Objects::CParamDataToText m_converter;
  Core::CCharString m_text;
  const Objects::IConstCaptureParam* m_pParam;
  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  Core::TCommand<Core::IUpdate> m_valueListener;
  Core::TCommand<CBaseParamTextViewer> m_captureStartListener;
  Core::TCommand<CBaseParamTextViewer> m_captureEndListener;
  Core::TCommand<CBaseParamTextViewer> m_infoListener;
};

// The read-only text of "PARAM_TEXT", tooltips, menu buttons and rulers.
class CParamTextViewer : public CBaseParamTextViewer,
                         public virtual Core::TIConnect<const Objects::IConstCaptureParam> {
 public:
  explicit CParamTextViewer(const Objects::IConstCaptureParam* param) : CBaseParamTextViewer(param) {}
  void Connect(const Objects::IConstCaptureParam* param) override { ConnectParam(param); }
};

// The text of an edit box: typed text is read as a number from its start as
// strtod reads it, in the classic locale (leading blanks, sign, decimals,
// exponent; a unit after it is ignored), limited to the parameter's range
// and written unrounded; 1e999 writes the maximum.
// The text then returns to the formatted value, so a text that is no number
// fires the value-changed event twice and leaves the parameter alone. Captures
// go straight to the parameter; a stop goes to the parameter the last start
// reached, once (without a start it does nothing), and Connect to another
// parameter or destruction first ends a capture still open.
class CParamTextControl : public CBaseParamTextViewer,
                          public virtual IParamTextControl,
                          public virtual Core::TIConnect<Objects::ICaptureParam> {
 public:
  explicit CParamTextControl(Objects::ICaptureParam* param);
  ~CParamTextControl() override;

  void Connect(Objects::ICaptureParam* param) override;
  // Hexadecimal numbers and the words inf and nan write nothing.
  void SetValue(const char* text) override;
  void StartCapture() override;
  void StopCapture() override;
  const Objects::IConstCaptureParam& GetParam() const override;
  Objects::ICaptureParam& GetParam() override;

 private:
  Objects::ICaptureParam* m_pParam;
  // Where the open capture began; null when none is open.
  Objects::ICaptureParam* m_pCaptured;
};

}  // namespace Vexa::DataModel::Controls
