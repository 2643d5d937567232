#pragma once

#include "DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "DataModel/GUIWidgets/TActionButtonWidget.h"
#include "Graphics/C2DEmptyGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. "IMAGE_ACTION_BUTTON": runs a model action when clicked,
// one picture per state, greyed while the action is disabled. The builder
// passes a placeholder action and binds the named one afterwards.
class CGUIImageActionButton : public TActionButtonWidget<CPushableImageWidgetGraphics> {
 public:
  explicit CGUIImageActionButton(Objects::IConstAction* action) : TActionButtonWidget(action) {}
};

// Windows only. "INVISIBLE_ACTION_BUTTON": the same button drawing nothing,
// hit over its whole rectangle (the builder sizes the graphics).
class CGUIInvisibleActionButton : public TActionButtonWidget<Graphics::C2DEmptyGraphics> {
 public:
  explicit CGUIInvisibleActionButton(Objects::IConstAction* action) : TActionButtonWidget(action) {}
};

}  // namespace Vexa::DataModel::GUIWidgets
