#pragma once

#include "Core/CCharString.h"
#include "Core/CEventProvider.h"
#include "DataModel/Objects/IParamValueToText.h"

namespace Vexa::DataModel::Objects {

// The template converter: every "{value}" of the template is replaced by the
// value, optionally rounded to significant digits and scaled to a metric
// suffix, printed with a printf-style format. "{{" shows one brace; unknown
// tokens and unterminated braces are copied as they stand.
//
//   CParamValueToText gain("%.1f", "{value} dB");  // 3.14 -> "3.1 dB"
//
// Print formats come from skins, so they are checked before use: literal text
// ("%%" for a percent sign) around exactly one conversion of f, F, e, E, g, G,
// a or A with flags from "-+ #0", and width and precision of at most two digits
// each. Any other format prints with the default "%.2f"; an empty format prints
// no number. Numbers always use "." as the decimal point.
class CParamValueToText : public virtual IParamValueToText {
 public:
  CParamValueToText(const char* format, const char* templateText);
  // Copies the four settings; the copy's changed event has no listeners.
  CParamValueToText(const CParamValueToText& source);
  CParamValueToText& operator=(const CParamValueToText&) = delete;
  ~CParamValueToText() override = default;

  // Each setter does nothing when the setting is unchanged (texts compared
  // byte for byte, null as empty), else stores and notifies the changed event.
  void SetTemplate(const char* templateText);
  void SetFormat(const char* format);
  // Scales large and small magnitudes to a suffix: k M G T, m, micro (0xB5), n.
  void SetValueSuffix(bool valueSuffix);
  // 1 or more rounds to that many significant digits; below 1 does not round.
  void SetSignificantDigits(int significantDigits);

  const char* GetTemplate() const { return m_template.GetText(); }
  const char* GetFormat() const { return m_format.GetText(); }
  bool GetValueSuffix() const { return m_valueSuffix; }
  int GetSignificantDigits() const { return m_significantDigits; }
  Core::IEventProvider& GetChangedEvent() const;

  void ValueToText(float value, char*& text) const override;
  IParamValueToText* Clone() const override;

  static bool IsValidFormat(const char* format);
  // x rounded to n significant digits (n >= 1); zero and non-finite values
  // stay, and so does every value for n above 17.
  static double RoundToSignificantDigits(double x, int n);

 protected:
  // Appends the replacement of one template token (braces included) and
  // returns true, or returns false when the token is not a placeholder.
  virtual bool AppendPlaceholder(const char* token, int length, float value, Core::CCharString& text) const;
  // Appends x formatted with the settings: digits, suffix, print format.
  void AppendNumber(double x, Core::CCharString& text) const;
  void NotifyChanged() const;

 private:
  Core::CCharString m_template;
  Core::CCharString m_format;
  bool m_valueSuffix;
  mutable Core::CEventProvider m_changedEvent;
  int m_significantDigits;
};

}  // namespace Vexa::DataModel::Objects
