#include "DataModel/Objects/CStringInfo.h"

namespace Vexa::DataModel::Objects {

void CStringInfo::CopyFrom(const IConstStringInfo& source) {
  // The default first: CObjectInfo::Assign notifies, and a listener must see
  // the whole copy.
  m_defaultValue.Assign(source.GetDefaultValue());
  Assign(source);
}

}  // namespace Vexa::DataModel::Objects
