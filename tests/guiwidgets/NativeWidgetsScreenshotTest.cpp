/*
 * Builds one window with native controls and text widgets bound to recording parameters and
 * strings, checks the state of two controls, and saves a picture of the window. The gain and the
 * name each feed two widgets in one row, an edit box on the left and a text on the right. The
 * window is declared first, then the models, then the widgets; destruction runs the other way, so
 * no widget outlives what it shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "DataModel/GUIWidgets/CGUIParamTextWidget.h"
#include "DataModel/GUIWidgets/CGUIStringEditableViewer.h"
#include "DataModel/GUIWidgets/CGUIStringViewer.h"
#include "DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "DataModel/GUIWidgets/CGUISysParamDropDownList.h"
#include "DataModel/GUIWidgets/CGUISysParamTextEditBox.h"
#include "DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "GUI/CLightWidgetAdapter.h"
#include "gui/Support/ControlFixtures.h"
#include "gui/Support/TestWindow.h"
#include "guiwidgets/Support/DialogFixtures.h"
#include "guiwidgets/Support/RecordingObjects.h"

using namespace GUIWidgetsTest;
using Vexa::Core::C2DPoint;
using Vexa::Core::C2DSize;
using Vexa::DataModel::GUIWidgets::CGUIParamTextWidget;
using Vexa::DataModel::GUIWidgets::CGUIStringEditableViewer;
using Vexa::DataModel::GUIWidgets::CGUIStringViewer;
using Vexa::DataModel::GUIWidgets::CGUISysParamCheckBox;
using Vexa::DataModel::GUIWidgets::CGUISysParamDropDownList;
using Vexa::DataModel::GUIWidgets::CGUISysParamTextEditBox;
using Vexa::DataModel::GUIWidgets::CGUISysStringEditBox;
using Vexa::DataModel::Objects::kParamTypeBoolean;
using Vexa::DataModel::Objects::kParamTypeFloat;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;

// The model-bound native controls and text widgets of a settings-like pane,
// as the display shows them, for a person to look at.
TEST(NativeWidgetsScreenshot, SettingsPaneOfBoundControls) {
  Vexa::GUI::CFrameWindow frame;
  frame.SetTitle("Bound controls");
  // Apart from where the other tests place their windows.
  frame.SetPosition(C2DPoint(940, 740));
  frame.SetSize(C2DSize(320, 200));
  frame.Show(false);
  ASSERT_TRUE(frame.Create(nullptr));
  // The pointer is dereferenced next, so a missing pane has to end the test here.
  ASSERT_NE(nullptr, frame.GetOwnWindowWidget());
  Vexa::GUI::IWidget& pane = *frame.GetOwnWindowWidget();
  CRecordingParam bypass(kParamTypeBoolean, 0.f, 1.f, 1.f);
  CRecordingParam curve(kParamTypeFloat, 0.f, 1.f, 0.5f);
  CRecordingParam gain(kParamTypeFloat, -60.f, 6.f, 2.5f);
  gain.Info().SetUnit("dB");
  CRecordingString name("Warm preset");
  CRecordingString label("Label of a text field");

  CGUISysParamCheckBox box(&bypass);
  box.SetText("Bypass");
  ASSERT_TRUE(PlaceWidget(box, pane, 10, 10, 120, 20));
  CGUISysParamDropDownList list(&curve);
  // The height of 120 is that of the opened list; closed, it leaves room for the box at y 66.
  ASSERT_TRUE(PlaceWidget(list, pane, 10, 36, 140, 120));
  for (const char* item : {"Linear", "Exponential", "Logarithmic"}) list.AddString(item);
  list.Invalidate();
  CGUISysParamTextEditBox gainBox(&gain);
  ASSERT_TRUE(PlaceWidget(gainBox, pane, 10, 66, 100, 20));
  CGUISysStringEditBox nameBox(&name);
  ASSERT_TRUE(PlaceWidget(nameBox, pane, 10, 94, 140, 20));

  CGUIParamTextWidget gainText(&gain);
  // Declared after the widget it hosts, so the host is destroyed while the widget still exists.
  Vexa::GUI::CLightWidgetAdapter gainHost(gainText, false);
  gainHost.SetPosition(C2DPoint(170, 68));
  ASSERT_TRUE(gainHost.CreateInWidget(pane));
  CGUIStringViewer nameText(&name);
  Vexa::GUI::CLightWidgetAdapter nameHost(nameText, false);
  nameHost.SetPosition(C2DPoint(170, 96));
  ASSERT_TRUE(nameHost.CreateInWidget(pane));
  CGUIStringEditableViewer field(&label);
  Vexa::GUI::CLightWidgetAdapter fieldHost(field, false);
  fieldHost.SetPosition(C2DPoint(10, 126));
  ASSERT_TRUE(fieldHost.CreateInWidget(pane));

  EXPECT_EQ(BST_CHECKED, SendMessageA(box.GetHandle(), BM_GETCHECK, 0, 0));
  // With three items, 0.5 * (3 - 1) = 1 selects the middle one.
  EXPECT_EQ(1, SendMessageA(list.GetHandle(), CB_GETCURSEL, 0, 0));
  // Above the windows of parallel tests, shown without taking the foreground;
  // the tests that raise windows of their own wait meanwhile.
  VexaTest::CInputLock input;
  HWND window = frame.GetHandle();
  SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  PumpFor(100);
  // Repaints the window and its child controls before the call returns, so the picture does not
  // depend on paint messages still waiting. The pumping before and after it handles whatever else
  // is queued.
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(50);
  const std::string path = SaveWindowScreenshot("native_bound_controls", window);
  EXPECT_FALSE(path.empty());
  std::printf("screenshot: %s\n", path.c_str());
}
