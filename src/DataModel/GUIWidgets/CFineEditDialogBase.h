#pragma once

#include "Core/TCommand.h"
#include "GUI/CWidgetEventsTarget.h"
#include "GUI/CWindow.h"
#include "GUI/Widgets/CTextEditBoxBase.h"

namespace Vexa {
namespace DataModel {
namespace GUIWidgets {

// Windows only. What the two fine-edit dialogs share: a tool frame window
// that is its own widget-events target (what it does not handle goes to the
// window's default target) and the closing. The dialog closes after the
// current message, never from inside it: CloseNow and CloseIfUnfocused post
// the destruction to the window's own invoker, at most one at a time, and a
// posted one is dropped with the window (an earlier close, the object's
// deletion). The dialogs destroy their window at the start of their
// destructors, so that their OnDestroy still runs. GUI thread only.
class CFineEditDialogBase : public GUI::CWindow, public GUI::CWidgetEventsTarget {
 public:
  CFineEditDialogBase();
  ~CFineEditDialogBase() override;

  // A frame window with WS_EX_TOOLWINDOW, owned by owner.
  bool Create(HWND owner) override;
  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

  // Enter or a focus change of the edit box: the window goes after the current message.
  void CloseNow();
  // The window's own focus changed: unless it holds the focus itself, the
  // window goes after the current message.
  void CloseIfUnfocused();
  // A destruction has been posted and has not run yet.
  bool IsClosePending() const { return m_closePending; }

 protected:
  // Listens (or stops listening) for the closing events: the edit box's focus
  // and commit events, the window's own focus event.
  void ListenForClosing(GUI::Widgets::CTextEditBoxBase& editBox, bool listen);
  // The window has gone: nothing stays pending.
  void ForgetPendingClose() { m_closePending = false; }

 private:
  class CCloseCommand;
  void PostClose();
  void RunPostedClose();

  Core::TCommand<CFineEditDialogBase> m_closeIfUnfocusedListener;
  Core::TCommand<CFineEditDialogBase> m_closeListener;
  bool m_closePending;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Vexa
