#pragma once

namespace Vexa::Core {

// A deferred call: listeners, timer payloads and marshalled calls are all commands.
class ICommand {
 public:
  virtual void Execute() = 0;
  virtual ~ICommand() = default;
};

// A command that takes one argument (listeners of argument-carrying events).
template <class A>
class TIArgCommand {
 public:
  virtual void Execute(A argument) = 0;
  virtual ~TIArgCommand() = default;
};

// A command that reports a result (skin element handlers report success).
template <class R>
class TIReturnCommand {
 public:
  virtual R Execute() = 0;
  virtual ~TIReturnCommand() = default;
};

template <class R, class A>
class TIArgReturnCommand {
 public:
  virtual R Execute(A argument) = 0;
  virtual ~TIArgReturnCommand() = default;
};

}  // namespace Vexa::Core
