/*
 * Tests a 3D colour surface, a pair of curves and a grid, mostly by rendering them into a real
 * OpenGL context and checking either the GL calls they make or the pixels they leave.
 * SUnitCubeView supplies the context and camera, and its Ready must succeed before anything is
 * drawn. SGLRecorder, created just before Render, replaces the shared GL function table, notes
 * modes, vertices and alphas, and forwards to the default table so that drawing still happens. Its
 * destructor puts the default table back. The pixel tests leave the table alone and read the
 * window back, and the test of change events needs no context at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <vector>

#include "Core/Vector3.h"
#include "DataModel/GUIWidgets/C3DColorSurface.h"
#include "DataModel/GUIWidgets/C3DGrid.h"
#include "DataModel/GUIWidgets/C3DXYZCurves.h"
#include "DataModel/GUIWidgets/GLFunctions.h"
#include "DataModel/Objects/CParamInfo.h"
#include "guiwidgets/GUIWidgetsTestSupport.h"
#include "opengl/Support/GLTestContext.h"

using namespace GUIWidgetsTest;
using Vexa::Core::Vector3;
using Vexa::DataModel::GUIWidgets::C3DColorSurface;
using Vexa::DataModel::GUIWidgets::C3DGrid;
using Vexa::DataModel::GUIWidgets::C3DXYZCurves;
using Vexa::DataModel::GUIWidgets::DefaultGLFunctions;
using Vexa::DataModel::GUIWidgets::e3DWireframe;
using Vexa::DataModel::GUIWidgets::GLFunctions;
using Vexa::DataModel::Objects::CConstCaptureCurve;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::kParamTypeFloat;
using Vexa::DataModel::Objects::kParamTypeInteger;
using Vexa::Graphics::CRGBColor;

namespace {

// One glBegin..glEnd block as the driver received it.
struct SBlock {
  GLenum mode;
  std::vector<Vector3<float>> vertices;
  std::vector<float> alphas;  // of every glColor4f inside or just before the block
};

// Wraps the objects' GL table with recorders that still call opengl32.
struct SGLRecorder {
  // GL entry points are plain functions without a user pointer, so the static callbacks find their
  // recorder through current. This allows one live recorder at a time: a second would take over
  // the pointer, and its destructor would leave the first with a null one.
  SGLRecorder() {
    current = this;
    // The order must match the table's members: begin, end, vertex3f, color4f, polygonMode.
    GLFunctions() = {&Begin, &End, &Vertex, &Color, &PolygonMode};
  }
  ~SGLRecorder() {
    GLFunctions() = DefaultGLFunctions();
    current = nullptr;
  }
  // Adds up the vertices of all blocks of one mode, so a test need not care how many glBegin calls
  // they were spread over. The result is 0 if no block has that mode.
  size_t Vertices(GLenum mode) const {
    size_t n = 0;
    for (const SBlock& b : blocks)
      if (b.mode == mode) n += b.vertices.size();
    return n;
  }
  std::vector<SBlock> blocks;
  std::vector<float> pendingAlphas;
  std::vector<GLenum> polygonModes;

  static SGLRecorder* current;
  static void APIENTRY Begin(GLenum mode) {
    // Alphas that arrived before this glBegin are handed to the block it opens, and the pending
    // list is emptied so that the next block does not inherit them.
    current->blocks.push_back({mode, {}, current->pendingAlphas});
    current->pendingAlphas.clear();
    DefaultGLFunctions().begin(mode);
  }
  static void APIENTRY End() { DefaultGLFunctions().end(); }
  static void APIENTRY Vertex(GLfloat x, GLfloat y, GLfloat z) {
    // Relies on an earlier Begin: with no block recorded, back() would be undefined.
    current->blocks.back().vertices.push_back(Vector3<float>(x, y, z));
    DefaultGLFunctions().vertex3f(x, y, z);
  }
  static void APIENTRY Color(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
    // Before the first glBegin there is no block to hold the alpha, so it waits in pendingAlphas.
    // Once one is waiting, later ones join it, which keeps them in the order sent.
    if (current->blocks.empty() || current->pendingAlphas.size() > 0)
      current->pendingAlphas.push_back(a);
    else
      current->blocks.back().alphas.push_back(a);
    DefaultGLFunctions().color4f(r, g, b, a);
  }
  static void APIENTRY PolygonMode(GLenum face, GLenum mode) {
    // Keeps the mode but not the face, and appends on each call, so a test can also see how often
    // the mode was set.
    current->polygonModes.push_back(mode);
    DefaultGLFunctions().polygonMode(face, mode);
  }
};
SGLRecorder* SGLRecorder::current = nullptr;

// A test window with its own context and an orthographic camera on the unit
// cube, looking down the z axis (x right, y up).
struct SUnitCubeView {
  // margin widens the view on every side (a half pixel puts x = k / 10 on
  // pixel centres of a 101-pixel view).
  explicit SUnitCubeView(int size = 100, double margin = 0.0) : context(size, size), margin(margin) {}
  // Sets up the state that the pixel tests depend on and returns false if the context could not be
  // created. Tests assert on it, since no GL call means anything without a context.
  bool Ready() {
    if (!context.IsReady()) return false;
    context.Clear();
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // With size 101 and margin 0.005 the view is 1.01 wide and a pixel 0.01, so pixel n has its
    // centre at -0.005 + 0.005 + 0.01 * n = 0.01 * n, and x = 0.3 falls on the centre of pixel 30.
    // The depth range of -10 to 10 leaves room for surfaces that rise out of the cube.
    glOrtho(-margin, 1.0 + margin, -margin, 1.0 + margin, -10.0, 10.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // Without the depth test whatever is drawn later covers what came before, whatever its height.
    glDisable(GL_DEPTH_TEST);
    glShadeModel(GL_SMOOTH);
    return true;
  }
  VexaTest::CGLTestContext context;
  double margin;
};

// Holds a sampled function and the surface that points at it. The fixture is declared first, so it
// is destroyed after the surface. The tests adjust the axes through the fixture before they call
// Make.
struct SSurfaceObject {
  explicit SSurfaceObject(std::function<float(float, float)> f) : fixture(std::move(f)) {}
  C3DColorSurface& Make() {
    // A second call deletes the previous surface, so a reference from an earlier call would
    // dangle.
    object.reset(new C3DColorSurface(&fixture.object));
    return *object;
  }
  CSurfaceFixture fixture;
  std::unique_ptr<C3DColorSurface> object;
};

}  // namespace

TEST(C3DColorSurfaceTest, QuadrilateralCountsFollowTheAxes) {
  // An integer axis 0..4 has 5 positions and therefore 4 cells, while a continuous axis is sampled
  // at 128 points, giving 127 cells. The first case thus has 4 * 127 = 508 quads, or 2032
  // vertices, from 5 * 128 = 640 samples.
  struct Case {
    const char* what;
    int xMax;  // 0: continuous
    size_t quads;
    int evaluations;
  } cases[] = {{"integer X of 5 positions", 4, 4 * 127, 5 * 128}, {"continuous", 0, 127 * 127, 128 * 128}};
  SUnitCubeView view;
  ASSERT_TRUE(view.Ready()) << view.context.Error();
  for (const Case& c : cases) {
    SSurfaceObject s([](float x, float y) { return x * y; });
    if (c.xMax) {
      s.fixture.X().SetType(kParamTypeInteger);
      s.fixture.X().SetMax(float(c.xMax));
    }
    C3DColorSurface& surface = s.Make();
    surface.SetOpacity(0.75f);
    // Samples taken while the surface was being built or configured must not count; the figure
    // checked below is that of Render alone.
    s.fixture.function.ResetCount();
    SGLRecorder gl;
    surface.Render();
    ASSERT_EQ(1u, gl.blocks.size()) << c.what;
    EXPECT_EQ(GLenum(GL_QUADS), gl.blocks[0].mode) << c.what;
    EXPECT_EQ(4 * c.quads, gl.blocks[0].vertices.size()) << c.what;
    // Neighbouring quads share corners, so evaluating per vertex would give 4 * quads calls.
    // Equality with the number of grid points shows that each sample is reused.
    EXPECT_EQ(c.evaluations, s.fixture.function.Count()) << c.what << ": each sample once";
    for (float a : gl.blocks[0].alphas) ASSERT_EQ(0.75f, a) << c.what;
    // Comparing whole vectors also demands that the mode is set exactly once per Render.
    EXPECT_EQ(std::vector<GLenum>{GL_FILL}, gl.polygonModes) << c.what;
  }
}

TEST(C3DColorSurfaceTest, ZoomedContinuousAxisStillDrawsAndHeightsAreNotClamped) {
  SUnitCubeView view;
  ASSERT_TRUE(view.Ready()) << view.context.Error();
  SSurfaceObject s([](float, float) { return 1.f; });
  s.fixture.object.GetWritableInfo().GetWritableZInfo().SetMax(0.5f);
  C3DColorSurface& surface = s.Make();
  // Zooming without zooming the positions gives a continuous axis a count below -1 instead of
  // plain -1. The assertion that follows makes sure this case is really reached, because code that
  // tests for -1 alone would miss it.
  surface.GetViewer().GetXConfig().SetZoomPositions(false);
  surface.GetViewer().GetXConfig().SetZoom(2.f);
  ASSERT_LT(surface.GetViewer().GetXConfigConst().GetPositionsCount(), -1);
  SGLRecorder gl;
  surface.Render();
  ASSERT_EQ(1u, gl.blocks.size());
  EXPECT_EQ(4u * 127 * 127, gl.blocks[0].vertices.size());
  // Value 1 on a 0..0.5 axis: height 2, above the cube.
  EXPECT_FLOAT_EQ(2.f, gl.blocks[0].vertices[0].z);
}

TEST(C3DColorSurfaceTest, DrawStyleSelectsThePolygonMode) {
  // Values outside the three known styles, here 7 and -1, must fall back to filled polygons.
  struct Case {
    int style;
    GLenum mode;
  } cases[] = {{0, GL_POINT}, {1, GL_LINE}, {2, GL_FILL}, {7, GL_FILL}, {-1, GL_FILL}};
  SUnitCubeView view;
  ASSERT_TRUE(view.Ready()) << view.context.Error();
  for (const Case& c : cases) {
    SSurfaceObject s([](float, float) { return 0.f; });
    C3DColorSurface& surface = s.Make();
    surface.SetDrawStyle(Vexa::DataModel::GUIWidgets::E3DDrawStyle(c.style));
    SGLRecorder gl;
    surface.Render();
    EXPECT_EQ(std::vector<GLenum>{c.mode}, gl.polygonModes) << c.style;
  }
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
}

TEST(C3DColorSurfaceTest, SettersFireTheChangedEventOnlyOnChangeAndWhileVisible) {
  SSurfaceObject s([](float, float) { return 0.f; });
  C3DColorSurface& surface = s.Make();
  int fired = 0;
  // Counts executions through a pointer, so the test can reset the count between its phases.
  struct CCount : Vexa::Core::ICommand {
    int* n;
    void Execute() override { ++*n; }
  } count;
  count.n = &fired;
  surface.GetChangedEvent().AddListener(&count);
  // These three calls set what the surface already has, black, white and solid, so none of them
  // may fire.
  surface.SetLowColor(CRGBColor(0, 0, 0));
  surface.SetHighColor(CRGBColor(255, 255, 255));
  surface.SetDrawStyle(Vexa::DataModel::GUIWidgets::e3DSolid);
  EXPECT_EQ(0, fired);
  surface.SetLowColor(CRGBColor(9, 0, 0));
  surface.SetDrawStyle(e3DWireframe);
  surface.GetViewer().GetZConfig().SetReverse(true);
  // One event each for the low colour, the draw style and the reversed Z axis. The last shows that
  // a change in the viewer's axis configuration reaches the surface's event too.
  EXPECT_EQ(3, fired);
  surface.SetVisible(false);
  // Clears whatever hiding the surface itself may have fired, so that what follows measures the
  // setters alone.
  fired = 0;
  surface.SetHighColor(CRGBColor(1, 2, 3));
  surface.GetViewer().GetZConfig().SetReverse(false);
  EXPECT_EQ(0, fired);
  // count is destroyed before s, so it has to leave the listener list while both still exist.
  surface.GetChangedEvent().RemoveListener(&count);
}

TEST(C3DColorSurfaceTest, FlatBlackToWhiteSurfaceReadsMidGreyFromAbove) {
  SUnitCubeView view;
  ASSERT_TRUE(view.Ready()) << view.context.Error();
  SSurfaceObject s([](float, float) { return 0.5f; });
  s.Make().Render();
  const std::vector<uint32_t> pixels = view.context.ReadPixels();
  ASSERT_EQ(100u * 100u, pixels.size());
  for (size_t i = 0; i < pixels.size(); ++i) {
    const uint32_t p = pixels[i];
    // Halfway between 0 and 255 is 127.5, which a driver may round either way. Checking every
    // pixel also proves that the surface covers the whole view.
    ASSERT_TRUE(VexaTest::Red(p) == 127 || VexaTest::Red(p) == 128) << i << ": " << std::hex << p;
    ASSERT_EQ(VexaTest::Red(p), VexaTest::Green(p)) << i;
    ASSERT_EQ(VexaTest::Red(p), VexaTest::Blue(p)) << i;
  }
}

TEST(C3DColorSurfaceTest, WireframeDrawsOnlyTheEdges) {
  SUnitCubeView view;
  ASSERT_TRUE(view.Ready()) << view.context.Error();
  SSurfaceObject s([](float, float) { return 1.f; });
  // Integer axes 0..2 have 3 positions each, so the surface is 2 x 2 cells with edges at 0, 0.5
  // and 1. The constant value 1 gives the high colour, white.
  s.fixture.X().SetType(kParamTypeInteger);
  s.fixture.X().SetMax(2.f);
  s.fixture.Y().SetType(kParamTypeInteger);
  s.fixture.Y().SetMax(2.f);
  C3DColorSurface& surface = s.Make();
  surface.SetDrawStyle(e3DWireframe);
  surface.Render();
  // Render has set line mode in the real context, so fill mode is restored once the drawing is
  // done.
  glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  const std::vector<uint32_t> pixels = view.context.ReadPixels();
  // The pixel rows run from the top down, while the camera has y up, so yUp = 25 reads row 74.
  auto at = [&](int x, int yUp) { return VexaTest::Green(pixels[size_t(99 - yUp) * 100 + size_t(x)]); };
  // Cell centres stay clear; the middle edges x = 0.5 and y = 0.5 are white.
  for (int cx : {25, 75})
    for (int cy : {25, 75}) EXPECT_EQ(0, at(cx, cy)) << cx << ", " << cy;
  for (int k : {10, 25, 40, 60, 90}) {
    // x = 0.5 falls on the border between pixels 49 and 50 of a 100-pixel view, and the rasteriser
    // may pick either, so the brighter of the two counts. The sample points k stay away from 50,
    // where the two middle edges cross.
    EXPECT_GE(std::max(at(49, k), at(50, k)), 250) << "x = 0.5 at " << k;
    EXPECT_GE(std::max(at(k, 49), at(k, 50)), 250) << "y = 0.5 at " << k;
  }
}

namespace {

// Two curves that run in opposite directions, x and 1 - x, so that swapped coordinates show up.
// Their defaults, 0.25 and 0.75, differ for the same reason and place the centre line of the
// ribbon.
struct SCurvesFixture {
  SCurvesFixture()
      : first(new CLambdaCurve([](float x) { return x; }), 1),
        second(new CLambdaCurve([](float x) { return 1.f - x; }), 1) {
    for (CConstCaptureCurve* c : {&first, &second}) {
      c->GetWritableInfo().GetWritableXInfo().SetMax(1.f);
      c->GetWritableInfo().GetWritableYInfo().SetMax(1.f);
    }
    first.GetWritableInfo().GetWritableYInfo().SetDefaultValue(0.25f);
    second.GetWritableInfo().GetWritableYInfo().SetDefaultValue(0.75f);
  }
  CConstCaptureCurve first;
  CConstCaptureCurve second;
};

}  // namespace

TEST(C3DXYZCurvesTest, TwoPositionsSendOneSegmentAndOneRibbonQuadAtHalfOpacity) {
  SUnitCubeView view;
  ASSERT_TRUE(view.Ready()) << view.context.Error();
  SCurvesFixture f;
  C3DXYZCurves curves(&f.first, &f.second);
  curves.SetPositionsCount(2);
  curves.SetOpacity(0.8f);
  SGLRecorder gl;
  curves.Render();
  ASSERT_EQ(2u, gl.blocks.size());
  EXPECT_EQ(GLenum(GL_LINES), gl.blocks[0].mode);
  // A point is (first(t), second(t), t): t = 0 gives (0, 1, 0) and t = 1 gives (1, 0, 1).
  const std::vector<Vector3<float>> line = {{0.f, 1.f, 0.f}, {1.f, 0.f, 1.f}};
  EXPECT_EQ(line, gl.blocks[0].vertices);
  EXPECT_EQ(std::vector<float>{0.8f}, gl.blocks[0].alphas);
  EXPECT_EQ(GLenum(GL_QUADS), gl.blocks[1].mode);
  const Vector3<float> c0(0.25f, 0.75f, 0.f), p0(0.f, 1.f, 0.f), p1(1.f, 0.f, 1.f), c1(0.25f, 0.75f, 1.f);
  // The first four vertices form the ribbon quad between the centre line and the curve. The last
  // pair, c1 and p1, would open the next quad; there is none, and OpenGL ignores an incomplete
  // quad.
  EXPECT_EQ((std::vector<Vector3<float>>{c0, p0, p1, c1, c1, p1}), gl.blocks[1].vertices);
  // The ribbon is drawn at half the opacity of the curve: 0.8 / 2 = 0.4.
  EXPECT_EQ(std::vector<float>{0.4f}, gl.blocks[1].alphas);
}

TEST(C3DXYZCurvesTest, PositionCountsBelowTwoDrawNothingAndHugeOnesAreBounded) {
  // n positions make n - 1 segments of two vertices each, so 3 positions send 4. The largest int
  // is held to 65536 positions, which gives 131070 vertices.
  struct Case {
    int count;
    size_t lineVertices;
  } cases[] = {{1, 0}, {0, 0}, {-5, 0}, {3, 4}, {2147483647, 2 * 65536 - 2}};
  SUnitCubeView view;
  ASSERT_TRUE(view.Ready()) << view.context.Error();
  for (const Case& c : cases) {
    SCurvesFixture f;
    C3DXYZCurves curves(&f.first, &f.second);
    curves.SetPositionsCount(c.count);
    // The getter returns the count as it was requested, even when negative or huge; the limits
    // apply when drawing.
    EXPECT_EQ(c.count, curves.GetPositionsCount());
    SGLRecorder gl;
    curves.Render();
    EXPECT_EQ(c.lineVertices, gl.Vertices(GL_LINES)) << c.count;
    if (c.lineVertices == 0) {
      EXPECT_TRUE(gl.blocks.empty()) << c.count;
    }
  }
}

namespace {

// Three integer axes from 0 to positions - 1 with their defaults at 0, so 11 positions are the
// values 0 to 10.
struct SGridFixture {
  explicit SGridFixture(int positions)
      : x(nullptr, 0.f, kParamTypeInteger, float(positions - 1), 0.f),
        y(nullptr, 0.f, kParamTypeInteger, float(positions - 1), 0.f),
        z(nullptr, 0.f, kParamTypeInteger, float(positions - 1), 0.f) {}
  CParamInfo x, y, z;
};

}  // namespace

TEST(C3DGridTest, ElevenPositionsGiveElevenLinesPerDirectionInEachPlane) {
  SUnitCubeView view;
  ASSERT_TRUE(view.Ready()) << view.context.Error();
  SGridFixture f(11);
  C3DGrid grid(f.x, f.y, f.z);
  SGLRecorder gl;
  grid.Render();
  ASSERT_EQ(1u, gl.blocks.size());
  const std::vector<Vector3<float>>& v = gl.blocks[0].vertices;
  // 3 planes, 11 lines, 2 directions and 2 ends make 132 vertices, or 66 segments. The three lines
  // along the cube's axes are sent twice, which leaves 63 distinct ones.
  ASSERT_EQ(3u * 11 * 2 * 2, v.size());
  // Defaults at 0: the planes z = 0, y = 0, x = 0. Count lines by plane and direction.
  // A line through the default lies in two planes and is sent twice: count
  // distinct segments.
  std::set<std::vector<float>> distinct;
  int counts[3][3] = {};  // [constant axis of the plane][direction axis]
  for (size_t i = 0; i < v.size(); i += 2) {
    // insert reports false for a segment already seen. Exact float comparison is enough for
    // repeats that have identical coordinates.
    if (!distinct.insert({v[i].x, v[i].y, v[i].z, v[i + 1].x, v[i + 1].y, v[i + 1].z}).second) continue;
    const Vector3<float>& a = v[i];
    const Vector3<float>& b = v[i + 1];
    const float d[3] = {b.x - a.x, b.y - a.y, b.z - a.z};
    int direction = -1;
    for (int k = 0; k < 3; ++k)
      if (d[k] != 0.f) {
        ASSERT_EQ(-1, direction) << "segment " << i / 2 << " not along an axis";
        direction = k;
      }
    ASSERT_NE(-1, direction);
    // Each line must span the whole cube and run in the positive direction.
    ASSERT_FLOAT_EQ(1.f, d[direction]);
    const float at[3] = {a.x, a.y, a.z};
    // A line along x starts at x = 0 without lying in the plane x = 0, so its own direction is
    // left out. A line along a cube axis counts for both of its planes, which brings each of the
    // six counts to 11.
    for (int plane = 0; plane < 3; ++plane)
      if (plane != direction && at[plane] == 0.f) ++counts[plane][direction];
  }
  for (int plane = 0; plane < 3; ++plane)
    for (int direction = 0; direction < 3; ++direction)
      if (plane != direction) {
        EXPECT_EQ(11, counts[plane][direction]) << plane << " " << direction;
      }
}

TEST(C3DGridTest, OneOrContinuousZoomedPositionsDecideWhetherItDraws) {
  SUnitCubeView view;
  ASSERT_TRUE(view.Ready()) << view.context.Error();
  {
    SGridFixture f(11);
    // An axis 0..0 has a single position and therefore no cell, and one such axis is enough to
    // suppress the whole grid.
    CParamInfo single(nullptr, 0.f, kParamTypeInteger, 0.f, 0.f);
    C3DGrid grid(f.x, single, f.z);
    SGLRecorder gl;
    grid.Render();
    EXPECT_TRUE(gl.blocks.empty());
  }
  {
    SGridFixture f(11);
    CParamInfo continuous(nullptr, 0.f, kParamTypeFloat, 1.f, 0.5f);
    C3DGrid grid(f.x, continuous, f.z);
    grid.GetYConfig().SetZoomPositions(false);
    grid.GetYConfig().SetZoom(2.f);
    // As with the surface, a count below -1 still means a continuous axis and must not be mistaken
    // for too few positions.
    ASSERT_LT(grid.GetYConfig().GetPositionsCount(), -1);
    SGLRecorder gl;
    grid.Render();
    ASSERT_EQ(1u, gl.blocks.size());
    EXPECT_GT(gl.blocks[0].vertices.size(), 0u);
  }
}

TEST(C3DGridTest, SeenAlongZTheLinesLieOnTheTenthsOfTheView) {
  SUnitCubeView view(101, 0.005);
  ASSERT_TRUE(view.Ready()) << view.context.Error();
  SGridFixture f(11);
  C3DGrid grid(f.x, f.y, f.z);
  grid.Render();
  const std::vector<uint32_t> pixels = view.context.ReadPixels();
  // Row 45 from the bottom lies between horizontal lines: only the vertical
  // lines x = k / 10 cross it.
  auto lit = [&](int x) { return VexaTest::Green(pixels[size_t(100 - 45) * 101 + size_t(x)]) > 100; };
  for (int k = 0; k <= 10; ++k) {
    bool found = false;
    for (int x = std::max(0, 10 * k - 1); x <= std::min(100, 10 * k + 1); ++x) found = found || lit(x);
    EXPECT_TRUE(found) << "line " << k;
    if (k < 10) {
      // The pixel midway between two lines, 5, 15 and so on up to 95, must stay dark; otherwise a
      // fully lit row would pass.
      EXPECT_FALSE(lit(10 * k + 5)) << "between " << k << " and " << k + 1;
    }
  }
}
