/*
 * Checks that a plug-in configuration takes its defaults from the first initialisation only, and
 * that the process shares a single one. A temporary folder holds the settings file, and on
 * platforms other than Windows the second test also points the configuration directory there while
 * it asks for the shared instance.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Audio/Plugin/TAudioPluginConfig.h"
#include "plugin/Support/PluginTestSupport.h"

using PluginTest::CParamsInfo;
using PluginTest::CTempFolder;
using PluginTest::MakeParamsInfo;
using PluginTest::WriteFile;
using Vexa::Audio::Plugin::CAudioPluginDllConfig;
using Vexa::Audio::Plugin::CMIDICCSettings;
using Vexa::Audio::Plugin::GetStaticConfig;

namespace {

TEST(TAudioPluginConfigTest, OnlyTheFirstInitialisationSizesTheDefaultsAndLoadsTheFile) {
  CTempFolder temp("config");
  CAudioPluginDllConfig config(temp.Framework("Gain.dll").c_str(), temp.Framework().c_str());
  const auto prefs = temp.Native("Vantrel Audio/Gain/global.pref");
  // The file has to exist before the first InitDefaultSettings, which reads it.
  WriteFile(prefs,
            "<GlobalSettings><version>2</version><outputRefreshRate>10</outputRefreshRate></GlobalSettings>");

  CParamsInfo inputs, outputs, more;
  MakeParamsInfo(inputs, {{0.f, 1.f}, {-24.f, 24.f}});
  MakeParamsInfo(outputs, {});
  MakeParamsInfo(more, {{0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}, {0.f, 1.f}});
  config.InitDefaultSettings(inputs, outputs);
  EXPECT_EQ(10.0, config.GetDefaultSettings().GetOutputRefreshRate());

  // A later core changes the file and brings other parameters: nothing is reloaded or resized.
  WriteFile(prefs,
            "<GlobalSettings><version>2</version><outputRefreshRate>5</outputRefreshRate></GlobalSettings>");
  // Neither this 40 nor the 5 now in the file may replace the 10 that was loaded first.
  config.GetDefaultSettings().SetDefaultOutputRefreshRate(40.0);
  config.InitDefaultSettings(more, more);
  EXPECT_EQ(10.0, config.GetDefaultSettings().GetOutputRefreshRate());
  // The first call brought two inputs, so index 1 is overwritten with number 1 while the 77 at
  // index 3 stays. Defaults resized to four would have reached it.
  CMIDICCSettings list(4);
  list.GetAt(3)->SetCCNumber(77);
  config.GetDefaultSettings().GetInputCCSettings(list);
  EXPECT_EQ(1, list.GetAt(1)->GetCCNumber());
  EXPECT_EQ(77, list.GetAt(3)->GetCCNumber());
  EXPECT_STREQ(temp.Framework("Vantrel Audio\\Gain\\global.pref").c_str(),
               config.GetDataPath().GetGlobalSettingsFile());
}

TEST(TAudioPluginConfigTest, TheProcessHasOneConfigurationOverThisModule) {
  CTempFolder temp("static");
#ifndef _WIN32
  const char* previous = std::getenv("XDG_CONFIG_HOME");
  // Copied, because setenv may invalidate the pointer that getenv returned.
  const std::string saved = previous ? previous : "";
  setenv("XDG_CONFIG_HOME", temp.Native().string().c_str(), 1);
#endif
  // If this call creates the configuration, the variable must already name the temporary folder;
  // its earlier state is put back right after.
  CAudioPluginDllConfig& config = GetStaticConfig();
#ifndef _WIN32
  if (previous)
    setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
  else
    unsetenv("XDG_CONFIG_HOME");
#endif
  EXPECT_EQ(&config, &GetStaticConfig());
  const std::string skin = config.GetDataPath().GetDefaultSkinFile();
  EXPECT_NE(std::string::npos, skin.find("plugin_tests data\\Skins\\default.xml")) << skin;
}

}  // namespace
