#pragma once

namespace Vexa::Core {

// A "changed since last looked at" flag, cleared by the reader.
class IDirty {
 public:
  virtual bool IsDirty() const = 0;
  virtual void ClearDirty() = 0;
  virtual ~IDirty() = default;
};

}  // namespace Vexa::Core
