#pragma once

#include <utility>

#include "Audio/Plugin/CAudioPluginDefaultSettings.h"
#include "Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Audio/Plugin/IStaticSettings.h"
#include "Core/CAutoLock.h"
#include "System/CCriticalSection.h"

namespace Vexa::Audio::Plugin {

// The data paths of class TPaths (a CAudioPluginFilePathsBase) and the global
// settings over them. The constructor's arguments go to the paths.
template <class TPaths>
class TAudioPluginConfig : public virtual IStaticSettings {
 public:
  template <class... TArguments>
  explicit TAudioPluginConfig(TArguments&&... arguments)
      : m_dataPaths(std::forward<TArguments>(arguments)...),
        m_defaultSettings(m_dataPaths, m_dataPaths.GetDataFolder()) {}
  TAudioPluginConfig(const TAudioPluginConfig&) = delete;
  TAudioPluginConfig& operator=(const TAudioPluginConfig&) = delete;

  // Two cores built at once on two host threads must not both load.
  void InitDefaultSettings(const IConstParamsInfo& inputs, const IConstParamsInfo& outputs) override {
    Core::CAutoLock lock(&m_initLock);
    if (m_initialised) return;
    m_defaultSettings.InitDefaultSettings(inputs, outputs);
    m_initialised = true;
  }

  CAudioPluginDefaultSettings& GetDefaultSettings() override { return m_defaultSettings; }
  IAudioPluginDataPath& GetDataPath() override { return m_dataPaths; }

 private:
  TPaths m_dataPaths;
  CAudioPluginDefaultSettings m_defaultSettings;
  bool m_initialised = false;
  System::CCriticalSection m_initLock;
};

using CAudioPluginDllConfig = TAudioPluginConfig<CAudioPluginDllFilePaths>;

// The one configuration of the process, built on the first call (the first
// plug-in core) and destroyed when the module unloads.
CAudioPluginDllConfig& GetStaticConfig();

}  // namespace Vexa::Audio::Plugin
