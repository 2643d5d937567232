#pragma once

namespace Vexa::GUI {

// An object that adapts a window created by other code.
class IObjectAdapter {
 public:
  // Stops adapting; the window itself is left intact.
  virtual void ReleaseNativeObject() = 0;
  virtual ~IObjectAdapter() = default;
};

}  // namespace Vexa::GUI
