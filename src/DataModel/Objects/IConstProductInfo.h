#pragma once

#include "DataModel/IObjectInfo.h"

namespace Vexa::DataModel::Objects {

// The description of the product itself: GetName is the product name,
// GetComment its fourth text (the plug-in's web address).
class IConstProductInfo : public virtual IConstObjectInfo {
 public:
  virtual const char* GetVersion() const = 0;
  virtual const char* GetCopyright() const = 0;
};

}  // namespace Vexa::DataModel::Objects
