#pragma once

#include <windows.h>

#include "Core/C2DPoint.h"
#include "Core/C2DRectangle.h"
#include "Core/C2DSize.h"
#include "Core/CEventProvider.h"
#include "Graphics/CRGBColor.h"

namespace Vexa::Graphics {
class IBitmap;
}  // namespace Vexa::Graphics

namespace Vexa::GUI {

class IWidget;
class IWindow;

// Free helpers over native window handles and screen objects, for the native
// widgets, the top-level windows and the editor. GUI thread only. A handle
// that leads to a framework object (see WindowProperties.h) is handled
// through that object, so its stored state stays in step.

// The first window without WS_CHILD up the parent chain of the widget's
// window; null when the widget has no window.
HWND GetTopLevelAncestor(const IWidget& widget);
// The widget's top-level ancestor is the active window; auto focus asks this
// before it takes the focus.
bool IsInActiveWindow(const IWidget& widget);
// Centres the window on its owner (IObject::GetTopLevelWindowHandle) or, with
// none, on the screen; divisions truncate and a negative coordinate becomes 0.
void CenterWindow(IWindow& window);
// In place, through the widget's window; unchanged without one.
void ClientToScreenPoint(const IWidget& widget, Core::C2DPoint& point);
void ScreenToClientPoint(const IWidget& widget, Core::C2DPoint& point);
// Invalidates the transparent framework widgets above the widget in its
// sibling z-order that overlap the area (widget client coordinates). Opaque
// siblings and siblings below are left alone.
void InvalidateTransparentOverlaps(const Core::C2DRectangle& area, IWidget& widget);

// An opacity limited to 0..1; NaN counts as 0 (a light widget draws it as
// nothing), so that a NaN is stored once and never reaches an alpha byte.
float LimitOpacity(float opacity);
// Stores the limited opacity; false when stored held it already.
bool StoreOpacity(float& stored, float opacity);
// Layered opacity of a top-level window: alpha = truncation of opacity * 255;
// 255 removes WS_EX_LAYERED, anything less sets it with that alpha.
void ApplyWindowOpacity(HWND window, float opacity);
// A window object's own answer; otherwise WS_EX_LAYERED is clear.
bool IsWindowOpaque(HWND window);
// Through the window object when there is one, else ApplyWindowOpacity.
void SetWindowOpacity(HWND window, float opacity);
// Through IWidget::SetParent when both windows are framework widgets; else
// SetParent for a child window. A top-level window is left where it is.
void SetWindowParent(HWND child, HWND parent);
// The window rectangle in screen coordinates; all zero for a dead handle.
RECT GetWindowRectangle(HWND window);
// Top-left and size of the window rectangle (zero for a dead handle).
Core::C2DPoint GetWindowPosition(HWND window);
Core::C2DSize GetWindowSize(HWND window);
// The size of the client rectangle (zero for a dead handle).
Core::C2DSize GetClientRectSize(HWND window);
// MoveWindow to the point (the parent's client coordinates for a child),
// keeping the size; repaints.
void MoveWindowTo(HWND window, int x, int y);
// Into the z-order after `after` (HWND_TOP: on top; HWND_TOPMOST: above the
// windows that are not topmost), without moving, sizing or activating it.
void PlaceWindowInZOrder(HWND window, HWND after);
// Takes the focus, or gives it up when the window has it; nothing for null.
void SetWindowFocus(HWND window, bool take);
bool HasWindowFocus(HWND window);
// Show and Enable of an object that acts on its handle at once: stores value
// into flag and, with a window, shows (SW_SHOWNORMAL or SW_HIDE) or enables
// it; then notifies changed. Nothing when flag already holds value.
void StoreAndShowWindow(bool& flag, bool value, HWND window, Core::CEventProvider& changed);
void StoreAndEnableWindow(bool& flag, bool value, HWND window, Core::CEventProvider& changed);
// Screen coordinates.
Core::C2DPoint GetCursorPosition();
// SetCursor only when another cursor is current, so a cursor set on every
// mouse move does not flicker.
void SetCursorIfChanged(HCURSOR cursor);
// 0: window text; 1 and 2: window background; anything else black.
Graphics::CRGBColor GetSystemColor(int kind);

// Message boxes of the module (inside its activation context); each answers
// MessageBoxA's result.
int ShowErrorBox(HWND owner, const char* text, const char* caption);
// Captioned "Skin Parsing Warning".
int ShowSkinWarningBox(HWND owner, const char* text);
int ShowInformationBox(HWND owner, const char* text, const char* caption);

// GDI and WM_PRINT leave alpha 0 in 32-bit bitmaps, and a blend of such a
// bitmap (per pixel or with a constant opacity) adds its colours to what
// lies behind instead of mixing them: sets alpha 255 in every pixel of a
// 32-bit bitmap, after flushing GDI. Other bitmaps stay as they are.
void MakeOpaque(Graphics::IBitmap& bitmap);

}  // namespace Vexa::GUI
