#pragma once

#include "Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Audio/Plugin/IAudioPluginDataPath.h"

namespace Vexa::Audio::Plugin {

// What every plug-in core of the process shares: the data paths and the
// global settings. The plug-in core knows it as CAudioPluginInternalsBase::IStaticSettings.
class IStaticSettings {
 public:
  // The first call sizes the global defaults to the parameter descriptions and
  // loads "global.pref"; later calls change nothing.
  virtual void InitDefaultSettings(const IConstParamsInfo& inputs, const IConstParamsInfo& outputs) = 0;
  virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
  virtual IAudioPluginDataPath& GetDataPath() = 0;
  virtual ~IStaticSettings() = default;
};

}  // namespace Vexa::Audio::Plugin
