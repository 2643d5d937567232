#pragma once

namespace Vexa::Audio::Plugin {

// Where the plug-in's files lie. Every getter gives a zero-terminated path
// ("" when unknown), in the framework's backslash form.
class IAudioPluginDataPath {
 public:
  virtual const char* GetModelFile() const = 0;
  virtual const char* GetSharedModelFile() const = 0;
  virtual const char* GetManualFile() const = 0;
  // "global.pref" in the user's preferences folder.
  virtual const char* GetGlobalSettingsFile() const = 0;
  virtual const char* GetDefaultSkinFile() const = 0;
  virtual const char* GetFactoryPresetsFile() const = 0;
  virtual ~IAudioPluginDataPath() = default;
};

}  // namespace Vexa::Audio::Plugin
