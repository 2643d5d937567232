#pragma once

#include "Core/TIdentifier.h"
#include "DataModel/Objects/IConstXYAxesInfo.h"
#include "DataModel/TICaptureObject.h"
#include "Math/IBinaryFunction.h"

namespace Vexa::DataModel::Objects {

// The description of a surface: its two argument axes and its value axis z.
class IConstSurfaceInfo : public virtual IConstXYAxesInfo {
 public:
  virtual const IConstParamInfo& GetZInfo() const = 0;
  virtual const IConstParamInfo& GetZInfo() = 0;
};

// The surface kind of capture object, read-only and writable.
using IConstCaptureSurface = TIConstCaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;
using ICaptureSurface = TICaptureObject<const Math::IBinaryFunction&, IConstSurfaceInfo>;

}  // namespace Vexa::DataModel::Objects

VEXA_IDENTIFIER(Vexa::DataModel::Objects::IConstCaptureSurface, "{72BCFC64-1048-4321-BA13-3A56808BD2F3}")
VEXA_IDENTIFIER(Vexa::DataModel::Objects::ICaptureSurface, "{98B642F9-935C-4f63-94FD-66A23E6E11B2}")
