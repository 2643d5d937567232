#pragma once

#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/CParamValueToText.h"

namespace Vexa::DataModel::Objects {

// A converter whose template may show a whole parameter description:
// "{value}", "{unit}", "{min}", "{max}", "{default}", "{comment}", "{name}"
// and "{text_value}" (the text of the description's own converter). Numbers
// use this converter's format, suffix and digits.
//
//   CParamDataToText text;      // "%.1f", "{text_value} {unit}"
//   text.SetParamInfo(gain.GetInfo());
//   text.ValueToText(3.f, out);  // "3.00 dB" with a float record in dB
class CParamDataToText : public CParamValueToText {
 public:
  CParamDataToText();
  CParamDataToText(const CParamDataToText&) = delete;
  CParamDataToText& operator=(const CParamDataToText&) = delete;
  ~CParamDataToText() override = default;

  // Copies the description (its converter cloned), then notifies the changed event.
  void SetParamInfo(const IConstParamInfo& info);
  const IConstParamInfo& GetParamInfo() const { return m_info; }

  // Copies the template settings; the clone describes a default parameter
  // until SetParamInfo is called on it.
  IParamValueToText* Clone() const override;

 protected:
  bool AppendPlaceholder(const char* token, int length, float value, Core::CCharString& text) const override;

 private:
  explicit CParamDataToText(const CParamValueToText& settings);

  CParamInfo m_info;
};

}  // namespace Vexa::DataModel::Objects
