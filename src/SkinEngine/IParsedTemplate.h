#pragma once

#include "Containers/INamedAttributes.h"
#include "Serialization/ISerializable.h"
#include "SkinEngine/IParserElementHandler.h"

namespace Vexa::SkinEngine {

// One running replay of a template. It exists only while the replay waits at
// the template's inner-content placeholder; Step resumes it (at the end of the
// calling element) and returns true when it has finished.
class IParsedTemplateInstance {
 public:
  virtual bool Step() = 0;
  virtual ~IParsedTemplateInstance() = default;
};

// A recorded piece of skin. Instantiate replays it into the handler with the
// call attributes as parameters (they win over the template's defaults); the
// result is null when the replay finished at once, else the suspended
// instance, owned by the caller.
class IParsedTemplate {
 public:
  virtual IParsedTemplateInstance* Instantiate(const Containers::IConstNamedAttributes* callAttributes,
                                               IParserElementHandler* handler) = 0;
  // Instantiations of this template in progress inside one another.
  virtual int GetInstantiationDepth() const = 0;
  virtual ~IParsedTemplate() = default;
};

// Templates by exact id.
class IParsedTemplatesMap : public virtual Serialization::ISerializable {
 public:
  virtual IParsedTemplate* Find(const char* name) const = 0;
  // Removes the template from the map; the caller owns it (null when absent).
  virtual IParsedTemplate* Detach(const char* name) = 0;
};

}  // namespace Vexa::SkinEngine
