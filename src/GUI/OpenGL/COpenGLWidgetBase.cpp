/*
 * Ties a WGL context to the window's own messages: WM_CREATE makes it, WM_SIZE and WM_PAINT make
 * it current for one call each, and WM_DESTROY deletes it. CreateNativeWindow starts with a plain
 * window, because the driver answers questions about extensions and multisampled formats only
 * while a context is current, and may then replace that window with a second one. m_pixelFormat
 * carries the choice into WM_CREATE: -1 leaves it to ChoosePixelFormat, a positive index is used
 * as it is. m_dc is held only between MakeCurrent and ReleaseCurrent; the message handlers take
 * and return a DC of their own.
 */
#include "GUI/OpenGL/COpenGLWidgetBase.h"

#include <GL/gl.h>

#include <cstring>

namespace Vexa::GUI::OpenGL {

namespace {

// wglChoosePixelFormatARB and the attributes it is asked for.
typedef BOOL(WINAPI* ChoosePixelFormatARBFunction)(HDC dc, const int* intAttributes,
                                                   const FLOAT* floatAttributes, UINT maxFormats,
                                                   int* formats, UINT* formatCount);
const int kDrawToWindowARB = 0x2001;
const int kAccelerationARB = 0x2003;
const int kSupportOpenGLARB = 0x2010;
const int kDoubleBufferARB = 0x2011;
const int kColorBitsARB = 0x2014;
const int kAlphaBitsARB = 0x201B;
const int kDepthBitsARB = 0x2022;
const int kStencilBitsARB = 0x2023;
const int kFullAccelerationARB = 0x2027;
const int kSampleBuffersARB = 0x2041;
const int kSamplesARB = 0x2042;

// ChoosePixelFormat takes these values as wishes and returns the nearest format, so the depth
// actually given may be less than 32 bits.
void FillDescriptor(PIXELFORMATDESCRIPTOR& descriptor) {
  std::memset(&descriptor, 0, sizeof(descriptor));
  descriptor.nSize = sizeof(PIXELFORMATDESCRIPTOR);
  descriptor.nVersion = 1;
  descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  descriptor.iPixelType = PFD_TYPE_RGBA;
  descriptor.cColorBits = 32;
  descriptor.cDepthBits = 32;
}

// glGetString may give null (no context, a broken driver).
const char* GLText(GLenum name) {
  const GLubyte* text = glGetString(name);
  return text ? reinterpret_cast<const char*>(text) : "";
}

}  // namespace

COpenGLWidgetBase::COpenGLWidgetBase() : m_context(nullptr), m_dc(nullptr), m_pixelFormat(-1) {
  FillDescriptor(m_pixelFormatDescriptor);
}

COpenGLWidgetBase::~COpenGLWidgetBase() {
  // The held DC goes back first, since ReleaseDC needs the window that Destroy takes away.
  if (m_dc) ReleaseCurrent();
  if (GetHandle()) Destroy();
  DeleteContext();
}

bool COpenGLWidgetBase::CreateNativeWindow(IWidget& parent) {
  HWND parentHandle = parent.GetHandle();
  // Both fields start afresh: an index left by an earlier window would bypass ChoosePixelFormat.
  // Descriptor changes made before this call are lost; an override of CreateRenderingContext can
  // still make them.
  FillDescriptor(m_pixelFormatDescriptor);
  m_pixelFormat = -1;
  if (!CreateOnce(parentHandle)) return false;
  HWND window = GetHandle();
  HDC dc = GetDC(window);
  if (!wglMakeCurrent(dc, m_context)) {
    ReleaseDC(window, dc);
    Destroy();
    return false;
  }
  // Read from the first context only; a multisampled replacement window keeps these texts.
  m_vendor = GLText(GL_VENDOR);
  m_renderer = GLText(GL_RENDERER);
  m_version = GLText(GL_VERSION);
  int chosen = -1;
  if (HasExtension("GL_ARB_multisample")) {
    // Four samples are preferred and two are the fallback; if both fail, chosen stays at or below
    // 0 and the plain window is kept.
    chosen = ChooseMultisampleFormat(dc, 4);
    if (chosen <= 0) chosen = ChooseMultisampleFormat(dc, 2);
  }
  wglMakeCurrent(nullptr, nullptr);
  ReleaseDC(window, dc);
  if (chosen <= 0) return true;
  // A pixel format is set once per window: the multisampled one needs a new
  // window and context.
  DeleteContext();
  Destroy();
  // WM_CREATE of the next window reads this index, so it must be set before CreateOnce.
  m_pixelFormat = chosen;
  if (CreateOnce(parentHandle)) return true;
  // A format the driver offered and then refused: keep the plain one.
  m_pixelFormat = -1;
  return CreateOnce(parentHandle);
}

// The context is made by OnCreate while the window is being created, so m_context can be tested as
// soon as the call returns.
bool COpenGLWidgetBase::CreateOnce(HWND parent) {
  return CreateWithOwnClass(parent, true, false, CS_OWNDC) && m_context;
}

// Needs a current context, without which wglGetProcAddress finds nothing; CreateNativeWindow calls
// it before letting go of the first one.
int COpenGLWidgetBase::ChooseMultisampleFormat(HDC dc, int samples) const {
  // Through void (*)(), the generic function pointer type, so the cast is
  // not taken for a mismatch.
  ChoosePixelFormatARBFunction choose = reinterpret_cast<ChoosePixelFormatARBFunction>(
      reinterpret_cast<void (*)()>(wglGetProcAddress("wglChoosePixelFormatARB")));
  if (!choose) return -1;
  // Name and value pairs, ended by a zero name. The sample count is a minimum: asking for 2 may
  // give a format with 4.
  const int attributes[] = {kDrawToWindowARB,
                            1,
                            kSupportOpenGLARB,
                            1,
                            kAccelerationARB,
                            kFullAccelerationARB,
                            kColorBitsARB,
                            24,
                            kAlphaBitsARB,
                            8,
                            kDepthBitsARB,
                            16,
                            kStencilBitsARB,
                            0,
                            kDoubleBufferARB,
                            1,
                            kSampleBuffersARB,
                            1,
                            kSamplesARB,
                            samples,
                            0,
                            0};
  const FLOAT noFloatAttributes[] = {0, 0};
  int format = 0;
  UINT count = 0;
  // The call can succeed with no match, which leaves count at 0, so its result alone is not
  // enough.
  if (!choose(dc, attributes, noFloatAttributes, 1, &format, &count) || count < 1 || format <= 0) return -1;
  return format;
}

bool COpenGLWidgetBase::HasExtension(const char* name) const {
  // Whole names only: one name may begin another.
  const char* extensions = GLText(GL_EXTENSIONS);
  const size_t length = std::strlen(name);
  // Looking for "GL_EXT_texture" in "GL_EXT_texture3D GL_EXT_texture", the first hit is followed
  // by '3' and rejected; the search resumes one character on, and the second hit, between a space
  // and the end, counts.
  for (const char* p = std::strstr(extensions, name); p; p = std::strstr(p + 1, name)) {
    const bool starts = p == extensions || p[-1] == ' ';
    const bool ends = p[length] == '\0' || p[length] == ' ';
    if (starts && ends) return true;
  }
  return false;
}

HGLRC COpenGLWidgetBase::CreateRenderingContext(HDC dc) {
  int format = m_pixelFormat;
  if (format == -1) format = ChoosePixelFormat(dc, &m_pixelFormatDescriptor);
  if (format <= 0) return nullptr;
  // The format must be set before wglCreateContext, which makes a context for the format the DC
  // has.
  if (!SetPixelFormat(dc, format, &m_pixelFormatDescriptor)) return nullptr;
  m_pixelFormat = format;
  return wglCreateContext(dc);
}

void COpenGLWidgetBase::DeleteContext() {
  if (!m_context) return;
  // Checked so that a different context current on this thread is left alone.
  if (wglGetCurrentContext() == m_context) wglMakeCurrent(nullptr, nullptr);
  wglDeleteContext(m_context);
  m_context = nullptr;
}

bool COpenGLWidgetBase::MakeCurrent() {
  HWND window = GetHandle();
  // Calls do not nest: while m_dc is held, a second call returns false and leaves the first hold
  // in place.
  if (!window || !m_context || m_dc) return false;
  m_dc = GetDC(window);
  if (m_dc && wglMakeCurrent(m_dc, m_context)) return true;
  if (m_dc) ReleaseDC(window, m_dc);
  m_dc = nullptr;
  return false;
}

void COpenGLWidgetBase::ReleaseCurrent() {
  if (!m_dc) return;
  wglMakeCurrent(nullptr, nullptr);
  ReleaseDC(GetHandle(), m_dc);
  m_dc = nullptr;
}

void COpenGLWidgetBase::HandleNativeEvent(INativeEvent& event) {
  switch (event.GetMessage()) {
    case WM_CREATE:
      OnCreate(event);
      break;
    case WM_DESTROY:
      OnDestroy(event);
      break;
    case WM_SIZE:
      OnSize(event);
      break;
    case WM_PAINT:
      OnPaint(event);
      break;
    default:
      CWidget::HandleNativeEvent(event);
      break;
  }
}

void COpenGLWidgetBase::OnCreate(INativeEvent& event) {
  CWidget::HandleNativeEvent(event);
  // The base class has already refused the window, so no context is made for it.
  if (event.GetResult() == -1) return;
  HWND window = event.GetWindowHandle();
  HDC dc = GetDC(window);
  DeleteContext();
  m_context = dc ? CreateRenderingContext(dc) : nullptr;
  if (dc) ReleaseDC(window, dc);
  // No window without a context: nothing could ever render in it.
  event.SetResult(m_context ? 0 : -1);
}

void COpenGLWidgetBase::OnDestroy(INativeEvent& event) {
  // The window still exists during WM_DESTROY, so its DC can be returned and the context deleted
  // before the base class handles the message.
  if (m_dc) ReleaseCurrent();
  DeleteContext();
  CWidget::HandleNativeEvent(event);
}

void COpenGLWidgetBase::OnSize(INativeEvent& event) {
  CWidget::HandleNativeEvent(event);
  if (!m_context) return;
  HWND window = event.GetWindowHandle();
  HDC dc = GetDC(window);
  if (dc && wglMakeCurrent(dc, m_context)) {
    InitializeGL();
    wglMakeCurrent(nullptr, nullptr);
  }
  if (dc) ReleaseDC(window, dc);
}

void COpenGLWidgetBase::OnPaint(INativeEvent& event) {
  HWND window = event.GetWindowHandle();
  PAINTSTRUCT paint;
  // Painting nothing here still validates the update region; without this pair Windows would keep
  // sending WM_PAINT. The scene is drawn afterwards through a separate DC.
  BeginPaint(window, &paint);
  EndPaint(window, &paint);
  if (m_context) {
    HDC dc = GetDC(window);
    if (dc && wglMakeCurrent(dc, m_context)) {
      RenderScene();
      // The scene went to the back buffer and shows only after the swap, which must come before
      // the DC is released.
      SwapBuffers(dc);
      wglMakeCurrent(nullptr, nullptr);
    }
    if (dc) ReleaseDC(window, dc);
  }
  event.SetResult(0);
}

}  // namespace Vexa::GUI::OpenGL
