/*
 * Checks an in-memory message log that stores each record's kind, text and verbosity in logging
 * order. Records enter through Log, are counted or removed by kind, and are dropped on entry when
 * their verbosity exceeds the limit given at construction.
 */
#include "CoreUtilities/CMemMessageLog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Vexa::CoreUtilities::CMemMessageLog;

namespace {

// Joins kind and text, as in "1:a warning", so that one comparison covers order, kind and content.
std::vector<std::string> Texts(const CMemMessageLog& log) {
  std::vector<std::string> texts;
  const CMemMessageLog::CMessages& messages = log.GetMessages();
  for (int i = 0; i < messages.GetSize(); ++i)
    texts.push_back(std::to_string(messages[i].kind) + ":" + messages[i].text.GetText());
  return texts;
}

TEST(CMemMessageLogTest, CountsByKindInLoggingOrder) {
  CMemMessageLog log;
  Vexa::Core::IMessageLog& sink = log;
  sink.Log(0, "first error", 0);
  sink.Log(1, "a warning", 0);
  sink.Log(0, "second error", 0);
  EXPECT_EQ(log.GetMessageCount(0), 2);
  EXPECT_EQ(log.GetMessageCount(1), 1);
  EXPECT_EQ(log.GetMessageCount(2), 0);
  EXPECT_EQ(log.GetMessageCount(), 3);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"0:first error", "1:a warning", "0:second error"}));

  // The argument is a kind and not an index: the second record goes, and the two errors keep their
  // order.
  log.RemoveMessages(1);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"0:first error", "0:second error"}));
  log.RemoveMessages(0);
  EXPECT_EQ(log.GetMessageCount(), 0);
}

TEST(CMemMessageLogTest, KeepsCopiesOfTheTexts) {
  CMemMessageLog log;
  std::string text = "parse error";
  log.Log(0, text.c_str(), 0);
  // Replaces the characters the log was given; a log that kept only the pointer would now show the
  // new text.
  text.assign("overwritten");
  log.Log(2, "", 0);  // an empty text is a record too
  log.Log(2, nullptr, 0);
  EXPECT_EQ(Texts(log), (std::vector<std::string>{"0:parse error", "2:", "2:"}));
  log.Clear();
  EXPECT_EQ(log.GetMessageCount(), 0);
  EXPECT_EQ(log.GetMessages().GetSize(), 0);
}

TEST(CMemMessageLogTest, VerbosityLimit) {
  CMemMessageLog all;
  all.Log(1, "most detailed", 0xFFFFFFFFu);  // not above the maximum
  EXPECT_EQ(all.GetMessageCount(1), 1);

  // The limit is inclusive: with 1, verbosity 1 is kept and 2 is dropped.
  CMemMessageLog brief(1);
  brief.Log(0, "kept", 1);
  brief.Log(0, "dropped", 2);
  EXPECT_EQ(Texts(brief), (std::vector<std::string>{"0:kept"}));
  EXPECT_EQ(brief.GetMessages()[0].verbosity, 1u);
}

}  // namespace
