/*
 * Checks a text box that edits a value object: when typed text reaches the value, how edits are
 * bracketed as a gesture, and how text and colours get to the system edit control. The recording
 * value logs start, set and stop entries, so the tests can compare the order of calls as well as
 * the final text. Typing comes as messages or as real input; Return and loss of focus commit it,
 * and in the other direction a changed value refreshes the control. Colours are read by sending
 * the box a colour message and inspecting the device context and brush it answers with.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GUI/CCursor.h"
#include "GUI/Widgets/CTextEditBoxBase.h"
#include "gui/Support/ControlFixtures.h"

using Vexa::Core::C2DSize;
using Vexa::Graphics::CRGBColor;
using namespace Vexa::GUI;
using Vexa::GUI::Widgets::CTextEditBoxBase;
using VexaTest::CCountingCommand;
using VexaTest::CRecordingText;
using VexaTest::CSettingsFrame;
using VexaTest::CTestWindow;
using VexaTest::PlaceWidget;
using VexaTest::PumpFor;
using VexaTest::PumpUntil;

namespace {

// Windows sends WM_CTLCOLOREDIT to an edit control's parent. The tests send the offset form
// straight to the box, which answers for itself.
const UINT kReflectedColorEdit = 0xBC00 + WM_CTLCOLOREDIT;

using Log = std::vector<std::string>;

// With a null rectangle and FALSE this only asks; it neither erases nor validates, so it can be
// called repeatedly.
bool HasPendingPaint(HWND window) { return GetUpdateRect(window, nullptr, FALSE) != 0; }

// The colours a colour message sets on a device context, and its brush's colour.
struct SColors {
  // A result of 0 means the box did not answer. The brush colour is then 0 too and says nothing.
  COLORREF text;
  COLORREF background;
  COLORREF brush;
  LRESULT result;
};

SColors AskColors(HWND box, LPARAM control) {
  // A fresh memory device context has the default colours, so other values read from it were set
  // by the message.
  HDC dc = CreateCompatibleDC(nullptr);
  SColors colors = {};
  colors.result = SendMessageA(box, kReflectedColorEdit, reinterpret_cast<WPARAM>(dc), control);
  colors.text = GetTextColor(dc);
  colors.background = GetBkColor(dc);
  LOGBRUSH brush = {};
  // The brush is only read. It is not deleted here, because the box goes on using it.
  if (colors.result) GetObjectA(reinterpret_cast<HBRUSH>(colors.result), sizeof(brush), &brush);
  colors.brush = brush.lbColor;
  // The colours live in the device context, so they are copied out before it is deleted.
  DeleteDC(dc);
  return colors;
}

}  // namespace

TEST(CTextEditBoxBase, NewBoxIsAnEditOfItsSizeWithTheIBeamAndTheValue) {
  CRecordingText value("12.5 dB");
  CTextEditBoxBase box(value);
  C2DSize size;
  EXPECT_EQ(C2DSize(75, 23), box.GetSize(size));
  // The cursor object returned here is the test's to delete; only the handles are compared, before
  // it goes.
  CCursor* ibeam = CCursor::CreateByName(12);
  ASSERT_NE(nullptr, box.GetCursor());
  EXPECT_EQ(ibeam->GetHandle(), box.GetCursor()->GetHandle());
  delete ibeam;

  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  box.Show(false);  // the box is made visible whatever its flag says
  ASSERT_TRUE(box.CreateInWidget(frame.Content()));
  HWND handle = box.GetHandle();
  char className[32] = {};
  GetClassNameA(handle, className, sizeof(className));
  EXPECT_STREQ("Edit", className);
  // WS_VISIBLE is part of the expected style, not masked out, because the box must be visible
  // despite the Show(false) above.
  EXPECT_EQ(LONG_PTR(WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL),
            GetWindowLongPtrA(handle, GWL_STYLE) & ~LONG_PTR(WS_CLIPSIBLINGS));
  EXPECT_EQ(WS_EX_CLIENTEDGE, GetWindowLongPtrA(handle, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_EQ(reinterpret_cast<LRESULT>(GetStockObject(DEFAULT_GUI_FONT)),
            SendMessageA(handle, WM_GETFONT, 0, 0));
  EXPECT_EQ("12.5 dB", VexaTest::WindowText(handle));
  EXPECT_STREQ("12.5 dB", box.GetWindowText());
  RECT r = {};
  GetWindowRect(handle, &r);
  EXPECT_EQ(75, r.right - r.left);
  EXPECT_EQ(23, r.bottom - r.top);

  // The edge is checked by creating the box a second time. The handle is asked for again because
  // the local one names the first window.
  box.SetClientEdge(false);
  ASSERT_TRUE(box.CreateInWidget(frame.Content()));
  EXPECT_EQ(0, GetWindowLongPtrA(box.GetHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(value.m_log.empty()) << "creation is no edit";
}

// The expected value is the one before the focus leaves; afterwards both cases must hold "xab".
struct STypingCase {
  const char* name;
  bool live;
  const char* afterTyping;  // the value once "ab" was typed into "x"
};

TEST(CTextEditBoxBase, TypingReachesTheValueAtOnceOnlyWithLiveUpdate) {
  const STypingCase cases[] = {{"live", true, "xab"}, {"not live", false, "x"}};
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CSettingsFrame frame(owner.Handle());
  ASSERT_TRUE(frame.IsCreated());
  for (const STypingCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The box keeps working on this value, so the value is declared first and outlives it. Both
    // are new in each round, which also gives each case an empty log.
    CRecordingText value("x");
    CTextEditBoxBase box(value);
    box.SetLiveUpdate(c.live);
    ASSERT_TRUE(PlaceWidget(box, frame.Content(), 10, 10, 120, 23));
    box.SetFocus(true);
    ASSERT_TRUE(box.HasFocus());
    // Puts the caret behind the "x", so that typing "ab" gives "xab" wherever the focus change had
    // left the selection.
    SendMessageA(box.GetHandle(), EM_SETSEL, 1, 1);
    // The value is checked with no pump in between, so the characters have to be handled by the
    // time this call returns.
    VexaTest::PostChars(box.GetHandle(), "ab");
    EXPECT_STREQ(c.afterTyping, value.GetValue());
    EXPECT_TRUE(value.IsCaptured()) << "focus in starts the gesture";

    // Focus out commits and ends the gesture.
    frame.Content().SetFocus(true);
    PumpFor(10);
    EXPECT_STREQ("xab", value.GetValue());
    EXPECT_FALSE(value.IsCaptured());
    std::string log;
    // The joined log is printed if a check below fails, since the number of entries differs
    // between the two cases.
    for (const std::string& entry : value.m_log) log += entry + " ";
    SCOPED_TRACE(log);
    // Without live update the shortest log is start, set, stop; live typing may add sets in
    // between, so only the ends are compared. The size check also keeps the index size - 2 valid.
    ASSERT_GE(value.m_log.size(), 3u);
    EXPECT_EQ("start", value.m_log.front());
    EXPECT_EQ("stop", value.m_log.back());
    // The final write comes before "stop", so it still belongs to the gesture.
    EXPECT_EQ("set:xab", value.m_log[value.m_log.size() - 2]);
  }
}

TEST(CTextEditBoxBase, ReturnCommitsOnceAndRestartsTheGestureWithoutACharacter) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CSettingsFrame frame(owner.Handle());
  ASSERT_TRUE(frame.IsCreated());
  CRecordingText value("gain");
  CTextEditBoxBase box(value);
  // With live update off, the "set:gains" below can only come from Return.
  box.SetLiveUpdate(false);
  ASSERT_TRUE(PlaceWidget(box, frame.Content(), 10, 10, 120, 23));
  box.SetFocus(true);
  ASSERT_TRUE(box.HasFocus());
  SendMessageA(box.GetHandle(), EM_SETSEL, 4, 4);
  VexaTest::PostChars(box.GetHandle(), "s");
  // Drops the "start" logged when the box took the focus, leaving only what Return causes.
  value.m_log.clear();
  Log atCommit;
  // The command copies the log at the moment the event fires. If the event came before the gesture
  // was restarted, the copy would be shorter than the final log.
  CCountingCommand commits([&] { atCommit = value.m_log; });
  box.GetCommitEvent().AppendListener(&commits);

  EXPECT_EQ(0, SendMessageA(box.GetHandle(), WM_CHAR, VK_RETURN, 1));
  EXPECT_EQ(1, commits.m_count);
  EXPECT_EQ((Log{"set:gains", "stop", "start"}), atCommit) << "commit, stop and start come before the event";
  EXPECT_EQ((Log{"set:gains", "stop", "start"}), value.m_log);
  EXPECT_EQ("gains", VexaTest::WindowText(box.GetHandle())) << "Return is no character of the text";
  EXPECT_TRUE(value.IsCaptured());

  // Tab is swallowed as well: no character, no commit.
  EXPECT_EQ(0, SendMessageA(box.GetHandle(), WM_CHAR, VK_TAB, 1));
  EXPECT_EQ("gains", VexaTest::WindowText(box.GetHandle()));
  EXPECT_EQ(1, commits.m_count);
  // The command is a local declared after the box and destroyed before it, so it has to leave the
  // box's event first.
  box.GetCommitEvent().RemoveListener(&commits);
}

TEST(CTextEditBoxBase, RealTypingAndReturnWriteTheValue) {
  CTestWindow owner;
  ASSERT_TRUE(owner.Activate());
  CSettingsFrame frame(owner.Handle());
  ASSERT_TRUE(frame.IsCreated());
  CRecordingText value("");
  CTextEditBoxBase box(value);
  box.SetLiveUpdate(false);
  ASSERT_TRUE(PlaceWidget(box, frame.Content(), 10, 10, 120, 23));
  CCountingCommand commits;
  box.GetCommitEvent().AppendListener(&commits);
  PumpFor(30);
  // A real click gives the box the focus, then real keys type into it.
  POINT centre = {30, 11};
  // The point is in client coordinates, well inside the 120 x 23 box, and is converted because the
  // cursor moves in screen coordinates.
  ClientToScreen(box.GetHandle(), &centre);
  ASSERT_EQ(box.GetHandle(), WindowFromPoint(centre)) << "something lies over the box";
  SetCursorPos(centre.x, centre.y);
  INPUT click[2] = {};
  click[0].type = click[1].type = INPUT_MOUSE;
  click[0].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  click[1].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  {
    VexaTest::CInputLock input;
    ASSERT_EQ(2u, SendInput(2, click, sizeof(INPUT)));
    // Each input step waits for its effect before the next is sent; keys typed before the box has
    // the focus would go to another window.
    ASSERT_TRUE(PumpUntil([&] { return box.HasFocus(); }, 2000));
    ASSERT_TRUE(VexaTest::TypeKeys({'4', '2'}));
    ASSERT_TRUE(PumpUntil([&] { return VexaTest::WindowText(box.GetHandle()) == "42"; }, 2000));
    EXPECT_STREQ("", value.GetValue()) << "not live: typing alone writes nothing";
    ASSERT_TRUE(VexaTest::TypeKeys({VK_RETURN}));
    ASSERT_TRUE(PumpUntil([&] { return commits.m_count > 0; }, 2000));
  }
  PumpFor(20);
  EXPECT_STREQ("42", value.GetValue());
  // The focus is still in the box, so the one commit is the one from Return.
  EXPECT_EQ(1, commits.m_count);
  EXPECT_EQ("42", VexaTest::WindowText(box.GetHandle()));
  box.GetCommitEvent().RemoveListener(&commits);
}

TEST(CTextEditBoxBase, ShownTextIsNotSetAgainSoTheSelectionStays) {
  CSettingsFrame frame(nullptr, true);
  ASSERT_TRUE(frame.IsCreated());
  CRecordingText value("-6.0");
  CTextEditBoxBase box(value);
  ASSERT_TRUE(PlaceWidget(box, frame.Content(), 10, 10, 120, 23));
  SendMessageA(box.GetHandle(), EM_SETSEL, 1, 3);
  // Two changes in a row leave the text equal to the one at the start but have reset the
  // selection, so it is made again before the refresh under test.
  value.Assign("-6.0x");
  value.Assign("-6.0");  // back to what the control shows after the first change
  DWORD start = 0, end = 0;
  SendMessageA(box.GetHandle(), EM_SETSEL, 1, 3);
  box.Invalidate();  // the refresh a value change runs
  SendMessageA(box.GetHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  // EM_GETSEL reports the first selected character and the one after the last, so 1 and 3 mean
  // that the selection made above is intact.
  EXPECT_EQ(1u, start);
  EXPECT_EQ(3u, end) << "an equal text must not be set again";

  // The counter-check: a text that differs is written, and the lost selection shows that it really
  // was.
  value.Assign("-7.5");
  EXPECT_EQ("-7.5", VexaTest::WindowText(box.GetHandle())) << "a changed value reaches the control";
  SendMessageA(box.GetHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(0u, start) << "WM_SETTEXT resets the selection";
}

TEST(CTextEditBoxBase, ColoursAnswerOnlyForTheOwnWindowAndUnchangedOnesDoNotRepaint) {
  CSettingsFrame frame(nullptr, true);
  ASSERT_TRUE(frame.IsCreated());
  CRecordingText value("1");
  CTextEditBoxBase box(value);
  ASSERT_TRUE(PlaceWidget(box, frame.Content(), 10, 10, 120, 23));
  // Each colour uses a channel of its own, so a mix-up of two setters shows at once.
  box.SetTextColor(CRGBColor(200, 0, 0));
  box.SetBackgroundColor(CRGBColor(0, 0, 90));
  box.SetEditBackgroundColor(CRGBColor(0, 80, 0));
  SColors colors = AskColors(box.GetHandle(), reinterpret_cast<LPARAM>(box.GetHandle()));
  ASSERT_NE(0, colors.result);
  EXPECT_EQ(RGB(200, 0, 0), colors.text);
  // The edit background is the colour behind the characters, while the other background colour
  // goes into the brush that fills the rest of the box.
  EXPECT_EQ(RGB(0, 80, 0), colors.background);
  EXPECT_EQ(RGB(0, 0, 90), colors.brush);
  // The last argument names the control the message is about. For a foreign window the box must
  // return 0 and leave the colours to others.
  EXPECT_EQ(0, AskColors(box.GetHandle(), reinterpret_cast<LPARAM>(frame.Content().GetHandle())).result)
      << "another window's colour message is not the box's";

  // Each row pairs a setter with the colour set above, so the first call in the loop repeats the
  // stored colour and the second changes it.
  const struct {
    const char* name;
    void (CTextEditBoxBase::*setter)(const CRGBColor&);
    CRGBColor stored;
  } setters[] = {{"text", &CTextEditBoxBase::SetTextColor, CRGBColor(200, 0, 0)},
                 {"background", &CTextEditBoxBase::SetBackgroundColor, CRGBColor(0, 0, 90)},
                 {"edit background", &CTextEditBoxBase::SetEditBackgroundColor, CRGBColor(0, 80, 0)}};
  for (const auto& s : setters) {
    SCOPED_TRACE(s.name);
    // Finishes painting that is still due, then validates the rest. Without this clean start a
    // repaint left over from earlier would look like one caused by the setter.
    RedrawWindow(box.GetHandle(), nullptr, nullptr, RDW_UPDATENOW | RDW_FRAME | RDW_ALLCHILDREN);
    PumpFor(10);
    ValidateRect(box.GetHandle(), nullptr);
    ASSERT_FALSE(HasPendingPaint(box.GetHandle()));
    (box.*s.setter)(s.stored);
    // Setting the stored colour again must not invalidate the box, while the new colour in the
    // next call must.
    EXPECT_FALSE(HasPendingPaint(box.GetHandle()));
    (box.*s.setter)(CRGBColor(1, 2, 3));
    EXPECT_TRUE(HasPendingPaint(box.GetHandle()));
  }
  // A new background colour gives a new brush.
  EXPECT_EQ(RGB(1, 2, 3), AskColors(box.GetHandle(), reinterpret_cast<LPARAM>(box.GetHandle())).brush);
}

TEST(CTextEditBoxBase, BoxUnderADestroyedParentFailsAndItsSettersOnlyStore) {
  CSettingsFrame frame(nullptr, false);
  ASSERT_TRUE(frame.IsCreated());
  VexaTest::CTestContent parent;
  ASSERT_TRUE(PlaceWidget(parent, frame.Content(), 0, 0, 100, 40));
  // The parent object lives on without its window, so creating the box under it has to fail and
  // leave the box without a handle.
  parent.Destroy();
  CRecordingText value("keep");
  CTextEditBoxBase box(value);
  EXPECT_FALSE(box.CreateInWidget(parent));
  EXPECT_EQ(nullptr, box.GetHandle());
  // These calls run with no window behind them. The colours are remembered for later, but the text
  // "lost" must reach neither the value nor the control created below.
  box.SetTextColor(CRGBColor(10, 20, 30));
  box.SetBackgroundColor(CRGBColor(40, 50, 60));
  box.SetWindowText("lost");
  box.SelectAll();
  box.Invalidate();
  EXPECT_STREQ("keep", value.GetValue());
  EXPECT_TRUE(value.m_log.empty());

  // A failed creation is not final: the same box can still be created under a parent that has a
  // window.
  ASSERT_TRUE(box.CreateInWidget(frame.Content()));
  const SColors colors = AskColors(box.GetHandle(), reinterpret_cast<LPARAM>(box.GetHandle()));
  EXPECT_EQ(RGB(10, 20, 30), colors.text) << "the stored colours apply once created";
  EXPECT_EQ(RGB(40, 50, 60), colors.brush);
  // The control takes its text from the value, so the earlier SetWindowText leaves no trace.
  EXPECT_EQ("keep", VexaTest::WindowText(box.GetHandle()));
}
