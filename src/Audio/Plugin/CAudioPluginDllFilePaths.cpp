/*
 * Derives a plug-in's file locations from two texts, the module path and the user's application
 * data folder. Both constructors pass them to Build, which sets the two folders first, creating
 * the preferences one level by level, and then hangs the files below them. Nothing is checked for
 * existence, so a path can name a file that isn't there.
 */
#include "Audio/Plugin/CAudioPluginDllFilePaths.h"

#include "CoreUtilities/FileHelpers.h"
#include "CoreUtilities/PathHelpers.h"
#include "System/CModuleInfo.h"

namespace Vexa::Audio::Plugin {

namespace {

const char* const kMakerFolder = "Vantrel Audio";
const char* const kDataFolderSuffix = " data";

// Assign drops the old text of file, then each component adds one level. A null second stops after
// one: "manual.pdf" lies directly in the folder, while "Model" and "model.model" make two levels.
void BuildFile(Core::CCharString& file, const char* folder, const char* first, const char* second = nullptr) {
  file.Assign(folder);
  CoreUtilities::AppendPathComponent(file, first);
  if (second) CoreUtilities::AppendPathComponent(file, second);
}

}  // namespace

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths() {
  System::CModuleInfo module;
  System::GetModuleInfo(module);
  char* userDataFolder = nullptr;
  // On failure the folder is "" and P becomes relative, as the shell leaves it.
  CoreUtilities::GetApplicationDataFolder(userDataFolder);
  Build(module.GetPath(), userDataFolder);
  delete[] userDataFolder;
}

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths(const char* modulePath, const char* userDataFolder) {
  Build(modulePath, userDataFolder);
}

CAudioPluginDllFilePaths::~CAudioPluginDllFilePaths() = default;

void CAudioPluginDllFilePaths::Build(const char* modulePath, const char* userDataFolder) {
  Core::CCharString module(modulePath);
  CoreUtilities::NormalizePath(module);
  char* folder = CoreUtilities::GetFolderPath(module.GetText());
  char* name = CoreUtilities::GetFileNameWithoutExtension(module.GetText());

  // The three parts are joined without a separator, so the folder text has to end with its own:
  // "C:\Plugins\" and "Echo" give "C:\Plugins\Echo data".
  m_dataFolder.Assign(folder);
  m_dataFolder.Append(name);
  m_dataFolder.Append(kDataFolderSuffix);

  // Each level is created on its own, as the shell would be asked for it.
  m_preferencesFolder.Assign(userDataFolder);
  CoreUtilities::NormalizePath(m_preferencesFolder);
  // An empty base names no folder to create, so only the levels below it are requested. The
  // results aren't looked at: the paths are filled in even when a folder can't be created.
  if (m_preferencesFolder.GetLength() > 0) CoreUtilities::CreateDirectory(m_preferencesFolder.GetText());
  CoreUtilities::AppendPathComponent(m_preferencesFolder, kMakerFolder);
  CoreUtilities::CreateDirectory(m_preferencesFolder.GetText());
  CoreUtilities::AppendPathComponent(m_preferencesFolder, name);
  CoreUtilities::CreateDirectory(m_preferencesFolder.GetText());

  const char* data = m_dataFolder.GetText();
  BuildFile(m_modelFile, data, "Model", "model.model");
  BuildFile(m_sharedModelFile, data, "Model", "shared.model");
  BuildFile(m_manualFile, data, "manual.pdf");
  BuildFile(m_globalSettingsFile, m_preferencesFolder.GetText(), "global.pref");
  BuildFile(m_defaultSkinFile, data, "Skins", "default.xml");
  BuildFile(m_factoryPresetsFile, data, "Presets", "factory.presets");

  // Both buffers belong to this function, and name is still needed for the preferences folder, so
  // they go last. An early return above would leak them.
  delete[] folder;
  delete[] name;
}

}  // namespace Vexa::Audio::Plugin
