#pragma once

#include <list>

#include "Core/ICommand.h"
#include "Core/IEventProvider.h"

namespace Vexa::GUI {

class IButton;

// Keeps one push button of a top-level window marked as the default
// (BS_DEFPUSHBUTTON) and moves the mark to a registered button whenever that
// button gains or loses the focus. Every window owns one; Return in the window
// clicks GetDefaultButton. A button is registered the first time it is made
// the default and stays registered until it is deleted (the manager hears a
// CWidgetRoot's deletion event) or the manager goes. GUI thread only.
class CDefaultButtonManager {
 public:
  // Heard on a registered button's focus-changed event: makes it the default.
  class CButtonFocusCommand : public virtual Core::ICommand {
   public:
    CButtonFocusCommand(CDefaultButtonManager& manager, IButton* button)
        : m_manager(manager), m_pButton(button) {}
    void Execute() override;

   private:
    CDefaultButtonManager& m_manager;
    IButton* m_pButton;
  };

  CDefaultButtonManager();
  // Releases the listeners of every button still registered.
  ~CDefaultButtonManager();
  CDefaultButtonManager(const CDefaultButtonManager&) = delete;
  CDefaultButtonManager& operator=(const CDefaultButtonManager&) = delete;

  // Null: no current default, no style changes. Otherwise registers the
  // button when new, clears the mark of the current default, marks the
  // button (also when it is the current one) and makes it current.
  void SetDefaultButton(IButton* button);
  // The current default button, or null.
  IButton* GetDefaultButton() const { return m_pDefault; }
  // Registered buttons (one registration per button).
  int GetRegistrationCount() const { return static_cast<int>(m_registrations.size()); }

 private:
  struct SRegistration {
    IButton* pButton;
    Core::ICommand* pFocusCommand;
    Core::IEventProvider* pFocusEvent;
    // Null for a button that is not a CWidgetRoot (no deletion event).
    Core::ICommand* pDeletionCommand;
    Core::IEventProvider* pDeletionEvent;
  };
  class CButtonDeletionCommand;

  void Register(IButton* button);
  // The button is being deleted: its registration goes, and the current
  // default too when it was that button.
  void Forget(IButton* button);

  IButton* m_pDefault;
  std::list<SRegistration> m_registrations;
};

}  // namespace Vexa::GUI
