#pragma once

namespace Vexa {
namespace GUI {

// An object that adapts a window created by other code.
class IObjectAdapter {
 public:
  // Stops adapting; the window itself is left intact.
  virtual void ReleaseNativeObject() = 0;
  virtual ~IObjectAdapter() = default;
};

}  // namespace GUI
}  // namespace Vexa
