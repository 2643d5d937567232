#pragma once

#include "DataModel/IObjectInfo.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::DataModel::Objects {

// The x and y axes of a curve's or a surface's description, each a full
// parameter description, so graphs label and scale axes as widgets show
// parameters. The records belong to the description.
class IConstXYAxesInfo : public virtual IConstObjectInfo {
 public:
  virtual const IConstParamInfo& GetXInfo() const = 0;
  virtual const IConstParamInfo& GetXInfo() = 0;
  virtual const IConstParamInfo& GetYInfo() const = 0;
  virtual const IConstParamInfo& GetYInfo() = 0;
};

}  // namespace Vexa::DataModel::Objects
