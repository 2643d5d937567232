/*
 * Holds a parameter's type, range, default, texts and converter, and announces changes through the
 * inherited event. Copy constructors fill the record silently through CopyFields, while Assign and
 * the assignment operator replace the fields and then notify once. Copying clones the converter,
 * so two records do not share one.
 */
#include "DataModel/Objects/CParamInfo.h"

#include "DataModel/Objects/CParamValueToText.h"

namespace Vexa::DataModel::Objects {

namespace {

// Null passes through: a copy of a record without a converter has none either, and no default is
// made for it.
IParamValueToText* CloneOf(const IParamValueToText* converter) {
  return converter ? converter->Clone() : nullptr;
}

}  // namespace

CParamInfo::CParamInfo(const char* name, float minimum, EParamType type, float maximum, float defaultValue,
                       const char* unit, IParamValueToText* converter)
    : CObjectDescription(name),
      m_type(type),
      m_unit(unit),
      m_minimum(minimum),
      m_maximum(maximum),
      m_defaultValue(defaultValue),
      m_converter(converter, 1) {
  // Depends on the order of the enum: for types above kParamTypeInteger 3 shows as "3.00", for the
  // others as "3".
  if (!converter)
    m_converter.Set(new CParamValueToText(type > kParamTypeInteger ? "%.2f" : "%.0f", "{value}"), 1);
}

CParamInfo::CParamInfo(const IConstParamInfo& source)
    : m_type(kParamTypeFloat), m_minimum(0.f), m_maximum(0.f), m_defaultValue(0.f) {
  CopyFields(source);
}

CParamInfo::CParamInfo(const CParamInfo& source)
    : IConstObjectInfo(),
      IConstParamInfo(),
      IObjectInfo(),
      IParamInfo(),
      CObjectDescription(),
      m_type(kParamTypeFloat),
      m_minimum(0.f),
      m_maximum(0.f),
      m_defaultValue(0.f) {
  CopyFields(source);
}

CParamInfo& CParamInfo::operator=(const CParamInfo& source) {
  Assign(source);
  return *this;
}

void CParamInfo::CopyFields(const IConstParamInfo& source) {
  m_type = source.GetType();
  m_minimum = source.GetMin();
  m_maximum = source.GetMax();
  m_defaultValue = source.GetDefaultValue();
  AssignName(source.GetName());
  m_unit.Set(source.GetUnit());
  AssignComment(source.GetComment());
  m_converter.Set(CloneOf(source.GetValueToText()), 1);
}

// Notifies even when the text is the same, unlike the type and number setters.
void CParamInfo::SetUnit(const char* unit) {
  m_unit.Set(unit);
  NotifyInfoChanged();
}

void CParamInfo::SetType(EParamType type) {
  if (type == m_type) return;
  m_type = type;
  NotifyInfoChanged();
}

void CParamInfo::SetMin(float minimum) {
  // A NaN is unequal even to itself, so setting it again still notifies.
  if (minimum == m_minimum) return;
  m_minimum = minimum;
  NotifyInfoChanged();
}

void CParamInfo::SetDefaultValue(float defaultValue) {
  if (defaultValue == m_defaultValue) return;
  m_defaultValue = defaultValue;
  NotifyInfoChanged();
}

void CParamInfo::SetMax(float maximum) {
  if (maximum == m_maximum) return;
  m_maximum = maximum;
  NotifyInfoChanged();
}

void CParamInfo::SetValueToText(IParamValueToText* converter, int owned) {
  // The converter already held only changes its flag; it is not destroyed.
  m_converter.Set(converter, owned);
  // Needed even for the same converter, as its ownership flag may have changed.
  NotifyInfoChanged();
}

void CParamInfo::Assign(const IConstParamInfo& source) {
  // Assigning a record to itself copies nothing but still notifies. Otherwise every field is
  // replaced before the event, so listeners do not see a mix of old and new values.
  if (&source != static_cast<const IConstParamInfo*>(this)) {
    AssignComment(source.GetComment());
    m_defaultValue = source.GetDefaultValue();
    m_maximum = source.GetMax();
    m_minimum = source.GetMin();
    AssignName(source.GetName());
    m_type = source.GetType();
    m_unit.Set(source.GetUnit());
    m_converter.Set(CloneOf(source.GetValueToText()), 1);
  }
  NotifyInfoChanged();
}

}  // namespace Vexa::DataModel::Objects
