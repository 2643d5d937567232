#pragma once

#include "Core/CEventProvider.h"
#include "Core/IUpdate.h"
#include "Core/TCommand.h"
#include "Core/TValue.h"
#include "GUI/ILightWidget.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. The base of the state values that follow a light widget's
// visual state (E, an enumeration of picture slots): Update, run on every
// change of the widget's state, recomputes the value, which notifies only
// when it changes. The derived constructor runs Update once. The widget (not
// owned) outlives it. GUI thread only.
template <class E>
class TWidgetStateValue : public Core::TValue<E, Core::CEventProvider>, public virtual Core::IUpdate {
 public:
  ~TWidgetStateValue() override { m_widget.GetState().GetValueChangedEvent().RemoveListener(&m_listener); }
  TWidgetStateValue(const TWidgetStateValue&) = delete;
  TWidgetStateValue& operator=(const TWidgetStateValue&) = delete;

 protected:
  TWidgetStateValue(GUI::ILightWidget& widget, E initial)
      : Core::TValue<E, Core::CEventProvider>(initial),
        m_widget(widget),
        m_listener(this, &Core::IUpdate::Update) {
    m_widget.GetState().GetValueChangedEvent().AppendListener(&m_listener);
  }

  GUI::ILightWidget& m_widget;

 private:
  Core::TCommand<Core::IUpdate> m_listener;
};

}  // namespace Vexa::DataModel::GUIWidgets
