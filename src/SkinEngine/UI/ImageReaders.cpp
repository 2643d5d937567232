#include "SkinEngine/UI/ImageReaders.h"

namespace Vexa::SkinEngine {

bool CSkinUIElementsHandler::ReadStateImages(DataModel::GUIWidgets::CPushableImageWidgetGraphics& graphics,
                                             const Attributes& attributes) {
  // Catalog slots of the widget states: 0 disabled, 1 normal, 2 focused,
  // 3 mouse over, 4 pushed; read in this order.
  static const struct {
    int index;
    const char* suffix;
  } kStates[] = {{1, nullptr}, {0, "_disabled"}, {3, "_hover"}, {2, "_focus"}, {4, "_pushed"}};
  for (const auto& state : kStates) {
    const char* const parts[] = {"image", state.suffix};
    LoadCatalogImage(state.index, parts, state.suffix ? 2 : 1, *this, graphics, attributes);
  }
  graphics.UpdateSize();
  return true;
}

}  // namespace Vexa::SkinEngine
