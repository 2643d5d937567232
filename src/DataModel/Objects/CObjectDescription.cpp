/*
 * Both setters store their copy of the text before notifying, so a listener that reads it back
 * gets the new one.
 */
#include "DataModel/Objects/CObjectDescription.h"

namespace Vexa::DataModel::Objects {

CObjectDescription::~CObjectDescription() = default;

void CObjectDescription::SetName(const char* name) {
  m_name.Set(name);
  NotifyInfoChanged();
}

void CObjectDescription::SetComment(const char* comment) {
  m_comment.Set(comment);
  NotifyInfoChanged();
}

}  // namespace Vexa::DataModel::Objects
