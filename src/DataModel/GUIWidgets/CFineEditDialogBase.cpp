/*
 * Carries an edit dialog's window from creation to a deferred close. CreateEditRow makes the
 * window, the row and the edit box, and FinishEditRow lays the row out, sets the focus and starts
 * listening for closing events. Those events lead to PostClose, which queues a command that
 * destroys the window once the current message is done. EndGesture belongs to the window's
 * destruction and resets the state for another opening.
 */
#include "DataModel/GUIWidgets/CFineEditDialogBase.h"

#include "DataModel/GUIWidgets/FineEditDialogLayout.h"

namespace Vexa::DataModel::GUIWidgets {

// Posted to the window's invoker; deleted unrun when the window goes first.
class CFineEditDialogBase::CCloseCommand : public virtual Core::ICommand {
 public:
  explicit CCloseCommand(CFineEditDialogBase& dialog) : m_dialog(dialog) {}
  void Execute() override { m_dialog.RunPostedClose(); }

 private:
  CFineEditDialogBase& m_dialog;
};

CFineEditDialogBase::CFineEditDialogBase()
    : GUI::CWidgetEventsTarget(GUI::CWindow::GetEventsTarget()),
      m_closeIfUnfocusedListener(this, &CFineEditDialogBase::CloseIfUnfocused),
      m_closeListener(this, &CFineEditDialogBase::CloseNow),
      m_closePending(false),
      m_gestureStarted(false) {}

CFineEditDialogBase::~CFineEditDialogBase() {
  // The event comes from a base class, which is destroyed after this class's members, so the
  // listener must be taken off while it still exists.
  GetFocusChangedEvent().RemoveListener(&m_closeIfUnfocusedListener);
}

bool CFineEditDialogBase::Create(HWND owner) { return CreateFrameWindow(owner, WS_EX_TOOLWINDOW); }

// Destroying the window from inside the edit box's own Enter or focus
// handling took the focus away, which ran the close again on a window being
// destroyed: the destruction is posted instead.
void CFineEditDialogBase::CloseNow() { PostClose(); }

void CFineEditDialogBase::CloseIfUnfocused() {
  if (HasFocus()) return;
  PostClose();
}

void CFineEditDialogBase::ListenForClosing(GUI::Widgets::CTextEditBoxBase& editBox, bool listen) {
  Core::IEventProvider& focus = editBox.GetFocusChangedEvent();
  Core::IEventProvider& commit = editBox.GetCommitEvent();
  Core::IEventProvider& own = GetFocusChangedEvent();
  // Removing first even when listening is wanted keeps a repeated call from attaching the same
  // listener twice.
  focus.RemoveListener(&m_closeListener);
  commit.RemoveListener(&m_closeListener);
  own.RemoveListener(&m_closeIfUnfocusedListener);
  if (!listen) return;
  focus.AppendListener(&m_closeListener);
  commit.AppendListener(&m_closeListener);
  own.AppendListener(&m_closeIfUnfocusedListener);
}

bool CFineEditDialogBase::CreateEditRow(const GUI::IWindowCreateEvent& event, Core::ICapture& edited,
                                        const char* title, GUI::Widgets::CTextEditBoxBase& editBox,
                                        std::unique_ptr<GUI::CWidgetLayoutCell>& row) {
  m_gestureStarted = !edited.IsCaptured();
  edited.StartCapture();
  SetCloseOnEscape(true);
  if (!GUI::CWidgetEventsTarget::OnCreate(event)) return false;
  ListenForClosing(editBox, false);
  // A pending flag left from an earlier window would make PostClose return without posting, and
  // this window would not close.
  ForgetPendingClose();
  SetTitle(title);
  GUI::IWidget* content = GetContent();
  if (!content) return false;
  row = MakeFineEditRow(*content);
  return editBox.CreateInWidget(*content);
}

void CFineEditDialogBase::FinishEditRow(GUI::CWidgetLayoutCell& row,
                                        GUI::Widgets::CTextEditBoxBase& editBox) {
  LayOutFineEditRow(row);
  editBox.SetFocus(true);
  // Attached only after SetFocus, because the focus change it causes would otherwise post a close
  // of the dialog just opened.
  ListenForClosing(editBox, true);
}

void CFineEditDialogBase::EndGesture(Core::ICapture& edited) {
  ForgetPendingClose();
  if (!m_gestureStarted) return;
  // Cleared before StopCapture, so a second call, even one made from inside it, returns early.
  m_gestureStarted = false;
  edited.StopCapture();
}

void CFineEditDialogBase::PostClose() {
  // A commit followed by a focus change arrives here twice: the first call posts, the second finds
  // the flag set and returns.
  if (m_closePending || !GetHandle()) return;
  // A failed post deletes the command and leaves nothing pending.
  m_closePending = GetThreadInvoker().PostInvoke(new CCloseCommand(*this), true);
}

void CFineEditDialogBase::RunPostedClose() {
  m_closePending = false;
  // The handle is checked again because the window may have gone between the post and this run.
  if (GetHandle() && IsWindow(GetHandle())) Destroy();
}

}  // namespace Vexa::DataModel::GUIWidgets
