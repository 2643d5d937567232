/*
 * Samples two curves at the same number of evenly spaced inputs and draws the result twice in
 * immediate mode, first as line segments and then as a translucent ribbon. Changes to either
 * viewer, the colour or the count all end in OnChanged, which hands over to
 * NotifyChangedWhileVisible. Both passes step through the inputs on their own, so line and ribbon
 * edge coincide only while the two loops stay alike.
 */
#include "DataModel/GUIWidgets/C3DXYZCurves.h"

#include "DataModel/GUIWidgets/C3DColorSurface.h"
#include "DataModel/GUIWidgets/GLFunctions.h"

namespace Vexa::DataModel::GUIWidgets {

C3DXYZCurves::C3DXYZCurves(const Objects::IConstCaptureCurve* first,
                           const Objects::IConstCaptureCurve* second)
    : m_first(first), m_second(second), m_color(0, 0, 0), m_changeCommand(this, &C3DXYZCurves::OnChanged) {
  m_first.GetChangedEvent().AddListener(&m_changeCommand);
  m_second.GetChangedEvent().AddListener(&m_changeCommand);
}

C3DXYZCurves::~C3DXYZCurves() {
  // m_changeCommand is declared last and so destroyed before the viewers; it has to be off both
  // events by then.
  m_second.GetChangedEvent().RemoveListener(&m_changeCommand);
  m_first.GetChangedEvent().RemoveListener(&m_changeCommand);
}

void C3DXYZCurves::OnChanged() { NotifyChangedWhileVisible(*this); }

void C3DXYZCurves::SetColor(const Graphics::CRGBColor& color) {
  if (color == m_color) return;
  m_color = color;
  OnChanged();
}

void C3DXYZCurves::SetPositionsCount(int count) {
  if (count == m_positionsCount) return;
  m_positionsCount = count;
  OnChanged();
}

void C3DXYZCurves::DrawGeometry() {
  const int n = m_positionsCount > kMaxSamples ? kMaxSamples : m_positionsCount;
  // One sample makes no segment, and n - 1 is a divisor below: n = 5 over 0..1 gives steps of
  // 0.25.
  if (n <= 1) return;
  const SGLFunctions& gl = GLFunctions();
  const float lo1 = m_first.GetXConfigConst().GetNormalizedLowEnd(false);
  const float hi1 = m_first.GetXConfigConst().GetNormalizedHighEnd(false);
  const float lo2 = m_second.GetXConfigConst().GetNormalizedLowEnd(false);
  const float hi2 = m_second.GetXConfigConst().GetNormalizedHighEnd(false);
  const float step1 = (hi1 - lo1) / float(n - 1);
  const float step2 = (hi2 - lo2) / float(n - 1);
  const float red = m_color.red / 255.0f;
  const float green = m_color.green / 255.0f;
  const float blue = m_color.blue / 255.0f;
  const float opacity = GetOpacity();

  gl.begin(GL_LINES);
  gl.color4f(red, green, blue, opacity);
  float u1 = lo1;
  float u2 = lo2;
  for (int i = 0; i < n; ++i) {
    const float px = m_first.EvaluateNormalized(u1, false);
    const float py = m_second.EvaluateNormalized(u2, false);
    const float pz = (u1 + u2) * 0.5f;
    gl.vertex3f(px, py, pz);
    // GL_LINES takes vertices in pairs, so an inner sample is sent twice, ending one segment and
    // starting the next: n = 4 gives 1 + 2 + 2 + 1 = 6 vertices, three segments.
    if (i > 0 && i < n - 1) gl.vertex3f(px, py, pz);
    u1 += step1;
    u2 += step2;
  }
  gl.end();

  gl.begin(GL_QUADS);
  gl.color4f(red, green, blue, opacity * 0.5f);
  const float a = m_first.GetYConfigConst().GetNormalizedDefault(false);
  const float b = m_second.GetYConfigConst().GetNormalizedDefault(false);
  u1 = lo1;
  u2 = lo2;
  for (int i = 0; i < n; ++i) {
    const float px = m_first.EvaluateNormalized(u1, false);
    const float py = m_second.EvaluateNormalized(u2, false);
    const float pz = (u1 + u2) * 0.5f;
    // The first sample opens a quad with two vertices; each later one closes it, curve point first
    // so that the corners run round the quad, and opens the next. The pair left over after the
    // last sample is an incomplete quad, which OpenGL ignores.
    if (i == 0) {
      gl.vertex3f(a, b, pz);
      gl.vertex3f(px, py, pz);
    } else {
      gl.vertex3f(px, py, pz);
      gl.vertex3f(a, b, pz);
      gl.vertex3f(a, b, pz);
      gl.vertex3f(px, py, pz);
    }
    u1 += step1;
    u2 += step2;
  }
  gl.end();
}

}  // namespace Vexa::DataModel::GUIWidgets
