// LOAD_FONT: the skin's font files, counted per process, on the test font
// the build generated (its face name is its own).
#include <windows.h>
#include <gtest/gtest.h>

#include <string>

#include "SkinEngine/CPrivateFontRegistry.h"
#include "SkinEngine/UI/SkinFontRegistry.h"
#include "skin/Support/BoxWatcher.h"
#include "skin/Support/SkinAssets.h"
#include "skin/Support/SkinWindowHost.h"

namespace {

using SkinTest::CAssetSkinFolder;
using SkinWindowTest::CSkinWindowHost;

// Must equal the face name inside the font file, since the lookup below goes by face and not by
// file name.
const char kFace[] = "Vexa Test Squares";

// Being called at all means that the face exists; returning 0 ends the enumeration there.
int CALLBACK NoteFace(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

// Whether this process can use the test font's face.
bool FaceInstalled() {
  LOGFONTA query = {};
  // Lists the face whatever its character set; a specific one could miss it.
  query.lfCharSet = DEFAULT_CHARSET;
  lstrcpynA(query.lfFaceName, kFace, LF_FACESIZE);
  bool found = false;
  HDC dc = GetDC(nullptr);
  EnumFontFamiliesExA(dc, &query, &NoteFace, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, dc);
  return found;
}

// Counts are kept by file path, so the path given here must be the one the skin loads.
int References(const std::string& path) {
  return Vexa::SkinEngine::GetPrivateFontRegistry().GetReferenceCount(path.c_str());
}

TEST(SkinFontLoad, TwoLoadsOfOneFileAreOneRegistrationHeldUntilTheLastSkinGoes) {
  ASSERT_FALSE(FaceInstalled()) << "the test font must not come from the system";
  CAssetSkinFolder folder("load_font_twice");
  ASSERT_TRUE(folder.CopyAsset("VexaTestSquares.ttf"));
  // This skin names the font twice, so one load takes two references.
  const std::string skin = folder.CopySkin("text/load_font_twice.xml");
  const std::string font = folder.Path("VexaTestSquares.ttf");
  {
    CSkinWindowHost first;
    first.skin.SetShowReport(false);
    ASSERT_TRUE(first.LoadPath(skin));
    EXPECT_TRUE(FaceInstalled());
    EXPECT_EQ(2, References(font)) << "one registration, two references";
    {
      // The inner scope decides when the second window goes. The count runs 2, 4 with both loaded,
      // 2 after the first unloads, and 0 once the second is destroyed.
      CSkinWindowHost second;
      second.skin.SetShowReport(false);
      ASSERT_TRUE(second.LoadPath(skin));
      EXPECT_EQ(4, References(font));
      first.Unload();
      EXPECT_EQ(2, References(font));
      EXPECT_TRUE(FaceInstalled()) << "the other skin window still holds the font";
    }
    EXPECT_EQ(0, References(font));
    EXPECT_FALSE(FaceInstalled()) << "the last skin removed the font";
  }
}

// Both faults sit in one skin and both messages are looked for in one box, so the load must go on
// past the first error to find the second.
TEST(SkinFontLoad, AMissingFileAttributeAndAFileWithoutFontsAreErrors) {
  VexaTest::CInputLock lock;
  CAssetSkinFolder folder("load_font_bad");
  ASSERT_TRUE(folder.CopyAsset("plain.bmp"));
  const std::string skin = folder.CopySkin("text/load_font_bad.xml");
  CSkinWindowHost host;
  VexaTest::CBoxWatcher watcher("Skin Parsing Error");
  EXPECT_FALSE(host.LoadPath(skin));
  watcher.Wait();
  ASSERT_TRUE(watcher.Found());
  const std::string text = watcher.Text();
  EXPECT_NE(std::string::npos, text.find("\n- error: Cannot load font. \"file\" attribute missing.")) << text;
  EXPECT_NE(std::string::npos, text.find("\n- error: Could not load font " + folder.Path("plain.bmp")))
      << text;
  EXPECT_EQ(0, References(folder.Path("plain.bmp"))) << "no reference for a file that added nothing";
}

}  // namespace
