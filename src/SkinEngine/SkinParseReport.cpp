/*
 * Turns the messages collected while parsing a skin into at most one report box. The most severe
 * kind that may be shown picks the heading, caption and icon, and the lines are then gathered kind
 * by kind from the log. The display callback does the showing, so this code needs no windowing
 * calls.
 */
#include "SkinEngine/SkinParseReport.h"

#include <string>

namespace Vexa::SkinEngine {

const char* const kSkinParsingErrorCaption = "Skin Parsing Error";
const char* const kSkinParsingWarningCaption = "Skin Parsing Warning";
const char* const kSkinParsingInfoCaption = "Skin Parsing Info";

namespace {

// Appends "\n- " + prefix + text for every message of the kind.
void AppendLines(std::string& text, const CoreUtilities::CMemMessageLog& log, int kind, const char* prefix) {
  // Each call scans the whole log for one kind. A warning logged before an error is therefore
  // still listed after it.
  const CoreUtilities::CMemMessageLog::CMessages& messages = log.GetMessages();
  for (int i = 0; i < messages.GetSize(); ++i) {
    if (messages[i].kind != kind) continue;
    text += "\n- ";
    text += prefix;
    text += messages[i].text.GetText();
  }
}

}  // namespace

bool ReportSkinParseMessages(CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInfo,
                             const CSkinReportDisplay& display) {
  std::string text;
  const char* caption = nullptr;
  unsigned int icon = 0;
  if (log.GetMessageCount(0) > 0) {
    text = "There were errors while parsing the skin:";
    AppendLines(text, log, 0, "error: ");
    if (showWarnings) AppendLines(text, log, 1, "warning: ");
    if (showInfo) AppendLines(text, log, 2, "info: ");
    caption = kSkinParsingErrorCaption;
    icon = kSkinReportIconError;
  } else if (log.GetMessageCount(1) > 0 && showWarnings) {
    text = "There were warnings while parsing the skin:";
    AppendLines(text, log, 1, "warning: ");
    if (showInfo) AppendLines(text, log, 2, "info: ");
    caption = kSkinParsingWarningCaption;
    icon = kSkinReportIconWarning;
  } else {
    // Warnings that are switched off also lead here. The line is logged before the list is built,
    // so that it appears in the box.
    log.Log(2, "Skin parsing successful", 0);
    if (!showInfo) return false;
    text = "Information logged during skin parsing:";
    AppendLines(text, log, 2, "");
    caption = kSkinParsingInfoCaption;
    icon = kSkinReportIconInformation;
  }
  if (!display) return false;
  // The text is a local string, so the display must not keep the pointer after it returns.
  display(text.c_str(), caption, icon);
  return true;
}

}  // namespace Vexa::SkinEngine
