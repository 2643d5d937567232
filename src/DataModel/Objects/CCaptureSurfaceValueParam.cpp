/*
 * Evaluates a surface at the values of two parameters each time GetValue is called, so no result
 * is stored. Each setter keeps a typed pointer for that evaluation and registers the same object
 * with its CInput through SetInput.
 */
#include "DataModel/Objects/CCaptureSurfaceValueParam.h"

namespace Vexa::DataModel::Objects {

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(IConstCaptureSurface* surface,
                                                     IConstCaptureParam* xParam, IConstCaptureParam* yParam)
    : m_pSurface(nullptr), m_pXParam(nullptr), m_pYParam(nullptr), m_surface(this), m_x(this), m_y(this) {
  SetSurface(surface);
  SetXParam(xParam);
  SetYParam(yParam);
}

CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam() { Disconnect(); }

void CCaptureSurfaceValueParam::SetSurface(IConstCaptureSurface* surface) {
  m_pSurface = surface;
  // The pointer is already stored, so whatever SetInput triggers sees the new surface. The
  // surface's info event is passed as well because the description comes from its z axis.
  SetInput(m_surface, surface, surface ? &surface->GetInfo().GetInfoChangedEvent() : nullptr);
}

void CCaptureSurfaceValueParam::SetXParam(IConstCaptureParam* xParam) {
  m_pXParam = xParam;
  SetInput(m_x, xParam);
}

void CCaptureSurfaceValueParam::SetYParam(IConstCaptureParam* yParam) {
  m_pYParam = yParam;
  SetInput(m_y, yParam);
}

void CCaptureSurfaceValueParam::Disconnect() {
  // Going through the setters clears each CInput along with its pointer.
  SetSurface(nullptr);
  SetXParam(nullptr);
  SetYParam(nullptr);
}

float CCaptureSurfaceValueParam::GetValue() const {
  // One absent input is enough to give the default. After the surface is removed, this is still
  // the last surface's z default, since ReadInfo leaves m_info alone without a surface.
  if (!m_pSurface || !m_pXParam || !m_pYParam) return m_info.GetDefaultValue();
  return m_pSurface->GetValue().GetValue(m_pXParam->GetValue(), m_pYParam->GetValue());
}

void CCaptureSurfaceValueParam::ReadInfo() {
  if (m_pSurface) m_info.Assign(m_pSurface->GetInfo().GetZInfo());
}

}  // namespace Vexa::DataModel::Objects
