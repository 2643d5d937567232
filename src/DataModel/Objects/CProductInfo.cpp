/*
 * Copies the four texts from plain pointers or through another record's getters.
 */
#include "DataModel/Objects/CProductInfo.h"

namespace Vexa::DataModel::Objects {

CProductInfo::CProductInfo(const char* name, const char* version, const char* copyright, const char* comment)
    : m_name(name), m_version(version), m_copyright(copyright), m_comment(comment) {}

CProductInfo::CProductInfo(const IConstProductInfo& source)
    : m_name(source.GetName()),
      m_version(source.GetVersion()),
      m_copyright(source.GetCopyright()),
      m_comment(source.GetComment()) {}

// The cast selects the interface constructor; without it this one would delegate to itself. The
// copy gets its own event.
CProductInfo::CProductInfo(const CProductInfo& source)
    : CProductInfo(static_cast<const IConstProductInfo&>(source)) {}

}  // namespace Vexa::DataModel::Objects
