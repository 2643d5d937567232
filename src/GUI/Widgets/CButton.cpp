/*
 * Runs a native "Button" control and turns its notifications into the click event. Mouse, keyboard
 * and Click all end in a WM_COMMAND that comes back to the button as a reflected message, and only
 * there is the event notified. The free functions hold the creation, painting, style and label
 * steps, taking the control as a parameter so that other button kinds can use them.
 */
#include "GUI/Widgets/CButton.h"

#include <commctrl.h>

#include "GUI/CActivationContextScope.h"

namespace Vexa::GUI::Widgets {

namespace {

const DWORD kPushButtonStyle = WS_CHILD | WS_TABSTOP | BS_PUSHBUTTON;  // 0x40010000

}  // namespace

void PaintWithParentErase(CWidget& control, INativeEvent& event) {
  IWidget* parent = control.GetParent();
  if (parent) parent->SetEraseBackground(true);
  // The qualified call skips the virtual override; a plain one would lead CButton back here for
  // the same WM_PAINT without end.
  control.CWidget::HandleNativeEvent(event);
  if (parent) parent->SetEraseBackground(false);
}

void SetStyleBit(HWND window, LONG_PTR bit, bool set) {
  if (!window) return;
  const LONG_PTR style = GetWindowLongPtrA(window, GWL_STYLE);
  SetWindowLongPtrA(window, GWL_STYLE, set ? (style | bit) : (style & ~bit));
}

bool CreateButtonWindow(CWidget& control, DWORD style, IWidget& parent, const Core::CCharString& label) {
  CActivationContextScope scope;
  if (!control.CreateWithClass(0, "Button", nullptr, style, &parent)) return false;
  HWND window = control.GetHandle();
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
  // The window is made without a text: a label set early is applied now.
  if (label.GetText() && *label.GetText()) SetWindowTextA(window, label.GetText());
  return control.GetHandle() != nullptr;
}

void SetButtonText(CWidget& control, Core::CCharString& label, const char* text) {
  // Null is stored as an empty text. The stored copy is what CreateButtonWindow applies if the
  // window comes later.
  label = text ? text : "";
  if (control.GetHandle()) SetWindowTextA(control.GetHandle(), label.GetText());
}

FARPROC ModuleCommonControlsProc(const char* name) {
  CActivationContextScope scope;
  // Loaded once, on the first call, with the scope above already open so that the activation
  // context decides which version is found. The handle is never freed, so returned function
  // pointers stay valid.
  static HMODULE library = LoadLibraryA("comctl32.dll");
  return library ? GetProcAddress(library, name) : nullptr;
}

void InitModuleCommonControls(DWORD classes) {
  CActivationContextScope scope;
  // Through void (*)(), the one cast the compiler accepts between function types.
  if (classes) {
    using InitEx = BOOL(WINAPI*)(const INITCOMMONCONTROLSEX*);
    InitEx init = reinterpret_cast<InitEx>(
        reinterpret_cast<void (*)()>(ModuleCommonControlsProc("InitCommonControlsEx")));
    INITCOMMONCONTROLSEX controls = {sizeof(INITCOMMONCONTROLSEX), classes};
    if (init) init(&controls);
  } else {
    using Init = void(WINAPI*)();
    Init init =
        reinterpret_cast<Init>(reinterpret_cast<void (*)()>(ModuleCommonControlsProc("InitCommonControls")));
    if (init) init();
  }
}

CButton::CButton() { SetSize(Core::C2DSize(75, 23)); }

bool CButton::CreateNativeWindow(IWidget& parent) {
  InitModuleCommonControls(0xFF);
  return CreateButtonWindow(*this, kPushButtonStyle, parent, m_text);
}

void CButton::HandleNativeEvent(INativeEvent& event) {
  switch (event.GetMessage()) {
    case WM_SETFOCUS:
      SetDefault(true);
      CWidget::HandleNativeEvent(event);
      break;
    case WM_PAINT:
      PaintWithParentErase(*this, event);
      break;
    case WM_KEYDOWN:
      // The native control answers Space by itself but not Return, so Return is turned into a
      // click here.
      if (event.GetWParam() == VK_RETURN) Click();
      CWidget::HandleNativeEvent(event);
      break;
    case kReflectBase + WM_COMMAND:
      // The high word holds the notification code, the low word the control's identifier.
      switch (HIWORD(event.GetWParam())) {
        case BN_CLICKED:
          m_clickEvent.Notify();
          break;
        case BN_DOUBLECLICKED:
          break;
        default:
          CWidget::HandleNativeEvent(event);
          break;
      }
      break;
    default:
      CWidget::HandleNativeEvent(event);
      break;
  }
}

void CButton::SetDefault(bool isDefault) {
  // BS_PUSHBUTTON is 0 and BS_DEFPUSHBUTTON is 1, so one bit switches the kind: 0x40010000 becomes
  // 0x40010001. Before the window exists nothing is changed or remembered.
  SetStyleBit(GetHandle(), BS_DEFPUSHBUTTON, isDefault);
  Invalidate();
}

// SendMessageA waits, so click handlers have run by the time this returns.
void CButton::Click() { SendMessageA(GetHandle(), BM_CLICK, 0, 0); }

void CButton::SetText(const char* text) { SetButtonText(*this, m_text, text); }

}  // namespace Vexa::GUI::Widgets
