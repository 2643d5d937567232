/*
 * Checks which message box, if any, follows a skin parse and what the log holds afterwards. A log
 * is filled with messages of kind 0 (error), 1 (warning) or 2 (information) and handed to
 * ReportSkinParseMessages with two switches and a display callback. Errors take precedence over
 * warnings, and warnings over information. A parse without errors or shown warnings gets a success
 * line added to the log. The callback stands in for the real box by recording its arguments, so no
 * window is needed.
 */
#include "SkinEngine/SkinParseReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vexa::CoreUtilities::CMemMessageLog;
using Vexa::SkinEngine::ReportSkinParseMessages;

namespace {

// Copies the texts into strings, so the checks after the call do not depend on how long the
// callback's pointers stay valid.
struct SShownBox {
  std::string text;
  std::string caption;
  unsigned int icon = 0;
  int count = 0;
};

struct SLogged {
  int kind;
  const char* text;
};

// One log, the two switches and the expected outcome. When no box is expected, text, caption and
// icon are not compared.
struct SReportCase {
  const char* name;
  std::vector<SLogged> messages;
  bool showWarnings;
  bool showInfo;
  bool boxShown;
  const char* text;
  const char* caption;
  unsigned int icon;
  bool successLogged;
};

// The information comes first and the errors stand apart, so a list that merely followed the log
// would differ from the expected grouping by kind.
const std::vector<SLogged> kMixed = {
    {2, "Parsing the skin..."}, {0, "PARAM: missing id"}, {1, "x: cannot expose"}, {0, "bad link"}};

// The cases come from the instantiation below, which also supplies their test names.
class SkinParseReport : public testing::TestWithParam<SReportCase> {};

// Messages are grouped as errors, warnings, then information, and keep their log order within a
// group. For kMixed the two errors come first although a warning was logged between them.
TEST_P(SkinParseReport, ChoosesTheBoxAndListsTheMessagesInOrder) {
  const SReportCase& c = GetParam();
  CMemMessageLog log;
  for (const SLogged& m : c.messages) log.Log(m.kind, m.text, 0);
  SShownBox box;
  const bool shown = ReportSkinParseMessages(
      log, c.showWarnings, c.showInfo, [&box](const char* text, const char* caption, unsigned int icon) {
        box.text = text;
        box.caption = caption;
        box.icon = icon;
        ++box.count;
      });
  EXPECT_EQ(c.boxShown, shown);
  // The counter catches a callback that runs twice, which the recorded text alone would not
  // reveal.
  EXPECT_EQ(c.boxShown ? 1 : 0, box.count);
  if (c.boxShown) {
    EXPECT_EQ(c.text, box.text);
    EXPECT_EQ(c.caption, box.caption);
    EXPECT_EQ(c.icon, box.icon);
  }
  const CMemMessageLog::CMessages& kept = log.GetMessages();
  // The report may add at most one message, the success line, and it has to be the last one.
  ASSERT_EQ(static_cast<int>(c.messages.size()) + (c.successLogged ? 1 : 0), kept.GetSize());
  if (c.successLogged) {
    EXPECT_EQ(2, kept[kept.GetSize() - 1].kind);
    EXPECT_STREQ("Skin parsing successful", kept[kept.GetSize() - 1].text.GetText());
  }
}

// The switches filter the lists and can also change the box. With a warning logged but warnings
// off, the parse counts as successful: the information box appears, leaves the warning out and
// lists its lines without the "info:" prefix. With information off as well there is no box, yet
// success is still logged. Errors are shown whatever the switches say.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkinParseReport,
    testing::Values(
        SReportCase{"ErrorsWithEverythingShown", kMixed, true, true, true,
                    "There were errors while parsing the skin:\n- error: PARAM: missing id\n- error: bad link"
                    "\n- warning: x: cannot expose\n- info: Parsing the skin...",
                    "Skin Parsing Error", 0x10, false},
        SReportCase{
            "ErrorsWithWarningsOffListOnlyErrors", kMixed, false, false, true,
            "There were errors while parsing the skin:\n- error: PARAM: missing id\n- error: bad link",
            "Skin Parsing Error", 0x10, false},
        SReportCase{"WarningsShownWithInformation",
                    {{1, "w1"}, {2, "i1"}, {1, "w2"}},
                    true,
                    true,
                    true,
                    "There were warnings while parsing the skin:\n- warning: w1\n- warning: w2\n- info: i1",
                    "Skin Parsing Warning",
                    0x30,
                    false},
        SReportCase{"WarningsHiddenGiveTheInformationBox",
                    {{1, "w1"}, {2, "i1"}},
                    false,
                    true,
                    true,
                    "Information logged during skin parsing:\n- i1\n- Skin parsing successful",
                    "Skin Parsing Info",
                    0x40,
                    true},
        SReportCase{"CleanSkinWithBothSwitchesOffShowsNothingButLogsSuccess",
                    {{2, "i1"}},
                    false,
                    false,
                    false,
                    "",
                    "",
                    0,
                    true},
        SReportCase{
            "WarningsHiddenAndInformationOffShowsNothing", {{1, "w1"}}, false, false, false, "", "", 0, true},
        SReportCase{"EmptyLogWithInformationListsOnlySuccess",
                    {},
                    true,
                    true,
                    true,
                    "Information logged during skin parsing:\n- Skin parsing successful",
                    "Skin Parsing Info",
                    0x40,
                    true}),
    [](const testing::TestParamInfo<SReportCase>& info) { return std::string(info.param.name); });

// Also checks that the log still holds just the one error, so the success line was not added
// behind the box either.
TEST(SkinParseReportDecision, AnErrorBoxNeverCarriesTheSuccessLine) {
  CMemMessageLog log;
  log.Log(0, "broken", 0);
  std::string text;
  ReportSkinParseMessages(log, true, true, [&text](const char* t, const char*, unsigned int) { text = t; });
  EXPECT_EQ(std::string::npos, text.find("Skin parsing successful"));
  EXPECT_EQ(1, log.GetMessageCount());
}

// With a null callback the result is false even though both switches are on.
TEST(SkinParseReportDecision, WithoutDisplayStillLogsSuccess) {
  CMemMessageLog log;
  EXPECT_FALSE(ReportSkinParseMessages(log, true, true, nullptr));
  EXPECT_EQ(1, log.GetMessageCount(2));
}

}  // namespace
