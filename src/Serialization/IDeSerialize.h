#pragma once

namespace Vexa::Serialization {

class IReadDataStream;

// An object that reads its values from a data object. Readers preset their
// defaults, keep reading after a failed read and report false at the end.
class IDeSerialize {
 public:
  virtual bool DeSerialize(const IReadDataStream& stream) = 0;
  virtual ~IDeSerialize() = default;
};

}  // namespace Vexa::Serialization
