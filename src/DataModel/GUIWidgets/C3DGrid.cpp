/*
 * Draws grid lines on three planes that cross at the axes' default values. Each frame reads the
 * three configurations into plain step, end and default numbers, then walks the grid values of one
 * axis after another, adding lines to two planes per axis. A change in any configuration asks for
 * a redraw while the grid is visible.
 */
#include "DataModel/GUIWidgets/C3DGrid.h"

#include "DataModel/GUIWidgets/C3DColorSurface.h"
#include "DataModel/GUIWidgets/GLFunctions.h"
#include "DataModel/GUIWidgets/SampleCounts.h"

namespace Vexa::DataModel::GUIWidgets {

namespace {

// Normalized positions, not clamped: under zoom the ends and the default may lie outside 0..1.
struct SGridAxis {
  double step;
  double lo;
  double hi;
  double def;
};

// False when the axis has one position or fewer.
bool ReadAxis(const Controls::IParamViewerConfig& config, SGridAxis& axis) {
  const int n = AxisPositions(config.GetPositionsCount(), 11);
  if (n <= 1) return false;
  axis.step = 1.0 / double(n - 1);
  const float visible = config.GetVisiblePositionsCount();
  // Same spacing rule as the surface mesh, so both follow the zoom: 5 visible positions give 0.25.
  // A continuous axis keeps 0.1 from its 11 default positions.
  if (visible > 1.0f) axis.step = 1.0 / (double(visible) - 1.0);
  axis.lo = config.GetNormalizedLowEnd(false);
  axis.hi = config.GetNormalizedHighEnd(false);
  axis.def = config.GetNormalizedDefault(false);
  return true;
}

// Calls line(value) for each grid value: from the default upward, then
// downward, with a quarter step of tolerance at the ends. Bounded by the
// sample limit, whatever the step.
template <class F>
void ForEachGridValue(const SGridAxis& axis, F line) {
  // With step 0.25, default 0.5 and ends 0 and 1, this visits 0.5, 0.75 and 1, then 0.25 and 0.
  // The second loop starts one step down so the default is drawn once. The tolerance keeps an end
  // line that repeated addition pushes slightly past the end. Each direction has its own count
  // limit.
  int count = 0;
  for (double v = axis.def; v < axis.hi + axis.step / 4 && count < kMaxAxisSamples; v += axis.step, ++count)
    line(v);
  count = 0;
  for (double v = axis.def - axis.step; v > axis.lo - axis.step / 4 && count < kMaxAxisSamples;
       v -= axis.step, ++count)
    line(v);
}

}  // namespace

C3DGrid::C3DGrid(const Objects::IConstParamInfo& x, const Objects::IConstParamInfo& y,
                 const Objects::IConstParamInfo& z)
    : m_x(x), m_y(y), m_z(z), m_changeCommand(this, &C3DGrid::OnChanged) {
  m_x.GetChangedEvent().AddListener(&m_changeCommand);
  m_y.GetChangedEvent().AddListener(&m_changeCommand);
  m_z.GetChangedEvent().AddListener(&m_changeCommand);
}

C3DGrid::~C3DGrid() {
  m_z.GetChangedEvent().RemoveListener(&m_changeCommand);
  m_y.GetChangedEvent().RemoveListener(&m_changeCommand);
  m_x.GetChangedEvent().RemoveListener(&m_changeCommand);
}

void C3DGrid::OnChanged() { NotifyChangedWhileVisible(*this); }

void C3DGrid::DrawGeometry() {
  SGridAxis ax, ay, az;
  // One axis with too few positions suppresses the whole grid, since every plane needs the ends of
  // two axes and the default of the third.
  if (!ReadAxis(m_x, ax) || !ReadAxis(m_y, ay) || !ReadAxis(m_z, az)) return;
  const SGLFunctions& gl = GLFunctions();
  const float grey = 225.0f / 255.0f;
  gl.color4f(grey, grey, grey, GetOpacity());
  gl.begin(GL_LINES);
  auto segment = [&gl](double x0, double y0, double z0, double x1, double y1, double z1) {
    gl.vertex3f(float(x0), float(y0), float(z0));
    gl.vertex3f(float(x1), float(y1), float(z1));
  };
  // Each x value gives one line along y in the plane of the default z and one along z in the plane
  // of the default y. The y and z passes complete the planes; 11 values per axis make 66 segments.
  ForEachGridValue(ax, [&](double x) {
    segment(x, ay.lo, az.def, x, ay.hi, az.def);
    segment(x, ay.def, az.lo, x, ay.def, az.hi);
  });
  ForEachGridValue(ay, [&](double y) {
    segment(ax.lo, y, az.def, ax.hi, y, az.def);
    segment(ax.def, y, az.lo, ax.def, y, az.hi);
  });
  ForEachGridValue(az, [&](double z) {
    segment(ax.def, ay.lo, z, ax.def, ay.hi, z);
    segment(ax.lo, ay.def, z, ax.hi, ay.def, z);
  });
  gl.end();
}

}  // namespace Vexa::DataModel::GUIWidgets
