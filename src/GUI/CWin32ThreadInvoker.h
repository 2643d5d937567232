#pragma once

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <set>

#include "Core/TOwnership.h"
#include "System/CCriticalSection.h"
#include "System/IThreadInvoker.h"

namespace Vexa::GUI {

// The private message that carries a block: wParam is the block's address,
// lParam the guard tag. Window procedures act on it only when lParam is the
// tag; anything else is a foreign message and gets default processing.
const UINT kInvocationMessage = 0x8001;  // WM_APP + 1
const uint32_t kInvocationGuardTag = 0x56784931;

// One call on its way to the GUI thread.
struct CInvocationBlock {
  // What became of the block, for the caller that waits on it.
  enum EOutcome { kPending, kRan, kPurged };

  CInvocationBlock(Core::ICommand* c, bool owned) : tag(kInvocationGuardTag), command(c, owned ? 1 : 0) {}

  uint32_t tag;
  // An owned command is deleted with the block.
  Core::TOwnership<Core::ICommand> command;
  // Set, under the queue lock, when the block leaves the pending set; only
  // while the calling thread is still inside Invoke or PostInvoke.
  EOutcome* pOutcome = nullptr;
};

// IThreadInvoker for the GUI: a command travels as a block in a private
// message to a window of the GUI thread, whose procedure calls Run. Blocks
// that were sent or posted and have not run are pending; every block ends
// either run and deleted, or deleted unrun (a purge, a failed send or post).
//
// Any thread may call Invoke and PostInvoke. Commands run on the window's
// thread, one at a time per invoker. Locks: the run lock (held while a block
// runs and while the queue is purged) before the queue lock (held only to
// insert or remove a block, never while sending).
class CWin32ThreadInvokerBase : public virtual System::IThreadInvoker {
 public:
  CWin32ThreadInvokerBase();
  // Purges.
  ~CWin32ThreadInvokerBase() override;

  CWin32ThreadInvokerBase(const CWin32ThreadInvokerBase&) = delete;
  CWin32ThreadInvokerBase& operator=(const CWin32ThreadInvokerBase&) = delete;

  // Runs the command on the window's thread and waits for it: at once when
  // called there. True when the command ran; false (an owned command
  // deleted) when there is no window, or when the window went away or the
  // queue was purged before the block ran. Never call it while holding a
  // lock the GUI thread may take.
  bool Invoke(Core::ICommand* command, bool owned) override;
  // Queues the command and returns at once; it runs at a later message turn.
  // False (an owned command deleted) when there is no window or the post
  // fails.
  bool PostInvoke(Core::ICommand* command, bool owned) override;

  // Called on the window's thread for a 0x8001 message with the guard tag.
  // Only a block still pending is read: it is removed, run and deleted. True
  // for every such message (false only for a null block).
  bool Run(CInvocationBlock* block);
  // Deletes every pending block without running it (owned commands too);
  // waits for a running command first. Call it on the GUI thread.
  void Purge();

  // The message is an invocation message of the framework.
  static bool IsInvocationMessage(UINT message, LPARAM lParam) {
    return message == kInvocationMessage && lParam == static_cast<LPARAM>(kInvocationGuardTag);
  }

  HWND GetTargetWindow() const { return m_targetWindow.load(); }

 protected:
  void SetTargetWindow(HWND window) { m_targetWindow.store(window); }
  // The system calls that carry a block (SendMessageA, PostMessageA); the
  // post answers whether the message was queued.
  virtual void SendInvocation(HWND window, WPARAM block, LPARAM tag);
  virtual bool PostInvocation(HWND window, WPARAM block, LPARAM tag);

 private:
  // Sends or posts a new block; answers whether its command ran (send) or
  // was queued (post).
  bool Deliver(Core::ICommand* command, bool owned, bool wait);
  // Takes the block out of pending when it still is; the caller frees it.
  bool TakePending(CInvocationBlock* block, CInvocationBlock::EOutcome outcome);

  std::atomic<HWND> m_targetWindow;
  std::set<CInvocationBlock*> m_pending;
  System::CCriticalSection m_queueLock;
  System::CCriticalSection m_runLock;
};

// The invoker of a native widget or window: its target is the owner's own
// window, set by the owner once the window exists and cleared (with a purge)
// when it goes. Calls made while there is no window fail and delete owned
// commands.
class CWin32WindowThreadInvoker : public CWin32ThreadInvokerBase {
 public:
  CWin32WindowThreadInvoker() = default;

  // The owner's window, or null (its WM_DESTROY clears it).
  void SetTargetWindow(HWND window) { CWin32ThreadInvokerBase::SetTargetWindow(window); }
  // The owner lets its window go: no target, and what is pending is deleted unrun.
  void Detach() {
    CWin32ThreadInvokerBase::SetTargetWindow(nullptr);
    Purge();
  }
};

// An invoker with a hidden window of its own on the thread that makes it,
// for objects whose windows belong to other code. The hidden window is owned
// by the given window, so it goes with it; the blocks still pending then are
// purged. Made, re-owned and destroyed on the thread whose window it serves.
class CWin32ThreadInvoker : public CWin32ThreadInvokerBase {
 public:
  // With a non-null owner the hidden window is created at once.
  explicit CWin32ThreadInvoker(HWND owner);
  // Destroys the hidden window, then purges.
  ~CWin32ThreadInvoker() override;

  // A non-null owner creates the hidden window (when there is none yet);
  // null destroys it and purges what is pending.
  void SetOwnerWindow(HWND owner);

  // The hidden window's class suffix; the class name is the module handle
  // formatted with "%p" followed by it.
  static const char* const kWindowClassSuffix;

 private:
  friend LRESULT CALLBACK ThreadInvokerWindowProc(HWND, UINT, WPARAM, LPARAM);

  // The hidden window is being destroyed (also with its owner).
  void OnWindowDestroyed(HWND window);
};

// The hidden window's procedure: runs invocation messages that carry the
// guard tag, and always answers with default processing.
LRESULT CALLBACK ThreadInvokerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace Vexa::GUI
