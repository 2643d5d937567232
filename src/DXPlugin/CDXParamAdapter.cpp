/*
 * Passes one parameter's reads to the media parameters and its writes and gestures to the host's
 * callback, keeping no copy of the value. Setup must come before GetInfo, which uses the
 * descriptions unchecked.
 */
#include "DXPlugin/CDXParamAdapter.h"

namespace VexaExt::DXPlugin {

void CDXParamAdapter::Setup(int dxParamIndex, int infoParamIndex, const TInfos* descriptions) {
  dxIndex = dxParamIndex;
  infoIndex = infoParamIndex;
  infos = descriptions;
}

void CDXParamAdapter::SetMediaParams(DMO::IMediaParams* params, DMO::IMediaParamsUICallback* callback) {
  mediaParams = params;
  uiCallback = callback;
}

float CDXParamAdapter::GetValue() const {
  DMO::MP_DATA value = 0.f;
  // A failed read gives 0, just like missing media parameters.
  if (!mediaParams || FAILED(mediaParams->GetParam(static_cast<DWORD>(dxIndex), &value))) return 0.f;
  return value;
}

void CDXParamAdapter::SetValue(float value) {
  // Without a callback the new value is dropped, not remembered for later.
  if (!uiCallback) return;
  DWORD index = static_cast<DWORD>(dxIndex);
  uiCallback->ParamsChanged(&index, 1, &value);
}

const Vexa::DataModel::Objects::IConstParamInfo& CDXParamAdapter::GetInfo() const {
  return *infos->GetAt(infoIndex);
}

const Vexa::DataModel::Objects::IConstParamInfo& CDXParamAdapter::GetInfo() {
  return *infos->GetAt(infoIndex);
}

void CDXParamAdapter::StartCapture() {
  if (isCaptured) return;
  // The gesture also works without a host: the flag and the event do not depend on the callback.
  if (uiCallback) {
    DWORD index = static_cast<DWORD>(dxIndex);
    uiCallback->ParamsBeginCapture(&index, 1);
  }
  // Set before the event, so that listeners already see the parameter as captured.
  isCaptured = true;
  captureStartedEvent.Notify();
}

void CDXParamAdapter::StopCapture() {
  if (!isCaptured) return;
  if (uiCallback) {
    DWORD index = static_cast<DWORD>(dxIndex);
    uiCallback->ParamsEndCapture(&index, 1);
  }
  isCaptured = false;
  captureEndedEvent.Notify();
}

}  // namespace VexaExt::DXPlugin
