#pragma once

#include "Audio/Plugin/IAudioPluginModel.h"
#include "Audio/Plugin/IPluginGUIConnections.h"
#include "Serialization/ISerializable.h"

namespace Vexa::Audio::Plugin {

// What the plug-in core drives of its model: connecting loads it,
// disconnecting (null) unloads it, and it saves and restores the
// per-instance values. Every call may wait for the message-loop thread, so
// the core makes none of them under its lock.
class IAudioPluginModelHandle : public virtual IAudioPluginModel,
                                public virtual Serialization::ISerializable {
 public:
  virtual void SetConnections(const IPluginGUIConnections* connections) = 0;
};

// The model is built above the core's library (it needs the skin engine), so
// the module installs its maker before the first instance is made; without
// one, instances have no model and save an empty "model" part.
using AudioPluginModelMaker = IAudioPluginModelHandle* (*)();
void SetAudioPluginModelMaker(AudioPluginModelMaker maker);
// A new model owned by the caller, or null (no maker, or it failed).
IAudioPluginModelHandle* CreateAudioPluginModel();

}  // namespace Vexa::Audio::Plugin
