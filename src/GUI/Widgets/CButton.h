#pragma once

#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "GUI/CWidget.h"
#include "GUI/Widgets/IButton.h"

namespace Vexa::GUI::Widgets {

// A push button over the system's "Button" class, 75 x 23 until laid out.
// Its click event is notified on every click (mouse, Space, Return, Click);
// double clicks are swallowed. Gaining the focus marks it as the default
// button (framed). A text set before the window exists is applied right
// after creation. GUI thread.
class CButton : public CWidget, public virtual IButton {
 public:
  CButton();

  bool CreateNativeWindow(IWidget& parent) override;
  void HandleNativeEvent(INativeEvent& event) override;

  void SetDefault(bool isDefault) override;
  void Click() override;

  // Copies the text; SetWindowTextA when created.
  void SetText(const char* text);
  Core::IEventProvider& GetClickEvent() { return m_clickEvent; }

 private:
  Core::CEventProvider m_clickEvent;
  Core::CCharString m_text;
};

// Shared by the push button and the check box: WM_PAINT with the parent's
// background erase switched on around the default painting.
void PaintWithParentErase(CWidget& control, INativeEvent& event);
// Applies a style bit to a created window; nothing without one.
void SetStyleBit(HWND window, LONG_PTR bit, bool set);

// Creates the control's native "Button" window of the style (inside the
// module's activation context), in the default GUI font, and applies the
// label stored before the window existed. False when no window was made.
bool CreateButtonWindow(CWidget& control, DWORD style, IWidget& parent, const Core::CCharString& label);

// Stores the label; SetWindowTextA when the control is created.
void SetButtonText(CWidget& control, Core::CCharString& label, const char* text);
// InitCommonControlsEx with these classes, or InitCommonControls for 0, from
// the common controls of the module's activation context (version 6).
// Loaded at run time and kept: a static import would bind the whole process
// to one version, and the controls' classes live in that library.
void InitModuleCommonControls(DWORD classes);
// A function of that same library (ImageList_Destroy and the like), or null.
FARPROC ModuleCommonControlsProc(const char* name);

}  // namespace Vexa::GUI::Widgets
