/*
 * Builds one registry on the first call, around the toolkit's add and remove functions.
 */
#include "SkinEngine/UI/SkinFontRegistry.h"

#include "GUI/PrivateFonts.h"

namespace Vexa::SkinEngine {

CPrivateFontRegistry& GetPrivateFontRegistry() {
  static CPrivateFontRegistry registry(&GUI::AddPrivateFont, &GUI::RemovePrivateFont);
  return registry;
}

}  // namespace Vexa::SkinEngine
