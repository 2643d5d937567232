#include "GUI/CWin32ThreadInvoker.h"

#include "Core/CAutoLock.h"
#include "GUI/CWin32WindowClassManager.h"
#include "GUI/GUIModule.h"

namespace Vexa::GUI {

namespace {

void DeleteOwned(Core::ICommand* command, bool owned) {
  if (owned) delete command;
}

}  // namespace

CWin32ThreadInvokerBase::CWin32ThreadInvokerBase() : m_targetWindow(nullptr) {}

CWin32ThreadInvokerBase::~CWin32ThreadInvokerBase() { Purge(); }

bool CWin32ThreadInvokerBase::Invoke(Core::ICommand* command, bool owned) {
  return Deliver(command, owned, true);
}

bool CWin32ThreadInvokerBase::PostInvoke(Core::ICommand* command, bool owned) {
  return Deliver(command, owned, false);
}

bool CWin32ThreadInvokerBase::Deliver(Core::ICommand* command, bool owned, bool wait) {
  const HWND target = m_targetWindow.load();
  if (!IsWindow(target)) {
    DeleteOwned(command, owned);
    return false;
  }
  CInvocationBlock* block = new CInvocationBlock(command, owned);
  CInvocationBlock::EOutcome outcome = CInvocationBlock::kPending;
  block->pOutcome = &outcome;
  {
    Core::CAutoLock lock(&m_queueLock);
    m_pending.insert(block);
  }
  const WPARAM address = reinterpret_cast<WPARAM>(block);
  const LPARAM tag = static_cast<LPARAM>(kInvocationGuardTag);
  bool delivered;
  if (wait) {
    SendInvocation(target, address, tag);
    delivered = true;
  } else {
    delivered = PostInvocation(target, address, tag);
  }

  // The block can be read only while it is pending: Run or a purge may have
  // freed it already, and then it said so through the outcome.
  Core::CAutoLock lock(&m_queueLock);
  if (outcome != CInvocationBlock::kPending) return outcome == CInvocationBlock::kRan;
  if (delivered && !wait) {
    // Queued: Run takes it from here, after this frame is gone.
    block->pOutcome = nullptr;
    return true;
  }
  // A send that came back unrun (the window went away between the check and
  // the send) or a failed post: the block would never run, so free it now.
  m_pending.erase(block);
  delete block;
  return false;
}

void CWin32ThreadInvokerBase::SendInvocation(HWND window, WPARAM block, LPARAM tag) {
  SendMessageA(window, kInvocationMessage, block, tag);
}

bool CWin32ThreadInvokerBase::PostInvocation(HWND window, WPARAM block, LPARAM tag) {
  return PostMessageA(window, kInvocationMessage, block, tag) != 0;
}

bool CWin32ThreadInvokerBase::TakePending(CInvocationBlock* block, CInvocationBlock::EOutcome outcome) {
  Core::CAutoLock lock(&m_queueLock);
  auto found = m_pending.find(block);
  if (found == m_pending.end()) return false;
  m_pending.erase(found);
  if (block->pOutcome) *block->pOutcome = outcome;
  block->pOutcome = nullptr;
  return true;
}

bool CWin32ThreadInvokerBase::Run(CInvocationBlock* block) {
  if (!block) return false;
  Core::CAutoLock run(&m_runLock);
  // Looked up by address before anything is read: a purged block is gone.
  if (!TakePending(block, CInvocationBlock::kRan)) return true;
  if (block->tag == kInvocationGuardTag && block->command.Get()) block->command->Execute();
  delete block;
  return true;
}

void CWin32ThreadInvokerBase::Purge() {
  Core::CAutoLock run(&m_runLock);
  Core::CAutoLock lock(&m_queueLock);
  for (CInvocationBlock* block : m_pending) {
    if (block->pOutcome) *block->pOutcome = CInvocationBlock::kPurged;
    delete block;
  }
  m_pending.clear();
}

const char* const CWin32ThreadInvoker::kWindowClassSuffix = "::_Vexa_GUI_ThreadInvokerWindow64_";

CWin32ThreadInvoker::CWin32ThreadInvoker(HWND owner) { SetOwnerWindow(owner); }

CWin32ThreadInvoker::~CWin32ThreadInvoker() { SetOwnerWindow(nullptr); }

void CWin32ThreadInvoker::SetOwnerWindow(HWND owner) {
  const HWND current = GetTargetWindow();
  if (!owner) {
    if (current) DestroyWindow(current);
    SetTargetWindow(nullptr);
    Purge();
    return;
  }
  if (current && IsWindow(current)) return;

  const std::string className = MakeWindowClassName(kWindowClassSuffix);
  const HINSTANCE module = GetModuleInstance();
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = ThreadInvokerWindowProc;
  windowClass.hInstance = module;
  windowClass.lpszClassName = className.c_str();
  // False once the class exists: the first invoker of the process registered it.
  CWin32WindowClassManager::GetInstance().RegisterWindowClass(windowClass);
  HWND window =
      CreateWindowExA(0, className.c_str(), "", WS_DISABLED, 0, 0, 0, 0, owner, nullptr, module, this);
  SetTargetWindow(window);
}

void CWin32ThreadInvoker::OnWindowDestroyed(HWND window) {
  if (GetTargetWindow() != window) return;
  SetTargetWindow(nullptr);
  // Nothing can reach those blocks any more.
  Purge();
}

LRESULT CALLBACK ThreadInvokerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    const CREATESTRUCTA* create = reinterpret_cast<const CREATESTRUCTA*>(lParam);
    SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  } else {
    CWin32ThreadInvoker* invoker =
        reinterpret_cast<CWin32ThreadInvoker*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (invoker) {
      if (CWin32ThreadInvokerBase::IsInvocationMessage(message, lParam)) {
        invoker->Run(reinterpret_cast<CInvocationBlock*>(wParam));
      } else if (message == WM_NCDESTROY) {
        SetWindowLongPtrA(window, GWLP_USERDATA, 0);
        invoker->OnWindowDestroyed(window);
      }
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace Vexa::GUI
