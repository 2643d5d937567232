#pragma once

namespace Vexa::Serialization {

class IWriteDataStream;

// An object that writes its values into a data object.
class ISerialize {
 public:
  // True only when every write it made was true.
  virtual bool Serialize(IWriteDataStream& stream) const = 0;
  virtual ~ISerialize() = default;
};

}  // namespace Vexa::Serialization
