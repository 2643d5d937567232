/*
 * Checks how the real skin data gives back fonts and light widgets. A font reference is taken from
 * the process-wide registry by the test itself; AddFontFile only makes the skin responsible for
 * one release, which Clear performs. The registry's count therefore shows whether acquires and
 * releases match.
 */
#include "SkinEngine/UI/CGUISkinData.h"

#include <windows.h>
#include <gtest/gtest.h>

#include "GUI/LightWidgets/CGraphicsLightWidget.h"
#include "SkinEngine/UI/SkinFontRegistry.h"

using Vexa::SkinEngine::CGUISkinData;
using Vexa::SkinEngine::GetPrivateFontRegistry;

namespace {

// A font file of the machine (Debian's DejaVu fonts), through Wine's Z: drive.
const char* const kFontFile = "Z:\\usr\\share\\fonts\\truetype\\dejavu\\DejaVuSansMono.ttf";

bool FileExists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

TEST(CGUISkinData, TwoSkinsUsingOneFontFileDoNotRemoveEachOthersFont) {
  if (!FileExists(kFontFile)) GTEST_SKIP() << "no font file at " << kFontFile;
  CGUISkinData first(nullptr, nullptr, nullptr);
  CGUISkinData second(nullptr, nullptr, nullptr);
  // Acquire comes before AddFontFile each time, so that every release done by Clear has a
  // reference to give back.
  ASSERT_TRUE(GetPrivateFontRegistry().Acquire(kFontFile));
  first.AddFontFile(kFontFile);
  // The second editor names the file in another case.
  ASSERT_TRUE(
      GetPrivateFontRegistry().Acquire("z:\\USR\\share\\fonts\\truetype\\dejavu\\DejaVuSansMono.ttf"));
  second.AddFontFile("z:\\USR\\share\\fonts\\truetype\\dejavu\\DejaVuSansMono.ttf");
  // Both spellings count towards one entry, so the registry does not tell paths apart by case.
  EXPECT_EQ(2, GetPrivateFontRegistry().GetReferenceCount(kFontFile));

  first.Clear();
  EXPECT_EQ(1, GetPrivateFontRegistry().GetReferenceCount(kFontFile)) << "the other skin still uses the font";
  second.Clear();
  EXPECT_EQ(0, GetPrivateFontRegistry().GetReferenceCount(kFontFile));
  // The call returns 0 when there is nothing to remove, so the font was really unregistered and
  // not just uncounted.
  EXPECT_EQ(0, RemoveFontResourceExA(kFontFile, FR_PRIVATE, nullptr)) << "the last release removed it";
}

TEST(CGUISkinData, AFontFileAddedTwiceIsReleasedTwice) {
  if (!FileExists(kFontFile)) GTEST_SKIP() << "no font file at " << kFontFile;
  CGUISkinData skin(nullptr, nullptr, nullptr);
  for (int i = 0; i < 2; ++i) {
    ASSERT_TRUE(GetPrivateFontRegistry().Acquire(kFontFile));
    // The path is stored twice, once per reference; merging the two entries would leave the count
    // at 1 after Clear.
    skin.AddFontFile(kFontFile);
  }
  skin.Clear();
  EXPECT_EQ(0, GetPrivateFontRegistry().GetReferenceCount(kFontFile));
  EXPECT_EQ(0, RemoveFontResourceExA(kFontFile, FR_PRIVATE, nullptr));
}

TEST(CGUISkinData, LightWidgetsAreTakenOutOfTheirParentAndDeleted) {
  using Vexa::GUI::LightWidgets::CGraphicsLightWidget;
  CGraphicsLightWidget parent(nullptr);
  CGraphicsLightWidget* child = new CGraphicsLightWidget(nullptr);
  child->SetParent(&parent, false);
  ASSERT_EQ(&parent, child->GetParent());
  CGUISkinData skin(nullptr, nullptr, nullptr);
  skin.AddDeletableInterface(child);
  // Only takes the child out of its parent. It is still alive for the next check, and Clear then
  // deletes it, so the test must not.
  skin.Disconnect();
  EXPECT_EQ(nullptr, child->GetParent());
  skin.Clear();
}

}  // namespace
