#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "Core/ICommand.h"
#include "System/IThreadInvoker.h"

namespace VexaTest {

// Stands in for the GUI thread's invoker: the thread that creates it is "the
// GUI thread", and queued commands run only when that thread calls Pump.
// Invoke on that thread runs at once; from another thread it queues and waits
// for the pump. While unavailable (no window) both calls refuse the command,
// deleting it when owned. Commands left queued are deleted (when owned)
// without running.
class CPumpedInvoker : public Vexa::System::IThreadInvoker {
 public:
  CPumpedInvoker() : m_owner(std::this_thread::get_id()) {}

  ~CPumpedInvoker() override {
    for (SQueued& queued : m_queue)
      if (queued.owned) delete queued.command;
  }

  bool Invoke(Vexa::Core::ICommand* command, bool owned) override {
    if (!IsAvailable()) return Refuse(command, owned);
    if (std::this_thread::get_id() == m_owner) {
      command->Execute();
      if (owned) delete command;
      return true;
    }
    bool done = false;
    std::unique_lock<std::mutex> lock(m_mutex);
    m_queue.push_back(SQueued{command, owned, &done});
    m_changed.wait(lock, [&done] { return done; });
    return true;
  }

  bool PostInvoke(Vexa::Core::ICommand* command, bool owned) override {
    if (!IsAvailable()) return Refuse(command, owned);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_queue.push_back(SQueued{command, owned, nullptr});
    ++m_posted;
    return true;
  }

  // Runs the commands queued when it is called, in order; returns how many.
  int Pump() {
    std::deque<SQueued> batch;
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      batch.swap(m_queue);
    }
    for (SQueued& queued : batch) {
      queued.command->Execute();
      if (queued.owned) delete queued.command;
      if (queued.pDone) {
        std::lock_guard<std::mutex> lock(m_mutex);
        *queued.pDone = true;
        m_changed.notify_all();
      }
    }
    return static_cast<int>(batch.size());
  }

  int GetQueuedCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return static_cast<int>(m_queue.size());
  }

  // Posts accepted so far.
  int GetPostedCount() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_posted;
  }

  void SetAvailable(bool available) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_available = available;
  }

 private:
  struct SQueued {
    Vexa::Core::ICommand* command;
    bool owned;
    bool* pDone;
  };

  bool IsAvailable() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_available;
  }

  static bool Refuse(Vexa::Core::ICommand* command, bool owned) {
    if (owned) delete command;
    return false;
  }

  const std::thread::id m_owner;
  mutable std::mutex m_mutex;
  std::condition_variable m_changed;
  std::deque<SQueued> m_queue;
  int m_posted = 0;
  bool m_available = true;
};

}  // namespace VexaTest
