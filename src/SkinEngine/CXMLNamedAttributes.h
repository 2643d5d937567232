#pragma once

#include <xercesc/util/XercesDefs.hpp>

#include "Containers/CNamedAttributes.h"

XERCES_CPP_NAMESPACE_BEGIN
class Attributes;
XERCES_CPP_NAMESPACE_END

namespace Vexa::SkinEngine {

// The attribute set of one element as the XML reader hands it over: names
// and values transcoded to the local code page. Needs the XML library
// initialised (any live CSkinParser holds it).
class CXMLNamedAttributes : public Containers::CNamedAttributes {
 public:
  CXMLNamedAttributes() = default;
  // Every attribute of the list, by qualified name, in the list's order.
  explicit CXMLNamedAttributes(const XERCES_CPP_NAMESPACE::Attributes& attributes);

  // Inserts the pair, replacing the value of a name already present.
  virtual void AddXMLAttribute(const XMLCh* name, const XMLCh* value);
};

}  // namespace Vexa::SkinEngine
