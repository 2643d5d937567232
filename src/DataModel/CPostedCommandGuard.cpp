/*
 * Wraps each posted command in a ticket that checks a shared revoked flag before running it.
 * Execute and Revoke take the same lock, so the check and the command cannot be split by a Revoke
 * from another thread.
 */
#include "DataModel/CPostedCommandGuard.h"

#include "Core/CAutoLock.h"
#include "System/CCriticalSection.h"

namespace Vexa::DataModel {

struct CPostedCommandGuard::SState {
  // Re-entrant, so that a command may destroy the guard's owner.
  System::CCriticalSection lock;
  bool revoked = false;
};

class CPostedCommandGuard::CTicket : public Core::ICommand {
 public:
  CTicket(const std::shared_ptr<SState>& state, Core::ICommand* command)
      : m_pState(state), m_pCommand(command) {}

  void Execute() override {
    // Held until the command returns, which makes Revoke wait for it.
    Core::CAutoLock lock(&m_pState->lock);
    if (!m_pState->revoked) m_pCommand->Execute();
  }

 private:
  // Shared ownership keeps lock and flag valid for tickets that outlive the guard.
  std::shared_ptr<SState> m_pState;
  Core::ICommand* m_pCommand;
};

CPostedCommandGuard::CPostedCommandGuard() : m_pState(std::make_shared<SState>()) {}

CPostedCommandGuard::~CPostedCommandGuard() { Revoke(); }

bool CPostedCommandGuard::Post(System::IThreadInvoker* invoker, Core::ICommand* command) {
  if (!invoker || !command) return false;
  // The invoker deletes the ticket, also when it refuses it.
  return invoker->PostInvoke(new CTicket(m_pState, command), true);
}

void CPostedCommandGuard::Revoke() {
  Core::CAutoLock lock(&m_pState->lock);
  m_pState->revoked = true;
}

}  // namespace Vexa::DataModel
