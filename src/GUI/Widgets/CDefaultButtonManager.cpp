#include "GUI/Widgets/CDefaultButtonManager.h"

#include "GUI/CWidgetRoot.h"
#include "GUI/Widgets/IButton.h"

namespace Vexa::GUI {

// Heard on a registered button's deletion event.
class CDefaultButtonManager::CButtonDeletionCommand : public virtual Core::ICommand {
 public:
  CButtonDeletionCommand(CDefaultButtonManager& manager, IButton* button)
      : m_manager(manager), m_pButton(button) {}
  // Forget deletes this command: nothing of it is touched afterwards.
  void Execute() override { m_manager.Forget(m_pButton); }

 private:
  CDefaultButtonManager& m_manager;
  IButton* m_pButton;
};

void CDefaultButtonManager::CButtonFocusCommand::Execute() { m_manager.SetDefaultButton(m_pButton); }

CDefaultButtonManager::CDefaultButtonManager() : m_pDefault(nullptr) {}

CDefaultButtonManager::~CDefaultButtonManager() {
  // The event providers were kept at registration: a button is reached only
  // through its own still-living members.
  for (SRegistration& registration : m_registrations) {
    registration.pFocusEvent->ReleaseListener(registration.pFocusCommand, true);
    if (registration.pDeletionEvent)
      registration.pDeletionEvent->ReleaseListener(registration.pDeletionCommand, true);
  }
  m_registrations.clear();
}

void CDefaultButtonManager::Register(IButton* button) {
  for (const SRegistration& registration : m_registrations)
    if (registration.pButton == button) return;
  SRegistration registration = {button, new CButtonFocusCommand(*this, button),
                                &button->GetFocusChangedEvent(), nullptr, nullptr};
  registration.pFocusEvent->AppendListener(registration.pFocusCommand);
  // Dialogs delete their buttons before the window: without this the
  // destructor would release listeners of freed buttons.
  if (CWidgetRoot* root = dynamic_cast<CWidgetRoot*>(button)) {
    registration.pDeletionCommand = new CButtonDeletionCommand(*this, button);
    registration.pDeletionEvent = &root->GetDeletionEvent();
    registration.pDeletionEvent->AppendListener(registration.pDeletionCommand);
  }
  m_registrations.push_back(registration);
}

void CDefaultButtonManager::Forget(IButton* button) {
  if (m_pDefault == button) m_pDefault = nullptr;
  for (auto it = m_registrations.begin(); it != m_registrations.end(); ++it) {
    if (it->pButton != button) continue;
    SRegistration registration = *it;
    m_registrations.erase(it);
    registration.pFocusEvent->ReleaseListener(registration.pFocusCommand, true);
    if (registration.pDeletionEvent)
      registration.pDeletionEvent->ReleaseListener(registration.pDeletionCommand, true);
    return;
  }
}

void CDefaultButtonManager::SetDefaultButton(IButton* button) {
  if (!button) {
    m_pDefault = nullptr;
    return;
  }
  Register(button);
  if (m_pDefault) m_pDefault->SetDefault(false);
  button->SetDefault(true);
  m_pDefault = button;
}

}  // namespace Vexa::GUI
