#pragma once

namespace Vexa::GUI {

class ILightWidget;
class IWidget;
class IWindow;

// Widgets that create their own window; each call answers whether a window
// was created.
class IChildCreate {
 public:
  // A child of the top-level window's own window, then the window's content
  // (not owned).
  virtual bool CreateInWindow(IWindow& window) = 0;
  // A child of parent's window.
  virtual bool CreateInWidget(IWidget& parent) = 0;
  // Where a light widget is: false when host has no host widget; otherwise
  // moves this widget by host's position in window and creates it inside the
  // host widget's window.
  virtual bool CreateAt(ILightWidget& host) = 0;
  virtual ~IChildCreate() = default;
};

}  // namespace Vexa::GUI
