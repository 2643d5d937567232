#pragma once

#include <functional>

#include "CoreUtilities/CMemMessageLog.h"

namespace Vexa::SkinEngine {

// The parse report shown after a skin (or a collection item's part of it)
// was read: which box, if any, and what it lists, decided from the levels in
// the log and the skin's two display switches ("show_warnings",
// "show_info"). Portable; the Windows side (UI/SkinParseReportBox.h) shows
// the box through the toolkit's message box wrapper.

// Captions and icons (the MB_ICON values) of the three boxes.
extern const char* const kSkinParsingErrorCaption;
extern const char* const kSkinParsingWarningCaption;
extern const char* const kSkinParsingInfoCaption;
enum ESkinReportIcon : unsigned int {
  kSkinReportIconError = 0x10,
  kSkinReportIconWarning = 0x30,
  kSkinReportIconInformation = 0x40
};

// Receives the box to show; returns when the user closed it.
using CSkinReportDisplay = std::function<void(const char* text, const char* caption, unsigned int icon)>;

// Errors: the error box (errors, then warnings and information when their
// switch is on). Else warnings with show warnings on: the warning box. Else
// "Skin parsing successful" is logged into the log itself, and with show
// information on the information box lists every information message (that
// line last). Messages keep their logging order. True when a box was handed
// to the display (a null display shows nothing but still logs).
bool ReportSkinParseMessages(CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInfo,
                             const CSkinReportDisplay& display);

}  // namespace Vexa::SkinEngine
