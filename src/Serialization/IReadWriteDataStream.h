#pragma once

#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"

namespace Vexa::Serialization {

// What every concrete data object implements.
class IReadWriteDataStream : public virtual IReadDataStream, public virtual IWriteDataStream {
 public:
  ~IReadWriteDataStream() override = default;
};

}  // namespace Vexa::Serialization
