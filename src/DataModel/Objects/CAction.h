#pragma once

#include "Core/CEnable.h"
#include "Core/ICommand.h"
#include "Core/TOwnership.h"
#include "DataModel/Objects/CActionInfo.h"
#include "DataModel/Objects/IAction.h"

namespace Vexa::DataModel::Objects {

// The plain action: runs its command on Execute while enabled (the initial
// state). It adds no undo, no thread change and no notification of its own;
// a command that must run elsewhere is itself a cross-thread command.
//
//   CAction save(Core::MakeCommand(editor, &CEditor::SavePreset), 1);
//   save.GetWritableInfo().SetName("Save preset");
class CAction : public virtual IAction, public virtual Core::CEnable {
 public:
  // owned 1: the command is destroyed with the action. Null executes nothing.
  CAction(Core::ICommand* command, int owned);
  CAction(const CAction&) = delete;
  CAction& operator=(const CAction&) = delete;
  ~CAction() override = default;

  void Execute() override;
  const IConstActionInfo& GetInfo() const override { return m_info; }

  CActionInfo& GetWritableInfo() { return m_info; }

 private:
  CActionInfo m_info;
  Core::TOwnership<Core::ICommand> m_command;
};

}  // namespace Vexa::DataModel::Objects
