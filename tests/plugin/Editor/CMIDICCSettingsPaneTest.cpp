/*
 * Drives the MIDI controller settings table through its native child windows and light widgets,
 * then compares the stored settings with what the controls show. CPaneHost joins settings,
 * parameters, a message and its timer-refreshed copy to one pane in a frame; the tests open it,
 * find controls by class, text and screen position, and send them window messages. Window handles
 * found this way are good until the pane is destroyed, so a test that reopens it looks them up
 * again. The message copy changes on a timer, so tests about learning must pump messages before
 * they look.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Audio/Plugin/CMIDICCMessage.h"
#include "Audio/Plugin/CMIDIController.h"
#include "Audio/Plugin/Editor/CMIDICCSettingsPane.h"
#include "DataModel/CBool.h"
#include "DataModel/GUIWidgets/CGUIParamTextControl.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CEnumToText.h"
#include "DataModel/Objects/CParamValueToText.h"
#include "GUI/CLightWidgetAdapter.h"
#include "GUI/ICursor.h"
#include "GUI/LightWidgets/CTextLightWidget.h"
#include "Graphics/Win32/CFont.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/ControlFixtures.h"
#include "gui/Support/DibCanvas.h"
#include "gui/Support/TestWindow.h"

using Vexa::Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Vexa::Audio::Plugin::CMIDICCMessage;
using Vexa::Audio::Plugin::CMIDICCSettings;
using Vexa::Audio::Plugin::CMIDICCSettingsPane;
using Vexa::Audio::Plugin::IConstSettingsParams;
using Vexa::DataModel::Objects::CCaptureParam;
using Vexa::DataModel::Objects::CParamInfo;
using Vexa::DataModel::Objects::IConstCaptureParam;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;
using VexaTest::WindowText;

namespace {

// Parameters as the pane reads them: a name, a range, a unit and texts.
class CTestParams : public virtual IConstSettingsParams {
 public:
  // Each parameter sits in its own heap object, so a pointer from GetAt stays valid when a later
  // Add makes the vector grow.
  void Add(const CParamInfo& info) {
    m_params.emplace_back(new CCaptureParam);
    m_params.back()->GetWritableInfo().Assign(info);
  }
  int GetCount() const override { return static_cast<int>(m_params.size()); }
  const IConstCaptureParam* GetAt(int index) const override { return m_params[index].get(); }

 private:
  std::vector<std::unique_ptr<CCaptureParam>> m_params;
};

// A two-state parameter: its ends 0 and 1 appear as "Off" and "On" in the range controls.
CParamInfo BypassInfo() {
  return CParamInfo("Bypass", 0.f, Vexa::DataModel::Objects::kParamTypeBoolean, 1.f, 0.f, "",
                    new Vexa::DataModel::Objects::CEnumToText(0, "Off;On"));
}

// A float parameter from -60 to 60. The format forces a sign and one decimal, so with the unit its
// ends read "-60.0 dB" and "+60.0 dB".
CParamInfo GainInfo() {
  return CParamInfo("Gain", -60.f, Vexa::DataModel::Objects::kParamTypeFloat, 60.f, 0.f, "dB",
                    new Vexa::DataModel::Objects::CParamValueToText("%+.1f", "{value}"));
}

// A control of the table as the test finds it: a child window of the
// pane's content, by class, text and place.
struct SControl {
  HWND window;
  std::string className;
  std::string text;
  // In screen coordinates and read once, so it does not follow a later scroll; the place must be
  // fetched again after one.
  RECT place;
  int CenterY() const { return (place.top + place.bottom) / 2; }
};

// One row's five native controls, left to right.
struct SRow {
  // The handles stay null unless a complete line of five controls was found, so testing one of
  // them is enough to tell.
  HWND channel = nullptr;
  HWND cc = nullptr;
  HWND enable = nullptr;
  HWND learn = nullptr;
  HWND curve = nullptr;
};

// The pane hosted in a frame of its own, 665 x 510 as the dialog sizes it,
// over settings, parameters and a last message refreshed on the GUI thread.
class CPaneHost {
 public:
  // Settings and parameters are paired by index up to the end of the shorter list, and each paired
  // setting gets its parameter's full range before the pane is built. Without this the range
  // controls would not start at the parameter's ends. The flag reaches the pane as a pointer, null
  // when the page has no such check box.
  CPaneHost(int settingCount, const std::vector<CParamInfo>& infos, bool output, bool withFlag,
            bool shown = false, bool flagValue = false)
      : settings(settingCount),
        frame(nullptr, shown, 665, 510),
        lastMessage(frame.Content().GetTimerProvider(), message),
        useGlobal(flagValue) {
    for (const CParamInfo& info : infos) params.Add(info);
    for (int i = 0; i < settings.GetCount() && i < params.GetCount(); ++i) {
      settings.GetAt(i)->SetMin(params.GetAt(i)->GetInfo().GetMin());
      settings.GetAt(i)->SetMax(params.GetAt(i)->GetInfo().GetMax());
    }
    pane.reset(
        new CMIDICCSettingsPane(settings, params, lastMessage, withFlag ? &useGlobal : nullptr, output));
  }
  // The pane holds on to the other members and its window is a child of the frame, so it goes
  // first, while they all still exist.
  ~CPaneHost() { pane.reset(); }

  // May be called again after the pane's Destroy, which is how the tests reopen a dialog. The
  // checks run left to right, so no pane is created in a frame that failed, and a pane without
  // content also counts as failure.
  bool Open() {
    pane->SetPosition(Vexa::Core::C2DPoint(0, 0));
    pane->SetSize(Vexa::Core::C2DSize(665, 510));
    return frame.IsCreated() && pane->CreateInWidget(frame.Content()) && pane->GetContent();
  }

  HWND ContentWindow() const { return pane->GetContent() ? pane->GetContent()->GetHandle() : nullptr; }

  std::vector<SControl> Controls() const {
    std::vector<SControl> controls;
    // Visits the direct children in Z order, which says nothing about where they are on screen;
    // callers that need rows or columns sort by place. With no content window the walk ends at
    // once and the list is empty.
    for (HWND child = GetWindow(ContentWindow(), GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
      SControl control;
      control.window = child;
      char name[64] = {};
      GetClassNameA(child, name, sizeof(name));
      control.className = name;
      control.text = WindowText(child);
      GetWindowRect(child, &control.place);
      controls.push_back(control);
    }
    return controls;
  }

  // The controls whose vertical centre lies near y, left to right.
  std::vector<SControl> RowAt(int y) const {
    // The tolerance of 6 pixels lets controls of different heights share a line: a box from 100 to
    // 120 has its centre at 110, and a button from 95 to 120 at 107, 3 apart. Lines must lie more
    // than 6 pixels apart for this to separate them.
    std::vector<SControl> row;
    for (const SControl& control : Controls())
      if (std::abs(control.CenterY() - y) <= 6) row.push_back(control);
    std::sort(row.begin(), row.end(),
              [](const SControl& a, const SControl& b) { return a.place.left < b.place.left; });
    return row;
  }

  // The parameter rows, top to bottom: one per "Learn" button.
  std::vector<SRow> Rows() const {
    // The "Learn" button marks a parameter row because the master row has none. A line that does
    // not hold exactly five controls still adds a row, but with null handles, so the row count
    // stays right and the gap can be seen.
    std::vector<SControl> learns;
    for (const SControl& control : Controls())
      if (control.className == "Button" && control.text == "Learn") learns.push_back(control);
    std::sort(learns.begin(), learns.end(),
              [](const SControl& a, const SControl& b) { return a.place.top < b.place.top; });
    std::vector<SRow> rows;
    for (const SControl& learn : learns) {
      const std::vector<SControl> line = RowAt(learn.CenterY());
      SRow row;
      if (line.size() == 5) {
        row.channel = line[0].window;
        row.cc = line[1].window;
        row.enable = line[2].window;
        row.learn = line[3].window;
        row.curve = line[4].window;
      }
      rows.push_back(row);
    }
    return rows;
  }

  // The "All Parameters " row: the topmost line holding a drop-down list.
  std::vector<SControl> MasterRow() const {
    // INT32_MAX stands for no list found and gives an empty result. Otherwise the smallest centre
    // picks the line, whose controls come back as channel box, enable box and curve list at
    // indexes 0, 1 and 2.
    int top = INT32_MAX;
    for (const SControl& control : Controls())
      if (control.className == "ComboBox") top = std::min(top, control.CenterY());
    return top == INT32_MAX ? std::vector<SControl>() : RowAt(top);
  }

  // The light widgets of the content (labels, range controls), in order.
  std::vector<Vexa::GUI::ILightWidget*> LightWidgets() const {
    // Light widgets have no window of their own, so Controls cannot find them and they are read
    // from the content's widget tree. The iterator belongs to the caller and is freed here, while
    // the widgets are just borrowed from the pane.
    std::vector<Vexa::GUI::ILightWidget*> widgets;
    auto* adapter = dynamic_cast<Vexa::GUI::CLightWidgetAdapter*>(pane->GetContent());
    if (!adapter) return widgets;
    std::unique_ptr<Vexa::Containers::TI2WaysIterator<Vexa::GUI::ILightWidget>> it(
        adapter->GetLightWidget()->CreateChildIterator());
    for (it->GoToFirst(); !it->IsEnd(); it->Next()) widgets.push_back(it->GetCurrent());
    return widgets;
  }

  std::vector<Vexa::GUI::LightWidgets::CTextLightWidget*> Labels() const {
    std::vector<Vexa::GUI::LightWidgets::CTextLightWidget*> labels;
    for (Vexa::GUI::ILightWidget* widget : LightWidgets())
      if (auto* text = dynamic_cast<Vexa::GUI::LightWidgets::CTextLightWidget*>(widget))
        labels.push_back(text);
    return labels;
  }

  // Compares the whole text, blanks included, and returns the first match or null. Labels with the
  // same text cannot be told apart, so parameter names in a test need to differ.
  Vexa::GUI::LightWidgets::CTextLightWidget* Label(const std::string& text) const {
    for (auto* label : Labels())
      if (text == label->GetText().GetValue()) return label;
    return nullptr;
  }

  // The controls come in child order, row by row with the minimum before the maximum: row 1 has
  // indexes 2 and 3.
  std::vector<Vexa::DataModel::GUIWidgets::CGUIParamTextControl*> RangeControls() const {
    std::vector<Vexa::DataModel::GUIWidgets::CGUIParamTextControl*> controls;
    for (Vexa::GUI::ILightWidget* widget : LightWidgets())
      if (auto* control = dynamic_cast<Vexa::DataModel::GUIWidgets::CGUIParamTextControl*>(widget))
        controls.push_back(control);
    return controls;
  }

  // The order of these members matters. The message copy is built from the frame's timer provider
  // and the message, and the pane from nearly everything above it, so each has to come after what
  // it refers to.
  CMIDICCSettings settings;
  CTestParams params;
  CMIDICCMessage message;
  VexaTest::CSettingsFrame frame;
  CConstMIDICCMessageTimerProxy lastMessage;
  Vexa::DataModel::CBool useGlobal;
  std::unique_ptr<CMIDICCSettingsPane> pane;
};

LRESULT Check(HWND box) { return SendMessageA(box, BM_GETCHECK, 0, 0); }
// Zero-based, or CB_ERR (-1) when nothing is selected.
int Selection(HWND list) { return static_cast<int>(SendMessageA(list, CB_GETCURSEL, 0, 0)); }

// The user picks item `index` of a drop-down list, as the control reports it
// to its parent (which reflects it back to the list).
void Choose(HWND list, int index) {
  // CB_SETCURSEL changes the selection without telling the parent, so the notifications of a real
  // pick are sent by hand. WM_COMMAND carries the control id in the low word, the code in the high
  // word and the list's handle in lParam.
  SendMessageA(list, CB_SETCURSEL, index, 0);
  for (WORD code : {WORD(CBN_SELENDOK), WORD(CBN_SELCHANGE)})
    SendMessageA(GetParent(list), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(list), code),
                 reinterpret_cast<LPARAM>(list));
}

void Click(HWND button) {
  // BM_CLICK presses and releases the button, which toggles a check box and notifies its parent
  // without moving the mouse. The short pump lets any posted follow-up run before the caller
  // looks.
  SendMessageA(button, BM_CLICK, 0, 0);
  PumpFor(10);
}

// Types the text into the focused edit box and commits it with Return.
void TypeInto(HWND edit, const char* text) {
  // Selecting from 0 to -1 marks the whole text, so typing replaces it: "5" typed over "0" gives
  // "5", not "05". The characters are posted, not sent, so nothing has arrived until the pump
  // below runs.
  SetFocus(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  VexaTest::PostChars(edit, text);
  VexaTest::PostChars(edit, "\r");
  PumpFor(10);
}

// The numbering starts at 1 for the third entry: a count of 4 gives "Bypass", "Gain", "Band 1
// Gain" and "Band 2 Gain". The names differ so that Label can find each one. The first two are
// there even for a count below 2.
std::vector<CParamInfo> ManyParams(int count) {
  std::vector<CParamInfo> infos{BypassInfo(), GainInfo()};
  for (int i = 2; i < count; ++i) {
    CParamInfo info = GainInfo();
    info.SetName(("Band " + std::to_string(i - 1) + " Gain").c_str());
    infos.push_back(info);
  }
  return infos;
}

std::string SavePane(CPaneHost& host, const char* name) {
  // The forced repaint covers the children too and happens before the call returns, so the copy
  // below does not pick up stale pixels.
  RedrawWindow(host.pane->GetHandle(), nullptr, nullptr,
               RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
  PumpFor(100);
  const int width = 665, height = 510;
  VexaTest::CDibCanvas canvas(width, height);
  if (!canvas.IsValid()) return std::string();
  // A window DC, unlike a client DC, includes the scroll bars. It has to be given back with
  // ReleaseDC once the copy is done.
  HDC dc = GetWindowDC(host.pane->GetHandle());
  BitBlt(canvas.Dc(), 0, 0, width, height, dc, 0, 0, SRCCOPY);
  ReleaseDC(host.pane->GetHandle(), dc);
  const std::vector<uint32_t> pixels = canvas.Pixels();
  return VexaTest::SaveScreenshot(name, pixels.data(), width, height);
}

}  // namespace

TEST(CMIDICCSettingsPane, HeaderNamesTheColumnsAndTheShorterListGivesTheRows) {
  // The shorter list sets the number of rows: 5 settings with 3 parameters give 3 rows, and 1
  // setting with 4 parameters gives 1.
  struct SCase {
    const char* name;
    bool output;
    int settings;
    int params;
    const char* channelRange;
    int rows;
  } cases[] = {{"input, equal lists", false, 2, 2, "(0-16)", 2},
               {"output, more settings", true, 5, 3, "(1-16)", 3},
               {"input, more parameters", false, 1, 4, "(0-16)", 1}};
  for (const SCase& c : cases) {
    SCOPED_TRACE(c.name);
    CPaneHost host(c.settings, ManyParams(c.params), c.output, false);
    ASSERT_TRUE(host.Open());
    EXPECT_EQ(c.rows, host.pane->GetRowCount());
    EXPECT_EQ(static_cast<size_t>(c.rows), host.Rows().size());
    for (const SRow& row : host.Rows())
      EXPECT_NE(nullptr, row.curve) << "a row lacks one of its five controls";
    // One control for the minimum and one for the maximum, so 3 rows give 6.
    EXPECT_EQ(static_cast<size_t>(2 * c.rows), host.RangeControls().size());

    struct SHeader {
      const char* text;
      int weight;
      bool italic;
    } headers[] = {{"Parameter Name", 700, false},
                   {"Channel", 700, false},
                   {c.channelRange, 400, false},
                   {"CC", 700, false},
                   {"(0-127)", 400, false},
                   {"Enable", 700, false},
                   {"MIDI", 700, false},
                   {"Response", 700, false},
                   {"Min", 700, false},
                   {"Max", 700, false},
                   {"All Parameters ", 700, true}};
    for (const SHeader& h : headers) {
      SCOPED_TRACE(h.text);
      auto* label = host.Label(h.text);
      ASSERT_NE(nullptr, label);
      const Vexa::Graphics::IFont& font = label->GetTextDrawer().GetFont();
      EXPECT_EQ(14, font.GetHeight());
      EXPECT_EQ(h.weight, font.GetWeight());
      EXPECT_EQ(h.italic, font.GetItalic());
    }
    // The other page's channel range must be absent, since a label for both would still pass the
    // loop above.
    EXPECT_EQ(nullptr, host.Label(c.output ? "(0-16)" : "(1-16)"));
    EXPECT_EQ(nullptr, host.Label("All Parameters")) << "the master label keeps its trailing blank";
    EXPECT_EQ(nullptr, host.Label("Use global setting"));

    // The headers sit over their columns: "Channel" over the channel boxes,
    // "Response" over the lists; the parameter names top to bottom.
    const std::vector<SRow> rows = host.Rows();
    ASSERT_FALSE(rows.empty());
    RECT channelBox = {}, curveList = {};
    GetWindowRect(rows[0].channel, &channelBox);
    GetWindowRect(rows[0].curve, &curveList);
    POINT origin = {0, 0};
    ClientToScreen(host.ContentWindow(), &origin);
    // Label positions are relative to the content's client area while window rectangles are in
    // screen coordinates, so the client origin is added. With the origin at 100, a label at 15
    // that is 40 wide has its centre at 100 + 15 + 20 = 135. The label is used without a null
    // test, which holds for the two headers already asserted above.
    const auto centerX = [&](const char* text) {
      auto* label = host.Label(text);
      Vexa::Core::C2DSize size;
      label->GetDrawer().GetSize(size);
      return origin.x + label->GetPosition().x + size.width / 2;
    };
    EXPECT_NEAR((channelBox.left + channelBox.right) / 2, centerX("Channel"), 2);
    EXPECT_NEAR((curveList.left + curveList.right) / 2, centerX("Response"), 2);
    // Starting at -1 lets the first name sit at the very top, while each later name must be
    // strictly below the one before.
    int previous = -1;
    for (int i = 0; i < c.rows; ++i) {
      auto* label = host.Label(host.params.GetAt(i)->GetInfo().GetName());
      ASSERT_NE(nullptr, label);
      EXPECT_EQ(15, label->GetPosition().x);
      EXPECT_GT(label->GetPosition().y, previous);
      previous = label->GetPosition().y;
    }
  }
}

TEST(CMIDICCSettingsPane, ControlsHaveTheirSizesTextsAndTheCurveList) {
  CPaneHost host(2, {BypassInfo(), GainInfo()}, false, false);
  ASSERT_TRUE(host.Open());
  const std::vector<SRow> rows = host.Rows();
  ASSERT_EQ(2u, rows.size());
  const auto size = [](HWND window) {
    RECT r = {};
    GetWindowRect(window, &r);
    return std::make_pair(static_cast<int>(r.right - r.left), static_cast<int>(r.bottom - r.top));
  };
  EXPECT_EQ(std::make_pair(30, 20), size(rows[1].channel));
  EXPECT_EQ(std::make_pair(30, 20), size(rows[1].cc));
  EXPECT_EQ(std::make_pair(60, 25), size(rows[1].learn));
  // Windows derives the height of a closed drop-down from its font, so just the width is compared.
  EXPECT_EQ(72, size(rows[1].curve).first);
  // BS_PUSHLIKE gives a check box the look of a push button that stays down, which is why "Learn"
  // has a check state to read.
  EXPECT_NE(0, GetWindowLongPtrA(rows[1].learn, GWL_STYLE) & BS_PUSHLIKE);
  EXPECT_EQ(BST_UNCHECKED, Check(rows[1].learn));

  const char* const curves[] = {"Fast 5", "Fast 4", "Fast 3", "Fast 2", "Fast 1", "Fast",  "Linear",
                                "Slow",   "Slow 1", "Slow 2", "Slow 3", "Slow 4", "Slow 5"};
  // The position in this list is the number a setting stores as its curve: 0 is "Fast 5", 6 is
  // "Linear" and 12 is "Slow 5". The master list must have the same order, because its choice is
  // written to the rows.
  for (HWND list : {rows[0].curve, host.MasterRow().back().window}) {
    ASSERT_EQ(13, SendMessageA(list, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < 13; ++i) {
      char text[32] = {};
      SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
      EXPECT_STREQ(curves[i], text);
    }
  }
  // A new setting's curve is "Linear", as is the master's start.
  EXPECT_EQ(6, Selection(rows[0].curve));
  EXPECT_EQ(6, Selection(host.MasterRow().back().window));

  // The channel and controller boxes show plain numbers.
  host.settings.GetAt(1)->SetChannel(4);
  host.settings.GetAt(1)->SetCCNumber(17);
  host.pane->Destroy();
  ASSERT_TRUE(host.Open());
  const std::vector<SRow> reopened = host.Rows();
  ASSERT_EQ(2u, reopened.size());
  EXPECT_EQ("4", WindowText(reopened[1].channel));
  EXPECT_EQ("17", WindowText(reopened[1].cc));

  // Min and max: the parameter's own texts, with its unit when it has one.
  const auto ranges = host.RangeControls();
  // Two parameters with two ends each make four controls, in the order of the texts below.
  ASSERT_EQ(4u, ranges.size());
  const char* const texts[] = {"Off", "On", "-60.0 dB", "+60.0 dB"};
  for (size_t i = 0; i < ranges.size(); ++i) {
    SCOPED_TRACE(texts[i]);
    EXPECT_STREQ(texts[i], ranges[i]->GetTextViewer().GetValue());
    Vexa::Core::C2DSize rangeSize;
    ranges[i]->GetDrawer().GetSize(rangeSize);
    EXPECT_EQ(70, rangeSize.width);
    EXPECT_EQ(Vexa::Core::Align::eRight,
              ranges[i]->GetTextGraphics().GetTextDrawer().GetTextFormat().horizontalAlign);
    ASSERT_NE(nullptr, ranges[i]->GetCursor());
    // A system cursor loaded with a null instance is shared, so loading the same id again gives
    // the same handle and the two can be compared directly.
    EXPECT_EQ(LoadCursorA(nullptr, MAKEINTRESOURCEA(32645)), ranges[i]->GetCursor()->GetHandle());
  }
}

TEST(CMIDICCSettingsPane, MasterCurveSetsEveryRowAndARowCurveOnlyItsOwn) {
  CPaneHost host(4, ManyParams(4), false, false);
  ASSERT_TRUE(host.Open());
  const std::vector<SRow> rows = host.Rows();
  ASSERT_EQ(4u, rows.size());
  const std::vector<SControl> master = host.MasterRow();
  ASSERT_FALSE(master.empty());
  ASSERT_EQ("ComboBox", master.back().className);

  Choose(master.back().window, 9);  // "Slow 2"
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    // The stored value and the list on screen are both checked, as one could change without the
    // other.
    EXPECT_EQ(9, host.settings.GetAt(i)->GetCurve());
    EXPECT_EQ(9, Selection(rows[i].curve));
  }

  Choose(rows[2].curve, 1);  // "Fast 4"
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(i == 2 ? 1 : 9, host.settings.GetAt(i)->GetCurve());
    EXPECT_EQ(i == 2 ? 1 : 9, Selection(rows[i].curve));
  }
  // A row's choice does not flow back: the master still shows its own last pick, 9, although row 2
  // now differs.
  EXPECT_EQ(9, Selection(master.back().window));

  // The master enable ticks every row's enable box.
  ASSERT_EQ(3u, master.size());
  // Index 1 is the enable box, between the channel box and the curve list.
  Click(master[1].window);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(host.settings.GetAt(i)->IsEnabled());
    EXPECT_EQ(BST_CHECKED, Check(rows[i].enable));
  }
}

TEST(CMIDICCSettingsPane, LearnTakesTheLastMessageAndFollowsItUntilAnotherRowLearns) {
  CPaneHost host(2, {BypassInfo(), GainInfo()}, false, false);
  host.message.SetChannel(2);
  host.message.SetCCNumber(7);
  ASSERT_TRUE(host.Open());
  const std::vector<SRow> rows = host.Rows();
  ASSERT_EQ(2u, rows.size());
  const SRow& bypass = rows[0];
  const SRow& gain = rows[1];
  // The message already holds channel 2, but opening the pane must not hand it to a row; that
  // takes a press of "Learn".
  EXPECT_EQ(0, host.settings.GetAt(1)->GetChannel());

  // Pressing takes the message at once, before any new one arrives.
  Click(gain.learn);
  EXPECT_EQ(BST_CHECKED, Check(gain.learn));
  EXPECT_EQ(2, host.settings.GetAt(1)->GetChannel());
  EXPECT_EQ(7, host.settings.GetAt(1)->GetCCNumber());
  EXPECT_EQ("2", WindowText(gain.channel));

  // The first refresh of the message copy after the message shows in the row:
  // a listener after the pane's reads the boxes at that very notification.
  std::string shownChannel, shownCC;
  VexaTest::CCountingCommand refreshed([&] {
    // Reads the boxes at the first notification alone, so a row that lagged one refresh behind
    // could not pass on a later one. The lambda may name `refreshed` inside its own initialiser
    // because it runs after construction is finished.
    if (refreshed.m_count == 1) {
      shownChannel = WindowText(gain.channel);
      shownCC = WindowText(gain.cc);
    }
  });
  host.lastMessage.GetEventProvider().AppendListener(&refreshed);
  // No messages are pumped between the two setters, so the timer cannot refresh the copy with the
  // new channel and the old controller number.
  host.message.SetChannel(3);
  host.message.SetCCNumber(20);
  EXPECT_TRUE(PumpUntil([&] { return refreshed.m_count > 0; }, 2000));
  // The listener is a local that is destroyed before the host, so it has to be taken off the
  // provider while both still exist.
  host.lastMessage.GetEventProvider().RemoveListener(&refreshed);
  EXPECT_EQ("3", shownChannel);
  EXPECT_EQ("20", shownCC);
  EXPECT_EQ(3, host.settings.GetAt(1)->GetChannel());
  EXPECT_EQ(20, host.settings.GetAt(1)->GetCCNumber());
  EXPECT_EQ(0, host.settings.GetAt(0)->GetChannel());

  // Another row's "Learn" releases the first, which keeps what it learnt.
  Click(bypass.learn);
  EXPECT_EQ(BST_CHECKED, Check(bypass.learn));
  EXPECT_EQ(BST_UNCHECKED, Check(gain.learn));
  host.message.SetChannel(5);
  host.message.SetCCNumber(30);
  // The copy is refreshed by the timer, so the test pumps until the row shows the new number and
  // gives up after a second.
  EXPECT_TRUE(PumpUntil([&] { return WindowText(bypass.cc) == "30"; }, 1000));
  EXPECT_EQ(5, host.settings.GetAt(0)->GetChannel());
  EXPECT_EQ(3, host.settings.GetAt(1)->GetChannel());
  EXPECT_EQ(20, host.settings.GetAt(1)->GetCCNumber());
  EXPECT_EQ("20", WindowText(gain.cc));

  // Released by its own button, no row learns any more.
  Click(bypass.learn);
  EXPECT_EQ(BST_UNCHECKED, Check(bypass.learn));
  host.message.SetChannel(9);
  host.message.SetCCNumber(99);
  // A change that must not happen cannot be waited for, so the test lets three refresh periods
  // pass and then checks that the settings are still the old ones.
  PumpFor(CConstMIDICCMessageTimerProxy::kDefaultRefreshTime * 3);
  EXPECT_EQ(30, host.settings.GetAt(0)->GetCCNumber());
  EXPECT_EQ(20, host.settings.GetAt(1)->GetCCNumber());
}

TEST(CMIDICCSettingsPane, UseGlobalSettingGreysOutTheWholeTableButNotItself) {
  for (bool startTicked : {false, true}) {
    SCOPED_TRACE(startTicked ? "flag set at opening" : "flag clear at opening");
    CPaneHost host(3, ManyParams(3), false, true, false, startTicked);
    ASSERT_TRUE(host.Open());
    ASSERT_NE(nullptr, host.Label("Use global setting"));
    // The check box is the one control above the master row.
    const std::vector<SControl> controls = host.Controls();
    const std::vector<SControl> master = host.MasterRow();
    ASSERT_EQ(3u, master.size());
    std::vector<HWND> above;
    // A control counts as above when its bottom edge does not reach below the top of the master's
    // channel box.
    for (const SControl& control : controls)
      if (control.place.bottom <= master[0].place.top) above.push_back(control.window);
    ASSERT_EQ(1u, above.size());
    const HWND flagBox = above[0];
    // One flag box, three master controls and three rows of five: 1 + 3 + 15 = 19. This makes sure
    // the check of the table below covers all the controls.
    ASSERT_EQ(static_cast<size_t>(1 + 3 + 3 * 5), controls.size());

    // The same handles are read each time, so the table has to be greyed out in place, not
    // rebuilt. The range controls have no window and are asked through their own IsEnabled. The
    // flag box must stay enabled, or the user could not undo the choice.
    const auto expectTable = [&](bool enabled) {
      for (const SControl& control : controls) {
        if (control.window == flagBox) continue;
        SCOPED_TRACE(control.className + " \"" + control.text + "\"");
        EXPECT_EQ(enabled, IsWindowEnabled(control.window) != 0);
      }
      for (auto* range : host.RangeControls()) EXPECT_EQ(enabled, range->IsEnabled());
      EXPECT_TRUE(IsWindowEnabled(flagBox));
    };
    EXPECT_EQ(startTicked ? BST_CHECKED : BST_UNCHECKED, Check(flagBox));
    // A ticked flag means a disabled table, so the expected state is the opposite of the flag. The
    // first click turns both round and the second brings back the starting state.
    expectTable(!startTicked);
    Click(flagBox);
    EXPECT_EQ(!startTicked, host.useGlobal.GetValue());
    expectTable(startTicked);
    Click(flagBox);
    EXPECT_EQ(startTicked, host.useGlobal.GetValue());
    expectTable(!startTicked);
  }
}

TEST(CMIDICCSettingsPane, OpeningWritesNothingAndARowEditLeavesTheOtherRows) {
  CPaneHost host(3, ManyParams(3), true, false);
  // The rows get different values so that a mix-up between them would show: row 1 has channel 3,
  // controller 11, curve 1 and is the one enabled.
  for (int i = 0; i < 3; ++i) {
    host.settings.GetAt(i)->SetChannel(i + 2);
    host.settings.GetAt(i)->SetCCNumber(10 + i);
    host.settings.GetAt(i)->SetCurve(i);
    host.settings.GetAt(i)->Enable(i == 1);
  }
  const auto expectRow = [&](int i, int channel, int cc, int curve, bool enabled) {
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_EQ(channel, host.settings.GetAt(i)->GetChannel());
    EXPECT_EQ(cc, host.settings.GetAt(i)->GetCCNumber());
    EXPECT_EQ(curve, host.settings.GetAt(i)->GetCurve());
    EXPECT_EQ(enabled, host.settings.GetAt(i)->IsEnabled());
  };
  // Opening twice (a reopened dialog) changes no setting.
  for (int open = 0; open < 2; ++open) {
    ASSERT_TRUE(host.Open());
    for (int i = 0; i < 3; ++i) expectRow(i, i + 2, 10 + i, i, i == 1);
    // Destroyed after the first round only, so the pane from the second opening stays up for the
    // edits below.
    if (open == 0) host.pane->Destroy();
  }
  const std::vector<SRow> rows = host.Rows();
  ASSERT_EQ(3u, rows.size());
  EXPECT_EQ("1", WindowText(host.MasterRow()[0].window)) << "the output master channel starts at 1";

  // Row 0 started disabled, so one click enables it. The curve picked next, 11, is "Slow 4".
  Click(rows[0].enable);
  Choose(rows[0].curve, 11);
  expectRow(0, 2, 10, 11, true);
  expectRow(1, 3, 11, 1, true);
  expectRow(2, 4, 12, 2, false);
  // The master controls do not sum up the rows: with two rows now enabled the box stays clear, and
  // the list stays on "Linear".
  EXPECT_EQ(BST_UNCHECKED, Check(host.MasterRow()[1].window));
  EXPECT_EQ(6, Selection(host.MasterRow()[2].window));
}

// Typing needs the keyboard focus, so the frame is the foreground window.
TEST(CMIDICCSettingsPane, TypedChannelsStayInTheirRowAndTheMasterKeepsThePagesRange) {
  // Windows restricts which processes may bring a window to the front, so the test first activates
  // a window of its own before it asks for the pane's frame.
  VexaTest::CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  for (bool output : {false, true}) {
    SCOPED_TRACE(output ? "MIDI Output" : "MIDI Input");
    CPaneHost host(3, ManyParams(3), output, false, true);
    ASSERT_TRUE(host.Open());
    SetForegroundWindow(host.frame.Dialog().GetHandle());
    PumpFor(30);
    const std::vector<SRow> rows = host.Rows();
    ASSERT_EQ(3u, rows.size());
    const HWND masterChannel = host.MasterRow()[0].window;
    EXPECT_EQ(output ? "1" : "0", WindowText(masterChannel));

    // "12" and "64" are in range for both pages, so the same figures are expected on input and
    // output.
    TypeInto(rows[1].channel, "12");
    TypeInto(rows[1].cc, "64");
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      // The untouched rows still hold 0 on the output page too, although its master box starts at
      // 1: that start value is not written to the rows.
      EXPECT_EQ(i == 1 ? 12 : 0, host.settings.GetAt(i)->GetChannel());
      EXPECT_EQ(i == 1 ? 64 : 0, host.settings.GetAt(i)->GetCCNumber());
    }
    EXPECT_EQ(output ? "1" : "0", WindowText(masterChannel));

    // The master writes every row; "0" (any channel) exists only on input.
    TypeInto(masterChannel, "5");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(5, host.settings.GetAt(i)->GetChannel());
    // On output the typed 0 ends up as 1, the low end of its range, and on input it stays 0.
    // Typing 5 first makes this a real change on both pages; otherwise the input rows could match
    // just by still holding their first 0.
    TypeInto(masterChannel, "0");
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(i);
      EXPECT_EQ(output ? 1 : 0, host.settings.GetAt(i)->GetChannel());
      EXPECT_EQ(output ? "1" : "0", WindowText(rows[i].channel));
    }
    // The master channel leaves the controller numbers alone, so row 1 keeps the 64 typed earlier.
    EXPECT_EQ(64, host.settings.GetAt(1)->GetCCNumber());
  }
}

TEST(CMIDICCSettingsPane, ScreenshotsOfTheGainProductAndOfManyRowsScrolled) {
  // Shown frames take the foreground from parallel tests.
  VexaTest::CInputLock input;
  {
    // The inner block destroys this host before the next one opens, so the two shown frames never
    // overlap.
    CPaneHost host(2, {BypassInfo(), GainInfo()}, false, true, true);
    ASSERT_TRUE(host.Open());
    // Pressed so that the picture shows a "Learn" button in its held-down state.
    Click(host.Rows()[1].learn);
    const std::string path = SavePane(host, "midi-settings-gain");
    EXPECT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
  }
  {
    // Long names make the table wider than the pane.
    std::vector<CParamInfo> infos = ManyParams(40);
    for (size_t i = 2; i < infos.size(); ++i)
      infos[i].SetName(("Equaliser band " + std::to_string(i - 1) + " gain at its centre frequency").c_str());
    CPaneHost host(40, infos, true, false, true);
    ASSERT_TRUE(host.Open());
    // Forty rows with boxes 20 pixels high need at least 800 pixels, and the pane is 510 high.
    EXPECT_TRUE(host.pane->HasVerticalScrollBar());
    EXPECT_TRUE(host.pane->HasHorizontalScrollBar());
    // The first child is the same window before and after, so the change in its screen position is
    // the scroll distance itself.
    const RECT before = host.Controls()[0].place;
    host.pane->ScrollVertical(10);
    host.pane->ScrollHorizontal(4);
    PumpFor(30);
    const RECT after = host.Controls()[0].place;
    // 20 pixels per vertical line, 5 per horizontal one.
    EXPECT_EQ(before.top - 200, after.top);
    EXPECT_EQ(before.left - 20, after.left);
    const std::string path = SavePane(host, "midi-settings-many-rows-scrolled");
    EXPECT_FALSE(path.empty());
    std::printf("screenshot: %s\n", path.c_str());
  }
}
