// The text elements in loaded skins: edit boxes typed into, the parameter
// text control dragged and hovered, and a text in a font the skin loads.
#include <windows.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "DataModel/Objects/CCaptureParam.h"
#include "SkinEngine/ObjectLookups.h"
#include "skin/Support/SkinAssets.h"
#include "skin/Support/SkinInput.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using SkinTest::CAssetSkinFolder;
using SkinTest::SPixelBox;
using SkinWindowTest::CSkinWindowHost;

// The mask drops the top byte, so white is recognised whatever that byte holds.
bool IsWhite(uint32_t pixel) { return (pixel & 0xFFFFFFu) == 0xFFFFFFu; }
// All three channels must lie below 0x60. Black passes, while #202080 does not, because its blue
// is 0x80.
bool IsDark(uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) < 0x60 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
}
// Red needs more than 0xC0 where IsDark allows less than 0x60, so no pixel is both. The hover test
// relies on this when it counts the two colours apart.
bool IsRed(uint32_t pixel) {
  return ((pixel >> 16) & 0xFF) > 0xC0 && ((pixel >> 8) & 0xFF) < 0x60 && (pixel & 0xFF) < 0x60;
}

// The report is switched off before the load, so that the setting already holds while the skin is
// parsed.
bool LoadQuietly(CSkinWindowHost& host, const std::string& path) {
  host.skin.SetShowReport(false);
  return host.LoadPath(path);
}

TEST(TextElements, TypingIntoAnEditBoxWithChangeOnTypeSetsTheStringAtOnce) {
  CSkinWindowHost host;
  ASSERT_TRUE(LoadQuietly(host, SkinTest::NativeFixturePath("text/edit_boxes.xml")));
  const std::vector<HWND> boxes = SkinTest::ChildrenOfClass(host.skin.GetHandle(), "Edit");
  ASSERT_EQ(3u, boxes.size());
  // Each box has the current font through WM_SETFONT.
  for (HWND box : boxes) {
    LOGFONTA font = {};
    HFONT handle = reinterpret_cast<HFONT>(SendMessageA(box, WM_GETFONT, 0, 0));
    ASSERT_NE(nullptr, handle);
    ASSERT_NE(0, GetObjectA(handle, sizeof(font), &font));
    EXPECT_STREQ("Tahoma", font.lfFaceName);
    // A positive lfHeight is the cell height in GDI, a negative one the character height, so the
    // sign matters here too.
    EXPECT_EQ(18, font.lfHeight);
  }
  // One box has no size of its own: 100 x 20; the others are as given.
  int defaults = 0, given = 0;
  // The boxes are told apart by size and counted, so the test does not depend on the order in
  // which the child windows are listed.
  for (HWND box : boxes) {
    RECT place = {};
    GetWindowRect(box, &place);
    const int w = place.right - place.left, h = place.bottom - place.top;
    if (w == 100 && h == 20) ++defaults;
    if (w == 120 && h == 22) ++given;
  }
  EXPECT_EQ(1, defaults);
  EXPECT_EQ(2, given);
  auto* live = Vexa::SkinEngine::FindStringObject("live", host.skin.GetSkinModel().GetObjects());
  auto* committed = Vexa::SkinEngine::FindStringObject("committed", host.skin.GetSkinModel().GetObjects());
  ASSERT_TRUE(live && committed);
  // Every box gets the same text, so the difference between the two strings afterwards comes from
  // the boxes' settings and not from the input.
  for (HWND box : boxes) SkinTest::TypeInto(box, "abc");
  VexaTest::PumpFor(20);
  EXPECT_STREQ("abc", live->GetValue());
  // Without "change_on_type" the text waits for Return or the focus leaving.
  EXPECT_STREQ("", committed->GetValue());
  for (HWND box : boxes) {
    // Return is sent as the pair a real key press produces, the key down and the '\r' character,
    // so the test holds whichever of the two the box reacts to.
    SendMessageA(box, WM_KEYDOWN, VK_RETURN, 1);
    SendMessageA(box, WM_CHAR, '\r', 1);
  }
  VexaTest::PumpFor(20);
  EXPECT_STREQ("abc", committed->GetValue());
}

TEST(TextElements, DraggingTheParamTextControlByHalfItsPixelRangeMovesHalfTheRange) {
  CSkinWindowHost host;
  ASSERT_TRUE(LoadQuietly(host, SkinTest::NativeFixturePath("text/param_text_control.xml")));
  Vexa::DataModel::Objects::ICaptureParam* gain =
      Vexa::SkinEngine::FindParamObject("gain", host.skin.GetSkinModel().GetObjects());
  ASSERT_TRUE(gain);
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  // The place to press is taken from the drawn pixels, not from coordinates in the skin, so a
  // changed layout does not break the test.
  const SPixelBox text = SkinTest::FindPixels(pixels, width, height, IsDark);
  ASSERT_FALSE(text.IsEmpty()) << "the value's text is drawn";
  const POINT at = text.Center();
  const HWND root = host.skin.GetHandle();
  // Onto the widget, press, up by 50 of the 100 pixels, release.
  SkinTest::SendMouse(root, at, WM_MOUSEMOVE, 0);
  SkinTest::SendMouse(root, at, WM_LBUTTONDOWN, MK_LBUTTON);
  // Client y grows downwards, so at.y - 50 is upwards, and moving up raises the value. The button
  // flag stays set in the move, which marks it as a drag.
  SkinTest::SendMouse(root, POINT{at.x, at.y - 50}, WM_MOUSEMOVE, MK_LBUTTON);
  SkinTest::SendMouse(root, POINT{at.x, at.y - 50}, WM_LBUTTONUP, 0);
  VexaTest::PumpFor(20);
  // One pixel is worth 100 / 100 = 1 unit, so 50 pixels give 25 + 50 = 75, and a tolerance of 0.5
  // still catches a drag that is off by a single pixel.
  EXPECT_NEAR(75.f, gain->GetValue(), 0.5f) << "25 + half of 0..100";
}

TEST(TextElements, TheParamTextControlTurnsToItsHoverColourUnderTheMouse) {
  // The cursor is shared by the whole desktop, so the lock is taken before the first SetCursorPos
  // and held to the end of the test.
  VexaTest::CInputLock lock;
  CSkinWindowHost host;
  ASSERT_TRUE(LoadQuietly(host, SkinTest::NativeFixturePath("text/param_text_control.xml")));
  // The pointer away from the skin first.
  SetCursorPos(0, 0);
  VexaTest::PumpFor(30);
  int width = 0, height = 0;
  std::vector<uint32_t> pixels = host.Capture(width, height);
  const SPixelBox text = SkinTest::FindPixels(pixels, width, height, IsDark);
  ASSERT_FALSE(text.IsEmpty());
  // Without this baseline, red already present in the text's box could pass for the hover colour
  // below.
  EXPECT_EQ(0, SkinTest::CountPixels(pixels, width, text, IsRed));
  POINT screen = text.Center();
  // Center is in client coordinates. SendMouse is given those, but SetCursorPos needs screen
  // coordinates, so a converted copy is kept beside them.
  ClientToScreen(host.skin.GetHandle(), &screen);
  SetCursorPos(screen.x, screen.y);
  // The real cursor and the message name the same point, so code that asks for the cursor position
  // agrees with code that reads the message.
  SkinTest::SendMouse(host.skin.GetHandle(), text.Center(), WM_MOUSEMOVE, 0);
  VexaTest::PumpFor(60);
  pixels = host.Capture(width, height);
  VexaTest::SaveScreenshot("skin-text-control-hover", pixels.data(), width, height);
  EXPECT_GT(SkinTest::CountPixels(pixels, width, text, IsRed), 10) << "drawn in text_color_hover";
  // No dark pixel may be left: together with the red count this shows that the whole text changed
  // colour, not just a part of it.
  EXPECT_EQ(0, SkinTest::CountPixels(pixels, width, text, IsDark));
  SetCursorPos(0, 0);
}

TEST(TextElements, ATextInTheFaceOfALoadedFontDrawsItsGlyphs) {
  // The folder is declared before the host and so destroyed after it: the copied font and skin
  // outlive the window that was loaded from them.
  CAssetSkinFolder folder("load_font_text");
  ASSERT_TRUE(folder.CopyAsset("VexaTestSquares.ttf"));
  CSkinWindowHost host;
  ASSERT_TRUE(LoadQuietly(host, folder.CopySkin("text/load_font_text.xml")));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  const std::string png = VexaTest::SaveScreenshot("skin-text-loaded-font", pixels.data(), width, height);
  std::printf("screenshot: %s\n", png.c_str());
  // Anything not pure white counts towards the box, softened edges included, while the ink below
  // counts dark pixels only.
  const SPixelBox text = SkinTest::FindPixels(pixels, width, height, [](uint32_t p) { return !IsWhite(p); });
  ASSERT_FALSE(text.IsEmpty());
  // Four filled squares side by side: nearly the whole box is ink, which no
  // system face's "HIJK" comes near.
  const int ink = SkinTest::CountPixels(pixels, width, text, IsDark);
  // A box of 100 x 25 has 2500 pixels, so more than 1875 of them must be dark.
  EXPECT_GT(ink, text.Width() * text.Height() * 3 / 4) << text.Width() << " x " << text.Height();
  EXPECT_GE(text.Width(), 4 * 25);
  EXPECT_GE(text.Height(), 25);
}

}  // namespace

namespace {

TEST(TextElements, TextWidgetsInColumnRowAndTableLoadBoundToTheModel) {
  CSkinWindowHost host;
  ASSERT_TRUE(LoadQuietly(host, SkinTest::NativeFixturePath("text/text_widgets_layout.xml")));
  EXPECT_TRUE(host.skin.IsLoaded());
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  // The picture is saved before the checks that follow, so it exists even when one of them fails.
  const std::string png = VexaTest::SaveScreenshot("skin-text-widgets-layout", pixels.data(), width, height);
  std::printf("screenshot: %s\n", png.c_str());
  ASSERT_GT(width, 0);
  EXPECT_FALSE(SkinTest::FindPixels(pixels, width, height, IsDark).IsEmpty()) << "texts are drawn";
  // The control's own colour, #202080, shows it is drawn too.
  EXPECT_FALSE(SkinTest::FindPixels(pixels, width, height, [](uint32_t p) {
                 // For #202080 red and green are 0x20, below 0x70, and blue is 0x80, above 0x60.
                 // Black text fails on its blue, so it cannot stand in for the control.
                 return ((p >> 16) & 0xFF) < 0x70 && ((p >> 8) & 0xFF) < 0x70 && (p & 0xFF) > 0x60;
               }).IsEmpty());
  // The two edit boxes show their bound objects.
  const std::vector<HWND> boxes = SkinTest::ChildrenOfClass(host.skin.GetHandle(), "Edit");
  ASSERT_EQ(2u, boxes.size());
  std::vector<std::string> texts;
  for (HWND box : boxes) {
    char text[64] = {};
    GetWindowTextA(box, text, sizeof(text));
    texts.push_back(text);
  }
  // Either box may hold either text, since the order of the child windows is not assumed.
  EXPECT_TRUE(texts[0] == "Vantrel" || texts[1] == "Vantrel") << texts[0] << " / " << texts[1];
  // Searching for "40" inside the text leaves the number's format open, so "40.00" would pass as
  // well.
  EXPECT_TRUE(texts[0].find("40") != std::string::npos || texts[1].find("40") != std::string::npos)
      << texts[0] << " / " << texts[1];
}

}  // namespace

namespace {

// data points to the caller's counter. Returning TRUE keeps the enumeration going; FALSE would end
// it at the first window.
BOOL CALLBACK NoteVisible(HWND window, LPARAM data) {
  if (IsWindowVisible(window)) ++*reinterpret_cast<int*>(data);
  return TRUE;
}

// The visible top-level windows of this thread.
int CountThreadWindows() {
  int count = 0;
  EnumThreadWindows(GetCurrentThreadId(), &NoteVisible, reinterpret_cast<LPARAM>(&count));
  return count;
}

TEST(TextElements, ASingleClickOnATextFieldOpensItsDialog) {
  // The dialog closes when it loses the focus, which another process's
  // window may take.
  VexaTest::CInputLock lock;
  CSkinWindowHost host;
  ASSERT_TRUE(LoadQuietly(host, SkinTest::NativeFixturePath("text/text_field.xml")));
  int width = 0, height = 0;
  const std::vector<uint32_t> pixels = host.Capture(width, height);
  const SPixelBox text = SkinTest::FindPixels(pixels, width, height, IsDark);
  ASSERT_FALSE(text.IsEmpty()) << "the string's text is drawn";
  // The skin's own windows may be among those counted, so the count is taken before the click and
  // compared as a difference. It fails for no dialog as well as for two.
  const int before = CountThreadWindows();
  const HWND root = host.skin.GetHandle();
  SkinTest::SendMouse(root, text.Center(), WM_LBUTTONDOWN, MK_LBUTTON);
  SkinTest::SendMouse(root, text.Center(), WM_LBUTTONUP, 0);
  // The dialog need not exist when the release returns; pumping lets messages still in the queue
  // be handled before the windows are counted.
  VexaTest::PumpFor(100);
  EXPECT_EQ(before + 1, CountThreadWindows()) << "one click, one dialog";
}

}  // namespace
