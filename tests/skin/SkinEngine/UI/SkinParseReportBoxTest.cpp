/*
 * Logs one broken message per kind and checks the caption, text and owner window of the report box
 * it raises, then checks a log that must raise none. The box watcher is created before the call
 * that shows the box, and its results are read only after Wait has returned. The calls differ in
 * the kind logged and in the flag for information.
 */
#include "SkinEngine/UI/SkinParseReportBox.h"

#include <windows.h>
#include <gtest/gtest.h>

#include "GUI/CWidget.h"
#include "gui/Support/TestWindow.h"
#include "skin/Support/BoxWatcher.h"

using Vexa::CoreUtilities::CMemMessageLog;
using Vexa::SkinEngine::ShowSkinParseReport;

namespace {

// kind goes to Log unchanged, showInfo is the last argument of the call, and caption is handed to
// the watcher as well.
struct SBoxCase {
  const char* name;
  int kind;
  bool showInfo;
  const char* caption;
  const char* text;
};

TEST(SkinParseReportBox, ShowsTheRealBoxWithCaptionAndTextOwnedByTheWidget) {
  VexaTest::CInputLock lock;
  VexaTest::CTestWindow frame;
  ASSERT_TRUE(frame.Handle());
  Vexa::GUI::CCustomWidget owner;
  ASSERT_TRUE(owner.CreateWithOwnClass(frame.Handle(), true, false, 0));
  const SBoxCase cases[] = {
      {"error", 0, false, "Skin Parsing Error", "There were errors while parsing the skin:\n- error: broken"},
      {"warning", 1, false, "Skin Parsing Warning",
       "There were warnings while parsing the skin:\n- warning: broken"},
      {"info", 2, true, "Skin Parsing Info",
       "Information logged during skin parsing:\n- broken\n- Skin parsing successful"},
  };
  for (const SBoxCase& c : cases) {
    SCOPED_TRACE(c.name);
    CMemMessageLog log;
    log.Log(c.kind, "broken", 0);
    VexaTest::CBoxWatcher watcher(c.caption);
    EXPECT_TRUE(ShowSkinParseReport(&owner, log, true, c.showInfo));
    watcher.Wait();
    ASSERT_TRUE(watcher.Found());
    // The static control shows the text with its line breaks.
    EXPECT_EQ(c.text, watcher.Text());
    EXPECT_EQ(frame.Handle(), watcher.Owner()) << "a child owner makes its top-level window the owner";
  }
}

TEST(SkinParseReportBox, ACleanSkinWithoutInformationShowsNoBox) {
  CMemMessageLog log;
  log.Log(2, "Parsing the skin...", 0);
  EXPECT_FALSE(ShowSkinParseReport(nullptr, log, true, false));
  // Only one message was logged above, yet two are counted: the call adds its own, the success
  // line that ends the info case's text.
  EXPECT_EQ(2, log.GetMessageCount(2));
}

}  // namespace
