/*
 * Checks cursors made from a kind number, from a file and from the embedded hand image, and how
 * cursor objects share a handle. Kinds 0 to 12 are compared with the system's own handles, kind 13
 * is the hand, and other numbers must give null. File tests build a small cursor in memory, write
 * it to the temporary folder and load it back. Drawing tests paint onto a DIB canvas and count its
 * pixels. Ownership decides the clean-up: shared handles are left alone, while handles the test
 * owns are destroyed.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GUI/CCursor.h"
#include "GUI/SystemCursors.h"
#include "graphics/Support/ScreenshotFile.h"
#include "gui/Support/DibCanvas.h"

using Vexa::GUI::CCursor;
using Vexa::GUI::CreateEmbeddedCursor;
using Vexa::GUI::ICursor;
using Vexa::GUI::LoadCursorFile;
using Vexa::GUI::LoadSystemCursor;
using VexaTest::CDibCanvas;

namespace {

// Grey differs from both cursor colours, so untouched pixels can be told from drawn ones. The
// three values have equal colour channels and read the same in RGB and BGR order.
const uint32_t kBackground = 0x808080;
const uint32_t kBlack = 0x000000;
const uint32_t kWhite = 0xFFFFFF;

// With a null module Windows hands out its shared cursor. Repeated loads give the same handle, so
// handles can be compared, and the caller must not destroy it.
HCURSOR SystemCursor(LPCSTR identifier) { return LoadCursorA(nullptr, identifier); }

std::string TempPath(const char* name) {
  char folder[MAX_PATH];
  GetTempPathA(MAX_PATH, folder);
  // GetTempPathA ends the folder with a backslash, so the name can follow directly.
  return std::string(folder) + name;
}

// A cursor file of one 32 x 32 monochrome image: a black square with a white
// inner square, transparent around it.
std::vector<unsigned char> SquareCursorFile(int hotX, int hotY) {
  std::vector<unsigned char> file;
  // The format is little-endian, low byte first: word(0x0102) appends 02 and then 01.
  auto word = [&](unsigned v) {
    file.push_back(static_cast<unsigned char>(v & 0xFF));
    file.push_back(static_cast<unsigned char>(v >> 8));
  };
  auto dword = [&](unsigned v) {
    word(v & 0xFFFF);
    word(v >> 16);
  };
  // The file header: a reserved zero, type 2 for a cursor, and one image. The 16-byte directory
  // entry follows.
  word(0);
  word(2);
  word(1);
  file.push_back(32);
  file.push_back(32);
  file.push_back(0);
  file.push_back(0);
  // In a cursor's directory entry these two words hold the hot spot.
  word(hotX);
  word(hotY);
  // Bytes of image data: a 40-byte header, two palette entries of 4 bytes, and two masks of 32
  // rows with 4 bytes each, 304 together.
  dword(40 + 8 + 128 + 128);
  // The image starts after the 6-byte header and the 16-byte entry.
  dword(22);
  dword(40);
  dword(32);
  // Twice the picture's height, because the header counts the XOR and the AND mask as one bitmap.
  dword(64);
  word(1);
  word(1);
  dword(0);
  dword(256);
  dword(0);
  dword(0);
  dword(2);
  dword(2);
  dword(0x000000);
  dword(0xFFFFFF);
  // Pass 0 writes the XOR mask, pass 1 the AND mask. Both are stored bottom row first, hence the
  // falling row.
  for (int pass = 0; pass < 2; ++pass) {
    for (int row = 31; row >= 0; --row) {
      for (int column = 0; column < 32; column += 8) {
        unsigned char bits = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int x = column + bit;
          const bool square = x >= 8 && x < 24 && row >= 8 && row < 24;
          const bool inner = x >= 12 && x < 20 && row >= 12 && row < 20;
          // Pixel (14, 14) has XOR 1 and AND 0 and becomes white; (10, 10) has 0 and 0 and becomes
          // black; (0, 0) has XOR 0 and AND 1 and leaves the screen as it is.
          const bool set = pass == 0 ? inner : !square;
          // The leftmost pixel is the highest bit. In pass 0, row 12, the byte for columns 8 to 15
          // has pixels 12 to 15 set and is 0x0F.
          if (set) bits |= static_cast<unsigned char>(0x80 >> bit);
        }
        file.push_back(bits);
      }
    }
  }
  return file;
}

// Writes the first count bytes, which must not exceed the vector's size; a smaller count makes a
// cut-off file. The file is closed even after a short write, and a failing close counts as failure
// because buffered bytes may be lost there.
bool WriteFile(const std::string& path, const std::vector<unsigned char>& bytes, size_t count) {
  FILE* out = std::fopen(path.c_str(), "wb");
  if (!out) return false;
  const bool written = std::fwrite(bytes.data(), 1, count, out) == count;
  return std::fclose(out) == 0 && written;
}

TEST(CursorByNameTest, KindsZeroToTwelveAreTheSystemCursorsInTheirOrder) {
  // The position in this array is the kind number, so the order is what the test fixes.
  const LPCSTR identifiers[] = {IDC_ARROW,   IDC_HAND,        IDC_CROSS,  IDC_WAIT,     IDC_UPARROW,
                                IDC_SIZEALL, IDC_SIZEWE,      IDC_SIZENS, IDC_SIZENWSE, IDC_SIZENESW,
                                IDC_NO,      IDC_APPSTARTING, IDC_IBEAM};
  for (int kind = 0; kind < 13; ++kind) {
    std::unique_ptr<CCursor> cursor(CCursor::CreateByName(kind));
    ASSERT_TRUE(cursor) << "kind " << kind;
    EXPECT_NE(nullptr, cursor->GetHandle()) << "kind " << kind;
    EXPECT_EQ(SystemCursor(identifiers[kind]), cursor->GetHandle()) << "kind " << kind;
  }
}

TEST(CursorByNameTest, UnknownKindsGiveNoCursor) {
  // 14 is the first number after the last valid kind, 13; the others lie below the range and far
  // above it.
  const int kinds[] = {14, -1, 100, 0x7FFFFFFF};
  for (int kind : kinds) {
    EXPECT_EQ(nullptr, CCursor::CreateByName(kind)) << "kind " << kind;
    EXPECT_EQ(nullptr, LoadSystemCursor(kind)) << "kind " << kind;
  }
}

TEST(GrabCursorTest, IsOneHandleForTheProcessThatOutlivesItsCursorObjects) {
  // Kept as a bare handle, so it can be checked after both cursor objects in the block are gone.
  HCURSOR first;
  {
    std::unique_ptr<CCursor> grab(CCursor::CreateByName(13));
    ASSERT_TRUE(grab);
    first = grab->GetHandle();
    std::unique_ptr<ICursor> clone(grab->Clone());
    EXPECT_EQ(first, clone->GetHandle());
  }
  for (int again = 0; again < 3; ++again) {
    std::unique_ptr<CCursor> grab(CCursor::CreateByName(13));
    ASSERT_TRUE(grab);
    EXPECT_EQ(first, grab->GetHandle());
  }
  // Still a valid cursor: nobody destroyed it.
  ICONINFO info = {};
  // GetIconInfo fails for a destroyed cursor. On success it creates bitmaps that belong to the
  // caller, so they are deleted at once; a monochrome cursor has no colour bitmap.
  ASSERT_TRUE(GetIconInfo(first, &info));
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  for (int kind = 0; kind < 13; ++kind) EXPECT_NE(LoadSystemCursor(kind), first) << "kind " << kind;
}

TEST(GrabCursorTest, IsAThirtyTwoPixelCursorWithItsHotSpotInThePalm) {
  HCURSOR grab = LoadSystemCursor(13);
  ASSERT_TRUE(grab);
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(grab, &info));
  // False marks a cursor rather than an icon, and so the hot spot fields are meaningful.
  EXPECT_FALSE(info.fIcon);
  EXPECT_EQ(15u, info.xHotspot);
  EXPECT_EQ(15u, info.yHotspot);
  BITMAP mask = {};
  ASSERT_TRUE(GetObjectA(info.hbmMask, sizeof(mask), &mask));
  EXPECT_EQ(32, mask.bmWidth);
  // Monochrome: the AND and XOR masks one above the other.
  EXPECT_EQ(nullptr, info.hbmColor);
  EXPECT_EQ(64, mask.bmHeight);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

TEST(GrabCursorTest, DrawsAnOpenHandBlackOutsideWhiteInsideOnAClearBackground) {
  // This call makes a handle for the caller, unlike LoadSystemCursor(13), whose handle is shared
  // by the process. It is therefore destroyed at the end.
  HCURSOR grab = CreateEmbeddedCursor();
  ASSERT_TRUE(grab);
  CDibCanvas canvas(32, 32);
  ASSERT_TRUE(canvas.IsValid());
  canvas.Fill(kBackground);
  ASSERT_TRUE(DrawIconEx(canvas.Dc(), 0, 0, grab, 32, 32, 0, nullptr, DI_NORMAL));
  int black = 0;
  int white = 0;
  int other = 0;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const uint32_t pixel = canvas.At(x, y);
      black += pixel == kBlack ? 1 : 0;
      white += pixel == kWhite ? 1 : 0;
      // Catches inverted pixels too: a pixel with both mask bits set would turn the grey 0x808080
      // into 0x7F7F7F.
      other += pixel != kBlack && pixel != kWhite && pixel != kBackground ? 1 : 0;
    }
  }
  EXPECT_EQ(0, other);
  EXPECT_GT(black, 60);
  EXPECT_GT(white, 150);
  EXPECT_EQ(kWhite, canvas.At(15, 15));  // the palm under the hot spot
  EXPECT_EQ(kBackground, canvas.At(0, 0));
  EXPECT_EQ(kBackground, canvas.At(31, 31));
  // The palm's outline on the left and right, white between: a closed hand
  // outline, not a filled shape.
  EXPECT_EQ(kBlack, canvas.At(6, 14));
  EXPECT_EQ(kBlack, canvas.At(22, 14));
  EXPECT_EQ(kBackground, canvas.At(5, 14));
  DestroyCursor(grab);
}

TEST(CursorFromFileTest, LoadsACursorFileAndRefusesMissingOrBrokenOnes) {
  const std::string good = TempPath("vexa-gui-test-square.cur");
  const std::string broken = TempPath("vexa-gui-test-broken.cur");
  // Two different hot spot values, so exchanged coordinates would show.
  const std::vector<unsigned char> bytes = SquareCursorFile(3, 4);
  ASSERT_TRUE(WriteFile(good, bytes, bytes.size()));
  // 30 bytes keep the 22 bytes of header and directory entry and just the first 8 bytes of the
  // image, so the fault appears when the image itself is read.
  ASSERT_TRUE(WriteFile(broken, bytes, 30));

  std::unique_ptr<CCursor> cursor(CCursor::CreateFromFile(good.c_str()));
  ASSERT_TRUE(cursor);
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(cursor->GetHandle(), &info));
  EXPECT_EQ(3u, info.xHotspot);
  EXPECT_EQ(4u, info.yHotspot);
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  // A bare handle, which no cursor object looks after; the test destroys it.
  HCURSOR plain = LoadCursorFile(good.c_str());
  EXPECT_NE(nullptr, plain);
  if (plain) DestroyCursor(plain);

  const std::string missing = TempPath("vexa-gui-test-no-such-file.cur");
  EXPECT_EQ(nullptr, CCursor::CreateFromFile(missing.c_str()));
  EXPECT_EQ(nullptr, CCursor::CreateFromFile(broken.c_str()));
  EXPECT_EQ(nullptr, CCursor::CreateFromFile(nullptr));
  EXPECT_EQ(nullptr, LoadCursorFile(nullptr));
  EXPECT_EQ(nullptr, LoadCursorFile(missing.c_str()));
  DeleteFileA(good.c_str());
  DeleteFileA(broken.c_str());
}

TEST(CursorSharingTest, ClonesShareTheHandleAndSetHandleMovesOnlyThatObject) {
  HCURSOR arrow = SystemCursor(IDC_ARROW);
  HCURSOR cross = SystemCursor(IDC_CROSS);
  std::unique_ptr<CCursor> original(CCursor::CreateByName(0));
  ASSERT_TRUE(original);
  std::unique_ptr<ICursor> clone(original->Clone());
  const CCursor& constOriginal = *original;
  std::unique_ptr<ICursor> constClone(constOriginal.CloneConst());
  EXPECT_EQ(arrow, clone->GetHandle());
  EXPECT_EQ(arrow, constClone->GetHandleConst());

  // SetHandle is reached through the concrete class. It moves this clone to another handle, while
  // the original and the other clone stay on the arrow.
  dynamic_cast<CCursor&>(*clone).SetHandle(cross);
  EXPECT_EQ(cross, clone->GetHandle());
  EXPECT_EQ(arrow, original->GetHandle());
  EXPECT_EQ(arrow, constClone->GetHandle());

  // Deleting the first object leaves its clones showing the same, valid cursor.
  original.reset();
  EXPECT_EQ(arrow, constClone->GetHandle());
  EXPECT_EQ(cross, clone->GetHandle());
  ICONINFO info = {};
  ASSERT_TRUE(GetIconInfo(arrow, &info));
  DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
}

TEST(CursorSharingTest, DetachHandsTheHandleOutAndLeavesTheSharersWithNone) {
  // A handle of the test's own, because it is destroyed at the end, which must not be done to a
  // shared system cursor.
  HCURSOR own = CreateEmbeddedCursor();
  ASSERT_TRUE(own);
  CCursor first(own);
  // Cloned before Detach, so this object shares the handle and has to lose it together with the
  // first.
  std::unique_ptr<ICursor> sharer(first.Clone());
  EXPECT_EQ(own, first.Detach());
  EXPECT_EQ(nullptr, first.GetHandle());
  EXPECT_EQ(nullptr, sharer->GetHandle());
  // A detached cursor clones to a cursor over nothing.
  std::unique_ptr<ICursor> fromDetached(first.Clone());
  EXPECT_EQ(nullptr, fromDetached->GetHandle());
  EXPECT_EQ(nullptr, first.Detach());
  // The handle is the caller's now, and still alive.
  EXPECT_TRUE(DestroyCursor(own));
}

TEST(CursorScreenshotTest, DrawsAllFourteenKindsForAPersonToLookAt) {
  const int kCell = 48;
  const int kColumns = 7;
  const int kRows = 2;
  CDibCanvas canvas(kColumns * kCell, kRows * kCell);
  ASSERT_TRUE(canvas.IsValid());
  canvas.Fill(0xC8D0D8);
  for (int kind = 0; kind < 14; ++kind) {
    // Kinds fill the grid row by row: kind 9 goes to column 2 of the second row, at left 96 and
    // top 48.
    const int left = (kind % kColumns) * kCell;
    const int top = (kind / kColumns) * kCell;
    RECT cell = {left + 2, top + 2, left + kCell - 2, top + kCell - 2};
    HBRUSH brush = CreateSolidBrush(RGB(0x80, 0x80, 0x80));
    FillRect(canvas.Dc(), &cell, brush);
    DeleteObject(brush);
    std::unique_ptr<CCursor> cursor(CCursor::CreateByName(kind));
    ASSERT_TRUE(cursor) << "kind " << kind;
    // An offset of 8 centres the 32-pixel cursor in its 48-pixel cell.
    ASSERT_TRUE(
        DrawIconEx(canvas.Dc(), left + 8, top + 8, cursor->GetHandle(), 32, 32, 0, nullptr, DI_NORMAL))
        << "kind " << kind;
    int drawn = 0;
    // The square counted lies wholly on the grey cell, so a pixel of another colour was drawn by
    // the cursor.
    for (int y = top + 8; y < top + 40; ++y)
      for (int x = left + 8; x < left + 40; ++x) drawn += canvas.At(x, y) != kBackground ? 1 : 0;
    EXPECT_GT(drawn, 10) << "kind " << kind << " drew nothing";
  }
  const std::vector<uint32_t> pixels = canvas.Pixels();
  const std::string saved =
      VexaTest::SaveScreenshot("gui-cursor-kinds", pixels.data(), canvas.Width(), canvas.Height());
  ASSERT_FALSE(saved.empty());
  std::printf("cursor kinds 0-13 (row 1: 0-6, row 2: 7-13): %s\n", saved.c_str());
}

}  // namespace
