#pragma once

#include "Serialization/ISerializable.h"

namespace Vexa::Serialization {

// A serialisable object whose class is known only at run time: the class
// identifier under which its factory is registered is stored beside it.
class ITypeSerializable : public virtual ISerializable {
 public:
  virtual const char* GetTypeID() const = 0;
  ~ITypeSerializable() override = default;
};

}  // namespace Vexa::Serialization
