/*
 * Copies the attribute list of a Xerces element into an ordinary named attribute set, transcoding
 * each name and value on the way.
 */
#include "SkinEngine/CXMLNamedAttributes.h"

#include <xercesc/sax2/Attributes.hpp>
#include <xercesc/util/XMLString.hpp>

#include "SkinEngine/CXercesText.h"

namespace Vexa::SkinEngine {

CXMLNamedAttributes::CXMLNamedAttributes(const XERCES_CPP_NAMESPACE::Attributes& attributes) {
  const XMLSize_t count = attributes.getLength();
  // During construction this virtual call reaches the version in this class, even when a derived
  // object is being built.
  for (XMLSize_t i = 0; i < count; ++i) AddXMLAttribute(attributes.getQName(i), attributes.getValue(i));
}

void CXMLNamedAttributes::AddXMLAttribute(const XMLCh* name, const XMLCh* value) {
  const CXercesText localName(name);
  const CXercesText localValue(value);
  SetValue(localName.GetText(), localValue.GetText());
}

}  // namespace Vexa::SkinEngine
