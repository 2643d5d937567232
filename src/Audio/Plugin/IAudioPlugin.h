#pragma once

#include "Audio/Plugin/IPluginGUI.h"
#include "Audio/Plugin/IPluginGUIConnections.h"
#include "DataModel/Objects/IConstProductInfo.h"
#include "Serialization/ISerializable.h"

namespace Vexa::Audio::Plugin {

// A plug-in instance for hosts that use the framework's own interfaces. Its
// stored form is the whole plug-in state.
class IAudioPlugin : public virtual Serialization::ISerializable {
 public:
  virtual const DataModel::Objects::IConstProductInfo& GetProductInfo() const = 0;
  // What the plug-in offers its editor.
  virtual const IPluginGUIConnections& GetConnections() const = 0;
  // Null when the plug-in has no editor.
  virtual IPluginGUI* GetGUI() const = 0;
  ~IAudioPlugin() override = default;
};

}  // namespace Vexa::Audio::Plugin
