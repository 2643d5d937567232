/*
 * Gives the destructor of the path holder its out-of-line definition.
 */
#include "Audio/Plugin/CAudioPluginFilePathsBase.h"

namespace Vexa::Audio::Plugin {

CAudioPluginFilePathsBase::~CAudioPluginFilePathsBase() = default;

}  // namespace Vexa::Audio::Plugin
