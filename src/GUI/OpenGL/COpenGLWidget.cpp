/*
 * Keeps a translation, rotation and scale that setters and mouse gestures change, and loads them
 * into the model-view matrix before DrawScene draws. A change is stored first, then the widget is
 * invalidated, then the event fires, so listeners read the new value. InitializeGL sets the
 * projection, which the drag code reads back from the context to turn window points into scene
 * points. A drag is handled in steps, from the previous mouse point to the current one.
 */
#include "GUI/OpenGL/COpenGLWidget.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>

#include "Graphics/MatrixFunctions.h"

namespace Vexa::GUI::OpenGL {

namespace {

const double kPi = 3.14159265358979323846;
// Below this length an axis (or a trackball vector) counts as zero.
const double kAxisThreshold = 4.37114e-5;
const GLenum kMultisampleARB = 0x809D;

float DegreesToRadians(float degrees) { return static_cast<float>(degrees * kPi / 180.0); }
float RadiansToDegrees(float radians) { return static_cast<float>(radians * 180.0 * (1.0 / kPi)); }

double Length(const Core::Vector3<float>& v) {
  return std::sqrt(double(v.x) * v.x + double(v.y) * v.y + double(v.z) * v.z);
}

void DrawVertex(float x, float y, float z) { glVertex3f(x, y, z); }

void DrawPyramid() {
  // Apex red, base corners alternately green and blue.
  const float base[4][3] = {{-1, -1, 1}, {1, -1, 1}, {1, -1, -1}, {-1, -1, -1}};
  const float colours[4][3] = {{0, 1, 0}, {0, 0, 1}, {0, 1, 0}, {0, 0, 1}};
  glBegin(GL_TRIANGLES);
  for (int i = 0; i < 4; ++i) {
    // The modulo closes the ring: the last side, i = 3, joins corner 3 to corner 0.
    const int j = (i + 1) % 4;
    glColor3f(1, 0, 0);
    DrawVertex(0, 1, 0);
    glColor3fv(colours[i]);
    glVertex3fv(base[i]);
    glColor3fv(colours[j]);
    glVertex3fv(base[j]);
  }
  glEnd();
}

// The current colour stays set between vertices, so one glColor3f call covers the four corners of
// a face.
void DrawCube() {
  glBegin(GL_QUADS);
  glColor3f(0, 1, 0);  // top, y = 1
  DrawVertex(1, 1, -1);
  DrawVertex(-1, 1, -1);
  DrawVertex(-1, 1, 1);
  DrawVertex(1, 1, 1);
  glColor3f(1, 0.5f, 0);  // bottom, y = -1
  DrawVertex(1, -1, 1);
  DrawVertex(-1, -1, 1);
  DrawVertex(-1, -1, -1);
  DrawVertex(1, -1, -1);
  glColor3f(1, 0, 0);  // z = 1
  DrawVertex(1, 1, 1);
  DrawVertex(-1, 1, 1);
  DrawVertex(-1, -1, 1);
  DrawVertex(1, -1, 1);
  glColor3f(1, 1, 0);  // z = -1
  DrawVertex(1, -1, -1);
  DrawVertex(-1, -1, -1);
  DrawVertex(-1, 1, -1);
  DrawVertex(1, 1, -1);
  glColor3f(0, 0, 1);  // x = -1
  DrawVertex(-1, 1, 1);
  DrawVertex(-1, 1, -1);
  DrawVertex(-1, -1, -1);
  DrawVertex(-1, -1, 1);
  glColor3f(1, 0, 1);  // x = 1
  DrawVertex(1, 1, -1);
  DrawVertex(1, 1, 1);
  DrawVertex(1, -1, 1);
  DrawVertex(1, -1, -1);
  glEnd();
}

}  // namespace

// The scale must start at 1, as a zero factor would collapse the scene to a point.
COpenGLWidget::COpenGLWidget() : m_scale(1, 1, 1), m_mouseTarget(*this) {}

COpenGLWidget::~COpenGLWidget() {
  // While the drawing code of derived views is gone but this class is whole.
  if (GetHandle()) Destroy();
}

void COpenGLWidget::SetTranslation(float& stored, float value, Core::CEventProvider& changed) {
  // An equal value ends here, so a listener that writes the same value back does not start a loop.
  if (value == stored) return;
  stored = value;
  Invalidate();
  changed.Notify();
}

void COpenGLWidget::SetRotation(float& stored, float degrees, Core::CEventProvider& changed) {
  const float radians = DegreesToRadians(degrees);
  // Compared after conversion, because radians are what is stored. Degrees read from a getter and
  // set again may differ by rounding and then count as a change.
  if (radians == stored) return;
  stored = radians;
  Invalidate();
  changed.Notify();
}

void COpenGLWidget::SetRatio(float& stored, float ratio) {
  if (ratio == stored) return;
  stored = ratio;
  Invalidate();
}

void COpenGLWidget::SetTranslationX(float x) { SetTranslation(m_translation.x, x, m_translationXChanged); }
void COpenGLWidget::SetTranslationY(float y) { SetTranslation(m_translation.y, y, m_translationYChanged); }
void COpenGLWidget::SetTranslationZ(float z) { SetTranslation(m_translation.z, z, m_translationZChanged); }
float COpenGLWidget::GetRotationX() const { return RadiansToDegrees(m_rotation.x); }
float COpenGLWidget::GetRotationY() const { return RadiansToDegrees(m_rotation.y); }
float COpenGLWidget::GetRotationZ() const { return RadiansToDegrees(m_rotation.z); }
void COpenGLWidget::SetRotationX(float degrees) { SetRotation(m_rotation.x, degrees, m_rotationXChanged); }
void COpenGLWidget::SetRotationY(float degrees) { SetRotation(m_rotation.y, degrees, m_rotationYChanged); }
void COpenGLWidget::SetRotationZ(float degrees) { SetRotation(m_rotation.z, degrees, m_rotationZChanged); }
void COpenGLWidget::SetXRatio(float ratio) { SetRatio(m_scale.x, ratio); }
void COpenGLWidget::SetYRatio(float ratio) { SetRatio(m_scale.y, ratio); }
void COpenGLWidget::SetZRatio(float ratio) { SetRatio(m_scale.z, ratio); }
void COpenGLWidget::SetDefaultRotationX(float degrees) { m_defaultRotation.x = DegreesToRadians(degrees); }
void COpenGLWidget::SetDefaultRotationY(float degrees) { m_defaultRotation.y = DegreesToRadians(degrees); }
void COpenGLWidget::SetDefaultRotationZ(float degrees) { m_defaultRotation.z = DegreesToRadians(degrees); }

void COpenGLWidget::ResetView() {
  // Both vectors are replaced before the first event fires, so no listener sees a half-reset view.
  // The scale is left as it is.
  m_translation = m_defaultTranslation;
  m_rotation = m_defaultRotation;
  Invalidate();
  m_translationXChanged.Notify();
  m_translationYChanged.Notify();
  m_translationZChanged.Notify();
  m_rotationXChanged.Notify();
  m_rotationYChanged.Notify();
  m_rotationZChanged.Notify();
}

void COpenGLWidget::InitializeGL() {
  const Core::C2DSize size = GetClientSize();
  glViewport(0, 0, size.width, size.height);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // A window of height 0 has no finite aspect: project as a square one.
  const float aspect = size.height > 0 ? float(size.width) / float(size.height) : 1.0f;
  // The 45 degrees are the vertical angle and the aspect widens the horizontal one: a 400 by 200
  // window gives 2. The depth range from 0.1 to 100 contains the wheel's farthest position, z =
  // -10.
  gluPerspective(45, aspect, 0.1f, 100);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClearDepth(1);
  glEnable(GL_DEPTH_TEST);
  // With GL_LEQUAL, something drawn later at the same depth replaces what is there.
  glDepthFunc(GL_LEQUAL);
  glClearColor(0, 0, 0, 0);
  // Line, point and polygon smoothing deliver edge coverage through alpha, so they need this
  // blending to show.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_LINE_SMOOTH);
  glEnable(GL_POINT_SMOOTH);
  glEnable(GL_POLYGON_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POLYGON_SMOOTH_HINT, GL_NICEST);
  glHint(GL_POINT_SMOOTH_HINT, GL_NICEST);
  glEnable(kMultisampleARB);
}

void COpenGLWidget::RenderScene() {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // OpenGL applies the last matrix call to a vertex first: scale, then rotation, then translation.
  // The scene therefore turns about its own origin wherever it has been moved.
  glTranslatef(m_translation.x, m_translation.y, m_translation.z);
  float rotation[16];
  Graphics::MakeRotationMatrix(m_rotation.x, m_rotation.y, m_rotation.z, rotation);
  glMultMatrixf(rotation);
  glScalef(m_scale.x, m_scale.y, m_scale.z);
  DrawScene();
  // Drops whatever transforms DrawScene added; DrawScene must balance its own pushes and pops for
  // this to restore the right matrix.
  glPopMatrix();
}

void COpenGLWidget::DrawScene() {
  glTranslatef(-1.5f, 0, 0);
  DrawPyramid();
  // Adds to the first translation: the pyramid sits at x = -1.5 and the cube at -1.5 + 3 = 1.5.
  glTranslatef(3, 0, 0);
  DrawCube();
}

// The qualified call fetches the base widget's target as the fallback. A plain GetMouseTarget call
// would return this very object, which would then be its own fallback.
COpenGLWidget::CMouseTarget::CMouseTarget(COpenGLWidget& widget)
    : GUI::CMouseTarget(&widget.CWidget::GetMouseTarget()),
      m_widget(widget),
      m_dragging(false),
      m_viewport(),
      m_projection() {}

void COpenGLWidget::CMouseTarget::OnLeftButtonDown(const IMouseEvent& event) {
  m_widget.m_capture.StartCapture();
  // The start point of the first drag step; OnMouseDrag ignores moves until m_dragging is set.
  m_lastPoint = event.GetPosition();
  m_dragging = true;
}

void COpenGLWidget::CMouseTarget::OnLeftButtonUp(const IMouseEvent&) {
  m_dragging = false;
  m_widget.m_capture.StopCapture();
}

void COpenGLWidget::CMouseTarget::OnRightButtonDown(const IMouseEvent&) {
  m_widget.m_capture.StartCapture();
  m_widget.ResetView();
  m_widget.m_capture.StopCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseWheel(const IMouseWheelEvent& event) {
  m_widget.m_capture.StartCapture();
  const float step = event.IsModifierDown(kModifierShift) ? 0.03f : 0.3f;
  const float current = m_widget.m_translation.z;
  // Positive wheel steps lower z and so move the scene away: one step from -5 gives -5.3, or -5.03
  // with Shift.
  float z = current - event.GetWheelSteps() * step;
  // The range is enforced here and not in SetTranslationZ, so a z of -20 set by code jumps to -10
  // at the next wheel event. The negated tests also catch a NaN, which becomes -10.
  if (!(z > -10)) z = -10;
  if (!(z < 0)) z = 0;
  // At a limit, further steps leave z unchanged and cause neither redraw nor event.
  if (z != current) {
    m_widget.m_translation.z = z;
    m_widget.Invalidate();
    m_widget.m_translationZChanged.Notify();
  }
  m_widget.m_capture.StopCapture();
}

void COpenGLWidget::CMouseTarget::OnMouseDrag(const IMouseEvent& event) {
  if (!m_dragging) return;
  const Core::C2DPoint point = event.GetPosition();
  const Core::C2DSize size = m_widget.GetClientSize();
  // MapToSphere divides by width - 1 and height - 1, so both must exceed 1. The glGet calls below
  // need the context to be current.
  if (size.width > 1 && size.height > 1 && m_widget.MakeCurrent()) {
    glGetIntegerv(GL_VIEWPORT, m_viewport);
    glGetDoublev(GL_PROJECTION_MATRIX, m_projection);
    // Released at once because the helpers work on the copied matrices; Rotate makes the context
    // current again for itself.
    m_widget.ReleaseCurrent();
    const bool pan =
        event.IsModifierDown(kModifierControl) || (event.IsButtonDown(0) && event.IsButtonDown(1));
    if (pan)
      Pan(point);
    else
      Rotate(point);
  }
  // Moved on even when the step was skipped, so the next one does not jump by the accumulated
  // distance.
  m_lastPoint = point;
}

// Moves the scene by the distance between the two mouse points, measured on the plane at the
// scene's depth, so it keeps up with the pointer.
void COpenGLWidget::CMouseTarget::Pan(const Core::C2DPoint& point) {
  const Core::Vector3<float> a = UnprojectToPlane(m_lastPoint);
  const Core::Vector3<float> b = UnprojectToPlane(point);
  m_widget.SetTranslationX(m_widget.m_translation.x + (b.x - a.x));
  // Window y grows downwards but gluUnProject counts it upwards, so the difference has the
  // opposite sign. Dragging down makes b.y larger than a.y, and subtracting lowers the scene.
  m_widget.SetTranslationY(m_widget.m_translation.y - (b.y - a.y));
}

// Turns the scene by the arc between the two mouse points on a virtual ball. From the ball's
// centre (0, 0, 1) to its right rim (1, 0, 0) the dot product is 0 and the cross product (0, 1,
// 0), which is 90 degrees about y.
void COpenGLWidget::CMouseTarget::Rotate(const Core::C2DPoint& point) {
  double identity[16];
  Graphics::SetIdentityMatrixDouble(identity);
  const Core::Vector3<float>& t = m_widget.m_translation;
  double wx = 0, wy = 0, wz = 0;
  // The ball is centred on the scene's origin, so it follows a panned scene. The translation is
  // already in eye coordinates, hence the identity as model-view matrix.
  gluProject(t.x, t.y, t.z, identity, m_projection, m_viewport, &wx, &wy, &wz);
  // Flips y to count from the top like mouse points: wy = 100 in a window 300 high becomes 200.
  const Core::Vector3<float> centre(float(wx), float(m_widget.GetClientSize().height - wy), 0);
  const Core::Vector3<float> s1 = MapToSphere(m_lastPoint, centre);
  const Core::Vector3<float> s2 = MapToSphere(point, centre);
  float dot = s1.x * s2.x + s1.y * s2.y + s1.z * s2.z;
  // Rounding can push the product of two unit vectors just past 1 or -1, where acos returns NaN.
  if (dot > 1) dot = 1;
  if (dot < -1) dot = -1;
  const float angle = RadiansToDegrees(std::acos(dot));
  Core::Vector3<float> axis(s1.y * s2.z - s1.z * s2.y, s1.z * s2.x - s1.x * s2.z, s1.x * s2.y - s1.y * s2.x);
  const double length = Length(axis);
  // Equal or opposite points give no usable axis, and normalising a zero vector would divide by
  // zero.
  if (!(length > kAxisThreshold)) return;
  axis = Core::Vector3<float>(float(axis.x / length), float(axis.y / length), float(axis.z / length));
  if (!m_widget.MakeCurrent()) return;
  Core::Vector3<float>& r = m_widget.m_rotation;
  glMatrixMode(GL_MODELVIEW);
  glPushMatrix();
  glLoadIdentity();
  // Multiplied in before the existing rotation, so a vertex gets the old rotation first and the
  // new turn second. The drag thus turns about the screen's axes, not the scene's already turned
  // ones.
  glRotatef(angle, axis.x, axis.y, axis.z);
  float rotation[16];
  Graphics::MakeRotationMatrix(r.x, r.y, r.z, rotation);
  glMultMatrixf(rotation);
  float combined[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, combined);
  // The OpenGL matrix stack served only to multiply; the product is split back into the three
  // radian angles that m_rotation holds. They are written directly, so the events fire once all
  // three are consistent.
  Graphics::MatrixToRotationAngles(combined, r.x, r.y, r.z);
  glPopMatrix();
  m_widget.ReleaseCurrent();
  m_widget.Invalidate();
  m_widget.m_rotationXChanged.Notify();
  m_widget.m_rotationYChanged.Notify();
  m_widget.m_rotationZChanged.Notify();
}

Core::Vector3<float> COpenGLWidget::CMouseTarget::UnprojectToPlane(const Core::C2DPoint& point) const {
  double identity[16];
  Graphics::SetIdentityMatrixDouble(identity);
  double x0 = 0, y0 = 0, z0 = 0, x1 = 0, y1 = 0, z1 = 0;
  // The y counted from the top goes in unchanged; the pan subtracts for it.
  gluUnProject(point.x, point.y, 0, identity, m_projection, m_viewport, &x0, &y0, &z0);
  gluUnProject(point.x, point.y, 1, identity, m_projection, m_viewport, &x1, &y1, &z1);
  const float z = m_widget.m_translation.z;
  // Equal depths would divide by zero. If both ends of a pan step return this point, the step
  // moves nothing.
  if (z0 == z1) return Core::Vector3<float>(0, 0, z);
  // The fraction of the way from near to far at which the ray reaches z: with z0 = -0.1, z1 = -100
  // and z = -5 it is 4.9 / 99.9, about 0.049.
  const float t = float((z0 - z) / (z0 - z1));
  return Core::Vector3<float>(float(x0 + (x1 - x0) * t), float(y0 + (y1 - y0) * t), z);
}

Core::Vector3<float> COpenGLWidget::CMouseTarget::MapToSphere(const Core::C2DPoint& point,
                                                              const Core::Vector3<float>& centre) const {
  const Core::C2DSize size = m_widget.GetClientSize();
  // Scales half the window to about 1: in a window 201 wide, 50 pixels right of the centre gives
  // 50 * 2 / 200 = 0.5. The factor -2 for y makes up positive.
  const float a = (point.x - centre.x) * 2 / float(size.width - 1);
  const float c = (point.y - centre.y) * -2 / float(size.height - 1);
  const float squared = 1 - a * a - c * c;
  // Lifts the point onto the front of the ball: a = 0.5 and c = 0 give z of about 0.866. Outside
  // the ball z is 0, and the normalisation below pulls the point back to the rim, so a = 2 becomes
  // (1, 0, 0).
  const float z = squared > 0 ? std::sqrt(squared) : 0.0f;
  const Core::Vector3<float> v(a, c, z);
  const double length = Length(v);
  if (!(length > kAxisThreshold)) return Core::Vector3<float>();
  return Core::Vector3<float>(float(a / length), float(c / length), float(z / length));
}

}  // namespace Vexa::GUI::OpenGL
