/*
 * Draws a surface as a quad mesh and reports changes that need a redraw. Setters and the viewer's
 * changed event both end in OnChanged, which notifies only while the object is visible.
 * DrawGeometry reads counts and ends from the viewer's axis configurations, evaluates the first
 * column, then sweeps along x, joining each new column to the stored one. The two helpers at the
 * top also serve the 3D grid.
 */
#include "DataModel/GUIWidgets/C3DColorSurface.h"

#include <new>

#include "DataModel/GUIWidgets/GLFunctions.h"
#include "DataModel/GUIWidgets/SampleCounts.h"

namespace Vexa::DataModel::GUIWidgets {

void NotifyChangedWhileVisible(GUI::OpenGL::C3DObjectBase& object) {
  // A hidden object drops the notification; it is not kept for when the object is shown again.
  if (!object.IsVisible()) return;
  // The base keeps its event private; its provider is a notifier too.
  if (auto* notify = dynamic_cast<Core::INotify*>(&object.GetChangedEvent())) notify->Notify();
}

int AxisPositions(int positionsCount, int continuousDefault) {
  if (positionsCount < 0) return continuousDefault;
  return SaturatedCount(double(positionsCount));
}

C3DColorSurface::C3DColorSurface(const Objects::IConstCaptureSurface* surface)
    : m_viewer(surface), m_changeCommand(this, &C3DColorSurface::OnChanged) {
  m_viewer.GetChangedEvent().AddListener(&m_changeCommand);
}

C3DColorSurface::~C3DColorSurface() { m_viewer.GetChangedEvent().RemoveListener(&m_changeCommand); }

void C3DColorSurface::OnChanged() { NotifyChangedWhileVisible(*this); }

void C3DColorSurface::SetLowColor(const Graphics::CRGBColor& color) {
  if (m_colors.SetLowColor(color)) OnChanged();
}

void C3DColorSurface::SetHighColor(const Graphics::CRGBColor& color) {
  if (m_colors.SetHighColor(color)) OnChanged();
}

void C3DColorSurface::SetDrawStyle(E3DDrawStyle style) {
  if (style == m_drawStyle) return;
  m_drawStyle = style;
  OnChanged();
}

void C3DColorSurface::DrawGeometry() {
  const SGLFunctions& gl = GLFunctions();
  const Controls::IParamViewerConfig& xConfig = m_viewer.GetXConfigConst();
  const Controls::IParamViewerConfig& yConfig = m_viewer.GetYConfigConst();
  const int nx = AxisPositions(xConfig.GetPositionsCount(), 128);
  const int ny = AxisPositions(yConfig.GetPositionsCount(), 128);
  // One sample spans no quad, and n - 1 would make the steps below divide by zero.
  if (nx < 2 || ny < 2) return;
  double dx = 1.0 / double(nx - 1);
  double dy = 1.0 / double(ny - 1);
  const float vx = xConfig.GetVisiblePositionsCount();
  const float vy = yConfig.GetVisiblePositionsCount();
  // The window's visible positions set the spacing when there is more than one: 11 positions with
  // 5 visible give a step of 1 / 4 instead of 1 / 10. A continuous axis answers -1 and keeps 1 /
  // 127.
  if (vx > 1.0f) dx = 1.0 / (double(vx) - 1.0);
  if (vy > 1.0f) dy = 1.0 / (double(vy) - 1.0);
  try {
    // Sized before gl.begin, so a failed allocation can return without leaving a primitive open.
    m_rowHeights.resize(size_t(ny));
    m_rowColors.resize(size_t(ny));
  } catch (const std::bad_alloc&) {
    return;
  }
  const float opacity = GetOpacity();
  auto colorOf = [this](float h) {
    Core::Vector3<float> c;
    const float clamped = h < 0.0f ? 0.0f : (h > 1.0f ? 1.0f : h);
    m_colors.ColorAt(clamped, c.x, c.y, c.z);
    return c;
  };
  GLenum mode = GL_FILL;
  if (m_drawStyle == e3DPoints) mode = GL_POINT;
  if (m_drawStyle == e3DWireframe) mode = GL_LINE;
  gl.polygonMode(GL_FRONT_AND_BACK, mode);
  gl.begin(GL_QUADS);
  const double x0 = xConfig.GetNormalizedLowEnd(false);
  const double y0 = yConfig.GetNormalizedLowEnd(false);
  // Fills the stored column at the low end of x; the sweep needs it as the left edge of its first
  // quads.
  for (int j = 0; j < ny; ++j) {
    const float h = m_viewer.EvaluateNormalized(float(x0), float(y0 + j * dy), false);
    m_rowHeights[size_t(j)] = h;
    m_rowColors[size_t(j)] = colorOf(h);
  }
  double x = x0;
  for (int i = 1; i < nx; ++i) {
    // Computed from the index, so rounding errors do not add up across the columns.
    const double x1 = x0 + i * dx;
    float newHeight = m_viewer.EvaluateNormalized(float(x1), float(y0), false);
    Core::Vector3<float> newColor = colorOf(newHeight);
    // Each pass evaluates only the upper right corner; the lower right one carries over from the
    // pass before. With nx = ny = 3 that makes 3 evaluations for the first column and 1 + 2 for
    // each later one, 9 in all.
    for (int j = 0; j + 1 < ny; ++j) {
      const float yj = float(y0 + j * dy);
      const float yk = float(y0 + (j + 1) * dy);
      const float nextHeight = m_viewer.EvaluateNormalized(float(x1), yk, false);
      const Core::Vector3<float> nextColor = colorOf(nextHeight);
      // A reference into the stored column, so row j may be overwritten only after this quad is
      // sent. The four corners go round the outline, as GL_QUADS expects.
      const Core::Vector3<float>& c0 = m_rowColors[size_t(j)];
      gl.color4f(c0.x, c0.y, c0.z, opacity);
      gl.vertex3f(float(x), yj, m_rowHeights[size_t(j)]);
      gl.color4f(newColor.x, newColor.y, newColor.z, opacity);
      gl.vertex3f(float(x1), yj, newHeight);
      gl.color4f(nextColor.x, nextColor.y, nextColor.z, opacity);
      gl.vertex3f(float(x1), yk, nextHeight);
      const Core::Vector3<float>& c1 = m_rowColors[size_t(j + 1)];
      gl.color4f(c1.x, c1.y, c1.z, opacity);
      gl.vertex3f(float(x), yk, m_rowHeights[size_t(j + 1)]);
      // Row j is used up: it takes the new column's value.
      m_rowHeights[size_t(j)] = newHeight;
      m_rowColors[size_t(j)] = newColor;
      newHeight = nextHeight;
      newColor = nextColor;
    }
    // The loop stops at row ny - 2, so the top row takes its new value here, ready for the next
    // column.
    m_rowHeights[size_t(ny - 1)] = newHeight;
    m_rowColors[size_t(ny - 1)] = newColor;
    x = x1;
  }
  gl.end();
}

}  // namespace Vexa::DataModel::GUIWidgets
