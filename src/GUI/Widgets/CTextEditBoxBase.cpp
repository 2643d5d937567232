/*
 * Binds a system edit control to a text value in both directions. Typing raises EN_UPDATE, and
 * Commit writes the control's text into the value; the value's changed event comes back through
 * m_pRefreshCommand to Invalidate, which updates the control only if its text differs.
 * m_refreshing breaks the loop between the two while the box sets its own text. Focus opens a
 * capture on the value, and losing the focus or pressing Return commits and closes it. Colours are
 * supplied when the control asks for them, through a brush the box caches and owns.
 */
#include "GUI/Widgets/CTextEditBoxBase.h"

#include <cstring>

#include "GUI/CActivationContextScope.h"
#include "GUI/CCursor.h"
#include "GUI/Widgets/CButton.h"
#include "Graphics/Win32/CFont.h"
#include "Graphics/Win32/SystemColor.h"

namespace Vexa::GUI::Widgets {

namespace {

const UINT kReflectedCommand = kReflectBase + WM_COMMAND;                      // 0xBD11
const UINT kReflectedColorEdit = kReflectBase + WM_CTLCOLOREDIT;               // 0xBD33
const UINT kReflectedColorStatic = kReflectBase + WM_CTLCOLORSTATIC;           // 0xBD38
const DWORD kEditStyle = WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;  // 0x50010080
const int kIBeamCursor = 12;

COLORREF ToColorRef(const Graphics::CRGBColor& c) { return RGB(c.red, c.green, c.blue); }

}  // namespace

CTextEditBoxBase::CTextEditBoxBase(DataModel::TICaptureValue<const char*>& value)
    : m_value(value),
      m_pRefreshCommand(new Core::TCommand<CTextEditBoxBase>(this, &CTextEditBoxBase::Invalidate)),
      m_pReadBuffer(nullptr),
      m_readLength(0),
      m_refreshing(false),
      m_liveUpdate(true),
      m_textColor(Graphics::SystemColor(COLOR_WINDOWTEXT)),
      m_backgroundColor(Graphics::SystemColor(COLOR_WINDOW)),
      m_editBackgroundColor(Graphics::SystemColor(COLOR_WINDOW)),
      m_brush(nullptr),
      m_pFont(nullptr),
      m_clientEdge(true) {
  m_value.GetValueChangedEvent().AppendListener(m_pRefreshCommand);
  CCursor* cursor = CCursor::CreateByName(kIBeamCursor);
  SetCursor(cursor);
  delete cursor;
  SetSize(Core::C2DSize(75, 23));
}

CTextEditBoxBase::~CTextEditBoxBase() {
  // The value is used here, so it must outlive the box.
  m_value.GetValueChangedEvent().ReleaseListener(m_pRefreshCommand, true);
  delete[] m_pReadBuffer;
  delete m_pFont;
  DeleteBrush();
}

bool CTextEditBoxBase::CreateNativeWindow(IWidget& parent) {
  InitModuleCommonControls(0);
  CActivationContextScope scope;
  if (!CreateWithClass(m_clientEdge ? WS_EX_CLIENTEDGE : 0, "Edit", nullptr, kEditStyle, &parent))
    return false;
  HWND window = GetHandle();
  // A font given to SetFont before creation takes effect here.
  HGDIOBJ font = m_pFont ? static_cast<HGDIOBJ>(m_pFont->GetHandle()) : GetStockObject(DEFAULT_GUI_FONT);
  SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(font), 0);
  SetTabStop(true);
  // Setting the text makes the control report an update; the flag keeps that from committing the
  // value back to itself.
  m_refreshing = true;
  SendMessageA(window, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(m_value.GetValue()));
  m_refreshing = false;
  return GetHandle() != nullptr;
}

void CTextEditBoxBase::HandleNativeEvent(INativeEvent& event) {
  switch (event.GetMessage()) {
    case WM_SETFOCUS:
      m_value.StartCapture();
      CWidget::HandleNativeEvent(event);
      event.SetResult(0);
      break;
    case WM_KILLFOCUS:
      // The last text has to go into the value while the capture is still open, so Commit comes
      // before StopCapture.
      Commit();
      m_value.StopCapture();
      CWidget::HandleNativeEvent(event);
      break;
    case WM_PAINT:
      CWidget::HandleNativeEvent(event);
      // The base class paints first because the control asks for the brush while painting; the
      // next colour request makes a new one.
      DeleteBrush();
      break;
    case WM_CHAR:
      if (event.GetWParam() == VK_RETURN) {
        Commit();
        // The focus stays in the box after Return, so the finished capture is followed at once by
        // a new one for further typing. Listeners of the commit event then find the value already
        // written.
        m_value.StopCapture();
        m_value.StartCapture();
        m_commitEvent.Notify();
        event.SetResult(0);  // no default handling: no beep, no character
      } else if (event.GetWParam() == VK_TAB) {
        // Swallowed, so that Tab puts no character into the text.
        event.SetResult(0);
      } else {
        CWidget::HandleNativeEvent(event);
      }
      break;
    case kReflectedCommand:
      // The box's own WM_SETTEXT (creation, refresh) is no typing: its echo writes nothing back.
      if (HIWORD(event.GetWParam()) == EN_UPDATE && m_liveUpdate && !m_refreshing) Commit();
      CWidget::HandleNativeEvent(event);
      break;
    case kReflectedColorEdit:
    case kReflectedColorStatic:
      event.SetResult(OnControlColor(event));
      break;
    default:
      CWidget::HandleNativeEvent(event);
      break;
  }
}

void CTextEditBoxBase::Invalidate() {
  CWidget::Invalidate();
  // A nested call still repaints through the base class but leaves the text to the call already
  // running.
  if (m_refreshing) return;
  m_refreshing = true;
  const char* shown = GetWindowText();
  const char* text = m_value.GetValue();
  // While the user types, Commit has just stored the shown text, so both are equal and WM_SETTEXT,
  // which would reset the caret, is left out. GetWindowText does not return null, so a null value
  // counts as different.
  const bool differ = (shown && text) ? std::strcmp(shown, text) != 0 : shown != text;
  if (differ) SendMessageA(GetHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
  m_refreshing = false;
}

// Returns the box's own buffer, which the next call overwrites or frees, so a caller must not hold
// on to it. The buffer is reused while the length stays the same; a text of 5 characters takes 6
// bytes.
const char* CTextEditBoxBase::GetWindowText() {
  HWND window = GetHandle();
  LRESULT length = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0);
  // Bounded: an edit control holds at most 2^31 characters, a buffer of ours far less.
  if (length < 0 || length > 0x7FFFFFF) length = 0;
  if (!m_pReadBuffer || length != m_readLength) {
    delete[] m_pReadBuffer;
    m_readLength = static_cast<int>(length);
    m_pReadBuffer = new char[m_readLength + 1];
  }
  // Gives an empty string when there is no window to fill the buffer.
  m_pReadBuffer[0] = '\0';
  if (window) SendMessageA(window, WM_GETTEXT, m_readLength + 1, reinterpret_cast<LPARAM>(m_pReadBuffer));
  m_pReadBuffer[m_readLength] = '\0';
  return m_pReadBuffer;
}

// Unlike Invalidate, this leaves m_refreshing alone, so with m_liveUpdate on the new text is
// committed to the value as if typed.
void CTextEditBoxBase::SetWindowText(const char* text) {
  SendMessageA(GetHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text));
}

void CTextEditBoxBase::SelectAll() {
  const char* text = m_value.GetValue();
  // The end of the selection comes from the value, not from the control: "abc" selects 0 to 3, and
  // a null value selects nothing.
  SendMessageA(GetHandle(), EM_SETSEL, 0, text ? static_cast<LPARAM>(std::strlen(text)) : 0);
}

void CTextEditBoxBase::SetFont(const Graphics::IFont& font) {
  delete m_pFont;
  m_pFont = font.Clone();
  // Without a window the clone just waits for CreateNativeWindow.
  if (GetHandle()) SendMessageA(GetHandle(), WM_SETFONT, reinterpret_cast<WPARAM>(m_pFont->GetHandle()), 1);
}

void CTextEditBoxBase::SetTextColor(const Graphics::CRGBColor& color) {
  if (color == m_textColor) return;
  m_textColor = color;
  Invalidate();
}

void CTextEditBoxBase::SetBackgroundColor(const Graphics::CRGBColor& color) {
  if (color == m_backgroundColor) return;
  m_backgroundColor = color;
  // The cached brush has the old colour, and OnControlColor would go on returning it.
  DeleteBrush();
  Invalidate();
}

void CTextEditBoxBase::SetEditBackgroundColor(const Graphics::CRGBColor& color) {
  if (color == m_editBackgroundColor) return;
  // No brush to drop: this colour goes to SetBkColor on each request, behind the characters, while
  // the brush fills the rest with m_backgroundColor.
  m_editBackgroundColor = color;
  Invalidate();
}

void CTextEditBoxBase::Commit() { m_value.SetValue(GetWindowText()); }

LRESULT CTextEditBoxBase::OnControlColor(INativeEvent& event) {
  // Only for this box: the parent reflects every child's colour message.
  if (reinterpret_cast<HWND>(event.GetLParam()) != GetHandle() || !GetHandle()) return 0;
  HDC dc = reinterpret_cast<HDC>(event.GetWParam());
  ::SetTextColor(dc, ToColorRef(m_textColor));
  ::SetBkColor(dc, ToColorRef(m_editBackgroundColor));
  // The control uses the returned brush but does not free it, so it stays in m_brush until
  // DeleteBrush.
  if (!m_brush) m_brush = CreateSolidBrush(ToColorRef(m_backgroundColor));
  return reinterpret_cast<LRESULT>(m_brush);
}

void CTextEditBoxBase::DeleteBrush() {
  if (m_brush) DeleteObject(m_brush);
  // Null makes a repeated call harmless and tells OnControlColor to create a fresh brush.
  m_brush = nullptr;
}

}  // namespace Vexa::GUI::Widgets
