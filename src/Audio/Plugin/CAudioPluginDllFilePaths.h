#pragma once

#include "Audio/Plugin/CAudioPluginFilePathsBase.h"

namespace Vexa::Audio::Plugin {

// The paths of a plug-in module, filled at construction. With M the module's
// file name without its extension:
//   data folder D = the module's folder + M + " data"
//     D\Model\model.model, D\Model\shared.model, D\manual.pdf,
//     D\Skins\default.xml, D\Presets\factory.presets
//   preferences folder P = the user's application data + "\Vantrel Audio\" + M
//     P\global.pref
// P and its parents are created; D is only named. Without an application data
// folder, P is relative to the process's current folder.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase {
 public:
  // The module that holds this code and the user's application data folder.
  CAudioPluginDllFilePaths();
  // Any module path and application data folder (tests, other hosts); null
  // counts as "".
  CAudioPluginDllFilePaths(const char* modulePath, const char* userDataFolder);
  ~CAudioPluginDllFilePaths() override;

 private:
  void Build(const char* modulePath, const char* userDataFolder);
};

}  // namespace Vexa::Audio::Plugin
