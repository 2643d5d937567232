/*
 * Creates a system auto check box and turns its reflected BN_CLICKED into the handler's OnClick,
 * then the changed event. The checked state lives in the control alone, so reading or setting it
 * is a message to the window. The text and the push-like flag are kept here as well, and creation
 * applies them.
 */
#include "GUI/Widgets/CCheckBoxBase.h"

#include "GUI/Widgets/CButton.h"

namespace Vexa::GUI::Widgets {

namespace {

const DWORD kCheckBoxStyle = WS_CHILD | WS_TABSTOP | BS_AUTOCHECKBOX;  // 0x40010003

}  // namespace

CCheckBoxBase::CCheckBoxBase() : m_pushLike(false) { SetSize(Core::C2DSize(13, 13)); }

bool CCheckBoxBase::CreateNativeWindow(IWidget& parent) {
  InitModuleCommonControls(0);
  if (!CreateButtonWindow(*this, kCheckBoxStyle, parent, m_text)) return false;
  // SetPushLike may have run before there was a window, so the kept flag is put on the new one.
  SetStyleBit(GetHandle(), BS_PUSHLIKE, m_pushLike);
  Invalidate();
  return GetHandle() != nullptr;
}

void CCheckBoxBase::HandleNativeEvent(INativeEvent& event) {
  switch (event.GetMessage()) {
    case WM_PAINT:
      PaintWithParentErase(*this, event);
      break;
    case WM_KEYDOWN:
      // Return toggles the box, like Space.
      if (event.GetWParam() == VK_RETURN) SendMessageA(GetHandle(), BM_CLICK, 0, 0);
      CWidget::HandleNativeEvent(event);
      break;
    case kReflectBase + WM_COMMAND:
      CWidget::HandleNativeEvent(event);
      // The system has already toggled the box by now, so IsChecked called from OnClick or a
      // changed listener reads the new state.
      if (HIWORD(event.GetWParam()) == BN_CLICKED) {
        GetEventsHandler().OnClick();
        m_changedEvent.Notify();
      }
      break;
    default:
      CWidget::HandleNativeEvent(event);
      break;
  }
}

bool CCheckBoxBase::IsChecked() const { return SendMessageA(GetHandle(), BM_GETCHECK, 0, 0) == BST_CHECKED; }

void CCheckBoxBase::SetChecked(bool checked) {
  SendMessageA(GetHandle(), BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

void CCheckBoxBase::Click() { SendMessageA(GetHandle(), BM_CLICK, 0, 0); }

void CCheckBoxBase::SetPushLike(bool pushLike) {
  m_pushLike = pushLike;
  SetStyleBit(GetHandle(), BS_PUSHLIKE, pushLike);
  Invalidate();
}

void CCheckBoxBase::SetText(const char* text) { SetButtonText(*this, m_text, text); }

}  // namespace Vexa::GUI::Widgets
