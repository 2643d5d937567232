/*
 * Carries ticks from the base provider's thread to the invoker's thread. Each command has an
 * adapter that the base provider ticks; the adapter posts a CPostedTick, which calls OnTick to
 * mark the adapter ready and run the command. Both threads share the ready flag under the
 * adapter's lock.
 */
#include "System/CTimerWithThreadSynchronization.h"

#include "Core/CAutoLock.h"

namespace Vexa::System {

namespace {

const int kMaxDroppedTicks = 16;

}  // namespace

class CTimerWithThreadSynchronization::CPostedTick : public virtual Core::ICommand {
 public:
  CPostedTick(std::shared_ptr<SLink> link, Core::ICommand* command)
      : m_link(std::move(link)), m_pCommand(command) {}

  void Execute() override {
    // The link is shared and outlives the owner: once the destructor has stored null, an execution
    // still queued does nothing.
    if (CTimerWithThreadSynchronization* owner = m_link->owner.load()) owner->OnTick(m_pCommand);
  }

 private:
  std::shared_ptr<SLink> m_link;
  Core::ICommand* m_pCommand;
};

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::CThreadSyncCommandAdapter(
    Core::ICommand* command, CTimerWithThreadSynchronization* owner)
    : m_pCommand(command), m_pOwner(owner), m_ready(true), m_dropCount(0) {}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::Execute() {
  {
    Core::CAutoLock lock(&m_lock);
    // With an execution pending, ticks 1 to 16 are dropped and the 17th posts again, so an
    // execution that never arrives does not silence the timer for good.
    if (!m_ready && m_dropCount < kMaxDroppedTicks) {
      ++m_dropCount;
      return;
    }
    // Cleared before posting: the invoker's thread may run OnTick before PostInvoke returns, and
    // the true it sets must not be overwritten.
    m_ready = false;
    m_dropCount = 0;
  }
  Core::ICommand* tick = new CPostedTick(m_pOwner->m_link, m_pCommand);
  if (!m_pOwner->m_pInvoker->PostInvoke(tick, true)) {
    // Refused (and deleted): nothing is pending, so the next tick may post.
    Core::CAutoLock lock(&m_lock);
    m_ready = true;
  }
}

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* baseProvider,
                                                                 IThreadInvoker* invoker)
    : m_pBaseProvider(baseProvider), m_pInvoker(invoker), m_link(std::make_shared<SLink>()) {
  m_link->owner.store(this);
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization() {
  m_link->owner.store(nullptr);
  for (auto& entry : m_adapters) delete entry.second;
  m_adapters.clear();
}

void CTimerWithThreadSynchronization::AddTimer(int milliseconds, Core::ICommand* command) {
  if (!command) return;
  CThreadSyncCommandAdapter*& adapter = m_adapters[command];
  // A command added again keeps its adapter, so its ticks share one pending state.
  if (!adapter) adapter = new CThreadSyncCommandAdapter(command, this);
  m_pBaseProvider->AddTimer(milliseconds, adapter);
}

void CTimerWithThreadSynchronization::RemoveTimer(Core::ICommand*& command, bool destroy) {
  auto found = m_adapters.find(command);
  if (found != m_adapters.end()) {
    Core::ICommand* adapter = found->second;
    m_adapters.erase(found);
    // The base provider waits for a running tick of the adapter, then deletes it.
    m_pBaseProvider->RemoveTimer(adapter, true);
  }
  if (destroy) {
    delete command;
    command = nullptr;
  }
}

void CTimerWithThreadSynchronization::OnTick(Core::ICommand* command) {
  if (!command) return;
  // The pointer is only looked up here, not followed, because the command may have been deleted
  // along with its timer.
  auto found = m_adapters.find(command);
  if (found == m_adapters.end()) return;  // removed after the tick was posted
  {
    Core::CAutoLock lock(&found->second->m_lock);
    // Set before the command runs, since the command may remove its own timer and the adapter with
    // it. A tick during a long command can therefore queue one more execution.
    found->second->m_ready = true;
  }
  command->Execute();
}

}  // namespace Vexa::System
