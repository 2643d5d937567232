#pragma once

#include <atomic>
#include <cstdint>

#include "Core/ICommand.h"
#include "Core/TOwnership.h"

namespace Vexa::System {

// A kernel thread running a routine with opaque user data. Start, Terminate
// and destruction belong to the owner; the destructor only closes the handle,
// so a thread that still runs goes on unwatched.
class CThread {
 public:
  using Routine = bool (*)(void* userData);
  using Handle = void*;

  enum EWaitResult { eWaitSignalled, eWaitTimedOut, eWaitFailed };

  explicit CThread(void* userData);
  virtual ~CThread();

  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  // Closes the handle of an earlier thread, then starts a new one at once.
  // Returns its handle, or null (id unchanged) when it could not be created.
  virtual Handle Start();
  // Forced termination with exit code 0; nothing in the framework uses it and
  // the POSIX side refuses it (false).
  virtual bool Terminate();
  // Waits for the thread to end; negative waits without limit.
  virtual EWaitResult Wait(int milliseconds);
  virtual uint32_t GetThreadId() const;
  virtual bool IsCurrentThread() const;

  // 1 when the routine returned true, else 0; false while the thread runs or
  // before the first start.
  bool GetExitCode(uint32_t& exitCode) const;

  static uint32_t GetCurrentThreadId();
  // Waits without limit for the thread of that id; returns at once for an id
  // that names no live thread.
  static bool WaitForThread(uint32_t threadId);

 protected:
  void SetRoutine(Routine routine) { m_routine = routine; }

 private:
  void ReleaseHandle();

  Handle m_hThread;
  void* m_pUserData;
  Routine m_routine;
  // Read by other threads (IsCurrentThread) while the owner starts it.
  std::atomic<uint32_t> m_threadId;
};

// A thread whose routine executes one owned command; its exit code is always 0.
// Never destroy it while the command runs: the destructor deletes the command.
class CCommandThread : public CThread {
 public:
  explicit CCommandThread(Core::ICommand* command);
  ~CCommandThread() override;

 private:
  static bool CommandRoutine(void* userData);

  Core::TOwnership<Core::ICommand> m_command;
};

}  // namespace Vexa::System
