#pragma once

#include "DataModel/IObjectInfo.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// The description of the product itself: GetName is the product name,
// GetComment its fourth text (the plug-in's web address).
class IConstProductInfo : public virtual IConstObjectInfo {
 public:
  virtual const char* GetVersion() const = 0;
  virtual const char* GetCopyright() const = 0;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
