/*
 * Extends the value template with tokens filled from a stored copy of a parameter description. The
 * inherited ValueToText scans the template and hands each brace token to AppendPlaceholder, which
 * appends the replacement or passes the token on to the base class.
 */
#include "DataModel/Objects/CParamDataToText.h"

#include <cstring>

namespace Vexa::DataModel::Objects {

namespace {

bool IsToken(const char* token, int length, const char* name) {
  // The token runs on into the rest of the template, so its length must match as well as its
  // characters.
  return static_cast<int>(std::strlen(name)) == length && std::strncmp(token, name, length) == 0;
}

}  // namespace

CParamDataToText::CParamDataToText() : CParamValueToText("%.1f", "{text_value} {unit}") {}

CParamDataToText::CParamDataToText(const CParamValueToText& settings) : CParamValueToText(settings) {}

void CParamDataToText::SetParamInfo(const IConstParamInfo& info) {
  m_info.Assign(info);
  // Assign notifies the description's own event; listeners of this converter need this one.
  NotifyChanged();
}

IParamValueToText* CParamDataToText::Clone() const {
  // The cast selects the settings constructor, since the copy constructor is deleted.
  return new CParamDataToText(static_cast<const CParamValueToText&>(*this));
}

bool CParamDataToText::AppendPlaceholder(const char* token, int length, float value,
                                         Core::CCharString& text) const {
  if (IsToken(token, length, "{unit}")) {
    text.Append(m_info.GetUnit());
  } else if (IsToken(token, length, "{min}")) {
    AppendNumber(m_info.GetMin(), text);
  } else if (IsToken(token, length, "{max}")) {
    AppendNumber(m_info.GetMax(), text);
  } else if (IsToken(token, length, "{default}")) {
    AppendNumber(m_info.GetDefaultValue(), text);
  } else if (IsToken(token, length, "{comment}")) {
    text.Append(m_info.GetComment());
  } else if (IsToken(token, length, "{name}")) {
    text.Append(m_info.GetName());
  } else if (IsToken(token, length, "{text_value}")) {
    // The description's converter gets the raw value, so this converter's format and digits do not
    // apply; the array it returns is freed here.
    const IParamValueToText* converter = m_info.GetValueToText();
    if (converter) {
      char* valueText = nullptr;
      converter->ValueToText(value, valueText);
      text.Append(valueText);
      delete[] valueText;
    }
  } else {
    return CParamValueToText::AppendPlaceholder(token, length, value, text);
  }
  return true;
}

}  // namespace Vexa::DataModel::Objects
