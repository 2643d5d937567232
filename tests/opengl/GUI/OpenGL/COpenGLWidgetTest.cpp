/*
 * Tests an OpenGL view end to end: child windows are created on a host, mouse messages are sent,
 * and the outcome is read back as pixels, matrices, angles or event counts. The first tests cover
 * creation and destruction, including the fallbacks when a multisample format or a context cannot
 * be had. ViewerPixels then checks how a red quad is drawn, and ViewGestures how wheel, drag and
 * button messages change translation and rotation. A view has a handle and a context only after it
 * is placed, and event counters are attached after the setup calls so that these are not counted.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "GUI/OpenGL/C3DCompositeObject.h"
#include "Graphics/MatrixFunctions.h"
#include "opengl/Support/GLScenes.h"
#include "opengl/Support/GLTestContext.h"
#include "opengl/Support/GLViewTestSupport.h"

using Vexa::GUI::OpenGL::C3DCompositeObject;
using Vexa::GUI::OpenGL::COpenGLWidget;
using VexaTest::CCountingListener;
using VexaTest::CKeyDown;
using VexaTest::CRedQuad;
using VexaTest::CTestViewer;
using VexaTest::CTestWidget;
using VexaTest::PointParam;
using VexaTest::SViewHost;

namespace {

const double kPi = 3.14159265358979323846;
const int kWidth = 160;
const int kHeight = 120;
// Compared with whole pixel values, so only pure red matches; an edge row blended with black does
// not count.
const uint32_t kRed = 0xFF0000;

// A composite root holding a red quad at the origin.
C3DCompositeObject* RedQuadScene() {
  // The raw pointer goes to a viewer, which deletes the whole tree along with itself.
  C3DCompositeObject* root = new C3DCompositeObject;
  root->AddChild(new CRedQuad(0.5f));
  return root;
}

// A listener on each of the six change events of a view.
struct SViewEvents {
  // The view is given the addresses of the counters, so this struct must be declared after the
  // view: it is then destroyed first, while the events still exist to be unsubscribed from.
  explicit SViewEvents(COpenGLWidget& view) : m_view(view) {
    view.GetTranslationXChangedEvent().AddListener(&tx);
    view.GetTranslationYChangedEvent().AddListener(&ty);
    view.GetTranslationZChangedEvent().AddListener(&tz);
    view.GetRotationXChangedEvent().AddListener(&rx);
    view.GetRotationYChangedEvent().AddListener(&ry);
    view.GetRotationZChangedEvent().AddListener(&rz);
    view.GetCapture().GetCaptureStartedEvent().AddListener(&started);
    view.GetCapture().GetCaptureEndedEvent().AddListener(&ended);
  }
  ~SViewEvents() {
    m_view.GetTranslationXChangedEvent().RemoveListener(&tx);
    m_view.GetTranslationYChangedEvent().RemoveListener(&ty);
    m_view.GetTranslationZChangedEvent().RemoveListener(&tz);
    m_view.GetRotationXChangedEvent().RemoveListener(&rx);
    m_view.GetRotationYChangedEvent().RemoveListener(&ry);
    m_view.GetRotationZChangedEvent().RemoveListener(&rz);
    m_view.GetCapture().GetCaptureStartedEvent().RemoveListener(&started);
    m_view.GetCapture().GetCaptureEndedEvent().RemoveListener(&ended);
  }
  // The order is translation x, y, z, then rotation x, y, z, so "0 0 0 1 0 0" means one change of
  // rotation x. The capture events are left out and are checked through started and ended.
  std::string Counts() const {
    return std::to_string(tx.count) + " " + std::to_string(ty.count) + " " + std::to_string(tz.count) + " " +
           std::to_string(rx.count) + " " + std::to_string(ry.count) + " " + std::to_string(rz.count);
  }
  COpenGLWidget& m_view;
  CCountingListener tx, ty, tz, rx, ry, rz, started, ended;
};

// The index ChoosePixelFormat gives for a double-buffered RGBA format of 32
// colour and 32 depth bits on the window's DC.
int PlainFormatIndex(HWND window) {
  PIXELFORMATDESCRIPTOR descriptor = VexaTest::PlainPixelFormat(32);
  HDC dc = GetDC(window);
  const int index = ChoosePixelFormat(dc, &descriptor);
  ReleaseDC(window, dc);
  return index;
}

// WGL_SAMPLES_ARB of the view's pixel format, or -1 when it cannot be asked.
int SamplesOf(COpenGLWidget& view) {
  typedef BOOL(WINAPI * GetAttributes)(HDC, int, int, UINT, const int*, int*);
  // wglGetProcAddress finds extension functions only while a context is current, so the view's
  // context is borrowed for the query and released again below.
  if (!view.MakeCurrent()) return -1;
  GetAttributes get = reinterpret_cast<GetAttributes>(
      reinterpret_cast<void (*)()>(wglGetProcAddress("wglGetPixelFormatAttribivARB")));
  // Stays -1 when the extension function is missing, since the call is then skipped.
  int samples = -1;
  const int attribute = 0x2042;
  HDC dc = GetDC(view.GetHandle());
  if (get && !get(dc, view.GetPixelFormatIndex(), 0, 1, &attribute, &samples)) samples = -1;
  ReleaseDC(view.GetHandle(), dc);
  view.ReleaseCurrent();
  return samples;
}

// The red rows of the column through the centre.
int RedRowsAtCentre(const CTestViewer& view) {
  int rows = 0;
  // The comparison adds 1 for a red pixel and 0 for any other.
  for (int y = 0; y < view.height; ++y) rows += view.At(view.width / 2, y) == kRed;
  return rows;
}

void Wheel(HWND window, int notches) {
  // The distance travels in the high word as a signed 16-bit value: one notch back is -120, and up
  // to 273 notches fit before the sign would flip.
  SendMessageA(window, WM_MOUSEWHEEL, MAKEWPARAM(0, notches * WHEEL_DELTA), PointParam(0, 0));
}

// A left-button drag from one point to another, as real messages.
void LeftDrag(HWND window, int x0, int y0, int x1, int y1, WPARAM extra = 0) {
  // SendMessage returns only after the window has handled the message, so the caller can check the
  // view at once. The whole drag is a single move, which keeps the expected event counts at one.
  SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON | extra, PointParam(x0, y0));
  SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON | extra, PointParam(x1, y1));
  SendMessageA(window, WM_LBUTTONUP, extra, PointParam(x1, y1));
}

TEST(COpenGLWidget, ReportsTheContextTextsOnlyOnceCreated) {
  SViewHost host;
  CTestViewer view(nullptr);
  EXPECT_STREQ("", view.GetVendor());
  EXPECT_STREQ("", view.GetRenderer());
  EXPECT_STREQ("", view.GetVersion());
  ASSERT_TRUE(view.Place(*host.widget, kWidth, kHeight));
  EXPECT_STRNE("", view.GetVendor());
  EXPECT_STRNE("", view.GetRenderer());
  EXPECT_STRNE("", view.GetVersion());
  std::printf("GL: %s / %s / %s\n", view.GetVendor(), view.GetRenderer(), view.GetVersion());
}

TEST(COpenGLWidget, WithMultisamplingTheWindowIsMadeTwiceWithTheFourSampleFormat) {
  SViewHost host;
  CTestViewer view(nullptr);
  ASSERT_TRUE(view.Place(*host.widget, kWidth, kHeight));
  EXPECT_EQ(2, view.creates);
  EXPECT_NE(PlainFormatIndex(view.GetHandle()), view.GetPixelFormatIndex());
  HDC dc = GetDC(view.GetHandle());
  // Windows accepts a pixel format only once per window, which is why changing to the multisample
  // format takes a second window. The index the view reports must be the one that window really
  // has.
  EXPECT_EQ(view.GetPixelFormatIndex(), GetPixelFormat(dc));
  ReleaseDC(view.GetHandle(), dc);
  EXPECT_EQ(4, SamplesOf(view));
  // The replacement window must hang on the same host as the first.
  EXPECT_EQ(host.window.Handle(), GetParent(view.GetHandle()));
  // The second window renders.
  EXPECT_FALSE(view.Paint().empty());
}

TEST(COpenGLWidget, WithoutTheExtensionTheWindowKeepsTheChosenPlainFormat) {
  SViewHost host;
  CTestViewer view(nullptr);
  view.noExtension = true;
  ASSERT_TRUE(view.Place(*host.widget, kWidth, kHeight));
  EXPECT_EQ(1, view.creates);
  EXPECT_EQ(PlainFormatIndex(view.GetHandle()), view.GetPixelFormatIndex());
  EXPECT_STRNE("", view.GetVendor());
  EXPECT_FALSE(view.Paint().empty());
}

TEST(COpenGLWidget, AContextThatCannotBeMadeFailsTheCreationAndLeavesNoWindow) {
  SViewHost host;
  {
    // The view owns this tree even when its creation fails, so root stays valid until the inner
    // block ends.
    C3DCompositeObject* root = RedQuadScene();
    CTestViewer view(root);
    view.contextStep = VexaTest::kContextAlwaysFails;
    EXPECT_FALSE(view.Place(*host.widget, kWidth, kHeight));
    EXPECT_EQ(nullptr, view.GetHandle());
    EXPECT_EQ(nullptr, GetWindow(host.window.Handle(), GW_CHILD));
    EXPECT_FALSE(view.HasContext());
    EXPECT_STREQ("", view.GetVendor());
    EXPECT_STREQ("", view.GetVersion());
    EXPECT_STREQ("", view.GetRenderer());
    EXPECT_EQ(0, view.renders);
    // The tree still reports changes; nothing may render without a window.
    root->SetVisible(false);
    // A repaint may arrive as a message later on, so the queue is run for a while before the count
    // is checked again.
    VexaTest::PumpFor(30);
    EXPECT_EQ(0, view.renders);
  }
  // Checked once more after the view's destructor has run.
  EXPECT_EQ(nullptr, GetWindow(host.window.Handle(), GW_CHILD));
}

TEST(COpenGLWidget, AMultisampleFormatRefusedAtTheSecondCreationFallsBackToThePlainOne) {
  SViewHost host;
  CTestViewer view(nullptr);
  view.contextStep = VexaTest::kContextFailsWithChosenFormat;
  ASSERT_TRUE(view.Place(*host.widget, kWidth, kHeight));
  // One window to look for the multisample format, one on which the context fails with that
  // format, and a third with the plain format.
  EXPECT_EQ(3, view.creates);
  EXPECT_EQ(PlainFormatIndex(view.GetHandle()), view.GetPixelFormatIndex());
  EXPECT_FALSE(view.Paint().empty());
}

TEST(COpenGLWidget, AWindowOfHeightZeroProjectsWithAspectOneOverTheRealViewport) {
  SViewHost host;
  CTestViewer view(nullptr);
  ASSERT_TRUE(view.Place(*host.widget, kWidth, 0));
  // The glGet calls below read the current context, so the view's must be made current first.
  ASSERT_TRUE(view.MakeCurrent());
  double projection[16];
  GLint viewport[4];
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  view.ReleaseCurrent();
  for (double element : projection) EXPECT_TRUE(std::isfinite(element));
  // Elements 0 and 5 are the x and y scales, and x is y divided by the aspect. Equal values
  // therefore mean an aspect of one, where 160 / 0 would have given infinity. The y scale is 1 /
  // tan(22.5 deg), about 2.414, for a 45 degree field of view.
  EXPECT_DOUBLE_EQ(projection[5], projection[0]);
  EXPECT_NEAR(1.0 / std::tan(22.5 * kPi / 180), projection[5], 1e-6);
  EXPECT_EQ(0, viewport[0]);
  EXPECT_EQ(0, viewport[1]);
  EXPECT_EQ(kWidth, viewport[2]);
  EXPECT_EQ(0, viewport[3]);
}

// A node that reports its deletion.
class CDeletionFlag : public C3DCompositeObject {
 public:
  explicit CDeletionFlag(bool& deleted) : m_deleted(deleted) {}
  ~CDeletionFlag() override { m_deleted = true; }

 private:
  bool& m_deleted;
};

TEST(CGUI3DObjectViewer, DeletingTheViewerDeletesItsTreeAndItsWindow) {
  SViewHost host;
  // The flags are declared before the viewer because the nodes write to them from their
  // destructors.
  bool rootDeleted = false, childDeleted = false;
  CDeletionFlag* root = new CDeletionFlag(rootDeleted);
  root->AddChild(new CDeletionFlag(childDeleted));
  std::unique_ptr<CTestViewer> view(new CTestViewer(root));
  ASSERT_TRUE(view->Place(*host.widget, kWidth, kHeight));
  // Kept aside because the view can no longer be asked once it is deleted.
  const HWND window = view->GetHandle();
  view.reset();
  EXPECT_TRUE(rootDeleted);
  EXPECT_TRUE(childDeleted);
  EXPECT_FALSE(IsWindow(window));
}

class ViewerPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, m_host.widget);
    m_root = RedQuadScene();
    m_view.reset(new CTestViewer(m_root));
    ASSERT_TRUE(m_view->Place(*m_host.widget, kWidth, kHeight));
    // The quad lies at the origin, the camera three units in front of it.
    m_view->SetTranslationZ(-3);
  }

  // Members are destroyed in reverse order, so the view goes before the host it is placed on.
  SViewHost m_host;
  // Owned by m_view; kept only so that tests can change the tree.
  C3DCompositeObject* m_root = nullptr;
  std::unique_ptr<CTestViewer> m_view;
};

TEST_F(ViewerPixels, ARedQuadAtTheOriginIsRedAtTheCentreOverTheClearedBlack) {
  ASSERT_FALSE(m_view->Paint().empty());
  ASSERT_EQ(kWidth, m_view->width);
  EXPECT_EQ(kRed, m_view->At(kWidth / 2, kHeight / 2));
  EXPECT_EQ(0u, m_view->At(0, 0));
  EXPECT_EQ(0u, m_view->At(kWidth - 1, 0));
  EXPECT_EQ(0u, m_view->At(0, kHeight - 1));
  EXPECT_EQ(0u, m_view->At(kWidth - 1, kHeight - 1));
  // Half size 0.5 three units away: 0.5 / tan(22.5 deg) / 3 of the half height.
  const double expected = kHeight * 0.5 / std::tan(22.5 * kPi / 180) / 3;
  EXPECT_NEAR(expected, RedRowsAtCentre(*m_view), 2);
}

TEST_F(ViewerPixels, HidingTheRootRedrawsTheViewWithOnlyBlack) {
  ASSERT_FALSE(m_view->Paint().empty());
  // Clears any paint request still pending, which could otherwise raise the render count without
  // the change event.
  ValidateRect(m_view->GetHandle(), nullptr);
  const int renders = m_view->renders;
  m_root->SetVisible(false);
  // The root's change event alone must bring the repaint.
  ASSERT_TRUE(VexaTest::PumpUntil([&] { return m_view->renders > renders; }, 2000));
  // These pixels come from the repaint that was waited for; calling Paint here would draw by
  // itself and hide a missing one.
  for (uint32_t pixel : m_view->pixels) ASSERT_EQ(0u, pixel);
}

TEST_F(ViewerPixels, ScaleYTwoDoublesTheQuadHeightAndFiresNoEvent) {
  ASSERT_FALSE(m_view->Paint().empty());
  const int before = RedRowsAtCentre(*m_view);
  // Without this check a quad that is not drawn at all would pass, because twice zero is zero.
  ASSERT_GT(before, 10);
  SViewEvents events(*m_view);
  m_view->SetYRatio(2);
  EXPECT_EQ(2.0f, m_view->GetYRatio());
  ASSERT_FALSE(m_view->Paint().empty());
  EXPECT_NEAR(2 * before, RedRowsAtCentre(*m_view), 2);
  EXPECT_EQ("0 0 0 0 0 0", events.Counts());
}

class ViewGestures : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(nullptr, m_host.widget);
    ASSERT_TRUE(m_view.Place(*m_host.widget, kWidth, kHeight));
    m_window = m_view.GetHandle();
  }

  SViewHost m_host;
  CTestViewer m_view{nullptr};
  HWND m_window = nullptr;
};

// One notch forward moves z by -0.3: ten give -3.0 and five more -4.5. The first four push against
// the upper limit of 0 and the last against -10, and a notch that leaves z unchanged fires no
// translation event. So tz counts 10 + 5 + 1 = 16, while the capture events also count the notches
// without effect: 4 + 10 + 5 = 19.
TEST_F(ViewGestures, WheelMovesZInStepsAndKeepsItWithinMinusTenAndZero) {
  SViewEvents events(m_view);
  for (int i = 0; i < 4; ++i) Wheel(m_window, -1);
  EXPECT_EQ(0.0f, m_view.GetTranslationZ());
  EXPECT_EQ(0, events.tz.count);
  for (int i = 0; i < 10; ++i) Wheel(m_window, 1);
  EXPECT_NEAR(-3.0, m_view.GetTranslationZ(), 1e-5);
  EXPECT_EQ(10, events.tz.count);
  for (int i = 0; i < 5; ++i) Wheel(m_window, 1);
  EXPECT_NEAR(-4.5, m_view.GetTranslationZ(), 1e-5);
  // Every notch is a gesture of its own.
  EXPECT_EQ(19, events.started.count);
  EXPECT_EQ(19, events.ended.count);
  EXPECT_FALSE(m_view.GetCapture().IsCaptured());
  // A hundred notches would move z by -30, so the value stops at the limit, still with a single
  // event.
  Wheel(m_window, 100);
  EXPECT_EQ(-10.0f, m_view.GetTranslationZ());
  Wheel(m_window, 1);
  EXPECT_EQ(-10.0f, m_view.GetTranslationZ());
  EXPECT_EQ(16, events.tz.count);
}

TEST_F(ViewGestures, WheelWithShiftMovesThreeHundredthsPerStep) {
  m_view.SetTranslationZ(-9.95f);
  // Holds the key down until the end of the test, so each wheel call below takes the fine step:
  // -9.95 - 0.03 = -9.98, then + 0.06 = -9.92, then - 0.09 = -10.01, which is limited to -10.
  CKeyDown shift(VK_SHIFT);
  Wheel(m_window, 1);
  EXPECT_NEAR(-9.98, m_view.GetTranslationZ(), 1e-5);
  Wheel(m_window, -2);
  EXPECT_NEAR(-9.92, m_view.GetTranslationZ(), 1e-5);
  Wheel(m_window, 3);
  EXPECT_EQ(-10.0f, m_view.GetTranslationZ());
}

TEST_F(ViewGestures, RightButtonRestoresTheDefaultViewAndFiresAllSixEvents) {
  m_view.SetDefaultTranslationX(0.5f);
  m_view.SetDefaultTranslationZ(-4);
  m_view.SetDefaultRotationY(30);
  m_view.SetTranslationX(2);
  m_view.SetTranslationY(1);
  m_view.SetRotationX(10);
  m_view.SetRotationZ(-20);
  // Attached after the setters, so that only the reset is counted.
  SViewEvents events(m_view);
  SendMessageA(m_window, WM_RBUTTONDOWN, MK_RBUTTON, PointParam(10, 10));
  SendMessageA(m_window, WM_RBUTTONUP, 0, PointParam(10, 10));
  EXPECT_EQ(0.5f, m_view.GetTranslationX());
  EXPECT_EQ(0.0f, m_view.GetTranslationY());
  EXPECT_EQ(-4.0f, m_view.GetTranslationZ());
  EXPECT_EQ(0.0f, m_view.GetRotationX());
  // Compared with a tolerance because the angle is stored in radians and converted back to
  // degrees.
  EXPECT_NEAR(30, m_view.GetRotationY(), 1e-4);
  EXPECT_EQ(0.0f, m_view.GetRotationZ());
  EXPECT_EQ("1 1 1 1 1 1", events.Counts());
  EXPECT_EQ(1, events.started.count);
  EXPECT_EQ(1, events.ended.count);
  // Nothing changes now, and all six fire again.
  SendMessageA(m_window, WM_RBUTTONDOWN, MK_RBUTTON, PointParam(10, 10));
  SendMessageA(m_window, WM_RBUTTONUP, 0, PointParam(10, 10));
  // The reset fires without comparing old and new values, unlike the setters, which stay silent
  // when nothing changes.
  EXPECT_EQ("2 2 2 2 2 2", events.Counts());
}

TEST_F(ViewGestures, RotationIsSetInDegreesStoredInRadiansAndFiresOnlyOnChange) {
  SViewEvents events(m_view);
  m_view.SetRotationX(90);
  // The conversion is done in double and rounded to float once; an exact match is expected.
  EXPECT_EQ(static_cast<float>(90 * kPi / 180), m_view.GetRotationRadians().x);
  EXPECT_NEAR(90, m_view.GetRotationX(), 1e-4);
  EXPECT_EQ(1, events.rx.count);
  m_view.SetRotationX(90);
  EXPECT_EQ(1, events.rx.count);
  EXPECT_EQ("0 0 0 1 0 0", events.Counts());
}

TEST_F(ViewGestures, DragFromTheProjectedCentreToTheRightTurnsAboutTheViewYAxisOnly) {
  // The view starts at z = 0, with the origin at the eye. Moving it back gives the origin a
  // projected point to drag from.
  m_view.SetTranslationZ(-5);
  SViewEvents events(m_view);
  // The origin of the view projects to the centre of the window.
  const int cx = kWidth / 2, cy = kHeight / 2, dx = 30;
  LeftDrag(m_window, cx, cy, cx + dx, cy);
  // The three angles are written together, so each rotation event fires once although x and z stay
  // at zero.
  EXPECT_EQ("0 0 0 1 1 1", events.Counts());
  EXPECT_EQ(1, events.started.count);
  EXPECT_EQ(1, events.ended.count);
  EXPECT_NEAR(0, m_view.GetRotationX(), 1e-4);
  EXPECT_NEAR(0, m_view.GetRotationZ(), 1e-4);
  // The trackball turns by asin of the normalized offset, as OpenGL turns
  // about +y: the stored angles must rebuild that matrix.
  const double a = dx * 2.0 / (kWidth - 1);
  const double angle = std::asin(a);
  // Only the size is compared here; the direction of the turn is settled by the matrix below.
  EXPECT_NEAR(angle * 180 / kPi, std::fabs(m_view.GetRotationY()), 1e-3);
  const Vexa::Core::Vector3<float>& r = m_view.GetRotationRadians();
  float matrix[16];
  Vexa::Graphics::MakeRotationMatrix(r.x, r.y, r.z, matrix);
  // Column by column, as OpenGL stores it: the third element is -sin and the ninth is +sin for a
  // positive turn about y.
  const double expected[16] = {std::cos(angle), 0, -std::sin(angle), 0, 0, 1, 0, 0,
                               std::sin(angle), 0, std::cos(angle),  0, 0, 0, 0, 1};
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(expected[i], matrix[i], 1e-5) << "element " << i;
}

TEST_F(ViewGestures, ADragOfZeroLengthChangesNothing) {
  m_view.SetTranslationZ(-5);
  m_view.SetRotationY(20);
  SViewEvents events(m_view);
  LeftDrag(m_window, 50, 40, 50, 40);
  // A drag that moves must fire all three rotation events, so a zero here shows that an empty move
  // is dropped before the angles are written.
  EXPECT_EQ("0 0 0 0 0 0", events.Counts());
  EXPECT_NEAR(20, m_view.GetRotationY(), 1e-4);
  EXPECT_EQ(0.0f, m_view.GetRotationX());
}

TEST_F(ViewGestures, AMoveWithoutALeftPressIsNoGesture) {
  m_view.SetTranslationZ(-5);
  SViewEvents events(m_view);
  SendMessageA(m_window, WM_MOUSEMOVE, 0, PointParam(10, 10));
  SendMessageA(m_window, WM_MOUSEMOVE, 0, PointParam(60, 70));
  EXPECT_EQ("0 0 0 0 0 0", events.Counts());
  EXPECT_EQ(0, events.started.count);
}

// Ctrl-drag and a drag with both buttons move the scene with the mouse in
// the plane of the translation.
struct SPanCase {
  // Becomes the last part of the test's name, so it must be unique and hold only letters and
  // digits.
  const char* name;
  bool control;
  bool bothButtons;
};

class ViewPan : public ViewGestures, public ::testing::WithParamInterface<SPanCase> {};

TEST_P(ViewPan, MovesXAndYByTheMouseOffsetInThePlane) {
  const SPanCase& c = GetParam();
  // The right press resets the view: the plane's depth must be the default.
  m_view.SetDefaultTranslationZ(-5);
  // Done before the counters are attached, so this reset does not show up in the counts below.
  m_view.ResetView();
  SViewEvents events(m_view);
  std::unique_ptr<CKeyDown> control(c.control ? new CKeyDown(VK_CONTROL) : nullptr);
  const WPARAM buttons = MK_LBUTTON | (c.bothButtons ? MK_RBUTTON : 0) | (c.control ? MK_CONTROL : 0);
  // The right button is not down yet at this point, so its flag is masked out of the first
  // message.
  SendMessageA(m_window, WM_LBUTTONDOWN, buttons & ~WPARAM(MK_RBUTTON), PointParam(60, 50));
  if (c.bothButtons) SendMessageA(m_window, WM_RBUTTONDOWN, buttons, PointParam(60, 50));
  SendMessageA(m_window, WM_MOUSEMOVE, buttons, PointParam(100, 80));
  SendMessageA(m_window, WM_LBUTTONUP, 0, PointParam(100, 80));
  // One pixel is 2 d tan(22.5 deg) / height at depth d, in both directions.
  const double perPixel = 2 * 5 * std::tan(22.5 * kPi / 180) / kHeight;
  EXPECT_NEAR(40 * perPixel, m_view.GetTranslationX(), 40 * perPixel * 0.01);
  EXPECT_NEAR(-30 * perPixel, m_view.GetTranslationY(), 30 * perPixel * 0.01);
  EXPECT_EQ(-5.0f, m_view.GetTranslationZ());
  EXPECT_EQ(0.0f, m_view.GetRotationX());
  EXPECT_EQ(0.0f, m_view.GetRotationY());
  EXPECT_EQ(0.0f, m_view.GetRotationZ());
  // The pan fires one event per axis. With both buttons, the right press first resets the view and
  // adds one more.
  EXPECT_EQ(c.bothButtons ? 2 : 1, events.tx.count);
  EXPECT_EQ(c.bothButtons ? 2 : 1, events.ty.count);
}

INSTANTIATE_TEST_SUITE_P(ControlOrBothButtons, ViewPan,
                         ::testing::Values(SPanCase{"Control", true, false},
                                           SPanCase{"BothButtons", false, true}),
                         [](const ::testing::TestParamInfo<SPanCase>& info) { return info.param.name; });

}  // namespace
