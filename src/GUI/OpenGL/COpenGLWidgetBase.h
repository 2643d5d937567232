#pragma once

#include <windows.h>

#include "Core/CCharString.h"
#include "GUI/CWidget.h"

namespace Vexa::GUI::OpenGL {

// A native child widget that renders with OpenGL 1.x through WGL: a
// double-buffered pixel format (multisampled when the driver offers
// "GL_ARB_multisample" and wglChoosePixelFormatARB), a rendering context
// owned from WM_CREATE to WM_DESTROY, InitializeGL at every WM_SIZE and
// RenderScene plus SwapBuffers at every WM_PAINT. The context is current only
// inside those calls (and the derived mouse handling). GUI thread.
//
// A pixel format or context that cannot be made fails the creation (WM_CREATE
// answers -1, CreateNativeWindow false), so that no GL call ever runs without
// a current context.
class COpenGLWidgetBase : public CWidget {
 public:
  COpenGLWidgetBase();
  // Destroys the window here, while WM_DESTROY still reaches this class and
  // deletes the context.
  ~COpenGLWidgetBase() override;

  // Creates the window; with multisampling once more with the chosen format.
  // False when no window with a context was made.
  bool CreateNativeWindow(IWidget& parent) override;
  void HandleNativeEvent(INativeEvent& event) override;

  // Called with the context current at every WM_SIZE.
  virtual void InitializeGL() = 0;
  // Called with the context current at every WM_PAINT, before SwapBuffers.
  virtual void RenderScene() = 0;

  // The glGetString texts of the context; "" before the window exists.
  const char* GetVendor() const { return m_vendor.GetText(); }
  const char* GetRenderer() const { return m_renderer.GetText(); }
  const char* GetVersion() const { return m_version.GetText(); }

  // The pixel format of the window; -1 before one was chosen.
  int GetPixelFormatIndex() const { return m_pixelFormat; }
  bool HasContext() const { return m_context != nullptr; }

  // Takes the window's DC and makes the context current on it; false (and
  // nothing held) without a window or context. ReleaseCurrent undoes it.
  bool MakeCurrent();
  void ReleaseCurrent();

 protected:
  // The WM_CREATE step on the new window's DC: ChoosePixelFormat unless an
  // index was chosen, SetPixelFormat, wglCreateContext. Null on failure.
  virtual HGLRC CreateRenderingContext(HDC dc);
  // Whether the current context's GL_EXTENSIONS text names the extension.
  virtual bool HasExtension(const char* name) const;

  PIXELFORMATDESCRIPTOR m_pixelFormatDescriptor;

 private:
  void OnCreate(INativeEvent& event);
  void OnDestroy(INativeEvent& event);
  void OnSize(INativeEvent& event);
  void OnPaint(INativeEvent& event);
  bool CreateOnce(HWND parent);
  void DeleteContext();
  // The first format of wglChoosePixelFormatARB for the sample count, or -1.
  int ChooseMultisampleFormat(HDC dc, int samples) const;

  HGLRC m_context;
  HDC m_dc;
  int m_pixelFormat;
  Core::CCharString m_vendor;
  Core::CCharString m_version;
  Core::CCharString m_renderer;
};

}  // namespace Vexa::GUI::OpenGL
