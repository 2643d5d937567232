#pragma once

#include "DataModel/Controls/IParamViewer.h"
#include "DataModel/GUIWidgets/CParamKnobGraphics.h"
#include "DataModel/GUIWidgets/CPushableImageWidgetGraphics.h"
#include "DataModel/GUIWidgets/CPushableWidgetState.h"
#include "Graphics/C2DEmptyGraphics.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. Builds the graphics of a button-like widget in place (the
// graphics classes are not copyable), from what the widget offers: the
// film strip needs the parameter's viewer, the state pictures the state,
// the empty graphics nothing (a widget without a parameter passes null).
template <class TGraphics>
struct TPushGraphics;

template <>
struct TPushGraphics<CParamKnobGraphics> {
  static CParamKnobGraphics Make(Controls::IParamViewer* viewer, CPushableWidgetState& state) {
    return CParamKnobGraphics(*viewer, state);
  }
};

template <>
struct TPushGraphics<CPushableImageWidgetGraphics> {
  static CPushableImageWidgetGraphics Make(Controls::IParamViewer*, CPushableWidgetState& state) {
    return CPushableImageWidgetGraphics(state);
  }
};

template <>
struct TPushGraphics<Graphics::C2DEmptyGraphics> {
  static Graphics::C2DEmptyGraphics Make(Controls::IParamViewer*, CPushableWidgetState&) {
    return Graphics::C2DEmptyGraphics();
  }
};

}  // namespace Vexa::DataModel::GUIWidgets
