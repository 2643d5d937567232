/*
 * Execute tests the enabled flag at each call, so a request made while disabled is dropped, not
 * deferred.
 */
#include "DataModel/Objects/CAction.h"

namespace Vexa::DataModel::Objects {

CAction::CAction(Core::ICommand* command, int owned) : m_command(command, owned) {}

void CAction::Execute() {
  if (IsEnabled() && m_command.Get()) m_command->Execute();
}

}  // namespace Vexa::DataModel::Objects
