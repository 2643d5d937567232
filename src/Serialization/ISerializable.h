#pragma once

#include "Serialization/IDeSerialize.h"
#include "Serialization/ISerialize.h"

namespace Vexa {
namespace Serialization {

class ISerializable : public virtual ISerialize, public virtual IDeSerialize {
 public:
  ~ISerializable() override = default;
};

}  // namespace Serialization
}  // namespace Vexa
