#pragma once

namespace Vexa::GUI {

class ILightWidget;

// Keeps the keyboard focus and the mouse capture among the light widgets of
// one native host.
class IInputManager {
 public:
  // Gives the focus to widget (null: to none); answers the previous focus.
  virtual ILightWidget* SetFocus(ILightWidget* widget) = 0;
  virtual ILightWidget* GetFocus() const = 0;
  // The light widget that receives mouse events wherever the mouse is (null:
  // none); answers the previous one. The native capture is not touched.
  virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
  virtual ILightWidget* GetCapture() const = 0;
  // widget is the capturing one (true for null when nothing captures).
  virtual bool HasCapture(const ILightWidget* widget) const = 0;
  virtual ~IInputManager() = default;
};

}  // namespace Vexa::GUI
