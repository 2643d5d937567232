#pragma once

#include "CoreUtilities/CMemMessageLog.h"

namespace Vexa::GUI {
class IWidget;
}  // namespace Vexa::GUI
namespace Vexa::SkinEngine {

// The parse report (SkinParseReport.h) shown as a real message box through
// the toolkit's wrapper (inside the module's activation context), owned by
// the widget's native window; a null owner or one without a window gives a
// box without owner. GUI thread; returns when the user closed the box. True
// when a box was shown.
bool ShowSkinParseReport(const GUI::IWidget* owner, CoreUtilities::CMemMessageLog& log, bool showWarnings,
                         bool showInfo);

}  // namespace Vexa::SkinEngine
