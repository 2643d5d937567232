#pragma once

#include "DataModel/Controls/CStringViewer.h"
#include "DataModel/GUIWidgets/CGUISysStringFineEditDialog.h"
#include "DataModel/GUIWidgets/TFineEditDialogOpener.h"
#include "GUI/CLightWidget.h"
#include "GUI/CMouseTarget.h"
#include "Graphics/Win32/CTextDrawer.h"

namespace Vexa::DataModel::GUIWidgets {

// Windows only. A string object shown like CGUIStringViewer and edited
// ("TEXT_FIELD"): a string control on the writable object (not owned; null
// binds the placeholder string) and a transparent text drawer on it. A left
// click opens the string's fine-edit dialog at the click point (replacing
// one still open); a double click opens nothing. A right button press
// resets the string to its description's default inside one capture and
// goes no further. The dialog goes with the widget. GUI thread only.
class CGUIStringEditableViewer : public GUI::CLightWidget {
 public:
  explicit CGUIStringEditableViewer(Objects::ICaptureString* text);
  ~CGUIStringEditableViewer() override;

  Graphics::I2DGraphics& GetDrawer() override { return m_drawer; }
  GUI::CMouseTarget& GetUserMouseTarget() override { return m_mouse; }

  Controls::CStringControl& GetControl() { return m_control; }
  Graphics::CTextDrawer& GetTextDrawer() { return m_drawer; }

  // The text field's mouse gestures; every event it does not consume goes
  // on to the next target (the light widget's own user target) once.
  class CMouseEvents : public GUI::CMouseTarget {
   public:
    CMouseEvents(GUI::IMouseTarget& next, CGUIStringEditableViewer& owner);

    void OnLeftClick(const GUI::IMouseEvent& event) override;
    void OnRightButtonDown(const GUI::IMouseEvent& event) override;

    // The dialog opened last, or null.
    CGUISysStringFineEditDialog* GetDialog() const { return m_dialog.Get(); }

   private:
    CGUIStringEditableViewer& m_owner;
    TFineEditDialogOpener<CGUISysStringFineEditDialog> m_dialog;
  };

  CMouseEvents& GetMouseEvents() { return m_mouse; }

 private:
  Controls::CStringControl m_control;
  Graphics::CTextDrawer m_drawer;
  CMouseEvents m_mouse;
};

}  // namespace Vexa::DataModel::GUIWidgets
