#pragma once

#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa {
namespace DataModel {
namespace Controls {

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

}  // namespace Controls
}  // namespace DataModel
}  // namespace Vexa
