#pragma once

namespace Vexa::Containers {

// The base of every vector interface: a count is a vector's only bound.
class IConstCount {
 public:
  virtual int GetCount() const = 0;
  virtual ~IConstCount() = default;
};

class ICount : public virtual IConstCount {
 public:
  virtual void SetCount(int count) = 0;
};

}  // namespace Vexa::Containers
