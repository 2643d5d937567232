#pragma once

#include "Core/TCommand.h"
#include "System/IThreadInvoker.h"

namespace Vexa::System {

// A command whose Execute, from any thread, posts the bound member call to an
// invoker and returns at once; the call then runs on the invoker's thread.
// The embedded command is posted without ownership, so this object, its
// target and the invoker must outlive every posting it made.
template <class T>
class TAsyncCommand : public virtual Core::ICommand {
 public:
  TAsyncCommand(IThreadInvoker* invoker, T* target, typename Core::TCommand<T>::MemberFunction function)
      : m_command(target, function), m_pInvoker(invoker) {}

  void Execute() override { m_pInvoker->PostInvoke(&m_command, false); }

 private:
  Core::TCommand<T> m_command;
  IThreadInvoker* m_pInvoker;
};

}  // namespace Vexa::System
