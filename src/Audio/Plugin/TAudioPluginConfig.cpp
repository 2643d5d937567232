/*
 * Keeps the shared configuration in a function-local static, which C++ constructs once even under
 * concurrent first calls.
 */
#include "Audio/Plugin/TAudioPluginConfig.h"

namespace Vexa::Audio::Plugin {

CAudioPluginDllConfig& GetStaticConfig() {
  static CAudioPluginDllConfig config;
  return config;
}

}  // namespace Vexa::Audio::Plugin
