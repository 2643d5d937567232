/*
 * Renders small scene trees into a test window and checks single pixels, to show that drawing,
 * visibility and positions work through nested composites. Each test builds its tree on the stack,
 * passes it to Render, which clears, draws and reads back, and then probes the returned copy.
 * Because Render resets the matrices and the background first, one picture does not depend on the
 * one before.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GUI/OpenGL/C3DCompositeObject.h"
#include "GUI/OpenGL/C3DObjectBase.h"
#include "opengl/Support/GLScenes.h"
#include "opengl/Support/GLTestContext.h"

using Vexa::Core::Vector3;
using Vexa::GUI::OpenGL::C3DCompositeObject;
using Vexa::GUI::OpenGL::C3DObjectBase;
using VexaTest::Blue;
using VexaTest::CGLTestContext;
using VexaTest::CRedQuad;
using VexaTest::Green;
using VexaTest::Red;

namespace {

const int kWidth = 80;
const int kHeight = 60;

// A window and context, an identity projection (the view spans -1 to 1 both
// ways) and a scene standing in for the view that owns the skin's root.
class SceneRenderingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test framework makes a new fixture for each test, so each gets its own window and
    // context. The context must exist before anything is drawn.
    m_gl.reset(new CGLTestContext(kWidth, kHeight));
    ASSERT_TRUE(m_gl->IsReady()) << m_gl->Error();
  }

  std::vector<uint32_t> Render(C3DObjectBase& scene) {
    // Clearing comes first because it also loads the identity matrices that the probe coordinates
    // rely on.
    m_gl->Clear();
    scene.Render();
    return m_gl->ReadPixels();
  }

  // Pixel at normalized view coordinates (-1 left/bottom to 1 right/top).
  static uint32_t At(const std::vector<uint32_t>& pixels, float x, float y) {
    // The point (-0.5, 0.5) gives column 20 and row 15; y is flipped because row 0 is the top. An
    // x of 1 or a y of -1 would land one past the last column or row, so callers stay inside those
    // limits.
    const int px = int((x + 1) * 0.5f * kWidth);
    const int py = int((1 - y) * 0.5f * kHeight);
    return pixels[size_t(py) * kWidth + px];
  }

  static ::testing::AssertionResult IsRed(uint32_t p) {
    // Alpha is ignored, since a format without alpha bits reads back as opaque.
    if (Red(p) == 255 && Green(p) == 0 && Blue(p) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << std::hex << p << " is not red";
  }
  static ::testing::AssertionResult IsBlack(uint32_t p) {
    if (Red(p) == 0 && Green(p) == 0 && Blue(p) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "pixel " << std::hex << p << " is not black";
  }

  std::unique_ptr<CGLTestContext> m_gl;
};

TEST_F(SceneRenderingTest, RedQuadAtTheOriginShowsRedAtTheCentreAndBlackCorners) {
  C3DCompositeObject scene;
  auto* root = new C3DCompositeObject;
  scene.AddChild(root);
  root->AddChild(new CRedQuad(0.5f));
  const std::vector<uint32_t> pixels = Render(scene);

  EXPECT_TRUE(IsRed(pixels[size_t(kHeight / 2) * kWidth + kWidth / 2]));
  // The edges lie at 0.5. Probes at 0.4 and 0.6 keep four columns or three rows away from them, so
  // rounding cannot decide the result.
  EXPECT_TRUE(IsRed(At(pixels, -0.4f, 0.4f)));
  EXPECT_TRUE(IsRed(At(pixels, 0.4f, -0.4f)));
  const uint32_t corners[] = {pixels[0], pixels[kWidth - 1], pixels[size_t(kHeight - 1) * kWidth],
                              pixels[size_t(kHeight) * kWidth - 1]};
  for (uint32_t p : corners) EXPECT_TRUE(IsBlack(p));
  EXPECT_TRUE(IsBlack(At(pixels, 0.6f, 0)));
  EXPECT_TRUE(IsBlack(At(pixels, 0, -0.6f)));
}

TEST_F(SceneRenderingTest, HiddenNodesLeaveOnlyTheClearedBackground) {
  const struct {
    const char* what;
    bool rootVisible, quadVisible;
  } cases[] = {{"hidden root", false, true}, {"hidden quad", true, false}, {"both hidden", false, false}};
  for (const auto& c : cases) {
    C3DCompositeObject scene;
    auto* root = new C3DCompositeObject;
    scene.AddChild(root);
    // Large enough to fill most of the view, so a node drawn by mistake cannot be missed.
    auto* quad = new CRedQuad(0.9f);
    root->AddChild(quad);
    quad->SetVisible(c.quadVisible);
    root->SetVisible(c.rootVisible);
    const std::vector<uint32_t> pixels = Render(scene);
    size_t lit = 0;
    // Drops the alpha byte, which may be set even on the cleared background.
    for (uint32_t p : pixels) lit += (p & 0xFFFFFF) != 0;
    EXPECT_EQ(0u, lit) << c.what;
  }
}

TEST_F(SceneRenderingTest, PositionsMoveTheGeometryAndSiblingsKeepTheirOwn) {
  // Two small quads under a moved root: the first moved to the lower left,
  // the second to the upper right of the root's origin.
  C3DCompositeObject scene;
  auto* root = new C3DCompositeObject;
  scene.AddChild(root);
  // Child positions add to this one: 0.3 - 0.8 = -0.5 for the first quad and 0.3 + 0.2 = 0.5 for
  // the second. If the first quad's offset leaked into its sibling, the second would end up at
  // -0.3.
  root->SetPosition(Vector3<float>(0.3f, 0.3f, 0));
  auto* first = new CRedQuad(0.2f);
  first->SetPosition(Vector3<float>(-0.8f, -0.8f, 0));
  root->AddChild(first);
  auto* second = new CRedQuad(0.2f);
  second->SetPosition(Vector3<float>(0.2f, 0.2f, 0));
  root->AddChild(second);
  const std::vector<uint32_t> pixels = Render(scene);

  EXPECT_TRUE(IsRed(At(pixels, -0.5f, -0.5f)));  // first at (-0.5, -0.5)
  EXPECT_TRUE(IsRed(At(pixels, 0.5f, 0.5f)));    // second at (0.5, 0.5), not offset by the first
  EXPECT_TRUE(IsBlack(At(pixels, 0, 0)));
  EXPECT_TRUE(IsBlack(At(pixels, -0.9f, -0.9f)));
  EXPECT_TRUE(IsBlack(At(pixels, 0.9f, 0.9f)));
}

}  // namespace
