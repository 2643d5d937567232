#include "Audio/Plugin/CAudioPluginFilePathsBase.h"

namespace Vexa {
namespace Audio {
namespace Plugin {

CAudioPluginFilePathsBase::~CAudioPluginFilePathsBase() = default;

}  // namespace Plugin
}  // namespace Audio
}  // namespace Vexa
