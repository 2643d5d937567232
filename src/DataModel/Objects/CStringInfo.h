#pragma once

#include "Core/CCharString.h"
#include "DataModel/CObjectInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"

namespace Vexa {
namespace DataModel {
namespace Objects {

// The record of a string object. SetDefaultValue notifies nothing: the
// builder of the object sets it, notifies once, then sets the object's value.
class CStringInfo : public CObjectInfo, public virtual IConstStringInfo {
 public:
  CStringInfo() = default;

  const char* GetDefaultValue() const override { return m_defaultValue.GetText(); }
  void SetDefaultValue(const char* defaultValue) { m_defaultValue.Assign(defaultValue); }

 private:
  Core::CCharString m_defaultValue;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Vexa
