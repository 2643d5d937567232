#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "graphics/Support/ScreenshotFile.h"
#include "opengl/Support/GLViewTestSupport.h"

namespace {

// The pixels of one colour in the columns [x0, x1).
int CountInColumns(const VexaTest::CTestWidget& view, int x0, int x1, uint32_t colour) {
  int count = 0;
  for (int y = 0; y < view.height; ++y)
    for (int x = x0; x < x1; ++x) count += view.At(x, y) == colour;
  return count;
}

TEST(SampleSceneScreenshot, PyramidAndCubeTurnedByThirtyAndFortyFiveDegrees) {
  const int width = 320, height = 240;
  VexaTest::SViewHost host(width, height);
  VexaTest::CTestWidget view;
  ASSERT_TRUE(view.Place(*host.widget, width, height));
  view.SetTranslationZ(-7);
  view.SetRotationX(30);
  view.SetRotationY(45);
  view.SetRotationZ(0);
  ASSERT_FALSE(view.Paint().empty());
  ASSERT_EQ(width, view.width);
  ASSERT_EQ(height, view.height);
  const std::string path = VexaTest::SaveScreenshot("opengl_sample_scene", view.pixels.data(), width, height);
  std::printf("screenshot: %s\n", path.c_str());
  EXPECT_FALSE(path.empty());
  // Both objects are in the picture and the corners stay cleared.
  int lit = 0;
  for (uint32_t pixel : view.pixels) lit += pixel != 0;
  EXPECT_GT(lit, width * height / 20);
  EXPECT_EQ(0u, view.At(0, 0));
  EXPECT_EQ(0u, view.At(width - 1, height - 1));
  // Each factor of the view's rotation turns by the negative angle: +30
  // degrees about x shows the cube's orange underside, +45 about y its red
  // z = 1 face and magenta x = 1 face, all in the right half.
  EXPECT_GT(CountInColumns(view, width / 2, width, 0xFF0000), 1000);
  EXPECT_GT(CountInColumns(view, width / 2, width, 0xFF00FF), 500);
  EXPECT_GT(
      CountInColumns(view, width / 2, width, 0xFF8000) + CountInColumns(view, width / 2, width, 0xFF7F00),
      500);
  EXPECT_EQ(0, CountInColumns(view, width / 2, width, 0x00FF00));
}

}  // namespace
