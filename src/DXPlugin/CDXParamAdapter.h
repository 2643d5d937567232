#pragma once

#include "Containers/TIVector.h"
#include "DataModel/Objects/IParamInfo.h"
#include "Sdk/DMO/MediaParams.h"
#include "System/CMTEventProvider.h"

namespace VexaExt::DXPlugin {

// One DX parameter as a data-model parameter: the value lives in the media
// parameters, so reads and writes go through them and every change made by
// the editor or the core also reaches the host.
//
// Writing does not fire the value-changed event here: the media parameters
// call NotifyValueChanged whenever the current value changes, whoever changed
// it (host, envelope, editor). Events notify under their own lock, so that
// may happen on the host's or the streaming thread.
class CDXParamAdapter : public virtual Vexa::DataModel::Objects::ICaptureParam {
 public:
  using TInfos = Vexa::Containers::TIConstVector<Vexa::DataModel::Objects::IConstParamInfo>;

  CDXParamAdapter() = default;
  CDXParamAdapter(const CDXParamAdapter&) = delete;
  CDXParamAdapter& operator=(const CDXParamAdapter&) = delete;

  // dxIndex in the media parameters, infoIndex in the descriptions (not owned).
  void Setup(int dxParamIndex, int infoParamIndex, const TInfos* descriptions);
  // Neither is owned; null disconnects.
  void SetMediaParams(DMO::IMediaParams* params, DMO::IMediaParamsUICallback* callback);

  // 0 until the media parameters are set.
  float GetValue() const override;
  // Limited to the range, applied when idle and passed to the host.
  void SetValue(float value) override;
  Vexa::Core::IEventProvider& GetValueChangedEvent() const override { return valueChangedEvent; }
  const Vexa::DataModel::Objects::IConstParamInfo& GetInfo() const override;
  const Vexa::DataModel::Objects::IConstParamInfo& GetInfo() override;

  // A gesture is a flag: starting twice tells the host once.
  void StartCapture() override;
  void StopCapture() override;
  bool IsCaptured() const override { return isCaptured; }
  Vexa::Core::IEventProvider& GetCaptureStartedEvent() const override { return captureStartedEvent; }
  Vexa::Core::IEventProvider& GetCaptureEndedEvent() const override { return captureEndedEvent; }

  void NotifyValueChanged() const { valueChangedEvent.Notify(); }
  int GetDXIndex() const { return dxIndex; }

 private:
  int dxIndex = 0;
  int infoIndex = 0;
  DMO::IMediaParams* mediaParams = nullptr;
  DMO::IMediaParamsUICallback* uiCallback = nullptr;
  const TInfos* infos = nullptr;
  mutable Vexa::System::CMTEventProvider valueChangedEvent;
  mutable Vexa::System::CMTEventProvider captureStartedEvent;
  mutable Vexa::System::CMTEventProvider captureEndedEvent;
  bool isCaptured = false;
};

}  // namespace VexaExt::DXPlugin
