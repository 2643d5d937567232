#pragma once

#include "SkinEngine/CPrivateFontRegistry.h"

namespace Vexa::SkinEngine {

// The process's registry of private font files (FR_PRIVATE), made on first
// use; LOAD_FONT acquires through it and the skin data releases what its
// skin acquired.
CPrivateFontRegistry& GetPrivateFontRegistry();

}  // namespace Vexa::SkinEngine
