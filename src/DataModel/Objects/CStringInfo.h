#pragma once

#include "Core/CCharString.h"
#include "DataModel/CObjectInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"

namespace Vexa::DataModel::Objects {

// The record of a string object. SetDefaultValue notifies nothing: the
// builder of the object sets it, notifies once, then sets the object's value.
// Texts are never null: an empty text when nothing is set.
class CStringInfo : public CObjectInfo, public virtual IConstStringInfo {
 public:
  // A null name gives the empty name; comment and default start empty.
  explicit CStringInfo(const char* name = nullptr) : CObjectInfo(name) {}

  const char* GetDefaultValue() const override { return m_defaultValue.GetText(); }
  void SetDefaultValue(const char* defaultValue) { m_defaultValue.Assign(defaultValue); }

  // Name, comment and default from the source, then one notification. The
  // record itself may be the source.
  void CopyFrom(const IConstStringInfo& source);

 private:
  Core::CCharString m_defaultValue;
};

}  // namespace Vexa::DataModel::Objects
