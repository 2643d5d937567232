/*
 * Collects posted commands in m_queue and, at each timer tick, moves them to m_batch and runs them
 * one by one. Register hands this object to the timer provider, which then calls Execute as the
 * timer's command. Posts made while unregistered stay queued.
 */
#include "System/CThreadInvokerSerializer.h"

#include "Core/CAutoLock.h"

namespace Vexa::System {

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* invoker, ITimerProvider* timerProvider)
    : m_pTimerProvider(timerProvider), m_pInvoker(invoker), m_refreshTime(50), m_registered(false) {}

CThreadInvokerSerializer::~CThreadInvokerSerializer() { Clear(); }

bool CThreadInvokerSerializer::Invoke(Core::ICommand* command, bool owned) {
  return m_pInvoker->Invoke(command, owned);
}

bool CThreadInvokerSerializer::PostInvoke(Core::ICommand* command, bool owned) {
  Core::CAutoLock lock(&m_queueLock);
  m_queue.push_back(new CRecord(command, owned ? 1 : 0));
  return true;
}

void CThreadInvokerSerializer::Execute() {
  Core::CAutoLock tick(&m_tickLock);
  {
    // Only this batch: a command that posts again must not hold the tick forever.
    Core::CAutoLock lock(&m_queueLock);
    if (m_queue.empty()) return;
    m_batch.splice(m_batch.end(), m_queue);
  }
  // The flag is read again before each command, so a command that calls Unregister ends the batch
  // after itself.
  while (m_registered.load()) {
    CRecord* record = nullptr;
    {
      Core::CAutoLock lock(&m_queueLock);
      if (m_batch.empty()) break;
      record = m_batch.front();
      m_batch.pop_front();
    }
    if (record->Get()) record->Get()->Execute();
    delete record;
  }
  // Unregistered during the batch: the rest waits, ahead of later posts.
  Core::CAutoLock lock(&m_queueLock);
  // With A, B and C in the batch and D posted during A, an Unregister in A leaves the queue as B,
  // C, D.
  m_queue.splice(m_queue.begin(), m_batch);
}

void CThreadInvokerSerializer::Register() {
  // Set before the timer is added, so that a tick arriving at once already runs its batch.
  m_registered.store(true);
  m_pTimerProvider->AddTimer(m_refreshTime, this);
}

void CThreadInvokerSerializer::Unregister() {
  m_registered.store(false);
  Core::ICommand* self = this;
  m_pTimerProvider->RemoveTimer(self, false);
}

void CThreadInvokerSerializer::SetRefreshTime(int milliseconds) {
  if (milliseconds == m_refreshTime) return;
  m_refreshTime = milliseconds;
  if (m_registered.load()) {
    // The provider is told the period only in AddTimer, so a registered timer is removed and added
    // again.
    Unregister();
    Register();
  }
}

void CThreadInvokerSerializer::Clear() {
  Core::CAutoLock tick(&m_tickLock);
  std::list<CRecord*> discarded;
  {
    Core::CAutoLock lock(&m_queueLock);
    discarded.splice(discarded.end(), m_batch);
    discarded.splice(discarded.end(), m_queue);
  }
  // Outside the queue lock: a deleted command may post again.
  for (CRecord* record : discarded) delete record;
}

}  // namespace Vexa::System
