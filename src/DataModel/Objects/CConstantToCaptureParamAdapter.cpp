/*
 * Wraps a constant as a parameter, replacing a null one with an owned zero constant so
 * construction never leaves the holder empty.
 */
#include "DataModel/Objects/CConstantToCaptureParamAdapter.h"

#include "Math/CConstant.h"

namespace Vexa::DataModel::Objects {

CConstantToCaptureParamAdapter::CConstantToCaptureParamAdapter(Math::IConstant* constant, int owned)
    : m_constant(constant, owned), m_captured(false) {
  if (!m_constant.Get()) m_constant.Set(new Math::CConstant(0.f), 1);
}

}  // namespace Vexa::DataModel::Objects
