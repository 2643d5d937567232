#include "System/CThread.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <unordered_map>

namespace Vexa::System {

namespace {

// One started thread as its handle sees it. The std::thread is detached at
// once: waiting goes through this state, so a closed handle leaves the thread
// running, as a closed kernel handle would.
struct SThreadState {
  std::mutex mutex;
  std::condition_variable ended;
  bool done = false;
  uint32_t exitCode = 0;
};

using SHandle = std::shared_ptr<SThreadState>;

SHandle& HandleOf(void* handle) { return *static_cast<SHandle*>(handle); }

// Ids are handed out by us, never reused, so 0 always means "no thread".
std::atomic<uint32_t> g_nextThreadId{1};
thread_local uint32_t t_threadId = 0;

uint32_t NewThreadId() {
  uint32_t id = g_nextThreadId.fetch_add(1);
  if (id == 0) id = g_nextThreadId.fetch_add(1);
  return id;
}

// Live threads by id, for WaitForThread.
struct SRegistry {
  std::mutex mutex;
  std::unordered_map<uint32_t, std::weak_ptr<SThreadState>> threads;
};

SRegistry& Registry() {
  static SRegistry* registry = new SRegistry;  // outlives threads still ending at exit
  return *registry;
}

void Register(uint32_t id, const SHandle& state) {
  SRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.threads[id] = state;
}

void Unregister(uint32_t id) {
  SRegistry& registry = Registry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  registry.threads.erase(id);
}

void WaitEnded(SThreadState& state) {
  std::unique_lock<std::mutex> lock(state.mutex);
  state.ended.wait(lock, [&state] { return state.done; });
}

}  // namespace

CThread::Handle CThread::Start() {
  ReleaseHandle();
  SHandle state = std::make_shared<SThreadState>();
  const uint32_t id = NewThreadId();
  const uint32_t previousId = m_threadId.exchange(id);
  const Routine routine = m_routine;
  void* userData = m_pUserData;
  Register(id, state);
  try {
    std::thread thread([state, id, routine, userData] {
      t_threadId = id;
      const uint32_t code = routine && routine(userData) ? 1 : 0;
      {
        std::lock_guard<std::mutex> lock(state->mutex);
        state->done = true;
        state->exitCode = code;
      }
      state->ended.notify_all();
      Unregister(id);
    });
    thread.detach();
  } catch (const std::system_error&) {
    Unregister(id);
    m_threadId.store(previousId);
    return nullptr;
  }
  m_hThread = new SHandle(state);
  return m_hThread;
}

bool CThread::Terminate() {
  // No forced termination of a thread exists here that leaves the process sound.
  return false;
}

CThread::EWaitResult CThread::Wait(int milliseconds) {
  if (!m_hThread) return eWaitFailed;
  SThreadState& state = *HandleOf(m_hThread);
  if (milliseconds < 0) {
    WaitEnded(state);
    return eWaitSignalled;
  }
  std::unique_lock<std::mutex> lock(state.mutex);
  const bool done =
      state.ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [&state] { return state.done; });
  return done ? eWaitSignalled : eWaitTimedOut;
}

bool CThread::GetExitCode(uint32_t& exitCode) const {
  if (!m_hThread) return false;
  SThreadState& state = *HandleOf(m_hThread);
  std::lock_guard<std::mutex> lock(state.mutex);
  if (!state.done) return false;
  exitCode = state.exitCode;
  return true;
}

void CThread::ReleaseHandle() {
  delete static_cast<SHandle*>(m_hThread);
  m_hThread = nullptr;
}

uint32_t CThread::GetCurrentThreadId() {
  if (t_threadId == 0) t_threadId = NewThreadId();
  return t_threadId;
}

bool CThread::WaitForThread(uint32_t threadId) {
  SHandle state;
  {
    SRegistry& registry = Registry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = registry.threads.find(threadId);
    if (found != registry.threads.end()) state = found->second.lock();
  }
  if (!state) return false;
  WaitEnded(*state);
  return true;
}

}  // namespace Vexa::System
