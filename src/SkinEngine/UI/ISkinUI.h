#pragma once

#include "Core/ICapture.h"
#include "Core/ICommand.h"
#include "Core/IDisconnect.h"
#include "Layout/ILayoutCell.h"
#include "SkinEngine/ISkinModel.h"

namespace Vexa::GUI {
class IChildCreate;
class ILightWidget;
}  // namespace Vexa::GUI
namespace Vexa::SkinEngine {

// What the SKIN element builders call on the skin being built to hand over
// what they create; the skin owns widgets, root cells and connect commands,
// and refers to disconnectables and capture sources. Slots in order.
class ISkinUI {
 public:
  // One reference of the process's private font registry, taken over.
  virtual void AddFontFile(const char* path) = 0;
  // Top-level native widgets and tooltips of the skin (owned).
  virtual void AddDeletable(GUI::IChildCreate* widget) = 0;
  // Top-level light widgets (owned).
  virtual void AddDeletableInterface(GUI::ILightWidget* widget) = 0;
  // Cells placed directly in the skin's root cell (owned).
  virtual void AddOwnedObject(Layout::ILayoutCell* cell) = 0;
  // Disconnected when the skin is cleared (not owned).
  virtual void AddDisconnect(Core::IDisconnect* object) = 0;
  // Run once when the skin disconnects: binds a widget to the model's
  // placeholder object (owned).
  virtual void AddConnectCommand(Core::ICommand* command) = 0;
  // Objects whose edit gestures are the skin's own (not owned).
  virtual void AddCaptureSource(const Core::IConstCapture* source) = 0;
  virtual void RemoveCaptureSource(const Core::IConstCapture* source) = 0;
  virtual int GetRefreshPriority() const = 0;
  virtual void SetRefreshPriority(int priority) = 0;
  virtual ISkinModel* GetModel() = 0;
  virtual ~ISkinUI() = default;
};

}  // namespace Vexa::SkinEngine
