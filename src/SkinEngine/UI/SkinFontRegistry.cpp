#include "SkinEngine/UI/SkinFontRegistry.h"

#include "GUI/PrivateFonts.h"

namespace Vexa {
namespace SkinEngine {

CPrivateFontRegistry& GetPrivateFontRegistry() {
  static CPrivateFontRegistry registry(&GUI::AddPrivateFont, &GUI::RemovePrivateFont);
  return registry;
}

}  // namespace SkinEngine
}  // namespace Vexa
