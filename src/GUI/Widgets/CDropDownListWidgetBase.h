#pragma once

#include "GUI/CWidget.h"

namespace Vexa::Graphics {
class IFont;
}  // namespace Vexa::Graphics
namespace Vexa::GUI::Widgets {

// Hears the user's selection in a drop-down list. A mouse pick gives
// OnSelectionChanged, then OnSelectionConfirmed; the arrow keys on the
// closed list give OnSelectionChanged alone.
class IDropDownListEventsHandler {
 public:
  // The user closed the list on an item (CBN_SELENDOK).
  virtual void OnSelectionConfirmed() = 0;
  // The selection moved to the index (CBN_SELCHANGE).
  virtual void OnSelectionChanged(int index) = 0;
  // The user closed the list without picking (CBN_SELENDCANCEL).
  virtual void OnSelectionCancelled() = 0;
  virtual ~IDropDownListEventsHandler() = default;
};

// A drop-down list over the system's "ComboBox" class (CBS_DROPDOWNLIST, no
// sorting: items keep the order they were added in). Abstract: the derived
// class supplies the handler of the user's selection events. SetSelection,
// for an owner that shows a model value, reaches no handler. Without a
// window the list operations do nothing and answer 0. GUI thread.
class CDropDownListWidgetBase : public CWidget {
 public:
  CDropDownListWidgetBase();
  ~CDropDownListWidgetBase() override;

  // The object that hears the user's selection; not owned.
  virtual IDropDownListEventsHandler& GetEventsHandler() = 0;

  bool CreateNativeWindow(IWidget& parent) override;
  void HandleNativeEvent(INativeEvent& event) override;

  // The number of items.
  int GetCount() const;
  // The selected index, -1 (CB_ERR) when none.
  int GetSelection() const;
  // Silent: no notification, no handler call.
  void SetSelection(int index);
  // Appends an item at the end.
  void AddString(const char* text);
  // Reserves room for the items and their text bytes before many AddString calls.
  void InitStorage(int itemCount, int bytes);
  // Keeps a clone of the font and gives it to the control (creation uses the GUI font).
  void SetFont(const Graphics::IFont& font);

 private:
  Graphics::IFont* m_pFont;
};

}  // namespace Vexa::GUI::Widgets
