#include "DataModel/Objects/CStringInfo.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

void CStringInfo::CopyFrom(const IConstStringInfo& source) {
  // The default first: CObjectInfo::Assign notifies, and a listener must see
  // the whole copy.
  m_defaultValue.Assign(source.GetDefaultValue());
  Assign(source);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
