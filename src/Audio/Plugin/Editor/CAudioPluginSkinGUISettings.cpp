#include "Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

namespace Vexa {
namespace Audio {
namespace Plugin {

void CAudioPluginSkinGUI::EditPresetSettings() {}

void CAudioPluginSkinGUI::EditGlobalSettings() {}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Vexa
