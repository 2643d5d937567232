#pragma once

#include "Core/CEventProvider.h"
#include "Core/ICapture.h"
#include "Core/IValueChangedEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectWrapper.h"

namespace Vexa::DataModel::Objects {

// The common part of the read-only parameters whose value is a function at
// other parameters' values (CCaptureCurveValueParam, CCaptureSurfaceValueParam):
// the inputs it listens to, its gesture and its description. The value is
// computed by the derived class when asked; it notifies a change whenever
// an input changes, and counts as captured while any input is.
//
// Replacing or disconnecting an input takes its gesture along: a captured
// input that leaves ends the value's capture unless another input is still
// captured, and a captured input that arrives starts it.
class CFunctionValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo> {
 public:
  CFunctionValueParam(const CFunctionValueParam&) = delete;
  CFunctionValueParam& operator=(const CFunctionValueParam&) = delete;

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  const IConstParamInfo& GetInfo() const override { return m_info; }
  const IConstParamInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override;

 protected:
  // One input (the function or a parameter). Its own listeners: removing one
  // must not unsubscribe another input that happens to be the same object.
  class CInput {
   public:
    explicit CInput(CFunctionValueParam* owner);
    CInput(const CInput&) = delete;
    CInput& operator=(const CInput&) = delete;

    bool IsSet() const { return m_pValue != nullptr; }
    bool IsCaptured() const { return m_captured; }

   private:
    friend class CFunctionValueParam;
    void OnChanged();
    void OnCaptureStarted();
    void OnCaptureEnded();

    CFunctionValueParam* m_pOwner;
    const Core::IValueChangedEventProvider* m_pValue;
    const Core::IConstCapture* m_pCapture;
    bool m_captured;
    Core::TCommand<CInput> m_changedCommand;
    Core::TCommand<CInput> m_startedCommand;
    Core::TCommand<CInput> m_endedCommand;
  };

  CFunctionValueParam();

  // Replaces an input (null disconnects it); notifies no value change, only
  // a capture transition. The function input also gives the description:
  // infoEvent is its description's change event, and ReadInfo runs after the
  // input is set and whenever that event fires.
  template <class O>
  void SetInput(CInput& input, O* object, Core::IEventProvider* infoEvent = nullptr) {
    ReplaceInput(input, object, object, infoEvent);
  }

  // The description from the function input (called while it is set).
  virtual void ReadInfo() {}

  CParamInfo m_info;

 private:
  static constexpr int kMaxInputs = 3;

  void ReplaceInput(CInput& input, const Core::IValueChangedEventProvider* value,
                    const Core::IConstCapture* capture, Core::IEventProvider* infoEvent);
  void OnInfoChanged();
  void StartInputCapture(CInput& input);
  void EndInputCapture(CInput& input);
  void NotifyCaptureTransition(bool wasCaptured);

  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  CInput* m_inputs[kMaxInputs];
  int m_inputCount;
  Core::IEventProvider* m_pInfoEvent;
  CInput* m_pInfoInput;
  Core::TCommand<CFunctionValueParam> m_infoCommand;
};

}  // namespace Vexa::DataModel::Objects
