#pragma once

#include "Core/ICommand.h"

namespace Vexa::Core {

// An argument-less command that runs an embedded argument command
// (TArgCommand or TConstArgCommand) with an argument stored at construction,
// so that a call with an argument can be posted like any ICommand.
// A value argument is copied; a reference argument stays a reference, so the
// referred object must outlive every execution.
template <class K>
class TArgCommandWrapper : public virtual ICommand {
 public:
  using Argument = typename K::Argument;

  TArgCommandWrapper(typename K::TargetPointer target, typename K::MemberFunction function, Argument argument)
      : m_command(target, function), m_argument(argument) {}

  void Execute() override { m_command.Execute(m_argument); }

 private:
  K m_command;
  Argument m_argument;
};

}  // namespace Vexa::Core
