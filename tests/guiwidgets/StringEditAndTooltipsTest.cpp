/*
 * Checks that a native edit box and native tooltips stay in step with the string or parameter
 * object they are built on. The tests place the controls in a settings frame, change the value
 * through posted characters or SetValue, and read the result back from the window handle. The edit
 * box is tested in both directions, the tooltips only from value to text.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "DataModel/GUIWidgets/CGUISysParamTooltip.h"
#include "DataModel/GUIWidgets/CGUISysStringEditBox.h"
#include "gui/Support/ControlFixtures.h"
#include "guiwidgets/Support/RecordingObjects.h"

using namespace GUIWidgetsTest;
using Vexa::DataModel::GUIWidgets::CGUISysParamTooltip;
using Vexa::DataModel::GUIWidgets::CGUISysStringEditBox;
using Vexa::DataModel::GUIWidgets::CGUISysStringTooltip;
using Vexa::DataModel::Objects::kParamTypeFloat;
using VexaTest::CSettingsFrame;
using VexaTest::CTestWindow;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;
using VexaTest::WindowText;

namespace {

using Texts = std::vector<std::string>;

// The text of the tooltip's only tool.
std::string TipText(HWND tip) {
  TOOLINFOA info = {};
  info.cbSize = sizeof(info);
  // Tool 0 is enumerated first because TTM_GETTEXTA finds its tool by the window and id that this
  // call fills in. The fallback text makes a tooltip without tools show up in a failed comparison.
  if (!SendMessageA(tip, TTM_ENUMTOOLSA, 0, reinterpret_cast<LPARAM>(&info))) return "(no tool)";
  char text[256] = {};
  info.lpszText = text;
  SendMessageA(tip, TTM_GETTEXTA, sizeof(text), reinterpret_cast<LPARAM>(&info));
  return text;
}

bool IsBalloon(HWND tip) { return (GetWindowLongPtrA(tip, GWL_STYLE) & TTS_BALLOON) != 0; }

std::string ClassOf(HWND window) {
  char name[64] = {};
  GetClassNameA(window, name, sizeof(name));
  return name;
}

}  // namespace

TEST(SysStringEditBox, TypingWritesEachTextInOneCaptureThatEndsWhenTheFocusLeaves) {
  CTestWindow owner;
  // Keyboard focus needs an active window, so the owner is activated before the box is focused.
  ASSERT_TRUE(owner.Activate());
  CSettingsFrame frame(owner.Handle());
  ASSERT_TRUE(frame.IsCreated());
  CRecordingString string("");
  CGUISysStringEditBox box(&string);
  ASSERT_TRUE(PlaceWidget(box, frame.Content(), 10, 10, 100, 20));
  EXPECT_EQ("Edit", ClassOf(box.GetHandle()));
  box.SetFocus(true);
  ASSERT_TRUE(box.HasFocus());
  // Drops whatever focusing recorded, leaving only the typed writes. The start and stop counts are
  // not reset, so the expectations below cover the focusing too.
  string.writes.clear();
  string.inCapture.clear();
  VexaTest::PostChars(box.GetHandle(), "abc");
  // Each character writes the whole text so far, not just the new letter: three characters give
  // three writes within one capture that is still open.
  EXPECT_EQ((Texts{"a", "ab", "abc"}), string.writes);
  EXPECT_STREQ("abc", string.GetValue());
  EXPECT_TRUE(string.IsCaptured());
  EXPECT_EQ(1, string.starts);
  EXPECT_EQ(0, string.stops);

  // Moving the focus to the frame's content is what ends the capture; the text must survive it
  // without a further start.
  SetFocus(frame.Content().GetHandle());
  PumpFor(20);
  EXPECT_EQ(1, string.starts);
  EXPECT_EQ(1, string.stops);
  EXPECT_FALSE(string.IsCaptured());
  for (bool captured : string.inCapture) EXPECT_TRUE(captured);
  EXPECT_STREQ("abc", string.GetValue());

  // Changed elsewhere, the string replaces the text in the box.
  string.SetValue("other");
  EXPECT_EQ("other", WindowText(box.GetHandle()));
}

TEST(SysParamTooltip, TextFollowsTheParameterChangedInCodeWithoutMouseMotion) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  CRecordingParam param(kParamTypeFloat, -60.f, 6.f, 2.5f);
  param.Info().SetUnit("dB");
  CGUISysParamTooltip tip(&param, false);
  ASSERT_TRUE(tip.CreateInWidget(frame.Content()));
  EXPECT_EQ("tooltips_class32", ClassOf(tip.GetHandle()));
  const std::string first = TipText(tip.GetHandle());
  EXPECT_EQ(tip.GetViewer().GetValue(), first);
  EXPECT_EQ(0u, first.find("2.5")) << first;
  // No messages are pumped between this change and the next query, so the tooltip must give the
  // new text at once.
  param.SetValue(-12.f);
  const std::string moved = TipText(tip.GetHandle());
  EXPECT_EQ(tip.GetViewer().GetValue(), moved);
  EXPECT_EQ(0u, moved.find("-12")) << moved;
  // The text must end in the unit: in a text of nine characters, the last "dB" has to start at
  // index 7.
  EXPECT_EQ(moved.size() - 2, moved.rfind("dB")) << moved;
  param.Info().SetUnit("%");
  EXPECT_EQ('%', TipText(tip.GetHandle()).back());
}

TEST(SysStringTooltip, TextFollowsTheString) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  CRecordingString string("first tip");
  CGUISysStringTooltip tip(&string);
  ASSERT_TRUE(tip.CreateInWidget(frame.Content()));
  EXPECT_EQ("first tip", TipText(tip.GetHandle()));
  string.SetValue("second tip");
  EXPECT_EQ("second tip", TipText(tip.GetHandle()));
}

TEST(SysTooltips, OnlyAParameterTooltipAskedForItIsABalloon) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  CRecordingParam param(kParamTypeFloat, 0.f, 1.f, 0.f);
  CRecordingString string("tip");
  // The two parameter tooltips differ only in this flag, so the style bit can come from nothing
  // else.
  CGUISysParamTooltip balloon(&param, true);
  CGUISysParamTooltip plain(&param, false);
  CGUISysStringTooltip text(&string);
  ASSERT_TRUE(balloon.CreateInWidget(frame.Content()));
  ASSERT_TRUE(plain.CreateInWidget(frame.Content()));
  ASSERT_TRUE(text.CreateInWidget(frame.Content()));
  EXPECT_TRUE(IsBalloon(balloon.GetHandle()));
  EXPECT_FALSE(IsBalloon(plain.GetHandle()));
  EXPECT_FALSE(IsBalloon(text.GetHandle()));
}
