/*
 * Shows the result of parsing a skin as a message box. The report function works through the log
 * and calls back with text, caption and icon; the callback maps the icon to one of the toolkit's
 * boxes, over the owner's window or over none.
 */
#include "SkinEngine/UI/SkinParseReportBox.h"

#include "GUI/IWidget.h"
#include "GUI/WindowUtilities.h"
#include "SkinEngine/SkinParseReport.h"

namespace Vexa::SkinEngine {

bool ShowSkinParseReport(const GUI::IWidget* owner, CoreUtilities::CMemMessageLog& log, bool showWarnings,
                         bool showInfo) {
  HWND window = owner ? owner->GetHandle() : nullptr;
  return ReportSkinParseMessages(log, showWarnings, showInfo,
                                 [window](const char* text, const char* caption, unsigned int icon) {
                                   // The warning box takes no caption, so that one is dropped; an
                                   // icon that is neither error nor warning gives the information
                                   // box.
                                   switch (icon) {
                                     case kSkinReportIconError:
                                       GUI::ShowErrorBox(window, text, caption);
                                       break;
                                     case kSkinReportIconWarning:
                                       GUI::ShowSkinWarningBox(window, text);
                                       break;
                                     default:
                                       GUI::ShowInformationBox(window, text, caption);
                                       break;
                                   }
                                 });
}

}  // namespace Vexa::SkinEngine
