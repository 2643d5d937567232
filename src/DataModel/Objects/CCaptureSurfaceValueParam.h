#pragma once

#include "DataModel/Objects/CFunctionValueParam.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"

namespace Vexa::DataModel::Objects {

// A read-only parameter whose value is a surface at two parameters' values,
// surface(x, y), computed when asked and not clamped (the skin's
// SURFACE_VALUE_PARAM). Its description follows the surface's z axis; it is
// captured while any input is, and it takes a replaced or disconnected
// input's gesture along as CCaptureCurveValueParam does. x and y may be the
// same parameter.
class CCaptureSurfaceValueParam : public CFunctionValueParam {
 public:
  CCaptureSurfaceValueParam(IConstCaptureSurface* surface = nullptr, IConstCaptureParam* xParam = nullptr,
                            IConstCaptureParam* yParam = nullptr);
  ~CCaptureSurfaceValueParam() override;

  // No input is owned; null is allowed. Setting an input notifies no value change.
  void SetSurface(IConstCaptureSurface* surface);
  void SetXParam(IConstCaptureParam* xParam);
  void SetYParam(IConstCaptureParam* yParam);
  void Disconnect() override;

  float GetValue() const override;

 private:
  void ReadInfo() override;

  IConstCaptureSurface* m_pSurface;
  IConstCaptureParam* m_pXParam;
  IConstCaptureParam* m_pYParam;
  CInput m_surface;
  CInput m_x;
  CInput m_y;
};

}  // namespace Vexa::DataModel::Objects
