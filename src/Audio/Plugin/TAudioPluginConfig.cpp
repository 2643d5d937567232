#include "Audio/Plugin/TAudioPluginConfig.h"

namespace Vexa {
namespace Audio {
namespace Plugin {

CAudioPluginDllConfig& GetStaticConfig() {
  static CAudioPluginDllConfig config;
  return config;
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Vexa
