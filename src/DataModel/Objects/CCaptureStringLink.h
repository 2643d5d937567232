#pragma once

#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/TBaseCaptureObjectLink.h"

namespace Vexa::DataModel::Objects {

// Copies a text into another string object (the skin's STRING_LINK).
class CCaptureStringLink : public TCaptureObjectLink<IConstCaptureString, ICaptureString> {
 public:
  CCaptureStringLink() = default;
};

}  // namespace Vexa::DataModel::Objects
