/*
 * Checks that raw Win32 messages are unpacked into the right event values: mouse, wheel, key, hot
 * key, size, enable and creation messages, plus the native event that carries them. Most tests
 * share one fixture: a test installs a decoder for one message number, the window procedure wraps
 * the matching message in a native event, and the decoder copies results into locals that are
 * compared afterwards. Messages are either sent directly, which decodes them before the call
 * returns, or produced by real input, which needs the message loop pumped. Modifier keys come from
 * the thread's keyboard state, so tests set that state before sending.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "GUI/CWin32Events.h"
#include "GUI/CWin32NativeEvent.h"
#include "gui/Support/TestWindow.h"

using Vexa::Core::C2DPoint;
using Vexa::Core::C2DRectangle;
using Vexa::Core::C2DSize;
using Vexa::GUI::CWin32EnableEvent;
using Vexa::GUI::CWin32HotKeyEvent;
using Vexa::GUI::CWin32KeyEvent;
using Vexa::GUI::CWin32MouseEvent;
using Vexa::GUI::CWin32MouseWheelEvent;
using Vexa::GUI::CWin32NativeEvent;
using Vexa::GUI::CWin32OpenEvent;
using Vexa::GUI::CWin32PositionEvent;
using Vexa::GUI::CWin32SizeEvent;
using Vexa::GUI::IKeyEvent;
using Vexa::GUI::INativeEvent;
using Vexa::GUI::TranslateVirtualKey;
using VexaTest::CTestWindow;
using VexaTest::PumpUntil;

namespace {

// A real window whose procedure hands each message, as a native event, to
// the decoder the test installed; the message is sent or posted for real.
class DecodingTest : public ::testing::Test {
 protected:
  using Decoder = std::function<void(INativeEvent&)>;

  DecodingTest()
      : m_window([this](HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
          if (message == m_message && m_decoder) {
            CWin32NativeEvent native(window, message, wParam, lParam);
            m_decoder(native);
            // Counted after the decoder has run, so a nonzero count means the test's locals have
            // been written.
            ++m_decoded;
          }
          return false;
        }) {}

  // The keyboard state belongs to the thread, not to the fixture, so keys pressed by one test
  // would still be down in the next without this reset.
  ~DecodingTest() override { SetKeyboard({}); }

  // Sends the message through the window procedure and decodes it there.
  void Send(UINT message, WPARAM wParam, LPARAM lParam, Decoder decoder) {
    // The message number, decoder and counter must be in place before the send, because sending to
    // a window of the same thread calls its procedure directly.
    m_message = message;
    m_decoder = std::move(decoder);
    m_decoded = 0;
    SendMessageA(m_window.Handle(), message, wParam, lParam);
    // Exactly one decode is required. A failed ASSERT leaves only this helper, and the calling
    // test goes on with whatever its locals were preset to.
    ASSERT_EQ(1, m_decoded);
  }

  // Waits for a message of that number to arrive and decodes it there.
  void Expect(UINT message, Decoder decoder) {
    // This only arms the fixture and returns. It has to come before the input is produced, and the
    // caller then pumps, with Arrived or its own condition, so that the queued message reaches the
    // procedure.
    m_message = message;
    m_decoder = std::move(decoder);
    m_decoded = 0;
  }
  bool Arrived() {
    // More than one decode is accepted here, unlike in Send, since real input may deliver several
    // messages of the same number.
    return PumpUntil([this] { return m_decoded > 0; }, 3000);
  }

  // The thread's keyboard state with only these keys pressed.
  static void SetKeyboard(std::initializer_list<int> pressed) {
    // The whole table is replaced, so keys left down by an earlier call are released. The high
    // bit, 0x80, marks a key as down; the low bit is the toggle state.
    BYTE state[256] = {};
    for (int key : pressed) state[key] = 0x80;
    SetKeyboardState(state);
  }

  HWND Window() const { return m_window.Handle(); }
  bool Activate() { return m_window.Activate(); }

 private:
  CTestWindow m_window;
  UINT m_message = 0;
  Decoder m_decoder;
  int m_decoded = 0;
};

// Builds the wParam of a wheel message: key flags in the low word, signed delta in the high word.
// A delta of -120 becomes the word 0xFF88, which the decoder has to read back as signed.
WPARAM WheelWParam(int delta, WORD keys = 0) {
  return static_cast<WPARAM>(MAKELONG(keys, static_cast<WORD>(static_cast<short>(delta))));
}

// One notch is a delta of 120. The partial turns show the rounding: 119 gives 0, and -239 gives -1
// where rounding down would give -2.
TEST_F(DecodingTest, WheelStepsAreWholeNotchesTruncatedTowardZero) {
  struct SCase {
    int delta;
    int steps;
  };
  const SCase cases[] = {{60, 0},  {-240, -2}, {120, 1}, {-120, -1}, {-60, 0},
                         {119, 0}, {-239, -1}, {360, 3}, {0, 0}};
  for (const SCase& c : cases) {
    // No case expects 99, so a decoder that failed to write its result could not pass by chance.
    int steps = 99;
    Send(WM_MOUSEWHEEL, WheelWParam(c.delta), MAKELPARAM(10, 10),
         [&](INativeEvent& native) { steps = CWin32MouseWheelEvent(native).GetWheelSteps(); });
    EXPECT_EQ(c.steps, steps) << "delta " << c.delta;
  }
}

TEST_F(DecodingTest, WheelTurnedThroughSendInputDecodesItsNotches) {
  // Depending on a system setting, wheel input goes to the focus window or to the window under the
  // cursor. Activating the window and placing the cursor inside its frame covers both.
  ASSERT_TRUE(Activate());
  RECT frame;
  GetWindowRect(Window(), &frame);
  SetCursorPos(frame.left + 20, frame.top + 20);
  struct SCase {
    int delta;
    int steps;
  };
  const SCase cases[] = {{-240, -2}, {60, 0}};
  for (const SCase& c : cases) {
    int steps = 99;
    Expect(WM_MOUSEWHEEL,
           [&](INativeEvent& native) { steps = CWin32MouseWheelEvent(native).GetWheelSteps(); });
    INPUT input = {};
    input.type = INPUT_MOUSE;
    // The field is unsigned, so a negative delta travels as its two's complement: -240 becomes
    // 0xFFFFFF10.
    input.mi.mouseData = static_cast<DWORD>(c.delta);
    input.mi.dwFlags = MOUSEEVENTF_WHEEL;
    ASSERT_EQ(1u, SendInput(1, &input, sizeof(input)));
    // The delta of 60 expects zero steps, so arrival is checked separately from the decoded value.
    ASSERT_TRUE(Arrived()) << "delta " << c.delta;
    EXPECT_EQ(c.steps, steps) << "delta " << c.delta;
  }
}

// Each coordinate is a 16-bit word of lParam. An x of -20 is stored as 0xFFEC and would read as
// 65516 if taken as unsigned. The position event also adds the origin it is given, so (-20, 5)
// with (100, 200) gives (80, 205). With y at 32767 the sum is 32967, so the addition must not be
// done in 16 bits.
TEST_F(DecodingTest, PositionsAreSignedWordsSoPointsLeftOfTheWindowAreNegative) {
  struct SCase {
    int x;
    int y;
  };
  const SCase cases[] = {{-20, 5}, {30, -7}, {-1, -1}, {-32768, 32767}, {640, 480}};
  for (const SCase& c : cases) {
    C2DPoint position(12345, 12345);
    C2DPoint moved(12345, 12345);
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(c.x, c.y), [&](INativeEvent& native) {
      position = CWin32MouseEvent(native).GetPosition();
      moved = CWin32PositionEvent(native, C2DPoint(100, 200)).GetPosition();
    });
    EXPECT_EQ(C2DPoint(c.x, c.y), position);
    EXPECT_EQ(C2DPoint(c.x + 100, c.y + 200), moved);
  }
}

TEST_F(DecodingTest, MouseMovedLeftOfTheWindowDuringCaptureDecodesNegative) {
  // The capture holds for the foreground window's input.
  ASSERT_TRUE(Activate());
  RECT frame;
  GetWindowRect(Window(), &frame);
  // Without the capture, moves outside the window would go to whatever lies under the cursor, and
  // no negative position would arrive here.
  SetCapture(Window());
  ASSERT_EQ(Window(), GetCapture());
  C2DPoint position(12345, 12345);
  Expect(WM_MOUSEMOVE, [&](INativeEvent& native) { position = CWin32MouseEvent(native).GetPosition(); });
  // 30 pixels left of the window, by a real mouse move.
  SetCursorPos(frame.left - 30, frame.top + 40);
  // Waits for a negative x rather than for the first move, because a move from an earlier cursor
  // position may be decoded first.
  const bool arrived = PumpUntil([&] { return position.x < 0; }, 3000);
  // Released before the assertion, so a failure cannot leave the mouse captured.
  ReleaseCapture();
  ASSERT_TRUE(arrived) << "last position " << position.x << ", " << position.y;
  // The cursor was placed relative to the outer frame, while the message counts from the client
  // area. With a border of 8 pixels, for example, the expected x would be -38 and not -30.
  POINT client = {frame.left - 30, frame.top + 40};
  ScreenToClient(Window(), &client);
  EXPECT_NEAR(client.x, position.x, 1);
  EXPECT_LT(position.x, 0);
}

// Both X buttons share index 3, and index 4 stays up in every case. Shift and Control travel in
// the same wParam as the buttons, so testing the whole value for nonzero would wrongly report a
// button.
TEST_F(DecodingTest, ButtonsComeFromTheMkFlagsAndAnyButtonIgnoresShiftAndControl) {
  struct SCase {
    const char* name;
    WPARAM flags;
    bool buttons[5];
    bool any;
  };
  const SCase cases[] = {
      {"left", MK_LBUTTON, {true, false, false, false, false}, true},
      {"right", MK_RBUTTON, {false, true, false, false, false}, true},
      {"middle", MK_MBUTTON, {false, false, true, false, false}, true},
      {"first X", MK_XBUTTON1, {false, false, false, true, false}, true},
      {"second X", MK_XBUTTON2, {false, false, false, true, false}, true},
      {"left and second X", MK_LBUTTON | MK_XBUTTON2, {true, false, false, true, false}, true},
      {"shift and control only", MK_SHIFT | MK_CONTROL, {false, false, false, false, false}, false},
      {"none", 0, {false, false, false, false, false}, false},
  };
  for (const SCase& c : cases) {
    bool buttons[5] = {};
    // Starts as the opposite of the expected value, so the comparison can pass only if the decoder
    // wrote it.
    bool any = !c.any;
    Send(WM_LBUTTONDOWN, c.flags, MAKELPARAM(3, 4), [&](INativeEvent& native) {
      CWin32MouseEvent event(native);
      for (int b = 0; b < 5; ++b) buttons[b] = event.IsButtonDown(b);
      any = event.IsAnyButtonDown();
    });
    for (int b = 0; b < 5; ++b) EXPECT_EQ(c.buttons[b], buttons[b]) << c.name << ", button " << b;
    EXPECT_EQ(c.any, any) << c.name;
  }
}

// The mouse message is sent with a wParam of 0 and the wheel message without key flags, yet
// Control and Shift must still be seen. The answer therefore has to come from the keyboard state
// and not from the message's own flags.
TEST_F(DecodingTest, ModifiersFollowTheKeyboardStateInEveryEventKind) {
  struct SCase {
    const char* name;
    std::initializer_list<int> pressed;
    bool down[4];  // Alt, Shift, Ctrl, an index with no key
  };
  const SCase cases[] = {
      {"nothing", {}, {false, false, false, false}},
      {"control", {VK_CONTROL}, {false, false, true, false}},
      {"alt and shift", {VK_MENU, VK_SHIFT}, {true, true, false, false}},
  };
  for (const SCase& c : cases) {
    SetKeyboard(c.pressed);
    bool mouse[4] = {};
    bool wheel[4] = {};
    bool key[4] = {};
    Send(WM_MOUSEMOVE, 0, 0, [&](INativeEvent& native) {
      for (int k = 0; k < 4; ++k) mouse[k] = CWin32MouseEvent(native).IsModifierDown(k);
    });
    Send(WM_MOUSEWHEEL, WheelWParam(120), 0, [&](INativeEvent& native) {
      for (int k = 0; k < 4; ++k) wheel[k] = CWin32MouseWheelEvent(native).IsModifierDown(k);
    });
    Send(WM_KEYDOWN, 'A', 1, [&](INativeEvent& native) {
      for (int k = 0; k < 4; ++k) key[k] = CWin32KeyEvent(native).IsModifierDown(k);
    });
    for (int k = 0; k < 4; ++k) {
      EXPECT_EQ(c.down[k], mouse[k]) << c.name << ", modifier " << k;
      EXPECT_EQ(c.down[k], wheel[k]) << c.name << ", modifier " << k;
      EXPECT_EQ(c.down[k], key[k]) << c.name << ", modifier " << k;
    }
  }
  // A toggled key that is up is not down.
  BYTE state[256] = {};
  // Only the toggle bit is set. A check for any nonzero value would report Control as down; the
  // high bit alone decides.
  state[VK_CONTROL] = 0x01;
  SetKeyboardState(state);
  bool control = true;
  Send(WM_KEYDOWN, 'A', 1, [&](INativeEvent& native) { control = CWin32KeyEvent(native).IsModifierDown(2); });
  EXPECT_FALSE(control);
}

// Character messages give the character and key code 0, while key messages give a code and -1 for
// the character. The repeat count is the low word of lParam, so 0x40500007 gives 7 and the bits
// above it must be masked off. The characters 0xE9 and 0xFF guard against sign extension: as a
// signed char, 0xFF would become -1, the same value that means no character.
TEST_F(DecodingTest, KeyMessagesDecodeCodeCharacterAndRepeatCount) {
  struct SCase {
    const char* name;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    int code;
    int character;
    int repeat;
  };
  const SCase cases[] = {
      {"character a", WM_CHAR, 'a', 1, 0, 'a', 1},
      {"character e acute", WM_CHAR, 0xE9, 1, 0, 0xE9, 1},
      {"character 0xFF", WM_CHAR, 0xFF, 1, 0, 0xFF, 1},
      {"character Return", WM_CHAR, VK_RETURN, 1, 0, 13, 1},
      {"key down Return", WM_KEYDOWN, VK_RETURN, 1, IKeyEvent::kReturn, -1, 1},
      {"key down a", WM_KEYDOWN, 'A', 0x001E0001, IKeyEvent::kOther, -1, 1},
      {"key up Space", WM_KEYUP, VK_SPACE, static_cast<LPARAM>(0xC0390001u), IKeyEvent::kSpace, -1, 1},
      {"auto-repeat Down", WM_KEYDOWN, VK_DOWN, 0x40500007, IKeyEvent::kDown, -1, 7},
      {"key down Control", WM_KEYDOWN, VK_CONTROL, 1, IKeyEvent::kOther, -1, 1},
  };
  SetKeyboard({VK_CONTROL});
  for (const SCase& c : cases) {
    int code = -99;
    int character = -99;
    int repeat = -99;
    bool control = false;
    Send(c.message, c.wParam, c.lParam, [&](INativeEvent& native) {
      CWin32KeyEvent event(native);
      code = event.GetKeyCode();
      character = event.GetCharacter();
      repeat = event.GetRepeatCount();
      control = event.IsModifierDown(2);
    });
    EXPECT_EQ(c.code, code) << c.name;
    EXPECT_EQ(c.character, character) << c.name;
    EXPECT_EQ(c.repeat, repeat) << c.name;
    // Control has no key code of its own, yet the modifier test sees it.
    EXPECT_TRUE(control) << c.name;
  }
}

// Runs through all 256 virtual keys, so a key that gains or loses a code by mistake shows up.
// Shift and Alt have codes of their own, but Control falls under 15.
TEST(TranslateVirtualKeyTest, GivesTheFrameworkCodesAndFifteenForEveryOtherKey) {
  struct SCase {
    int virtualKey;
    int code;
  };
  const SCase listed[] = {{VK_RETURN, 1}, {VK_SPACE, 2}, {VK_TAB, 3},     {VK_ESCAPE, 4}, {VK_SHIFT, 5},
                          {VK_MENU, 6},   {VK_UP, 7},    {VK_DOWN, 8},    {VK_LEFT, 9},   {VK_RIGHT, 10},
                          {VK_PRIOR, 11}, {VK_NEXT, 12}, {VK_DELETE, 13}, {VK_BACK, 14}};
  for (int key = 0; key < 256; ++key) {
    int expected = 15;
    for (const SCase& c : listed)
      if (c.virtualKey == key) expected = c.code;
    EXPECT_EQ(expected, TranslateVirtualKey(key)) << "virtual key " << key;
  }
  EXPECT_EQ(15, TranslateVirtualKey(VK_CONTROL));
}

TEST_F(DecodingTest, HotKeySizeAndEnableMessagesDecode) {
  int virtualKey = 0;
  int modifiers = 0;
  // The modifiers lie in the low word of lParam and the virtual key in the high word; the 1 in
  // wParam is the hot key's identifier and is not decoded here.
  Send(WM_HOTKEY, 1, MAKELPARAM(MOD_CONTROL | MOD_ALT, 'K'), [&](INativeEvent& native) {
    CWin32HotKeyEvent event(native);
    virtualKey = event.GetVirtualKey();
    modifiers = event.GetModifiers();
  });
  EXPECT_EQ('K', virtualKey);
  EXPECT_EQ(MOD_CONTROL | MOD_ALT, modifiers);

  struct SSizeCase {
    LPARAM lParam;
    C2DSize size;
  };
  // Width and height are read as signed words too: 0xFFFF gives -1 and 0x8000 gives -32768. The
  // message is only sent, so the window need not take these sizes.
  const SSizeCase sizes[] = {{MAKELPARAM(300, 200), C2DSize(300, 200)},
                             {MAKELPARAM(0xFFFF, 0x8000), C2DSize(-1, -32768)}};
  for (const SSizeCase& c : sizes) {
    C2DSize size;
    Send(WM_SIZE, SIZE_RESTORED, c.lParam,
         [&](INativeEvent& native) { size = CWin32SizeEvent(native).GetSize(); });
    EXPECT_EQ(c.size, size);
  }

  struct SEnableCase {
    WPARAM wParam;
    bool enabled;
  };
  // A wParam of 2 counts as disabled, so the decoder must compare with 1 and not merely test for
  // nonzero.
  const SEnableCase enables[] = {{1, true}, {0, false}, {2, false}};
  for (const SEnableCase& c : enables) {
    bool enabled = !c.enabled;
    Send(WM_ENABLE, c.wParam, 0,
         [&](INativeEvent& native) { enabled = CWin32EnableEvent(native).IsEnabled(); });
    EXPECT_EQ(c.enabled, enabled) << "wParam " << c.wParam;
  }
}

TEST(OpenEventTest, DecodesTheCreationRectangleOfARealWindow) {
  C2DRectangle rectangle;
  int decoded = 0;
  VexaTest::SWindowPlace place;
  place.x = 40;
  place.y = 50;
  place.width = 300;
  place.height = 200;
  // WM_CREATE arrives while the window is still being constructed, so the callback captures only
  // locals declared earlier. It must also decode on the spot, because the creation structure
  // behind lParam is valid only during the message.
  CTestWindow window(
      [&](HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT&) {
        if (message == WM_CREATE) {
          CWin32NativeEvent native(window, message, wParam, lParam);
          rectangle = CWin32OpenEvent(native).GetRectangle();
          ++decoded;
        }
        return false;
      },
      nullptr, place);
  ASSERT_EQ(1, decoded);
  EXPECT_EQ(C2DRectangle(40, 50, 300, 200), rectangle);

  // With a null lParam there is no creation structure to read, and the event must answer an empty
  // default rectangle.
  CWin32NativeEvent withoutStruct(window.Handle(), WM_CREATE, 0, 0);
  EXPECT_EQ(C2DRectangle(), CWin32OpenEvent(withoutStruct).GetRectangle());
}

TEST(NativeEventTest, CarriesPointerSizedParametersAndResult) {
  int anything = 0;
  // Sets every bit except the lowest, so on a 64-bit build any pass through a 32-bit type would
  // lose the upper half and fail the comparison below.
  const WPARAM wParam = ~static_cast<WPARAM>(0) - 1;
  const LPARAM lParam = reinterpret_cast<LPARAM>(&anything);
  // The handle is only stored and compared; no window needs to exist behind it.
  CWin32NativeEvent event(reinterpret_cast<HWND>(0x1234), WM_USER + 7, wParam, lParam);
  EXPECT_EQ(&event, &event.GetNativeEvent());
  EXPECT_EQ(0, event.GetResult());
  // A message may answer a pointer or a handle: all of it must come back.
  event.SetResult(reinterpret_cast<LRESULT>(&anything));
  EXPECT_EQ(&anything, reinterpret_cast<int*>(event.GetResult()));

  // Copying takes over the window, message and parameters but not the answer: the result starts
  // again at 0, although the source holds a pointer by now.
  const CWin32NativeEvent copy(event);
  EXPECT_EQ(static_cast<UINT>(WM_USER + 7), copy.GetMessage());
  EXPECT_EQ(wParam, copy.GetWParam());
  EXPECT_EQ(lParam, copy.GetLParam());
  EXPECT_EQ(reinterpret_cast<HWND>(0x1234), copy.GetWindowHandle());
  EXPECT_EQ(0, copy.GetResult());
}

}  // namespace
