#pragma once

#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"
#include "DataModel/TICaptureObjectWrapper.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// A read-only parameter whose value is a surface at two parameters' values,
// surface(x, y), computed when asked and not clamped (the skin's
// SURFACE_VALUE_PARAM). Its description follows the surface's z axis; it is
// captured while any input is, and it takes a replaced or disconnected
// input's gesture along as CCaptureCurveValueParam does.
class CCaptureSurfaceValueParam : public virtual TIConstCaptureObjectWrapper<float, IConstParamInfo> {
 public:
  CCaptureSurfaceValueParam(IConstCaptureSurface* surface = nullptr, IConstCaptureParam* xParam = nullptr,
                            IConstCaptureParam* yParam = nullptr);
  CCaptureSurfaceValueParam(const CCaptureSurfaceValueParam&) = delete;
  CCaptureSurfaceValueParam& operator=(const CCaptureSurfaceValueParam&) = delete;
  ~CCaptureSurfaceValueParam() override;

  // No input is owned; null is allowed. Setting an input notifies no value change.
  void SetSurface(IConstCaptureSurface* surface);
  void SetXParam(IConstCaptureParam* xParam);
  void SetYParam(IConstCaptureParam* yParam);
  void Disconnect() override;

  float GetValue() const override;
  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  const IConstParamInfo& GetInfo() const override { return m_info; }
  const IConstParamInfo& GetInfo() override { return m_info; }
  Core::IEventProvider& GetCaptureStartedEvent() const override { return m_captureStartedEvent; }
  Core::IEventProvider& GetCaptureEndedEvent() const override { return m_captureEndedEvent; }
  bool IsCaptured() const override { return m_xCaptured || m_yCaptured || m_surfaceCaptured; }

 private:
  using Command = Core::TCommand<CCaptureSurfaceValueParam>;

  void SetParamInput(IConstCaptureParam*& slot, IConstCaptureParam* param, bool& flag, Command& changed,
                     Command& started, Command& ended);
  void OnInputChanged();
  void OnSurfaceInfoChanged();
  void OnXCaptureStarted() { StartInputCapture(m_xCaptured); }
  void OnXCaptureEnded() { EndInputCapture(m_xCaptured); }
  void OnYCaptureStarted() { StartInputCapture(m_yCaptured); }
  void OnYCaptureEnded() { EndInputCapture(m_yCaptured); }
  void OnSurfaceCaptureStarted() { StartInputCapture(m_surfaceCaptured); }
  void OnSurfaceCaptureEnded() { EndInputCapture(m_surfaceCaptured); }
  void StartInputCapture(bool& flag);
  void EndInputCapture(bool& flag);
  void NotifyCaptureTransition(bool wasCaptured);

  mutable Core::CEventProvider m_valueChangedEvent;
  mutable Core::CEventProvider m_captureStartedEvent;
  mutable Core::CEventProvider m_captureEndedEvent;
  IConstCaptureSurface* m_pSurface;
  IConstCaptureParam* m_pXParam;
  IConstCaptureParam* m_pYParam;
  CParamInfo m_info;
  bool m_xCaptured;
  bool m_yCaptured;
  bool m_surfaceCaptured;
  // One listener per input, so x and y may be the same parameter.
  Command m_surfaceChangedCommand;
  Command m_xChangedCommand;
  Command m_yChangedCommand;
  Command m_infoCommand;
  Command m_xStartedCommand;
  Command m_xEndedCommand;
  Command m_yStartedCommand;
  Command m_yEndedCommand;
  Command m_surfaceStartedCommand;
  Command m_surfaceEndedCommand;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
