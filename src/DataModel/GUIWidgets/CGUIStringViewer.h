#pragma once

#include "DataModel/Controls/CStringViewer.h"
#include "DataModel/GUIWidgets/TViewerLightWidget.h"
#include "Graphics/Win32/CTextDrawer.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A string object shown read-only ("TEXT" with "string_id"): a
// string viewer on the object (not owned; null binds the placeholder string)
// and a transparent text drawer on it, redrawn and re-measured whenever the
// text changes. Font, colour, alignment and sizing are set on
// GetTextDrawer; GetViewer re-binds. GUI thread only.
class CGUIStringViewer : public TViewerLightWidget<Controls::CStringViewer, Graphics::CTextDrawer> {
 public:
  explicit CGUIStringViewer(const Objects::IConstCaptureString* text);

  Graphics::CTextDrawer& GetTextDrawer() { return m_graphics; }
};

}  // namespace Vexa::DataModel::GUIWidgets
