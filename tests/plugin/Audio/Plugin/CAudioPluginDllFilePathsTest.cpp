/*
 * Tests which files and folders are derived from a module path and an application data folder.
 * Results are compared as text, so the module paths given need not exist; the preferences folder
 * is the part that is expected on disk. The last test uses the constructor without arguments and
 * works out the expected names from the running module's own path.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "System/CModuleInfo.h"
#include "plugin/Support/PluginTestSupport.h"

using PluginTest::CTempFolder;
using Vexa::Audio::Plugin::CAudioPluginDllFilePaths;

namespace {

TEST(CAudioPluginDllFilePathsTest, DataFilesLieBesideTheModuleAndPreferencesUnderTheMakerAndModuleName) {
  CTempFolder temp("paths");
  const std::string appData = temp.Framework("AppData");
  // The drive is made up, which works because the data folder is only named and never created.
  const CAudioPluginDllFilePaths paths("X:\\Plugins\\Foo.dll", appData.c_str());
  const std::string prefs = appData + "\\Vantrel Audio\\Foo";
  EXPECT_STREQ("X:\\Plugins\\Foo data", paths.GetDataFolder());
  EXPECT_STREQ("X:\\Plugins\\Foo data\\Model\\model.model", paths.GetModelFile());
  EXPECT_STREQ("X:\\Plugins\\Foo data\\Model\\shared.model", paths.GetSharedModelFile());
  EXPECT_STREQ("X:\\Plugins\\Foo data\\manual.pdf", paths.GetManualFile());
  EXPECT_EQ(prefs + "\\global.pref", paths.GetGlobalSettingsFile());
  EXPECT_STREQ("X:\\Plugins\\Foo data\\Skins\\default.xml", paths.GetDefaultSkinFile());
  EXPECT_STREQ("X:\\Plugins\\Foo data\\Presets\\factory.presets", paths.GetFactoryPresetsFile());
  // The preferences folders exist afterwards; the data folder is only named.
  EXPECT_TRUE(std::filesystem::is_directory(temp.Native("AppData/Vantrel Audio/Foo")));
}

TEST(CAudioPluginDllFilePathsTest, ModuleNamesAndSeparatorsGiveTheDataFolder) {
  CTempFolder temp("names");
  const std::string appData = temp.Framework();
  struct Case {
    const char* module;
    const char* dataFolder;
    const char* moduleFolder;
  };
  // Forward slashes and doubled separators become single backslashes. Just the last extension is
  // removed, so "Gain.v2.dll" gives "Gain.v2", and a module without a folder gives a relative data
  // folder.
  const Case cases[] = {
      {"C:\\Program Files\\Vantrel\\VantrelGain.dll", "C:\\Program Files\\Vantrel\\VantrelGain data",
       "VantrelGain"},
      {"C:/Mixed/Path//Gain.v2.dll", "C:\\Mixed\\Path\\Gain.v2 data", "Gain.v2"},
      {"Bare.dll", "Bare data", "Bare"},
  };
  for (const Case& test : cases) {
    const CAudioPluginDllFilePaths paths(test.module, appData.c_str());
    EXPECT_STREQ(test.dataFolder, paths.GetDataFolder()) << test.module;
    EXPECT_EQ(appData + "\\Vantrel Audio\\" + test.moduleFolder + "\\global.pref",
              paths.GetGlobalSettingsFile())
        << test.module;
  }
}

TEST(CAudioPluginDllFilePathsTest, TheModulesOwnPathNamesTheFolders) {
  Vexa::System::CModuleInfo module;
  Vexa::System::GetModuleInfo(module);
  std::string path = module.GetPath();
  ASSERT_FALSE(path.empty());
  std::string name = module.GetFileNamePart();
  // Strips the extension from the last dot on; a name without a dot stays whole.
  const size_t dot = name.rfind('.');
  if (dot != std::string::npos) name.resize(dot);
  EXPECT_EQ("plugin_tests", name);

  CTempFolder temp("module");
#ifdef _WIN32
  // The application data folder of a Windows test run lies in the test prefix.
  const CAudioPluginDllFilePaths paths;
#else
  const char* previous = std::getenv("XDG_CONFIG_HOME");
  // Copied before setenv, which may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("XDG_CONFIG_HOME", temp.Native().string().c_str(), 1);
  const CAudioPluginDllFilePaths paths;
  // Restores the variable, or its absence, right after construction, so that later tests in this
  // process see the old environment.
  if (previous)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
  EXPECT_TRUE(std::filesystem::is_directory(temp.Native("Vantrel Audio/plugin_tests")));
  EXPECT_EQ(temp.Framework() + "\\Vantrel Audio\\plugin_tests\\global.pref", paths.GetGlobalSettingsFile());
#endif
  // The + 1 keeps the trailing backslash. Without a backslash, npos + 1 is 0 and the folder is
  // empty.
  const std::string folder = path.substr(0, path.rfind('\\') + 1);
  EXPECT_EQ(folder + "plugin_tests data", paths.GetDataFolder());
  EXPECT_EQ(folder + "plugin_tests data\\Skins\\default.xml", paths.GetDefaultSkinFile());
  const std::string prefs = paths.GetGlobalSettingsFile();
  EXPECT_NE(std::string::npos, prefs.find("Vantrel Audio\\plugin_tests\\global.pref")) << prefs;
}

}  // namespace
