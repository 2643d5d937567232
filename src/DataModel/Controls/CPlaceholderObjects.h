#pragma once

#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::DataModel::Controls {

// Process-wide stand-ins that viewers and controls bind when they are built
// on a null object, so that nothing dereferences null. Each has a default
// description (float 0..0, empty texts) and a fixed value (0, the identity
// curve, the average surface, the empty text); writes and captures are
// ignored and no event ever fires. Their events are locked, since viewers of
// any thread may add and remove listeners. Skin builders never rely on them:
// they pass the skin model's own placeholders.
Objects::ICaptureParam& GetPlaceholderParam();
const Objects::IConstCaptureCurve& GetPlaceholderCurve();
const Objects::IConstCaptureSurface& GetPlaceholderSurface();
Objects::ICaptureString& GetPlaceholderString();

// The object given, or the placeholder of its kind when it is null.
inline Objects::ICaptureParam* OrPlaceholder(Objects::ICaptureParam* param) {
  return param ? param : &GetPlaceholderParam();
}
inline const Objects::IConstCaptureParam* OrPlaceholder(const Objects::IConstCaptureParam* param) {
  return param ? param : &GetPlaceholderParam();
}
inline const Objects::IConstCaptureCurve* OrPlaceholder(const Objects::IConstCaptureCurve* curve) {
  return curve ? curve : &GetPlaceholderCurve();
}
inline const Objects::IConstCaptureSurface* OrPlaceholder(const Objects::IConstCaptureSurface* surface) {
  return surface ? surface : &GetPlaceholderSurface();
}
inline Objects::ICaptureString* OrPlaceholder(Objects::ICaptureString* text) {
  return text ? text : &GetPlaceholderString();
}
inline const Objects::IConstCaptureString* OrPlaceholder(const Objects::IConstCaptureString* text) {
  return text ? text : &GetPlaceholderString();
}

}  // namespace Vexa::DataModel::Controls
