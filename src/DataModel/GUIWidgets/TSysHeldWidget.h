#pragma once

#include "Core/THolder.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The base of the native widgets over a viewer or control of
// their own (edit boxes, tooltips): THeld is built from the bound object
// before the native widget TWidget, which is given it, and it still exists
// while the window is destroyed, first thing in the destructor. GUI thread only.
template <class THeld, class TWidget>
class TSysHeldWidget : public Core::TRefHolder<THeld>, public TWidget {
 public:
  ~TSysHeldWidget() override { this->Destroy(); }

 protected:
  // The held object is built on object; the widget on it and the arguments.
  template <class TObject, class... Args>
  explicit TSysHeldWidget(TObject* object, Args... widgetArguments)
      : Core::TRefHolder<THeld>(object), TWidget(this->m_held, widgetArguments...) {}
};

}  // namespace Vexa::DataModel::GUIWidgets
