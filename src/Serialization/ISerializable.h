/*
 * Joins writing and reading in one interface; virtual inheritance keeps one base of each.
 */
#pragma once

#include "Serialization/IDeSerialize.h"
#include "Serialization/ISerialize.h"

namespace Vexa::Serialization {

class ISerializable : public virtual ISerialize, public virtual IDeSerialize {
 public:
  ~ISerializable() override = default;
};

}  // namespace Vexa::Serialization
