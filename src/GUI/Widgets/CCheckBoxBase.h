#pragma once

#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "GUI/CWidget.h"
#include "GUI/Widgets/IButton.h"

namespace Vexa::GUI::Widgets {

// An automatic check box over the system's "Button" class, 13 x 13 until
// laid out, optionally drawn as a push button (push-like). Each click of the
// user (mouse, Space, Return, Click) toggles it, then the events handler
// hears OnClick, then the changed event fires. SetChecked, for an owner that
// shows a model value, notifies neither. Abstract: the derived class supplies
// the events handler. A text set before the window exists is applied right
// after creation. GUI thread.
class CCheckBoxBase : public CWidget {
 public:
  CCheckBoxBase();

  // The object that hears each click; not owned.
  virtual IButtonEventsHandler& GetEventsHandler() = 0;

  bool CreateNativeWindow(IWidget& parent) override;
  void HandleNativeEvent(INativeEvent& event) override;

  // BST_CHECKED only; the indeterminate state reads as false.
  bool IsChecked() const;
  // BM_SETCHECK; no click notification follows.
  void SetChecked(bool checked);
  // BM_CLICK: toggles and notifies like the user's click.
  void Click();
  void SetPushLike(bool pushLike);
  bool IsPushLike() const { return m_pushLike; }
  // Copies the text; SetWindowTextA when created.
  void SetText(const char* text);
  Core::IEventProvider& GetChangedEvent() { return m_changedEvent; }

 private:
  Core::CEventProvider m_changedEvent;
  Core::CCharString m_text;
  bool m_pushLike;
};

}  // namespace Vexa::GUI::Widgets
