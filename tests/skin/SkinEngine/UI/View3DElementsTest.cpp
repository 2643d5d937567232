// The 3D view and its scene objects in loaded skins: rendered on Wine's
// llvmpipe under Xvfb, read back with the view's own context.
#include <windows.h>
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "DataModel/Objects/CCaptureParam.h"
#include "GUI/CWidgetAdapter.h"
#include "GUI/OpenGL/CGUI3DObjectViewer.h"
#include "SkinEngine/ObjectLookups.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/TestWindow.h"
#include "skin/Support/BoxWatcher.h"
#include "skin/Support/SkinAssets.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using SkinWindowTest::CSkinWindowHost;
using Vexa::DataModel::Objects::ICaptureParam;
using Vexa::GUI::OpenGL::CGUI3DObjectViewer;

// Holds one skin's XML in a folder of its own and loads it from there. The tests declare it ahead
// of the window host, so the host is destroyed first, while the folder object still exists.
class CTextSkin {
 public:
  explicit CTextSkin(const std::string& name) : m_folder("view3d_elements_" + name) {}
  std::string Write(const std::string& xml) {
    const std::string path = m_folder.Path("skin.xml");
    // The stream is a temporary that ends with this statement, so the text is flushed and the file
    // closed before anyone opens the returned path.
    std::ofstream(path) << xml;
    return path;
  }
  // True only when the load call succeeds and the skin also says it is loaded. The report switch
  // is set first so that it already holds for errors met during the load; it is off unless a test
  // asks for the message box.
  bool Load(CSkinWindowHost& host, const std::string& xml, bool report = false) {
    const std::string path = Write(xml);
    host.skin.SetShowReport(report);
    return host.LoadPath(path) && host.skin.IsLoaded();
  }

 private:
  SkinTest::CAssetSkinFolder m_folder;
};

// Wraps the elements of a test in a 160 by 120 skin with its warnings off. A view that should fill
// the window must repeat that size itself.
std::string Skin(const std::string& body) {
  return "<SKIN width=\"160\" height=\"120\" background_color=\"#000000\" show_warnings=\"false\">\n" + body +
         "\n</SKIN>\n";
}

// Finds a parameter by its published id, or null. The skins below name each id they look up in a
// PARAM_TEXT element, because an id that no element names is not published.
ICaptureParam* Param(CSkinWindowHost& host, const char* id) {
  return Vexa::SkinEngine::FindParamObject(id, host.skin.GetSkinModel().GetObjects());
}

// Collects the viewers among the windows it is given. A window of another widget type fails the
// cast and is skipped, and the result is TRUE either way so that the enumeration goes on and a
// second viewer would be noticed.
BOOL CALLBACK NoteViewer(HWND window, LPARAM data) {
  auto* found = reinterpret_cast<std::vector<CGUI3DObjectViewer*>*>(data);
  if (auto* viewer = dynamic_cast<CGUI3DObjectViewer*>(Vexa::GUI::WidgetForHandle(window)))
    found->push_back(viewer);
  return TRUE;
}

// Lists the viewers at any depth below the skin's window, since EnumChildWindows also visits the
// children of children. The pointers are borrowed from the loaded skin and must not be kept past
// its unloading.
std::vector<CGUI3DObjectViewer*> Viewers(CSkinWindowHost& host) {
  std::vector<CGUI3DObjectViewer*> found;
  EnumChildWindows(host.skin.GetHandle(), &NoteViewer, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The scene as the view renders it, read from its back buffer with its own
// context current (0x00RRGGBB, top row first); also the context's vendor.
std::vector<uint32_t> Render(CGUI3DObjectViewer& viewer, int& width, int& height, std::string& vendor) {
  std::vector<uint32_t> pixels;
  // Without a current context the result is empty and the output arguments keep the caller's
  // values. The test starts its sizes at 0, so its size check then fails before a pixel is used.
  if (!viewer.MakeCurrent()) return pixels;
  RECT client = {};
  GetClientRect(viewer.GetHandle(), &client);
  width = client.right;
  height = client.bottom;
  viewer.RenderScene();
  // Blocks until the drawing is complete, so that the read below gets the whole scene.
  glFinish();
  std::vector<unsigned char> rgba(static_cast<size_t>(width) * height * 4);
  // The content of a back buffer is undefined after a swap, so this read relies on RenderScene
  // leaving its frame there.
  glReadBuffer(GL_BACK);
  // Rows come without padding, which the index arithmetic below counts on.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  // The query needs the context, so it comes before the release. A null answer becomes an empty
  // string, since a std::string cannot be built from null.
  const char* text = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
  vendor = text ? text : "";
  viewer.ReleaseCurrent();
  pixels.assign(static_cast<size_t>(width) * height, 0);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      // OpenGL delivers the bottom row first, so the rows are turned over: at a height of 120,
      // output row 0 is read from row 119 and output row 119 from row 0.
      const unsigned char* p = rgba.data() + (static_cast<size_t>(height - 1 - y) * width + x) * 4;
      // Red moves to the top colour byte and alpha is dropped, so the bytes FF 80 00 FF become
      // 0x00FF8000.
      pixels[static_cast<size_t>(y) * width + x] = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
  return pixels;
}

// Draws a grid and a coloured surface in one view and counts their pixels, then compares the three
// renderer texts with the viewer's own. The TEXT elements are there to name those texts, and the
// parameter \"ax\" gives all three grid axes their range through \"ax.info\".
TEST(View3DElements, AViewWithAGridAndAColourSurfaceRendersAndPublishesTheRenderersTexts) {
  CTextSkin text("scene");
  CSkinWindowHost host;
  const bool loaded =
      (text.Load(host, Skin("<PARAM id=\"ax\" min=\"0\" max=\"10\" type=\"integer\"/>\n"
                            "<FORMULA_SURFACE id=\"plane\" formula=\"x * y\"/>\n"
                            "<VIEW_3D id=\"v\" width=\"160\" height=\"120\" transform.tz=\"-2.6\" "
                            "transform.rx=\"60\" transform.ry=\"30\">\n"
                            "  <GRID_3D x_param_info_id=\"ax.info\" y_param_info_id=\"ax.info\" "
                            "z_param_info_id=\"ax.info\" x_position=\"-0.5\" y_position=\"-0.5\" "
                            "z_position=\"-0.5\"/>\n"
                            "  <COLOR_SURFACE_3D surface_id=\"plane\" low_color=\"#0000FF\" "
                            "high_color=\"#FF0000\" x_position=\"-0.5\" y_position=\"-0.5\" "
                            "z_position=\"-0.5\"/>\n"
                            "</VIEW_3D>\n"
                            "<TEXT string_id=\"v.vendor\"/><TEXT string_id=\"v.renderer\"/>"
                            "<TEXT string_id=\"v.version\"/>")));
  ASSERT_TRUE(loaded);
  const std::vector<CGUI3DObjectViewer*> viewers = Viewers(host);
  ASSERT_EQ(1u, viewers.size());
  int width = 0, height = 0;
  std::string vendor;
  const std::vector<uint32_t> pixels = Render(*viewers[0], width, height, vendor);
  // The sizes are fatal checks because the screenshot and the counts below need a complete image.
  ASSERT_EQ(160, width);
  ASSERT_EQ(120, height);
  const std::string path = VexaTest::SaveScreenshot("skin_view3d_grid_surface", pixels.data(), width, height);
  std::printf("screenshot: %s\n", path.c_str());
  int grid = 0, surface = 0;
  for (uint32_t p : pixels) {
    const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
    // The two classes cannot overlap, as one needs green above 150 and the other below 60. A pixel
    // of 0xC0C0C0 counts as grid, 0x800080 as surface, and black as neither.
    grid += r > 150 && g > 150 && b > 150;    // the light grey lines
    surface += g < 60 && (r > 60 || b > 60);  // blue to red
  }
  // Both are lower bounds out of 19200 pixels, so the exact rasterisation of lines and edges does
  // not matter.
  EXPECT_GT(grid, 50);
  EXPECT_GT(surface, 500);

  auto* objects = host.skin.GetSkinModel().GetObjects();
  const char* const kTexts[] = {"v.vendor", "v.renderer", "v.version"};
  // The same order as the ids above, because the loop pairs them by index.
  const char* const kExpected[] = {viewers[0]->GetVendor(), viewers[0]->GetRenderer(),
                                   viewers[0]->GetVersion()};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(kTexts[i]);
    auto* published = Vexa::SkinEngine::FindReadOnlyStringObject(kTexts[i], objects);
    ASSERT_TRUE(published);
    EXPECT_STREQ(kExpected[i], published->GetValue());
    EXPECT_EQ(nullptr, Vexa::SkinEngine::FindStringObject(kTexts[i], objects)) << "must be read-only";
  }
  // This vendor text was read from OpenGL directly in Render, so the published one is also checked
  // against a source other than the viewer's getter.
  auto* published = Vexa::SkinEngine::FindReadOnlyStringObject("v.vendor", objects);
  EXPECT_FALSE(vendor.empty());
  EXPECT_EQ(vendor, published->GetValue());
}

// Loads the same view with no attributes, with all four, and with unreadable ones. Text that is
// not a number must give the default, so \"abc\" gives a rotation of 0 and \"nan?\" a ratio of 1.
TEST(View3DElements, TheViewpointAndRatiosReadFromTheSkinWithTheirDefaults) {
  const struct {
    const char* attributes;
    float rx, ry, tz, xRatio;
  } kCases[] = {
      {"", 0.f, 0.f, -2.f, 1.f},
      {" transform.rx=\"90\" transform.ry=\"-45\" transform.tz=\"-5\" x_ratio=\"0.5\"", 90.f, -45.f, -5.f,
       0.5f},
      {" transform.rx=\"abc\" x_ratio=\"nan?\"", 0.f, 0.f, -2.f, 1.f},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.attributes);
    CTextSkin text("viewpoint");
    CSkinWindowHost host;
    ASSERT_TRUE(text.Load(
        host, Skin(std::string("<VIEW_3D id=\"v\" width=\"40\" height=\"40\"") + c.attributes +
                   "/>\n"
                   "<PARAM_TEXT param_id=\"v.transform.rx\"/><PARAM_TEXT param_id=\"v.transform.ry\"/>"
                   "<PARAM_TEXT param_id=\"v.transform.tz\"/><PARAM_TEXT param_id=\"v.x_ratio\"/>")));
    ICaptureParam* rx = Param(host, "v.transform.rx");
    ICaptureParam* ry = Param(host, "v.transform.ry");
    ICaptureParam* tz = Param(host, "v.transform.tz");
    ICaptureParam* ratio = Param(host, "v.x_ratio");
    ASSERT_TRUE(rx && ry && tz && ratio);
    // The rotations get a tolerance because the viewer keeps them in radians, and the way there
    // and back costs some precision.
    EXPECT_NEAR(c.rx, rx->GetValue(), 1e-4);
    EXPECT_NEAR(c.ry, ry->GetValue(), 1e-4);
    EXPECT_FLOAT_EQ(c.tz, tz->GetValue());
    EXPECT_FLOAT_EQ(c.xRatio, ratio->GetValue());
    const std::vector<CGUI3DObjectViewer*> viewers = Viewers(host);
    ASSERT_EQ(1u, viewers.size());
    // Stored in radians.
    EXPECT_NEAR(c.rx * 0.017453292519943295, viewers[0]->GetRotationRadians().x, 1e-5);
  }
}

// Both cases start at the skin's 10 degrees, write 90 and load the same skin again. The persistent
// view must come back with 90 and the plain one with the 10 from its attribute.
TEST(View3DElements, APersistentViewpointKeepsAWrittenRotationAcrossAReloadAndAPlainOneDoesNot) {
  const struct {
    const char* persistent;
    float afterReload;
  } kCases[] = {{"true", 90.f}, {"false", 10.f}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.persistent);
    CTextSkin text("persistent");
    CSkinWindowHost host;
    const std::string xml =
        Skin(std::string("<VIEW_3D id=\"v\" width=\"40\" height=\"40\" transform.rx=\"10\" "
                         "persistent_viewpoint=\"") +
             c.persistent + "\"/>\n<PARAM_TEXT param_id=\"v.transform.rx\"/>");
    ASSERT_TRUE(text.Load(host, xml));
    ICaptureParam* rx = Param(host, "v.transform.rx");
    ASSERT_TRUE(rx);
    EXPECT_NEAR(10.f, rx->GetValue(), 1e-4);
    rx->SetValue(90.f);
    EXPECT_NEAR(90.f, rx->GetValue(), 1e-4);
    // Unloading ends the life of the published objects, so the parameter is looked up anew after
    // the second load instead of using the old pointer.
    host.Unload();
    ASSERT_TRUE(text.Load(host, xml));
    rx = Param(host, "v.transform.rx");
    ASSERT_TRUE(rx);
    EXPECT_NEAR(c.afterReload, rx->GetValue(), 1e-4);
    const std::vector<CGUI3DObjectViewer*> viewers = Viewers(host);
    ASSERT_EQ(1u, viewers.size());
    // The parameter could be right while the window still shows the old angle, so the viewer is
    // asked too.
    EXPECT_NEAR(c.afterReload, viewers[0]->GetRotationX(), 1e-3) << "the view did not take the state";
  }
}

TEST(View3DElements, SceneObjectsPublishTheirOpacityVisibilityPointsCountAndDrawStyle) {
  CTextSkin text("objects");
  CSkinWindowHost host;
  ASSERT_TRUE(
      text.Load(host, Skin("<FORMULA_CURVE id=\"c\" formula=\"x\"/>\n"
                           "<FORMULA_SURFACE id=\"plane\" formula=\"x * y\"/>\n"
                           "<VIEW_3D id=\"v\" width=\"40\" height=\"40\">\n"
                           "  <GRID_3D id=\"g\" opacity=\"0.25\" visible=\"false\"/>\n"
                           "  <XY_CURVES_3D id=\"big\" x_curve_id=\"c\" y_curve_id=\"c\" "
                           "positions_count=\"100000000\"/>\n"
                           "  <XY_CURVES_3D id=\"plain\" x_curve_id=\"c\" y_curve_id=\"c\"/>\n"
                           "  <COLOR_SURFACE_3D id=\"points\" surface_id=\"plane\" draw_style=\"points\"/>\n"
                           "  <COLOR_SURFACE_3D id=\"wire\" surface_id=\"plane\" draw_style=\"wireframe\"/>\n"
                           "</VIEW_3D>\n"
                           "<PARAM_TEXT param_id=\"g.opacity\"/><PARAM_TEXT param_id=\"g.visible\"/>"
                           "<PARAM_TEXT param_id=\"big.positions_count\"/>"
                           "<PARAM_TEXT param_id=\"plain.positions_count\"/>"
                           "<PARAM_TEXT param_id=\"points.draw_style\"/>"
                           "<PARAM_TEXT param_id=\"wire.draw_style\"/>")));
  // The values expected after reading. A positions_count of 100000000 is cut to 65536 and a
  // missing one becomes 1024; visible=\"false\" reads as 0, and the styles points and wireframe
  // are 0 and 1.
  const struct {
    const char* id;
    float value;
  } kRows[] = {{"g.opacity", 0.25f},
               {"g.visible", 0.f},
               {"big.positions_count", 65536.f},
               {"plain.positions_count", 1024.f},
               {"points.draw_style", 0.f},
               {"wire.draw_style", 1.f}};
  for (const auto& row : kRows) {
    SCOPED_TRACE(row.id);
    ICaptureParam* param = Param(host, row.id);
    ASSERT_TRUE(param);
    EXPECT_FLOAT_EQ(row.value, param->GetValue());
  }
  // The published range keeps the large maximum, and only wireframe and
  // solid are offered.
  EXPECT_FLOAT_EQ(2147483648.f, Param(host, "big.positions_count")->GetInfo().GetMax());
  // Points has the number 0 and so lies outside this range, although a skin may still ask for it
  // by attribute, as the first surface does.
  EXPECT_FLOAT_EQ(1.f, Param(host, "wire.draw_style")->GetInfo().GetMin());
  EXPECT_FLOAT_EQ(2.f, Param(host, "wire.draw_style")->GetInfo().GetMax());
}

// Each body must make the load fail and show its own message. The report is switched on here, as
// the message box is where the text is read.
TEST(View3DElements, ANestedViewAndAnObjectOutsideAnyViewAreErrors) {
  VexaTest::CInputLock lock;
  const struct {
    const char* body;
    const char* error;
  } kCases[] = {
      {"<VIEW_3D width=\"40\" height=\"40\"><VIEW_3D width=\"20\" height=\"20\"/></VIEW_3D>",
       "Cannot instantiate a 3D viewer within another"},
      {"<GRID_3D/>", "Cannot create 3D Object outside of a 3D Viewer"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.error);
    CTextSkin text("errors");
    CSkinWindowHost host;
    // The watcher has to run before the load, because the box holds up this thread until somebody
    // closes it.
    VexaTest::CBoxWatcher watcher("Skin Parsing Error");
    EXPECT_FALSE(text.Load(host, Skin(c.body), true));
    // Joins the watching thread, after which its results can be read. If no box came, this returns
    // once the time limit has passed and Found is false.
    watcher.Wait();
    ASSERT_TRUE(watcher.Found());
    EXPECT_NE(std::string::npos, watcher.Text().find(c.error)) << watcher.Text();
  }
}

}  // namespace
