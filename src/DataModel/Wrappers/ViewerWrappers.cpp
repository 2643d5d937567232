/*
 * Makes the wrappers by handing a target's getter, setter, capture calls and event addresses to
 * the generic wrapper templates. Each factory rejects a null target first, because it then reads
 * the target's present value as the default of the parameter record. That default is read once, at
 * creation; later changes are seen through the events passed along, where there are any. The
 * events are passed by address, so the target has to outlive its wrapper's connections.
 */
#include "DataModel/Wrappers/ViewerWrappers.h"

#include "DataModel/Objects/CEnumToText.h"

namespace Vexa::DataModel {

using Controls::CParamControl;
using Controls::ICurveViewer;
using Controls::IParamViewer;
using Controls::IParamViewerConfig;
using Objects::CParamInfo;
using Objects::IConstParamInfo;

// Explicit instantiations emit the template members in this translation unit. A new factory with
// another target or value type needs its own lines here if the member definitions are not visible
// in the template's header.
template class TConstCaptureValueWrapper<IParamViewerConfig, IConstParamInfo, CParamInfo, int>;
template class TCaptureValueWrapper<IParamViewerConfig, IConstParamInfo, CParamInfo, int>;
template class TConstCaptureValueWrapper<IParamViewerConfig, IConstParamInfo, CParamInfo, float>;
template class TCaptureValueWrapper<IParamViewerConfig, IConstParamInfo, CParamInfo, float>;
template class TConstCaptureValueWrapper<ICurveViewer, IConstParamInfo, CParamInfo, bool>;
template class TCaptureValueWrapper<ICurveViewer, IConstParamInfo, CParamInfo, bool>;
template class TConstCaptureValueWrapper<CParamControl, IConstParamInfo, CParamInfo, float>;
template class TCaptureValueWrapper<CParamControl, IConstParamInfo, CParamInfo, float>;
// Only the const form is needed for a plain viewer, since meters are read and never written.
template class TConstCaptureValueWrapper<IParamViewer, IConstParamInfo, CParamInfo, float>;

namespace {

// The limits and default are passed on unchanged: a configuration with 3 positions gives minimum
// 0, maximum 1 and default 3.
CParamInfo MakeInfo(const char* name, Objects::EParamType type, float minimum, float maximum,
                    float defaultValue) {
  // Made as float so the record keeps the float value-to-text, then typed.
  CParamInfo info(name, minimum, Objects::kParamTypeFloat, maximum, defaultValue);
  info.SetType(type);
  return info;
}

}  // namespace

ICaptureParamWrapper* CreatePositionsCountWrapper(IParamViewerConfig* config, const char* name) {
  if (!config) return nullptr;
  return CreateCaptureValueWrapper(
      config,
      MakeInfo(name, Objects::kParamTypeInteger, 0.f, 1.f, static_cast<float>(config->GetPositionsCount())),
      &IParamViewerConfig::GetPositionsCount, &IParamViewerConfig::SetPositionsCount, nullptr, nullptr);
}

ICaptureParamWrapper* CreateZoomWrapper(IParamViewerConfig* config, const char* name, float maxZoom) {
  if (!config) return nullptr;
  // Without capture calls the two null arguments keep their places, so that the event lands in the
  // parameter meant for it.
  return CreateCaptureValueWrapper(config,
                                   MakeInfo(name, Objects::kParamTypeFloat, 1.f, maxZoom, config->GetZoom()),
                                   &IParamViewerConfig::GetZoom, &IParamViewerConfig::SetZoom, nullptr,
                                   nullptr, &config->GetZoomChangedEvent());
}

ICaptureParamWrapper* CreateOffsetWrapper(IParamViewerConfig* config, const char* name) {
  if (!config) return nullptr;
  return CreateCaptureValueWrapper(config,
                                   MakeInfo(name, Objects::kParamTypeFloat, 0.f, 1.f, config->GetOffset()),
                                   &IParamViewerConfig::GetOffset, &IParamViewerConfig::SetOffset, nullptr,
                                   nullptr, &config->GetOffsetChangedEvent());
}

ICaptureParamWrapper* CreateOrientationWrapper(ICurveViewer* view, const char* name) {
  if (!view) return nullptr;
  // Built directly instead of through MakeInfo, because the record also needs the text converter.
  // A vertical view gives default 1, a horizontal one 0.
  CParamInfo info(name, 0.f, Objects::kParamTypeBoolean, 1.f, view->IsVertical() ? 1.f : 0.f, nullptr,
                  new Objects::CEnumToText(0, "horizontal;vertical"));
  return CreateCaptureValueWrapper(view, info, &ICurveViewer::IsVertical, &ICurveViewer::SetVertical, nullptr,
                                   nullptr);
}

ICaptureParamWrapper* CreateControlValueWrapper(CParamControl* control, const char* name) {
  if (!control) return nullptr;
  const Core::IConstCapture& capture = control->GetParamCapture();
  // The getter comes from the viewer interface, the setter and capture calls from the control
  // interface. The value travels as float although the record is typed integer, so 0.4 is not
  // rounded on this path.
  return CreateCaptureValueWrapper(
      control, MakeInfo(name, Objects::kParamTypeInteger, 0.f, 1.f, control->GetNormalizedValue()),
      &IParamViewer::GetNormalizedValue, &Controls::IParamControl::SetNormalizedValue,
      &Controls::IParamControl::StartParamCapture, &Controls::IParamControl::StopParamCapture,
      &control->GetNormalizedValueChangedEvent(), &capture.GetCaptureStartedEvent(),
      &capture.GetCaptureEndedEvent());
}

IConstCaptureParamWrapper* CreateMeterValueWrapper(IParamViewer* viewer, const char* name) {
  if (!viewer) return nullptr;
  const Core::IConstCapture& capture = viewer->GetParamCapture();
  // No setter and no capture calls are passed, yet the capture events are, so a reader can still
  // follow a capture begun elsewhere.
  return CreateConstCaptureValueWrapper(
      viewer, MakeInfo(name, Objects::kParamTypeFloat, 0.f, 1.f, viewer->GetNormalizedValue()),
      &IParamViewer::GetNormalizedValue, &viewer->GetNormalizedValueChangedEvent(),
      &capture.GetCaptureStartedEvent(), &capture.GetCaptureEndedEvent());
}

}  // namespace Vexa::DataModel
