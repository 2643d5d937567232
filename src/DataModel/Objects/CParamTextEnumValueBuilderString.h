#pragma once

#include "DataModel/Objects/CCaptureString.h"
#include "DataModel/Objects/CEnumToText.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::DataModel::Objects {

// A string object whose ";"-separated text becomes the enumeration converter
// of a parameter description: a skin sets "Off;On" and the parameter then
// shows its values by name, the first item at the target's minimum.
//
// The target receives an owned copy of the enumeration, so its display
// stays valid after the builder is gone. The target is not owned and must
// outlive every change of the builder's text.
class CParamTextEnumValueBuilderString : public CCaptureString {
 public:
  // Leaves the target's converter untouched until the first text is set.
  explicit CParamTextEnumValueBuilderString(IParamInfo* target);

  const CEnumToText& GetEnumeration() const { return m_enumeration; }

 protected:
  // Stores the text, rebuilds the enumeration and hands the target its copy;
  // the target's event is therefore notified before the string's own.
  void StoreValue(const char* text) override;

 private:
  CEnumToText m_enumeration;
  IParamInfo* m_pTarget;
};

}  // namespace Vexa::DataModel::Objects
