/*
 * Loads skins with probe elements into a real skin window and checks whether each widget lands in
 * the skin's light tree or in a window of its own, and how it takes the common attributes. Each
 * test registers the probe element before loading, because the skin has to know the element when
 * it meets it, and afterwards picks the widgets by id from the logs. The logs are declared before
 * the host and so outlive the skin that writes to them.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/ILightWidget.h"
#include "GUI/IWidget.h"
#include "SkinEngine/ObjectLookups.h"
#include "skin/Support/ProbeWidget.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using SkinWindowTest::CSkinWindowHost;
using Vexa::GUI::ILightWidget;

// What one probe of light_widgets.xml should look like after loading. The rows are filled by
// position and most fields are bools, so a changed field order would still compile and silently
// swap expectations.
struct SLightCase {
  const char* id;
  float opacity;
  bool buffered;
  bool sensitive;
  bool enabled;
  bool shown;
  bool light;  // a child of the skin's light tree, not a window of its own
};

TEST(WidgetPlacement, ALightWidgetTakesTheCommonAttributesAndStaysLightUnlessItMustBeNative) {
  SkinWindowTest::CProbeLogs logs;
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  SkinWindowTest::RegisterProbeElement(host.skin, &logs);
  ASSERT_TRUE(host.Load("light_widgets.xml"));
  for (const SLightCase& c : {
           SLightCase{"half", 0.5f, false, false, true, true, true},
           SLightCase{"over", 1.f, false, false, true, true, true},
           SLightCase{"nan", 1.f, false, false, true, true, true},
           SLightCase{"buffered", 1.f, true, false, true, true, true},
           SLightCase{"flicker", 1.f, true, false, true, true, true},
           // "buffered" decides over "anti_flicker".
           SLightCase{"both", 1.f, false, false, true, true, true},
           SLightCase{"sensitive", 1.f, false, true, true, true, true},
           SLightCase{"disabled", 1.f, false, false, false, true, true},
           SLightCase{"hidden", 1.f, false, false, true, false, true},
           SLightCase{"system", 1.f, false, false, true, true, false},
       }) {
    SCOPED_TRACE(c.id);
    ILightWidget* widget = logs[c.id].widget;
    ASSERT_TRUE(widget);
    EXPECT_FLOAT_EQ(c.opacity, widget->GetOpacity());
    if (c.light) {
      // The adapter of a native one buffers itself; the widget is its root.
      EXPECT_EQ(c.buffered, widget->IsBuffered());
    }
    EXPECT_EQ(c.sensitive, widget->IsMouseSensitive()) << "a probe's default is not sensitive";
    EXPECT_EQ(c.enabled, widget->IsEnabled());
    EXPECT_EQ(c.shown, widget->IsShown());
    // Only a light widget has a parent in the tree; the root of a native adapter has none.
    EXPECT_EQ(c.light, widget->GetParent() != nullptr);
    ASSERT_TRUE(widget->GetHostWidget());
    // Light ones share the background's window; the native one has its own.
    EXPECT_EQ(c.light, widget->GetHostWidget() == logs["half"].widget->GetHostWidget());
  }
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  ASSERT_EQ(130, width);
  int blue = 0, green = 0;
  // Adds one for each exact match, so a pixel blended with the background counts for neither
  // colour.
  for (uint32_t pixel : pixels) {
    blue += pixel == 0x0000FFu;
    green += pixel == 0x00FF00u;
  }
  EXPECT_EQ(0, blue) << "the hidden probe draws nothing";
  EXPECT_EQ(100, green) << "the native probe draws in its own window";
}

TEST(WidgetPlacement, ALightWidgetsExposedObjectsFollowTheWidget) {
  SkinWindowTest::CProbeLogs logs;
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  SkinWindowTest::RegisterProbeElement(host.skin, &logs);
  ASSERT_TRUE(host.Load("light_widgets.xml"));
  Vexa::SkinEngine::ISkinDynamicObjectsDictionary* objects = host.skin.GetSkinModel().GetObjects();
  ILightWidget* widget = logs["half"].widget;
  ASSERT_TRUE(widget);
  // ".mouse_over" is read-only.
  EXPECT_TRUE(Vexa::SkinEngine::FindReadOnlyParamObject("half.mouse_over", objects));
  // The lookup above found it as read-only; the writable lookup has to miss.
  EXPECT_EQ(nullptr, Vexa::SkinEngine::FindParamObject("half.mouse_over", objects));
  EXPECT_TRUE(Vexa::SkinEngine::FindParamObject("half.focus", objects));
  Vexa::DataModel::Objects::ICaptureParam* opacity =
      Vexa::SkinEngine::FindParamObject("half.opacity", objects);
  ASSERT_TRUE(opacity);
  // The row's default is the opacity from the skin, not full opacity.
  EXPECT_FLOAT_EQ(0.5f, opacity->GetInfo().GetDefaultValue());
  // The link works both ways: writing the parameter changes the widget, and changing the widget
  // shows in the parameter. Different values, 0.25 and 0.75, keep the first step from satisfying
  // the second check.
  opacity->SetValue(0.25f);
  EXPECT_FLOAT_EQ(0.25f, widget->GetOpacity());
  widget->SetOpacity(0.75f);
  EXPECT_FLOAT_EQ(0.75f, opacity->GetValue());
  // Not named by the skin: not made.
  EXPECT_EQ(nullptr, Vexa::SkinEngine::FindParamObject("over.opacity", objects));
}

// With light mode off the widget becomes the root of its own adapter, so it has no light parent,
// and the adapter's window sits directly under the skin's window.
TEST(WidgetPlacement, AWidgetInASkinWithLightModeOffGetsAWindowOfItsOwn) {
  SkinWindowTest::CProbeLogs logs;
  CSkinWindowHost host;
  host.skin.SetShowReport(false);
  SkinWindowTest::RegisterProbeElement(host.skin, &logs);
  ASSERT_TRUE(host.Load("light_mode_off.xml"));
  ILightWidget* widget = logs["p"].widget;
  ASSERT_TRUE(widget);
  EXPECT_EQ(nullptr, widget->GetParent());
  Vexa::GUI::IWidget* adapter = widget->GetHostWidget();
  ASSERT_TRUE(adapter);
  ASSERT_TRUE(adapter->GetHandle());
  EXPECT_EQ(host.skin.GetHandle(), GetParent(adapter->GetHandle()));
}

}  // namespace
