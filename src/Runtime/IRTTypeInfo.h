#pragma once

namespace Vexa::Runtime {

// Name and class identifier of a run-time typed object.
class IRTTypeInfo {
 public:
  virtual const char* GetTypeName() const = 0;
  virtual const char* GetTypeID() const = 0;
  virtual ~IRTTypeInfo() = default;
};

}  // namespace Vexa::Runtime
