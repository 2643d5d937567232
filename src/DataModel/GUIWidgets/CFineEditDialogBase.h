#pragma once

#include <memory>

#include "Core/ICapture.h"
#include "Core/TCommand.h"
#include "GUI/CWidgetEventsTarget.h"
#include "GUI/CWidgetLayoutCell.h"
#include "GUI/CWindow.h"
#include "GUI/Widgets/CTextEditBoxBase.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. What the two fine-edit dialogs share: a tool frame window
// that is its own widget-events target (what it does not handle goes to the
// window's default target), the edit gesture that is the window's life, the
// building of the edit row and the closing. The dialog closes after the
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

  // WM_CREATE up to the edit box: begins the gesture on edited unless one
  // runs already (that one is another party's: the dialog neither starts nor
  // ends it), makes the window (Escape closes it) with the title, the row on
  // its content and the box in it. False when any of it failed.
  bool CreateEditRow(const GUI::IWindowCreateEvent& event, Core::ICapture& edited, const char* title,
                     GUI::Widgets::CTextEditBoxBase& editBox, std::unique_ptr<GUI::CWidgetLayoutCell>& row);
  // WM_CREATE's end: the row laid out, the focus in the box, closing heard.
  void FinishEditRow(GUI::CWidgetLayoutCell& row, GUI::Widgets::CTextEditBoxBase& editBox);
  // WM_DESTROY: nothing stays pending; the gesture the creation began ends.
  void EndGesture(Core::ICapture& edited);
  // The gesture ended elsewhere: a later one is not the dialog's.
  void ForgetGesture() { m_gestureStarted = false; }

 private:
  class CCloseCommand;
  void PostClose();
  void RunPostedClose();

  Core::TCommand<CFineEditDialogBase> m_closeIfUnfocusedListener;
  Core::TCommand<CFineEditDialogBase> m_closeListener;
  bool m_closePending;
  bool m_gestureStarted;
};

}  // namespace Vexa::DataModel::GUIWidgets
