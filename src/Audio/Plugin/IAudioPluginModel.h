#pragma once

#include "Core/IEventProvider.h"

namespace Vexa::SkinEngine {
class ISkinModel;
}  // namespace Vexa::SkinEngine

namespace Vexa::Audio::Plugin {

// The plug-in's own models of one instance: the per-instance model and the
// model shared by every instance of the process that loads the same file.
// Both live on the process-wide message-loop thread; the getters read the
// pointers without a lock (null while nothing is loaded), so other threads
// reach the objects only through thread-safe proxies. The two events fire on
// the thread that changed a model object and may be listened to from any
// thread.
class IAudioPluginModel {
 public:
  virtual SkinEngine::ISkinModel* GetModel() = 0;
  virtual const SkinEngine::ISkinModel* GetModel() const = 0;
  virtual SkinEngine::ISkinModel* GetSharedModel() = 0;
  virtual const SkinEngine::ISkinModel* GetSharedModel() const = 0;
  // Never null. Fired when a persistent value of either model changed.
  virtual Core::IEventProvider* GetPersistentStateChangedEvent() = 0;
  // Fired when the user edited a persistent value of either model.
  virtual Core::IEventProvider* GetPersistentValueEditedEvent() = 0;
  virtual ~IAudioPluginModel() = default;
};

}  // namespace Vexa::Audio::Plugin
