/*
 * Checks how font descriptions become GDI fonts and how long those fonts live. A CSharedFont asks
 * its CFontManager for the handle, and the manager keeps one counted HFONT for each distinct
 * description; a CFont makes and owns a handle of its own. The tests read a handle's fate with
 * GetObjectType, which gives 0 once the font is deleted. Those that count shares use a local
 * manager, so their counts start from zero.
 */
#include <windows.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Graphics/Win32/CFont.h"

using namespace Vexa::Graphics;

namespace {

// A bad handle fails the expectation and yields a zeroed structure; ASSERT is not possible in a
// function that returns a value.
LOGFONTA Read(HFONT font) {
  LOGFONTA lf = {};
  EXPECT_EQ(static_cast<int>(sizeof(LOGFONTA)), GetObjectA(font, sizeof(LOGFONTA), &lf));
  return lf;
}

CFontDescription Description(const char* face, int height) {
  CFontDescription d;
  d.SetFaceName(face);
  d.SetHeight(height);
  return d;
}

TEST(Font, EqualSharedFontsShareOneGdiFontUntilTheLastGoes) {
  CFontManager manager;
  const CFontDescription d = Description("Tahoma", -12);
  auto* first = new CSharedFont(d, manager);
  auto* second = new CSharedFont(d, manager);
  HFONT handle = first->GetHandle();
  ASSERT_TRUE(handle);
  EXPECT_EQ(handle, second->GetHandle());
  EXPECT_EQ(2, manager.GetShareCount(d));
  delete first;
  EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(handle));
  EXPECT_EQ(handle, second->GetHandle());
  delete second;
  EXPECT_EQ(0u, GetObjectType(handle));
  EXPECT_EQ(0, manager.GetShareCount(d));
}

// The manager keys on the exact spelling, although Windows itself ignores case in face names.
TEST(Font, FaceNamesDifferingInCaseGetTwoFonts) {
  CFontManager manager;
  CSharedFont upper(Description("Tahoma", -12), manager), lower(Description("tahoma", -12), manager);
  EXPECT_NE(upper.GetHandle(), lower.GetHandle());
}

// The font has to remember the description it acquired under: releasing by its current one would
// leave the old entry's count too high.
TEST(Font, ChangedSharedFontReleasesTheEntryItAcquiredUnder) {
  CFontManager manager;
  const CFontDescription d = Description("Tahoma", -12);
  CSharedFont stays(d, manager);
  auto* changes = new CSharedFont(d, manager);
  HFONT shared = stays.GetHandle();
  EXPECT_EQ(shared, changes->GetHandle());
  changes->SetHeight(-20);
  HFONT own = changes->GetHandle();
  EXPECT_NE(shared, own);
  EXPECT_EQ(1, manager.GetShareCount(d));
  EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(shared));
  // The other font still holds the -12 entry, so the same handle comes back and that entry counts
  // 2 again.
  changes->SetHeight(-12);
  EXPECT_EQ(shared, changes->GetHandle());
  EXPECT_EQ(0u, GetObjectType(own)) << "the -20 font had no other holder";
  changes->SetHeight(-30);
  delete changes;  // without asking for the -30 handle: releases the -12 entry
  EXPECT_EQ(1, manager.GetShareCount(d));
  EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(shared));
  EXPECT_EQ(shared, stays.GetHandle());
}

TEST(Font, AssigningAnEqualDescriptionKeepsTheHandle) {
  CFontManager manager;
  CSharedFont font(Description("Tahoma", -12), manager);
  HFONT handle = font.GetHandle();
  font.Assign(Description("Tahoma", -12));
  EXPECT_EQ(handle, font.GetHandle());
  EXPECT_EQ(1, manager.GetShareCount(font));
}

// Two shares are never released here, yet the manager's destructor deletes the font. The last line
// must pass without effect, since no such entry exists.
TEST(Font, ManagerDeletesTheFontsLeftInItsTable) {
  HFONT handle;
  {
    CFontManager manager;
    handle = manager.Acquire(Description("Tahoma", -9));
    manager.Acquire(Description("Tahoma", -9));
    EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(handle));
  }
  EXPECT_EQ(0u, GetObjectType(handle));
  CFontManager manager;
  manager.Release(Description("never acquired", 1));
}

TEST(Font, LogicalFontFollowsTheDescription) {
  // GDI counts angles in tenths of a degree. The values fit adding 0.5 and cutting toward zero:
  // 122.5 becomes 123, while -45 becomes -44.5 and then -44. An angle too large for a LONG stops
  // at its maximum.
  struct {
    float angle;
    LONG escapement;
  } angles[] = {{12.25f, 123}, {-4.5f, -44}, {0.0f, 0}, {90.0f, 900}, {1e30f, 2147483647}};
  for (const auto& a : angles) {
    CFontDescription d = Description("Tahoma", -12);
    d.SetAngle(a.angle);
    HFONT font = CreateFontFromDescription(d);
    const LOGFONTA lf = Read(font);
    EXPECT_EQ(a.escapement, lf.lfEscapement) << a.angle;
    EXPECT_EQ(a.escapement, lf.lfOrientation) << a.angle;
    EXPECT_EQ(OUT_STRING_PRECIS, lf.lfOutPrecision);
    EXPECT_EQ(CLIP_STROKE_PRECIS, lf.lfClipPrecision);
    DeleteObject(font);
  }
  struct {
    int quality;
    BYTE lfQuality;
    int readBack;
  } qualities[] = {{1, ANTIALIASED_QUALITY, 1},
                   {2, CLEARTYPE_QUALITY, 2},
                   {3, NONANTIALIASED_QUALITY, 3},
                   {7, DEFAULT_QUALITY, 0},
                   {0, DEFAULT_QUALITY, 0}};
  for (const auto& q : qualities) {
    CFontDescription d = Description("Tahoma", -12);
    d.SetQuality(q.quality);
    HFONT font = CreateFontFromDescription(d);
    EXPECT_EQ(q.lfQuality, Read(font).lfQuality) << q.quality;
    // The CFont takes the handle over, so this loop has no DeleteObject.
    CFont back(font);
    EXPECT_EQ(q.readBack, back.GetQuality()) << q.quality;
  }
  // LOGFONTA has room for 32 characters with the closing zero, so 31 of the 40 remain.
  const std::string longName(40, 'F');
  CFontDescription d = Description(longName.c_str(), -12);
  HFONT font = CreateFontFromDescription(d);
  EXPECT_EQ(std::string(31, 'F'), Read(font).lfFaceName);
  DeleteObject(font);
}

TEST(Font, FlagsReadBackTrueOnlyForTheByteOne) {
  LOGFONTA lf = {};
  lf.lfHeight = -12;
  lf.lfItalic = 255;
  lf.lfUnderline = 1;
  lf.lfWeight = 700;
  lf.lfEscapement = 450;
  strcpy(lf.lfFaceName, "Tahoma");
  CFont font(CreateFontIndirectA(&lf));
  EXPECT_FALSE(font.GetItalic());
  EXPECT_TRUE(font.GetUnderline());
  EXPECT_FALSE(font.GetStrikeOut());
  EXPECT_EQ(700, font.GetWeight());
  EXPECT_EQ(-12, font.GetHeight());
  EXPECT_FLOAT_EQ(45.0f, font.GetAngle());
  EXPECT_STREQ("Tahoma", font.GetFaceName());
}

TEST(Font, OwnFontIsRemadeAfterAChangeAndDetachesItsHandle) {
  CFont font(Description("Tahoma", -12));
  HFONT first = font.GetHandle();
  ASSERT_TRUE(first);
  EXPECT_EQ(first, font.GetHandle());
  font.SetWeight(700);
  HFONT second = font.GetHandle();
  EXPECT_EQ(0u, GetObjectType(first));
  EXPECT_EQ(700, Read(second).lfWeight);
  // After detaching, the handle belongs to the caller, who deletes it below; the description stays
  // in the font, so the clone still has weight 700 and makes a handle of its own.
  HFONT detached = font.DetachHandle();
  EXPECT_EQ(second, detached);
  std::unique_ptr<IFont> clone(font.Clone());
  EXPECT_EQ(700, clone->GetWeight());
  EXPECT_NE(detached, clone->GetHandle());
  EXPECT_EQ(static_cast<DWORD>(OBJ_FONT), GetObjectType(detached));
  DeleteObject(detached);
}

TEST(Font, DefaultFontIsTheStockGuiFont) {
  const LOGFONTA stock = Read(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
  EXPECT_STREQ(stock.lfFaceName, GetDefaultFontDescription().GetFaceName());
  EXPECT_EQ(stock.lfHeight, GetDefaultFont().GetHeight());
  HFONT handle = GetDefaultFont().GetHandle();
  ASSERT_TRUE(handle);
  EXPECT_NE(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), handle);
  // The temporary finds the default font's entry in the shared manager through an equal
  // description.
  EXPECT_EQ(handle, CSharedFont(GetDefaultFont(), CFontManager::Instance()).GetHandle());
}

}  // namespace
