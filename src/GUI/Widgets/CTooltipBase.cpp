/*
 * Ties a system tooltip control to one described object, feeds it the mouse messages that object
 * hears and keeps its text in step with a value. Both creation paths go through Create, which
 * builds the control and registers a window as its tool, and then hook listeners onto the
 * described object. Input events run through Relay, which turns them into relayed moves or into
 * switching the control off and on. Letting go has two stages: ReleaseDescribedListeners drops the
 * input and mouse-over listeners, and ForgetDescribed also drops the deletion listener and the
 * pointers.
 */
#include "GUI/Widgets/CTooltipBase.h"

#include "GUI/CActivationContextScope.h"
#include "GUI/CLightWidget.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/ILightWidget.h"
#include "GUI/Widgets/CButton.h"
#include "Graphics/Win32/CFont.h"

#include <commctrl.h>

namespace Vexa::GUI::Widgets {

namespace {

// TTS_ALWAYSTIP shows the tip even while the owner window is inactive; TTS_NOPREFIX keeps
// ampersands in the text.
const DWORD kTooltipStyle = TTS_ALWAYSTIP | TTS_NOPREFIX;  // 3
const DWORD kBalloonStyle = kTooltipStyle | TTS_BALLOON;   // 0x43

// The whole record zeroed and sized for the target: x64 refuses the 32-bit size.
TOOLINFOA ToolInfo(HWND tool, const char* text) {
  TOOLINFOA info;
  ZeroMemory(&info, sizeof(info));
  info.cbSize = sizeof(info);
  // The control identifies a tool by the pair hwnd and uId. Both are the tool window here, so the
  // record UpdateText builds finds the tool that Create added.
  info.hwnd = tool;
  info.uId = reinterpret_cast<UINT_PTR>(tool);
  info.lpszText = const_cast<char*>(text ? text : "");
  return info;
}

}  // namespace

// m_pFont starts as a clone of the default font, so it is never null; m_fontSet stays false, which
// lets a new control keep its own font until SetFont is called.
CTooltipBase::CTooltipBase(const Core::TIConstValue<const char*>& text, int balloon)
    : CWidgetEventsTarget(CWidget::GetEventsTarget()),
      m_pRelayCommand(nullptr),
      m_pMouseOverCommand(nullptr),
      m_toolWindow(nullptr),
      m_text(text),
      m_balloon(balloon),
      m_keepActiveOnClick(false),
      m_pFont(Graphics::GetDefaultFont().Clone()),
      m_fontSet(false),
      m_nativeFont(nullptr),
      m_pDescribed(nullptr),
      m_pDescribedLight(nullptr),
      m_textCommand(this, &CTooltipBase::UpdateText),
      m_deletionCommand(this, &CTooltipBase::OnDescribedDeleted) {
  // Attached for the tooltip's whole life, not per window: a change that comes while there is no
  // control ends at the handle check in UpdateText.
  m_text.GetValueChangedEvent().AppendListener(&m_textCommand);
}

CTooltipBase::~CTooltipBase() {
  // A described object that was deleted has already been let go of.
  ForgetDescribed();
  delete m_pFont;
  // The command is a member, so the value's event must stop pointing at it before it goes.
  m_text.GetValueChangedEvent().RemoveListener(&m_textCommand);
}

bool CTooltipBase::CreateNativeWindow(IWidget& widget) {
  ForgetDescribed();
  if (!Create(widget)) return false;
  // Listeners are attached only after Create has succeeded: a failed creation leaves nothing
  // described and nothing to release.
  m_pRelayCommand = new Core::TArgCommand<CTooltipBase, const IEvent&>(this, &CTooltipBase::Relay);
  widget.GetInputEventProvider().AppendListener(m_pRelayCommand);
  m_pDescribed = &widget;
  if (Core::IEventProvider* deletion = DeletionEventOf(m_pDescribed, nullptr))
    deletion->AppendListener(&m_deletionCommand);
  widget.SetMouseSensitive(true);
  return true;
}

// A light widget has no window to register, so its host becomes the tool. When there is no host
// the result is false, but the earlier tip is already gone by then.
bool CTooltipBase::CreateAt(ILightWidget& light) {
  Destroy();
  ForgetDescribed();
  IWidget* host = light.GetHostWidget();
  if (!host || !Create(*host)) return false;
  m_pRelayCommand = new Core::TArgCommand<CTooltipBase, const IEvent&>(this, &CTooltipBase::Relay);
  light.GetInputEventProvider().AppendListener(m_pRelayCommand);
  m_pMouseOverCommand = new Core::TCommand<CTooltipBase>(this, &CTooltipBase::OnMouseOverChanged);
  light.GetMouseOverChangedEvent().AppendListener(m_pMouseOverCommand);
  m_pDescribed = &light;
  // A non-null light pointer is what makes the release and deletion-event lookups treat the object
  // as a light widget.
  m_pDescribedLight = &light;
  if (Core::IEventProvider* deletion = DeletionEventOf(m_pDescribed, m_pDescribedLight))
    deletion->AppendListener(&m_deletionCommand);
  light.SetMouseSensitive(true);
  return true;
}

bool CTooltipBase::Create(IWidget& widget) {
  Destroy();
  Show(false);  // the control shows itself when the tip is due
  InitModuleCommonControls(0);
  {
    // The activation context decides which version of the common controls supplies the class, so
    // it must be active during the creation; the block ends it right after.
    CActivationContextScope scope;
    if (!CreateWithClass(0, TOOLTIPS_CLASSA, nullptr, m_balloon == 1 ? kBalloonStyle : kTooltipStyle,
                         &widget))
      return false;
  }
  HWND window = GetHandle();
  if (!window) return false;
  if (m_fontSet) SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->GetHandle()), 0);
  m_toolWindow = widget.GetHandle();
  // The placeholder lasts only until UpdateText below puts the value's text in its place.
  TOOLINFOA info = ToolInfo(m_toolWindow, "No text");
  // TTF_IDISHWND tells the control that uId is a window handle. TTF_TRANSPARENT passes mouse
  // messages over the tip on to the parent window. TTF_SUBCLASS is not set, so the control sees no
  // mouse by itself and depends on Relay.
  info.uFlags = TTF_IDISHWND | TTF_TRANSPARENT;  // 0x101
  SendMessageA(window, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info));
  UpdateText();
  // Texts may break into lines at their line breaks.
  SendMessageA(window, TTM_SETMAXTIPWIDTH, 0, 4096);
  return true;
}

void CTooltipBase::OnDestroy(const IEvent& event) {
  // Only the input and mouse-over listeners go. m_pDescribed and its deletion listener stay, so a
  // later deletion of the object still reaches ForgetDescribed.
  ReleaseDescribedListeners();
  CWidgetEventsTarget::OnDestroy(event);
}

void CTooltipBase::UpdateText() {
  if (!GetHandle()) return;
  TOOLINFOA info = ToolInfo(m_toolWindow, m_text.GetValue());
  SendMessageA(GetHandle(), TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
}

void CTooltipBase::Relay(const IEvent& event) {
  const INativeEvent& native = event.GetNativeEvent();
  switch (native.GetMessage()) {
    case WM_MOUSEMOVE:
      RelayMouseMove(native);
      break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      // A press is never relayed as such, because the control hides its tip on a relayed button
      // message. With keep-active on, it is passed along as a mouse move instead.
      if (m_keepActiveOnClick) {
        Activate(true);
        RelayMouseMove(native);
      } else {
        Activate(false);  // the tip hides while a button is down
      }
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
      Activate(true);
      break;
    case WM_MOUSELEAVE:
      Activate(false);
      Activate(true);  // hidden, and armed again
      break;
    default:
      break;
  }
}

void CTooltipBase::RelayMouseMove(const INativeEvent& event) {
  // Position and time filled in, so the control need not guess where the mouse is.
  MSG message = {};
  message.hwnd = m_toolWindow;
  message.message = WM_MOUSEMOVE;
  message.wParam = 0;
  message.lParam = event.GetLParam();
  message.time = static_cast<DWORD>(GetMessageTime());
  GetCursorPos(&message.pt);
  SendMessageA(GetHandle(), TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&message));
}

void CTooltipBase::OnMouseOverChanged() {
  // The tool covers the whole host window: leaving the light widget must hide the tip.
  if (m_pDescribedLight && !m_pDescribedLight->IsMouseOver()) {
    Activate(false);
    Activate(true);
  }
}

void CTooltipBase::Activate(bool active) {
  SendMessageA(GetHandle(), TTM_ACTIVATE, active ? TRUE : FALSE, 0);
}

void CTooltipBase::OnDescribedDeleted() { ForgetDescribed(); }

void CTooltipBase::ReleaseDescribedListeners() {
  if (!m_pDescribed) return;
  // The relay command's type is a listener of the argument provider, not an ICommand.
  if (m_pRelayCommand) m_pDescribed->GetInputEventProvider().RemoveListener(m_pRelayCommand);
  // Deleted after its removal from the provider, which would otherwise hold a dangling pointer.
  // The null keeps a second pass, such as ForgetDescribed after OnDestroy, from removing it again.
  delete m_pRelayCommand;
  m_pRelayCommand = nullptr;
  if (m_pDescribedLight)
    m_pDescribedLight->GetMouseOverChangedEvent().ReleaseListener(m_pMouseOverCommand, true);
  delete m_pMouseOverCommand;
  m_pMouseOverCommand = nullptr;
}

void CTooltipBase::ForgetDescribed() {
  ReleaseDescribedListeners();
  // Looked up before the pointers are cleared, since the lookup needs them. With nothing described
  // the cast of null gives null and this step is skipped.
  if (Core::IEventProvider* deletion = DeletionEventOf(m_pDescribed, m_pDescribedLight))
    deletion->RemoveListener(&m_deletionCommand);
  m_pDescribed = nullptr;
  m_pDescribedLight = nullptr;
}

// The deletion event is reached through the concrete classes, hence the casts. An object of
// another class yields null, and the callers then attach or remove nothing.
Core::IEventProvider* CTooltipBase::DeletionEventOf(IWidgetBase* described, ILightWidget* light) const {
  if (light) {
    CLightWidget* widget = dynamic_cast<CLightWidget*>(light);
    return widget ? &widget->GetDeletionEvent() : nullptr;
  }
  CWidgetRoot* widget = dynamic_cast<CWidgetRoot*>(described);
  return widget ? &widget->GetDeletionEvent() : nullptr;
}

void CTooltipBase::SetDelay(int milliseconds) {
  if (!GetHandle()) return;
  // The time travels in the low 16 bits, so values must stay below 65536: 500 arrives as 500, but
  // 70000 would arrive as 4464.
  const LPARAM delay = MAKELPARAM(milliseconds & 0xFFFF, 0);
  SendMessageA(GetHandle(), TTM_SETDELAYTIME, TTDT_INITIAL, delay);
  SendMessageA(GetHandle(), TTM_SETDELAYTIME, TTDT_RESHOW, delay);
}

void CTooltipBase::SetAutoPopDelay(int milliseconds) {
  if (!GetHandle()) return;
  SendMessageA(GetHandle(), TTM_SETDELAYTIME, TTDT_AUTOPOP, MAKELPARAM(milliseconds & 0xFFFF, 0));
}

void CTooltipBase::SetFont(const Graphics::IFont& font) {
  // Makes Create hand this font to each control built later.
  m_fontSet = true;
  delete m_pFont;
  m_pFont = font.Clone();
  // Forgets the handle read earlier, so GetFont compares the control's font afresh.
  m_nativeFont = nullptr;
  SendMessageA(GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->GetHandle()), 0);
}

Graphics::IFont* CTooltipBase::GetFont() {
  HFONT native = reinterpret_cast<HFONT>(SendMessageA(GetHandle(), WM_GETFONT, 0, 0));
  // Reads the font again only when the control's handle is neither the stored font's own nor the
  // one read last time. Without a window the message answers null and the stored font is returned.
  // A new reading deletes the old object, so callers must not keep the pointer across calls.
  if (native && native != m_pFont->GetHandle() && native != m_nativeFont) {
    // The control owns its font: keep the description, never the handle.
    Graphics::CFont reader(native);
    reader.DetachHandle();
    delete m_pFont;
    m_pFont = new Graphics::CFont(reader);
    m_nativeFont = native;
  }
  return m_pFont;
}

void CTooltipBase::SetTextColor(const Graphics::CRGBColor& color) {
  if (GetHandle()) SendMessageA(GetHandle(), TTM_SETTIPTEXTCOLOR, RGB(color.red, color.green, color.blue), 0);
}

void CTooltipBase::SetBackgroundColor(const Graphics::CRGBColor& color) {
  if (GetHandle()) SendMessageA(GetHandle(), TTM_SETTIPBKCOLOR, RGB(color.red, color.green, color.blue), 0);
}

IWidget* CTooltipBase::GetToolWidget() {
  if (!GetHandle() || SendMessageA(GetHandle(), TTM_GETTOOLCOUNT, 0, 0) == 0) return nullptr;
  return WidgetForHandle(m_toolWindow);
}

// The holder is the first base, so the text exists before CTooltipBase hooks its change event and
// is destroyed after CTooltipBase has unhooked it.
CTooltip::CTooltip(int balloon)
    : Core::THolder<DataModel::CCaptureText>(""), CTooltipBase(GetHeld(), balloon) {}

}  // namespace Vexa::GUI::Widgets
