#include "DataModel/GUIWidgets/COwnCapture.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

float ComputeNormalizedStep(const Controls::IParamControl& control, float pixelRange) {
  const float n = control.GetVisiblePositionsCount();
  // At most one visible position has no step: no division by 0.
  if (n > 1.f) return 1.f / (n - 1.f);
  if (n > 0.f) return 0.f;
  if (pixelRange == 0.f) return 0.f;
  const int ratio = control.GetFineRatio();
  const float scale = control.IsFineMode() && ratio > 0 ? 1.f / static_cast<float>(ratio) : 1.f;
  return scale / pixelRange;
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
