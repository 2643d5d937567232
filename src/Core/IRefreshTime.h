#pragma once

namespace Vexa {
namespace Core {

// A refresh period in milliseconds.
class IRefreshTime {
 public:
  virtual void SetRefreshTime(int milliseconds) = 0;
  virtual int GetRefreshTime() const = 0;
  virtual ~IRefreshTime() = default;
};

}  // namespace Core
}  // namespace Vexa
