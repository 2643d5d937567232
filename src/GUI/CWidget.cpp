/*
 * Turns the messages of one native window into calls on the mouse, keyboard and event targets and
 * into drawing. For a buffered widget, InvalidateNativeRect and WM_SIZE collect stale areas in
 * m_pendingRegion; OnPaint then has UpdateOffscreen provide the buffer, redraws where the stale
 * and the update region meet, and copies the buffer to the screen. Drawing climbs to the parents
 * through PaintWithBackground and descends into children through PaintTree. Each step to a parent
 * or child shifts both the region and the surface origin, because a widget draws in its own
 * coordinates.
 */
#include "GUI/CWidget.h"

#include <memory>
#include <vector>

#include "GUI/CCursor.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/CWin32Events.h"
#include "GUI/CWin32WindowClassManager.h"
#include "GUI/GUIModule.h"
#include "GUI/ILightWidget.h"
#include "GUI/IWindow.h"
#include "GUI/WindowProperties.h"
#include "Graphics/Win32/CBitmap.h"
#include "Graphics/Win32/CDrawSurface.h"
#include "Graphics/Win32/COffscreen.h"

namespace Vexa::GUI {

const char* const CWidget::kChildClassSuffix = "::_Vexa_GUI_ChildWindowClass64_";
const char* const CWidget::kDoubleClickChildClassSuffix = "::_Vexa_GUI_DoubleClickChildWindowClass64_";

namespace {

using Graphics::ISimple2DRegion;

// A null window counts as not a child. PaintWithBackground needs the test because GetParent can
// also return the owner of a top-level window.
bool HasChildStyle(HWND window) { return window && (GetWindowLongPtrA(window, GWL_STYLE) & WS_CHILD) != 0; }

// A clone of the region moved by the offset and cut to the rectangle.
std::unique_ptr<ISimple2DRegion> ChildRegion(const ISimple2DRegion& region, const Core::C2DPoint& offset,
                                             const Core::C2DRectangle& bounds) {
  // The clone keeps the caller's region intact for the next sibling.
  std::unique_ptr<ISimple2DRegion> part(region.Clone());
  part->Offset(offset);
  part->Intersect(bounds);
  return part;
}

// Paints the tree of a window's framework widget at its position, with the
// part of the region (the parent's coordinates) it covers; nothing for a
// foreign or hidden window.
void PaintChildPart(HWND child, Graphics::IDrawSurface& surface, const ISimple2DRegion& region) {
  IWidget* widget = WidgetForHandle(child);
  if (!widget || !widget->IsVisible()) return;
  const Core::C2DPoint corner = widget->GetPositionInParent();
  Core::C2DSize size;
  widget->GetSize(size);
  // A child at (10, 20) sized 50 x 30 under a region (0, 0, 100, 40) gets (-10, -20, 100, 40)
  // after the shift and (0, 0, 50, 20) after the cut.
  std::unique_ptr<ISimple2DRegion> part = ChildRegion(region, Core::C2DPoint(-corner.x, -corner.y),
                                                      Core::C2DRectangle(0, 0, size.width, size.height));
  if (part->IsEmpty()) return;
  // The origin is moved and moved back by hand, so a return between the two shifts would displace
  // every sibling painted afterwards.
  surface.OffsetOrigin(corner);
  CWidget::PaintTree(*widget, surface, *part);
  surface.OffsetOrigin(Core::C2DPoint(-corner.x, -corner.y));
}

// Deletes a surface over a DC someone else owns (a paint DC, a caller's DC)
// without releasing or deleting that DC.
void DeleteAdaptedSurface(Graphics::IAdaptedDrawSurface* surface) {
  if (!surface) return;
  surface->Detach();
  delete surface;
}

}  // namespace

CWidget::CWidget()
    : m_bufferingMode(kNotBuffered),
      m_pBitmapBuffer(nullptr),
      m_pOffscreenBuffer(nullptr),
      m_pendingRegion(nullptr),
      m_defaultEvents(*this),
      m_defaultMouse(*this),
      m_defaultKeyboard(*this),
      m_eraseBackground(false),
      m_rightDown(false),
      m_leftDown(false),
      m_middleDown(false) {
  std::unique_ptr<CCursor> arrow(CCursor::CreateByName(0));
  SetCursor(arrow.get());
}

// The derived part is already gone here, so GetDrawer and the target getters resolve to the
// versions of this class.
CWidget::~CWidget() {
  // The window goes first, while the handler's members still exist.
  if (HWND window = GetHandle()) {
    Detach();
    DestroyWindow(window);
  }
  delete m_pBitmapBuffer;
  delete m_pOffscreenBuffer;
  DeletePendingRegion();
}

// Null means that nothing is pending, so the handle is reset and repeated calls do no harm.
void CWidget::DeletePendingRegion() {
  if (m_pendingRegion) DeleteObject(m_pendingRegion);
  m_pendingRegion = nullptr;
}

bool CWidget::CreateInWindow(IWindow& window) {
  bool created = false;
  if (IWidget* widget = WidgetForHandle(window.GetHandle())) created = CreateInWidget(*widget);
  // The widget becomes the content even when no native window was made; the return value reports
  // only the creation.
  window.SetContent(this, false);
  return created;
}

bool CWidget::CreateAt(ILightWidget& host) {
  IWidget* hostWidget = host.GetHostWidget();
  if (!hostWidget) return false;
  // The move comes first because CreateWithOwnClass reads the position when it makes the window.
  Move(host.GetPositionInWindow());
  return CreateInWidget(*hostWidget);
}

bool CWidget::CreateWithOwnClass(HWND parent, bool clipChildren, bool doubleClicks, UINT classStyle) {
  if (GetHandle()) Destroy();
  // CS_DBLCLKS belongs to the class, not the window, so the two kinds need separate names. The
  // first registration of a name also fixes its style: a different classStyle passed later under
  // the same name has no effect.
  const std::string name =
      MakeWindowClassName(doubleClicks ? kDoubleClickChildClassSuffix : kChildClassSuffix);
  WNDCLASSA windowClass = {};
  windowClass.style = classStyle | (doubleClicks ? CS_DBLCLKS : 0);
  windowClass.lpfnWndProc = &CWidgetBase::ChildWindowProc;
  windowClass.hInstance = GetModuleInstance();
  windowClass.lpszClassName = name.c_str();
  // A class already registered simply fails to register again.
  CWin32WindowClassManager::GetInstance().RegisterWindowClass(windowClass);
  // Visibility, enabling and position set before the window existed are carried into its creation
  // here.
  DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (clipChildren) style |= WS_CLIPCHILDREN;
  if (IsShown()) style |= WS_VISIBLE;
  if (!IsEnabled()) style |= WS_DISABLED;
  const Core::C2DPoint position = GetPositionInParent();
  const int width = m_size.width == kNeverSet ? CW_USEDEFAULT : m_size.width;
  const int height = m_size.height == kNeverSet ? CW_USEDEFAULT : m_size.height;
  // The creation parameter travels as a void pointer, so the cast fixes which base subobject it
  // addresses; a reader must cast it back to CWidgetBase. WM_CREATE is handled inside this call,
  // and a -1 answer there makes it return null.
  HWND window = CreateWindowExA(0, name.c_str(), nullptr, style, position.x, position.y, width, height,
                                parent, nullptr, GetModuleInstance(), static_cast<CWidgetBase*>(this));
  return window != nullptr;
}

bool CWidget::IsTransparent() const {
  if (!HasChildStyle(GetHandle())) return false;
  const float opacity = GetOpacity();
  Graphics::I2DGraphics* graphics = GetDrawer();
  // Opacity decides first: 0.5 means transparent with or without a drawer, while 1.0 without a
  // drawer means opaque. Only a fully opaque widget with a drawer asks the drawer.
  if (!graphics || opacity < 1.0f) return opacity < 1.0f;
  return graphics->IsTransparent();
}

void CWidget::SetSize(const Core::C2DSize& size) {
  // Once a window exists, the drawer gets its size from the WM_SIZE case instead.
  if (Graphics::I2DGraphics* graphics = GetDrawer())
    if (!GetHandle()) graphics->SetSize(size);
  CWidgetBase::SetSize(size);
}

void CWidget::InvalidateNativeRect(const Core::C2DRectangle& area, bool allChildren) {
  CWidgetBase::InvalidateNativeRect(area, allChildren);
  if (area.width == 0 || area.height == 0 || m_bufferingMode == kNotBuffered || !GetHandle()) return;
  // GDI regions exclude their right and bottom edges: an area at (5, 5) sized 10 x 10 becomes 5,
  // 5, 15, 15.
  HRGN added = CreateRectRgn(area.x, area.y, area.x + area.width, area.y + area.height);
  // CombineRgn needs an existing destination region, so the union starts from an empty one.
  if (!m_pendingRegion) m_pendingRegion = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(m_pendingRegion, m_pendingRegion, added, RGN_OR);
  DeleteObject(added);
}

void CWidget::SetBuffered(int mode) {
  // The mode must be stored first, since UpdateOffscreen picks its branch by it. Turning buffering
  // on allocates nothing here; the next paint does.
  m_bufferingMode = mode;
  if (mode == kNotBuffered) UpdateOffscreen(Core::C2DSize());
}

bool CWidget::HitTest(const Core::C2DPoint& clientPoint) {
  if (!IsMouseSensitive()) return false;
  HWND window = GetHandle();
  if (IsTransparent() && HasChildStyle(window)) {
    Graphics::I2DGraphics* graphics = GetDrawer();
    if (!graphics) return true;  // the widget drawer would only ask the window again
    // While the widget holds the capture, points outside its drawn shape still count, so a drag
    // can leave the shape.
    if (GetCapture() == window) return true;
    return graphics->HitTest(clientPoint);
  }
  return true;
}

void CWidget::HandleNativeEvent(INativeEvent& event) {
  HWND window = GetHandle();
  switch (event.GetMessage()) {
    case WM_CREATE: {
      CWin32OpenEvent open(event);
      if (GetEventsTarget().OnCreate(open)) {
        DeletePendingRegion();
        event.SetResult(0);
      } else {
        // This makes the system destroy the new window, and CreateWithOwnClass returns false.
        event.SetResult(-1);
      }
      break;
    }
    case WM_DESTROY:
      GetEventsTarget().OnDestroy(Private::CEvent(event));
      DeletePendingRegion();
      break;
    case WM_MOVE: {
      // The old rectangle is invalidated here, so m_lastRectangle may only be overwritten
      // afterwards.
      if (HasChildStyle(window) && IsVisible()) InvalidateAfterGeometryChange();
      m_lastRectangle = Core::C2DRectangle(GetPositionInParent(), GetClientSize());
      GetEventsTarget().OnMove(CWin32PositionEvent(event));
      break;
    }
    case WM_SIZE: {
      const Core::C2DSize size(static_cast<short>(LOWORD(event.GetLParam())),
                               static_cast<short>(HIWORD(event.GetLParam())));
      // The drawer is resized before the target hears of it, so an OnSize handler sees the drawer
      // at its new size.
      if (Graphics::I2DGraphics* graphics = GetDrawer()) graphics->SetSize(size);
      if (m_bufferingMode != kNotBuffered) {
        // A buffer of another size is replaced by UpdateOffscreen and its pictures are lost, so
        // the whole client area becomes due.
        DeletePendingRegion();
        m_pendingRegion = CreateRectRgn(0, 0, size.width, size.height);
      }
      if (HasChildStyle(window) && IsVisible()) InvalidateAfterGeometryChange();
      m_lastRectangle = Core::C2DRectangle(GetPositionInParent(), GetClientSize());
      GetEventsTarget().OnSize(CWin32SizeEvent(event));
      break;
    }
    case WM_PAINT:
      // A transparent child without a drawer still goes to OnPaint, because its parents have to be
      // drawn behind it.
      if (!GetDrawer() && (!IsTransparent() || !HasChildStyle(window)))
        CallDefaultProc(event);
      else
        OnPaint(event);
      break;
    case WM_ERASEBKGND:
      OnEraseBackground(event);
      break;
    case WM_NCHITTEST: {
      // Screen coordinates may be negative on a monitor left of or above the primary one. The cast
      // keeps the sign: a low word of 0xFFF6 is -10, not 65526.
      POINT point = {static_cast<short>(LOWORD(event.GetLParam())),
                     static_cast<short>(HIWORD(event.GetLParam()))};
      ScreenToClient(window, &point);
      if (HitTest(Core::C2DPoint(point.x, point.y)))
        CallDefaultProc(event);
      else
        event.SetResult(HTTRANSPARENT);
      break;
    }
    case WM_GETDLGCODE:
      // With a replaced keyboard target the widget claims every key, including Tab and the arrows
      // that a dialog would use for navigation.
      if (&GetKeyboardTarget() == &m_defaultKeyboard)
        CallDefaultProc(event);
      else
        event.SetResult(DLGC_WANTALLKEYS);
      break;
    case WM_KEYDOWN:
    case WM_CHAR:
      OnKey(event, true);
      break;
    case WM_KEYUP:
      OnKey(event, false);
      break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
      OnMouse(event);
      break;
    case WM_MOUSEWHEEL:
      GetMouseTarget().OnMouseWheel(CWin32MouseWheelEvent(event));
      break;
    case WM_MOUSEHOVER:
      GetMouseTarget().OnMouseHover(CWin32MouseEvent(event));
      break;
    case WM_MOUSELEAVE:
      // Clearing the flag lets the next mouse move count as an enter again.
      SetMouseOver(false);
      GetMouseTarget().OnMouseLeave(Private::CEvent(event));
      m_mouseOverEvent.Notify();
      break;
    case WM_PRINTCLIENT:
      OnPrintClient(event);
      break;
    default:
      // Focus, hot keys and enable go to the targets.
      if (!DispatchFocusAndEnable(event, GetKeyboardTarget(), GetEventsTarget()) && window)
        CallDefaultProc(event);
      break;
  }
}

void CWidget::OnKey(INativeEvent& event, bool down) {
  CWin32KeyEvent key(event);
  IKeyboardTarget& target = GetKeyboardTarget();
  // An unwanted key is posted, not sent, so the parent handles it after this handler has returned.
  // If the parent is such a widget too, the key can climb further; without a parent it ends here.
  if (target.WantsKey(key)) {
    if (down)
      target.OnKeyDown(key);
    else
      target.OnKeyUp(key);
  } else if (HWND parent = ::GetParent(GetHandle())) {
    PostMessageA(parent, event.GetMessage(), event.GetWParam(), event.GetLParam());
  }
}

void CWidget::OnMouse(INativeEvent& event) {
  CWin32MouseEvent mouse(event);
  IMouseTarget& target = GetMouseTarget();
  // Only a widget with a replaced mouse target captures the mouse, and the same value guards both
  // taking and releasing it.
  const bool custom = HasCustomMouseTarget();
  HWND window = GetHandle();
  const UINT message = event.GetMessage();
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (message == WM_LBUTTONDOWN) {
        m_leftDown = true;
        target.OnLeftButtonDown(mouse);
      } else if (message == WM_RBUTTONDOWN) {
        m_rightDown = true;
        target.OnRightButtonDown(mouse);
      } else {
        m_middleDown = true;
      }
      if (IsMouseSensitive()) SetFocus(true);
      if (custom) SetCapture(window);
      break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      bool& flag = message == WM_LBUTTONUP   ? m_leftDown
                   : message == WM_RBUTTONUP ? m_rightDown
                                             : m_middleDown;
      // A click needs a press seen by this widget, so the flag is read before it is cleared. A
      // release whose press began elsewhere reports the button up but no click.
      const bool wasDown = flag;
      flag = false;
      if (message == WM_LBUTTONUP) target.OnLeftButtonUp(mouse);
      if (message == WM_RBUTTONUP) target.OnRightButtonUp(mouse);
      // The capture lasts until the last button is up: after left down, right down, left up it is
      // still held, and right up releases it. The click calls come after this release.
      if (custom && !m_leftDown && !m_rightDown && !m_middleDown) ReleaseCapture();
      if (wasDown && message == WM_LBUTTONUP) target.OnLeftClick(mouse);
      if (wasDown && message == WM_RBUTTONUP) target.OnRightClick(mouse);
      break;
    }
    case WM_LBUTTONDBLCLK:
      // The second press of a double click arrives as this message and leaves m_leftDown false, so
      // its release makes no second click.
      target.OnLeftDoubleClick(mouse);
      break;
    case WM_RBUTTONDBLCLK:
      target.OnRightDoubleClick(mouse);
      break;
    case WM_MOUSEMOVE:
      // The first move after a leave reports the enter before the move itself, and the flag is set
      // before the target runs.
      if (!IsMouseOver()) {
        SetMouseOver(true);
        target.OnMouseEnter(mouse);
        m_mouseOverEvent.Notify();
      }
      target.OnMouseMove(mouse);
      if (m_leftDown || m_rightDown || m_middleDown) target.OnMouseDrag(mouse);
      break;
    default:
      break;
  }
}

void CWidget::InvalidateAfterGeometryChange() {
  // The old and the new area, in the parent's client coordinates, so that
  // the uncovered background repaints as well.
  IWidget* parent = WidgetFromHandle(::GetParent(GetHandle()));
  if (!parent) return;
  Core::C2DSize size;
  GetSize(size);
  // A 20 x 20 child moved from (0, 0) to (30, 0) invalidates (30, 0, 20, 20) here and (0, 0, 20,
  // 20) below.
  parent->InvalidateRect(Core::C2DRectangle(GetPositionInParent(), size));
  if (m_lastRectangle.width > 0 && m_lastRectangle.height > 0) parent->InvalidateRect(m_lastRectangle);
}

void CWidget::OnEraseBackground(INativeEvent& event) {
  Graphics::I2DGraphics* graphics = GetDrawer();
  if (!graphics) {
    CallDefaultProc(event);
    return;
  }
  if (m_eraseBackground) {
    // Cleared while drawing: an erase re-entered from the draw draws nothing.
    m_eraseBackground = false;
    HDC dc = reinterpret_cast<HDC>(event.GetWParam());
    RECT box = {0, 0, 0, 0};
    // The clip box limits the drawing to what the sender of the message wants erased.
    GetClipBox(dc, &box);
    Graphics::CSimple2DRegion region(
        Core::C2DRectangle(box.left, box.top, box.right - box.left, box.bottom - box.top));
    Graphics::CDrawSurface surface(dc);
    graphics->Draw(surface, &region);
    // The DC came with the message, so the surface must let go of it before its destructor runs.
    surface.Detach();
    m_eraseBackground = true;
  }
  // The answer claims the erase as done even when nothing was drawn, which leaves the background
  // to WM_PAINT and avoids a flash.
  event.SetResult(1);
}

void CWidget::OnPrintClient(INativeEvent& event) {
  Graphics::I2DGraphics* graphics = GetDrawer();
  if (!graphics) {
    CallDefaultProc(event);
    return;
  }
  HDC dc = reinterpret_cast<HDC>(event.GetWParam());
  Graphics::IAdaptedDrawSurface* surface = Graphics::CreateSurfaceForDC(dc);
  if (!surface) return;
  Graphics::CSimple2DRegion region(Core::C2DRectangle(0, 0, 0, 0));
  // GetClipRgn returns 1 only when a clip region was copied; 0 (none) and -1 (failure) both take
  // the other branch. The copy is in device coordinates, so with an origin of (10, 10) a region
  // starting at (10, 10) must become one starting at (0, 0).
  if (GetClipRgn(dc, region.GetHandle()) == 1) {
    const Core::C2DPoint origin = surface->GetOrigin();
    region.Offset(Core::C2DPoint(-origin.x, -origin.y));
  } else {
    // No clip region: the whole client area.
    const Core::C2DSize size = GetClientSize();
    Graphics::CSimple2DRegion whole(Core::C2DRectangle(0, 0, size.width, size.height));
    CombineRgn(region.GetHandle(), whole.GetHandle(), nullptr, RGN_COPY);
  }
  if (!region.IsEmpty()) graphics->Draw(*surface, &region);
  DeleteAdaptedSurface(surface);
}

// Leaves at most the one buffer the mode asks for. A buffer whose size still matches is kept with
// its content, which is what lets OnPaint redraw only stale parts; an empty size frees a buffer of
// any other size and makes none.
void CWidget::UpdateOffscreen(const Core::C2DSize& size) {
  const bool empty = size.width <= 0 || size.height <= 0;
  if (m_bufferingMode == kOffscreenBuffer) {
    delete m_pBitmapBuffer;
    m_pBitmapBuffer = nullptr;
    if (m_pOffscreenBuffer && m_pOffscreenBuffer->GetSize() != size) {
      delete m_pOffscreenBuffer;
      m_pOffscreenBuffer = nullptr;
    }
    // The device-compatible buffer takes its format from a DC of the window and so needs a handle;
    // the 32-bit bitmap below does not.
    if (!m_pOffscreenBuffer && !empty && GetHandle()) {
      HDC dc = GetDC(GetHandle());
      Graphics::CDrawSurface reference(dc);
      m_pOffscreenBuffer = new Graphics::CDDBOffscreen(size, &reference);
      // The surface has to drop the DC before ReleaseDC gives it back.
      reference.Detach();
      ReleaseDC(GetHandle(), dc);
    }
  } else if (m_bufferingMode == kBitmapBuffer) {
    delete m_pOffscreenBuffer;
    m_pOffscreenBuffer = nullptr;
    if (m_pBitmapBuffer && m_pBitmapBuffer->GetSize() != size) {
      delete m_pBitmapBuffer;
      m_pBitmapBuffer = nullptr;
    }
    if (!m_pBitmapBuffer && !empty) m_pBitmapBuffer = new Graphics::CDIBBitmap(32, size);
  } else {
    delete m_pBitmapBuffer;
    m_pBitmapBuffer = nullptr;
    delete m_pOffscreenBuffer;
    m_pOffscreenBuffer = nullptr;
    DeletePendingRegion();
  }
}

void CWidget::OnPaint(INativeEvent& event) {
  (void)event;
  HWND window = GetHandle();
  Graphics::CSimple2DRegion update(Core::C2DRectangle(0, 0, 0, 0));
  // This must come before BeginPaint, which validates the window and leaves the update region
  // empty.
  GetUpdateRgn(window, update.GetHandle(), FALSE);
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(window, &paint);
  update.Intersect(Core::C2DRectangle(paint.rcPaint.left, paint.rcPaint.top,
                                      paint.rcPaint.right - paint.rcPaint.left,
                                      paint.rcPaint.bottom - paint.rcPaint.top));
  // With nothing to update no surface is made, but control still reaches EndPaint, which every
  // BeginPaint needs.
  Graphics::IAdaptedDrawSurface* screen =
      (dc && !update.IsEmpty()) ? Graphics::CreateSurfaceForDC(dc) : nullptr;
  if (screen && m_bufferingMode == kNotBuffered) {
    screen->SaveState();
    ClipSurfaceToRegion(update, *screen);
    PaintWithBackground(*this, *screen, update);
    screen->RestoreState();
  } else if (screen) {
    // The buffer must match the client area before the drawing and copying below use it.
    UpdateOffscreen(GetClientSize());
    Graphics::IDrawSurface* buffer = nullptr;
    if (m_bufferingMode == kBitmapBuffer && m_pBitmapBuffer) {
      buffer = m_pBitmapBuffer->CreateDrawSurface(screen);
      // The buffer only goes to the screen by a plain copy: nothing reads its alpha.
      Graphics::DropTextAlpha(buffer);
    }
    if (m_bufferingMode == kOffscreenBuffer && m_pOffscreenBuffer)
      buffer = m_pOffscreenBuffer->CreateDrawSurface(screen);
    // Without a pending region the buffer is current, as when another window merely uncovered this
    // one, and the paint is only a copy.
    if (m_pendingRegion) {
      Graphics::CSimple2DRegion due(Core::C2DRectangle(0, 0, 0, 0));
      // Only what is both stale and being updated is redrawn. With columns 0 to 100 pending and 0
      // to 40 updated, 0 to 40 are drawn now, and the RGN_DIFF below leaves 40 to 100 for a later
      // paint.
      const int kind = CombineRgn(due.GetHandle(), update.GetHandle(), m_pendingRegion, RGN_AND);
      if (kind != NULLREGION && kind != ERROR && buffer) {
        buffer->SaveState();
        ClipSurfaceToRegion(due, *buffer);
        PaintWithBackground(*this, *buffer, due);
        buffer->RestoreState();
      }
      CombineRgn(m_pendingRegion, m_pendingRegion, update.GetHandle(), RGN_DIFF);
      if (Graphics::IsRegionEmpty(m_pendingRegion)) DeletePendingRegion();
    }
    if (buffer) {
      // The surface drawing into the buffer is closed before the buffer is read as an image.
      delete buffer;
      if (m_bufferingMode == kBitmapBuffer) {
        // The first call only asks for the byte count, and the second fills the block. Zero from
        // either means failure, and then nothing is copied.
        const DWORD bytes = GetRegionData(update.GetHandle(), 0, nullptr);
        RGNDATA* data = bytes ? static_cast<RGNDATA*>(HeapAlloc(GetProcessHeap(), 0, bytes)) : nullptr;
        if (data && GetRegionData(update.GetHandle(), bytes, data)) {
          const RECT* rects = reinterpret_cast<const RECT*>(data->Buffer);
          for (DWORD i = 0; i < data->rdh.nCount; ++i) {
            // Source and destination share the corner because buffer and client area coincide: a
            // rectangle 10, 20, 30, 50 copies 20 x 30 pixels at (10, 20).
            const Core::C2DPoint corner(rects[i].left, rects[i].top);
            screen->DrawBitmap(*m_pBitmapBuffer, corner, corner,
                               Core::C2DSize(rects[i].right - rects[i].left, rects[i].bottom - rects[i].top));
          }
        }
        if (data) HeapFree(GetProcessHeap(), 0, data);
      } else {
        // The whole image may be drawn because the clip of the paint DC already confines it to the
        // update region.
        screen->DrawWholeImage(*m_pOffscreenBuffer, Core::C2DPoint(0, 0));
      }
    }
  }
  // The paint DC belongs to BeginPaint/EndPaint: the surface only lets go.
  DeleteAdaptedSurface(screen);
  EndPaint(window, &paint);
}

void CWidget::ClipSurfaceToRegion(const ISimple2DRegion& region, Graphics::IDrawSurface& surface) {
  const Graphics::CSimple2DRegion* simple = dynamic_cast<const Graphics::CSimple2DRegion*>(&region);
  if (!simple) {
    // A region without a GDI handle still clips, to the box it reports;
    // returning unclipped let the drawing spill over the whole surface.
    surface.IntersectClip(region.GetBoundingBox());
    return;
  }
  const Core::C2DPoint origin = surface.GetOrigin();
  // Clip regions are in device coordinates: with an origin of (5, 5), a region 0, 0, 10, 10 must
  // clip at 5, 5, 15, 15. The caller's own handle is shifted, so it has to be shifted back
  // afterwards. RGN_AND can only narrow the existing clip.
  OffsetRgn(simple->GetHandle(), origin.x, origin.y);
  ExtSelectClipRgn(surface.GetNativeHandle(), simple->GetHandle(), RGN_AND);
  OffsetRgn(simple->GetHandle(), -origin.x, -origin.y);
}

void CWidget::PaintWithBackground(IWidget& widget, Graphics::IDrawSurface& surface,
                                  const ISimple2DRegion& region) {
  HWND window = widget.GetHandle();
  IWidget* parent = HasChildStyle(window) ? WidgetForHandle(::GetParent(window)) : nullptr;
  // The recursion climbs while widgets are transparent and ends at the first one that is opaque or
  // has no framework parent.
  if (widget.IsTransparent() && parent) {
    const Core::C2DPoint position = widget.GetPositionInParent();
    surface.SaveState();
    // For a widget at (30, 10), the parent's point (30, 10) has to land on the widget's (0, 0), so
    // the origin moves by (-30, -10) while the region moves by (30, 10).
    surface.OffsetOrigin(Core::C2DPoint(-position.x, -position.y));
    std::unique_ptr<ISimple2DRegion> inParent(region.Clone());
    inParent->Offset(position);
    PaintWithBackground(*parent, surface, *inParent);
    // GW_HWNDLAST gives the bottom-most sibling and GW_HWNDPREV walks upwards. Stopping at the
    // window itself leaves out the siblings above it, which must not show through.
    for (HWND sibling = GetWindow(window, GW_HWNDLAST); sibling && sibling != window;
         sibling = GetWindow(sibling, GW_HWNDPREV))
      PaintChildPart(sibling, surface, *inParent);
    // The widget's own origin must be back before it draws itself on top.
    surface.RestoreState();
  }
  const_cast<Graphics::I2DDrawer&>(widget.GetWidgetDrawerConst()).Draw(surface, &region);
}

void CWidget::PaintTree(IWidget& widget, Graphics::IDrawSurface& surface, const ISimple2DRegion& region) {
  widget.GetWidgetDrawer().Draw(surface, &region);
  HWND window = widget.GetHandle();
  // GW_CHILD gives the topmost child, so the walk first jumps to the last one and goes up, letting
  // higher children cover lower ones. PaintChildPart calls back into PaintTree with a region cut
  // to the child, so a branch ends where nothing of the region is left.
  HWND first = window ? GetWindow(window, GW_CHILD) : nullptr;
  for (HWND child = first ? GetWindow(first, GW_HWNDLAST) : nullptr; child;
       child = GetWindow(child, GW_HWNDPREV))
    PaintChildPart(child, surface, region);
}

}  // namespace Vexa::GUI
