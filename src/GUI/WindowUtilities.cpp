/*
 * Free functions over native windows that the widget and window classes can share: positions and
 * sizes, opacity, z-order, focus, colours and message boxes. Those for opacity and parents first
 * look up the framework object behind a handle and go through it, and fall back to the plain
 * system call for foreign windows. The StoreAnd helpers and StoreOpacity keep a stored state and
 * act only when it really changes.
 */
#include "GUI/WindowUtilities.h"

#include <cstdint>

#include "GUI/CActivationContextScope.h"
#include "GUI/IWidget.h"
#include "GUI/IWindow.h"
#include "GUI/WindowProperties.h"
#include "Graphics/Win32/CBitmap.h"

namespace Vexa::GUI {

namespace {

bool IsChildWindow(HWND window) { return (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0; }

int ShowBox(HWND owner, const char* text, const char* caption, UINT type) {
  // Keeps the activation context in force while the box is open, since it decides which common
  // controls the box uses.
  CActivationContextScope scope;
  return MessageBoxA(owner, text, caption, type);
}

}  // namespace

// Climbs while the window has WS_CHILD. The style test matters because GetParent answers the owner
// for a popup, and the climb must stop at the popup itself. A widget without a window gives null.
HWND GetTopLevelAncestor(const IWidget& widget) {
  HWND window = widget.GetHandle();
  while (window && IsChildWindow(window)) window = GetParent(window);
  return window;
}

bool IsInActiveWindow(const IWidget& widget) {
  HWND top = GetTopLevelAncestor(widget);
  return top && top == GetActiveWindow();
}

void CenterWindow(IWindow& window) {
  HWND owner = window.GetTopLevelWindowHandle();
  Core::C2DSize size;
  window.GetSize(size);
  int x, y;
  RECT ownerRect;
  if (owner && GetWindowRect(owner, &ownerRect)) {
    // Centred on the owner: with an owner from 100 to 900 and a width of 400, x is 100 + (800 -
    // 400) / 2 = 300.
    x = ownerRect.left + (ownerRect.right - ownerRect.left - size.width) / 2;
    y = ownerRect.top + (ownerRect.bottom - ownerRect.top - size.height) / 2;
  } else {
    x = (GetSystemMetrics(SM_CXSCREEN) - size.width) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - size.height) / 2;
  }
  // Negative coordinates become 0, so the top left corner of an oversized window stays reachable:
  // 1200 wide on a 1000 wide screen gives -100, then 0.
  window.SetPosition(Core::C2DPoint(x < 0 ? 0 : x, y < 0 ? 0 : y));
}

void ClientToScreenPoint(const IWidget& widget, Core::C2DPoint& point) {
  POINT p = {point.x, point.y};
  // The point stays as it was when there is no window or the conversion fails.
  if (widget.GetHandle() && ClientToScreen(widget.GetHandle(), &p)) point = Core::C2DPoint(p.x, p.y);
}

void ScreenToClientPoint(const IWidget& widget, Core::C2DPoint& point) {
  POINT p = {point.x, point.y};
  if (widget.GetHandle() && ScreenToClient(widget.GetHandle(), &p)) point = Core::C2DPoint(p.x, p.y);
}

// Repaints the see-through widgets lying over the area, since they show what is beneath them.
// GW_HWNDPREV walks the siblings higher in the z-order, and the overlap is computed in screen
// coordinates, which they share.
void InvalidateTransparentOverlaps(const Core::C2DRectangle& area, IWidget& widget) {
  const Core::C2DPoint origin = widget.GetScreenPosition();
  const RECT screenArea = {area.x + origin.x, area.y + origin.y, area.x + origin.x + area.width,
                           area.y + origin.y + area.height};
  for (HWND sibling = widget.GetHandle() ? GetWindow(widget.GetHandle(), GW_HWNDPREV) : nullptr; sibling;
       sibling = GetWindow(sibling, GW_HWNDPREV)) {
    if (!IsWindowVisible(sibling) || !IsWindow(sibling)) continue;
    IWidget* above = WidgetFromHandle(sibling);
    if (!above) continue;
    RECT bounds, overlap;
    if (!GetWindowRect(sibling, &bounds) || !IntersectRect(&overlap, &bounds, &screenArea)) continue;
    if (!above->IsTransparent()) continue;
    // Back to the sibling's own coordinates: an overlap from 140 to 160 on both axes with a corner
    // at 140, 140 becomes 0, 0 with size 20 x 20.
    const Core::C2DPoint corner = above->GetScreenPosition();
    above->InvalidateNativeRect(
        Core::C2DRectangle(overlap.left - corner.x, overlap.top - corner.y, overlap.right - overlap.left,
                           overlap.bottom - overlap.top),
        false);
  }
}

float LimitOpacity(float opacity) {
  if (opacity > 1.0f) return 1.0f;
  // Written as a negation so that NaN, which fails every comparison, also ends as 0.
  if (!(opacity >= 0.0f)) return 0.0f;
  return opacity;
}

void ApplyWindowOpacity(HWND window, float opacity) {
  if (!window) return;
  // Truncated, not rounded: 0.5 gives 127.5 and so 127. Only a full 1.0 reaches 255.
  const int alpha = static_cast<int>(LimitOpacity(opacity) * 255.0);
  const LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
  if (alpha >= 255) {
    // A fully opaque window needs no layering, so the style is taken off, and no alpha is set.
    if (exStyle & WS_EX_LAYERED) SetWindowLongPtrA(window, GWL_EXSTYLE, exStyle & ~LONG_PTR(WS_EX_LAYERED));
    return;
  }
  // The style must be there first: SetLayeredWindowAttributes fails on a window that is not
  // layered.
  if (!(exStyle & WS_EX_LAYERED)) SetWindowLongPtrA(window, GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
  SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(alpha < 0 ? 0 : alpha), LWA_ALPHA);
}

bool IsWindowOpaque(HWND window) {
  if (IWindow* object = FindWindowObject(window)) return !object->IsTransparent();
  // A foreign window is judged by the style alone, so a layered one counts as not opaque even at
  // full alpha.
  return (GetWindowLongPtrA(window, GWL_EXSTYLE) & WS_EX_LAYERED) == 0;
}

void SetWindowOpacity(HWND window, float opacity) {
  if (IWindow* object = FindWindowObject(window))
    object->SetOpacity(opacity);
  else
    ApplyWindowOpacity(window, opacity);
}

void SetWindowParent(HWND child, HWND parent) {
  IWidget* childWidget = WidgetFromHandle(child);
  IWidget* parentWidget = WidgetFromHandle(parent);
  // Two framework widgets are joined through the widget itself. Otherwise only a child window is
  // moved natively; a foreign top-level window is left alone.
  if (childWidget && parentWidget)
    childWidget->SetParent(*parentWidget);
  else if (child && IsChildWindow(child))
    ::SetParent(child, parent);
}

Core::C2DPoint GetWindowPosition(HWND window) {
  RECT r;
  if (!window || !GetWindowRect(window, &r)) return Core::C2DPoint();
  return Core::C2DPoint(r.left, r.top);
}

Core::C2DSize GetWindowSize(HWND window) {
  RECT r;
  if (!window || !GetWindowRect(window, &r)) return Core::C2DSize();
  return Core::C2DSize(r.right - r.left, r.bottom - r.top);
}

bool StoreOpacity(float& stored, float opacity) {
  opacity = LimitOpacity(opacity);
  // Compared after limiting, so 1.5 against a stored 1.0 is no change.
  if (opacity == stored) return false;
  stored = opacity;
  return true;
}

RECT GetWindowRectangle(HWND window) {
  RECT r = {0, 0, 0, 0};
  GetWindowRect(window, &r);
  return r;
}

Core::C2DSize GetClientRectSize(HWND window) {
  RECT r = {0, 0, 0, 0};
  GetClientRect(window, &r);
  return Core::C2DSize(r.right - r.left, r.bottom - r.top);
}

void MoveWindowTo(HWND window, int x, int y) {
  // MoveWindow sets position and size together, so the current size is read and passed back. For a
  // child window x and y are relative to the parent's client area.
  const Core::C2DSize size = GetWindowSize(window);
  MoveWindow(window, x, y, size.width, size.height, TRUE);
}

void PlaceWindowInZOrder(HWND window, HWND after) {
  SetWindowPos(window, after, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
}

void SetWindowFocus(HWND window, bool take) {
  if (!window) return;
  if (take)
    ::SetFocus(window);
  else if (GetFocus() == window)
    ::SetFocus(nullptr);
}

bool HasWindowFocus(HWND window) { return window && GetFocus() == window; }

void StoreAndShowWindow(bool& flag, bool value, HWND window, Core::CEventProvider& changed) {
  if (flag == value) return;
  // Stored before the window is touched and before the event, so listeners already see the new
  // value. Without a window the flag is still stored and the event still fires.
  flag = value;
  if (window) ShowWindow(window, value ? SW_SHOWNORMAL : SW_HIDE);
  changed.Notify();
}

void StoreAndEnableWindow(bool& flag, bool value, HWND window, Core::CEventProvider& changed) {
  if (flag == value) return;
  flag = value;
  if (window) EnableWindow(window, value);
  changed.Notify();
}

Core::C2DPoint GetCursorPosition() {
  POINT p = {0, 0};
  GetCursorPos(&p);
  return Core::C2DPoint(p.x, p.y);
}

void SetCursorIfChanged(HCURSOR cursor) {
  if (GetCursor() != cursor) ::SetCursor(cursor);
}

Graphics::CRGBColor GetSystemColor(int kind) {
  // Kind 0 is the window text colour, 1 and 2 both the window background; others get a default
  // colour.
  if (kind < 0 || kind > 2) return Graphics::CRGBColor();
  const COLORREF c = GetSysColor(kind == 0 ? COLOR_WINDOWTEXT : COLOR_WINDOW);
  return Graphics::CRGBColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

int ShowErrorBox(HWND owner, const char* text, const char* caption) {
  return ShowBox(owner, text, caption, MB_ICONERROR);
}

int ShowSkinWarningBox(HWND owner, const char* text) {
  return ShowBox(owner, text, "Skin Parsing Warning", MB_ICONWARNING);
}

int ShowInformationBox(HWND owner, const char* text, const char* caption) {
  return ShowBox(owner, text, caption, MB_ICONINFORMATION);
}

void MakeOpaque(Graphics::IBitmap& bitmap) {
  // GDI batches its drawing, so pending calls must finish before the pixels are touched directly.
  GdiFlush();
  uint32_t* pixels = static_cast<uint32_t*>(bitmap.GetBits());
  if (!pixels || bitmap.GetBitsPerPixel() != 32) return;
  const Core::C2DSize size = bitmap.GetSize();
  const size_t count = static_cast<size_t>(size.width) * static_cast<size_t>(size.height);
  // Sets the alpha byte and keeps the colour: 0x00123456 becomes 0xFF123456. One run over width
  // times height works because 32-bit rows need no padding.
  for (size_t i = 0; i < count; ++i) pixels[i] |= 0xFF000000u;
}

}  // namespace Vexa::GUI
