#pragma once

#include "GUI/CNativeKeyboardTarget.h"
#include "GUI/CNativeMouseTarget.h"
#include "GUI/CNativeWidgetEventsHandler.h"
#include "GUI/CWidgetBase.h"
#include "GUI/ICreatableWidget.h"
#include "Graphics/I2DGraphics.h"

namespace Vexa::Graphics {
class COffscreen;
class IBitmap;
class IDrawSurface;
class ISimple2DRegion;
}  // namespace Vexa::Graphics
namespace Vexa::GUI {

// The native widget every concrete widget derives from. Its handler turns
// window messages into calls of three replaceable targets (mouse, keyboard,
// widget events; override GetMouseTarget and the like), runs the mouse state
// machine with capture, hands keys the target does not want to the parent
// window, and paints the graphics of GetDrawer: directly, or through a
// retained buffer (mode 1 device-compatible, mode 2 32-bit DIB) that renders
// only what was invalidated through the widget. A transparent child paints
// its parent chain and lower siblings first. GUI thread.
class CWidget : public CWidgetBase, public virtual ICreatableWidget {
 public:
  enum EBufferingMode { kNotBuffered = 0, kOffscreenBuffer = 1, kBitmapBuffer = 2 };

  CWidget();
  ~CWidget() override;

  // Creates in the window's widget and makes this widget its content.
  bool CreateInWindow(IWindow& window) override;
  bool CreateInWidget(IWidget& parent) override { return CreateNativeWindow(parent); }
  // Creates in the host light widget's host widget, moved to its position.
  bool CreateAt(ILightWidget& host) override;
  // Makes the native window under the parent; the subclasses say how.
  virtual bool CreateNativeWindow(IWidget& parent) = 0;
  // The graphics that paint the widget; null: default painting.
  virtual Graphics::I2DGraphics* GetDrawer() const { return nullptr; }
  virtual IWidgetEventsTarget& GetEventsTarget() { return m_defaultEvents; }
  virtual IMouseTarget& GetMouseTarget() { return m_defaultMouse; }
  virtual IKeyboardTarget& GetKeyboardTarget() { return m_defaultKeyboard; }
  // The answer to WM_NCHITTEST for a point in client coordinates.
  virtual bool HitTest(const Core::C2DPoint& clientPoint);

  void HandleNativeEvent(INativeEvent& event) override;
  bool IsTransparent() const override;
  void SetSize(const Core::C2DSize& size) override;
  void InvalidateNativeRect(const Core::C2DRectangle& area, bool allChildren) override;
  void SetEraseBackground(bool erase) override { m_eraseBackground = erase; }
  // Mode 0 drops both buffers and the pending region.
  void SetBuffered(int mode) override;
  using CWidgetRoot::HitTest;

  // Registers this module's child class (plain or with CS_DBLCLKS) and
  // creates the window with this widget as creation parameter; a never-set
  // size lets the system choose. False when no window was made.
  bool CreateWithOwnClass(HWND parent, bool clipChildren, bool doubleClicks, UINT classStyle);

  // The retained buffers, for tests and subclasses that read them.
  const Graphics::IBitmap* GetBitmapBuffer() const { return m_pBitmapBuffer; }
  const Graphics::COffscreen* GetOffscreenBuffer() const { return m_pOffscreenBuffer; }

  // Cuts the surface's clip down to the region (widget coordinates).
  static void ClipSurfaceToRegion(const Graphics::ISimple2DRegion& region, Graphics::IDrawSurface& surface);
  // Draws the widget over what lies behind it when it is transparent: the
  // parent chain, then the lower siblings, then the widget itself.
  static void PaintWithBackground(IWidget& widget, Graphics::IDrawSurface& surface,
                                  const Graphics::ISimple2DRegion& region);
  // Draws the widget and then its children, bottom-most first.
  static void PaintTree(IWidget& widget, Graphics::IDrawSurface& surface,
                        const Graphics::ISimple2DRegion& region);

  // The class name suffixes of the framework's own child windows.
  static const char* const kChildClassSuffix;
  static const char* const kDoubleClickChildClassSuffix;

 protected:
  void UpdateOffscreen(const Core::C2DSize& size);

 private:
  void OnMouse(INativeEvent& event);
  void OnPaint(INativeEvent& event);
  void OnEraseBackground(INativeEvent& event);
  void OnPrintClient(INativeEvent& event);
  void OnKey(INativeEvent& event, bool down);
  void InvalidateAfterGeometryChange();
  void DeletePendingRegion();
  bool HasCustomMouseTarget() { return &GetMouseTarget() != &m_defaultMouse; }

  int m_bufferingMode;
  Graphics::IBitmap* m_pBitmapBuffer;
  Graphics::COffscreen* m_pOffscreenBuffer;
  HRGN m_pendingRegion;
  CNativeWidgetEventsHandler m_defaultEvents;
  CNativeMouseTarget m_defaultMouse;
  CNativeKeyboardTarget m_defaultKeyboard;
  // The window's area at the last move or size, in the parent's client
  // coordinates.
  Core::C2DRectangle m_lastRectangle;
  bool m_eraseBackground;
  bool m_rightDown;
  bool m_leftDown;
  bool m_middleDown;
};

// The usual base of drawn widgets: a window of the framework's own child
// class, with double clicks when asked.
class CCustomWidget : public CWidget {
 public:
  explicit CCustomWidget(bool doubleClicks = false) : m_doubleClicks(doubleClicks) {}
  bool CreateNativeWindow(IWidget& parent) override {
    return CreateWithOwnClass(parent.GetHandle(), true, m_doubleClicks, 0);
  }

 private:
  bool m_doubleClicks;
};

// A plain container between a host's window and the framework's widgets.
class CIsolationWidget : public CWidget {
 public:
  bool CreateNativeWindow(IWidget& parent) override {
    return CreateWithOwnClass(parent.GetHandle(), false, false, 0);
  }
};

}  // namespace Vexa::GUI
