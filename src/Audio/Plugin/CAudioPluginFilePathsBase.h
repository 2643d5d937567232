#pragma once

#include "Audio/Plugin/IAudioPluginDataPath.h"
#include "Core/CCharString.h"

namespace Vexa::Audio::Plugin {

// The six paths as plain texts, all empty until a derived class fills them;
// the data folder they derive from is kept beside them.
class CAudioPluginFilePathsBase : public virtual IAudioPluginDataPath {
 public:
  CAudioPluginFilePathsBase() = default;
  ~CAudioPluginFilePathsBase() override;

  const char* GetModelFile() const override { return m_modelFile.GetText(); }
  const char* GetSharedModelFile() const override { return m_sharedModelFile.GetText(); }
  const char* GetManualFile() const override { return m_manualFile.GetText(); }
  const char* GetGlobalSettingsFile() const override { return m_globalSettingsFile.GetText(); }
  const char* GetDefaultSkinFile() const override { return m_defaultSkinFile.GetText(); }
  const char* GetFactoryPresetsFile() const override { return m_factoryPresetsFile.GetText(); }

  // The folder that holds the data files ("" when unknown).
  const char* GetDataFolder() const { return m_dataFolder.GetText(); }
  // The user's preferences folder that holds "global.pref".
  const char* GetPreferencesFolder() const { return m_preferencesFolder.GetText(); }

 protected:
  Core::CCharString m_modelFile;
  Core::CCharString m_sharedModelFile;
  Core::CCharString m_manualFile;
  Core::CCharString m_globalSettingsFile;
  Core::CCharString m_defaultSkinFile;
  Core::CCharString m_factoryPresetsFile;
  Core::CCharString m_dataFolder;
  Core::CCharString m_preferencesFolder;
};

}  // namespace Vexa::Audio::Plugin
