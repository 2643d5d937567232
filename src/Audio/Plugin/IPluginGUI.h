#pragma once

#include "Serialization/ISerializable.h"

namespace Vexa {
namespace Audio {
namespace Plugin {

class IPluginGUIConnections;

// The plug-in's editor as the plug-in core sees it. It writes and reads the
// "GUI" part of the plug-in state; reading an empty data object returns it to
// its own defaults. The core owns it and deletes it through this interface.
class IPluginGUI : public virtual Serialization::ISerializable {
 public:
  // Connects the editor to the plug-in (the record stays valid until the next
  // call), or disconnects it with null.
  virtual void SetConnections(const IPluginGUIConnections* connections) = 0;
  ~IPluginGUI() override = default;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Vexa
