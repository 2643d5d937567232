#pragma once

#include "Containers/INamedAttributes.h"
#include "Core/CCharString.h"

namespace Vexa::SkinEngine {

// Readers that turn skin attribute texts into values, and the substitution of
// "$name$" references. None of them reports: a missing or unreadable value
// gives the default, null, false or an unchanged output. Numbers are read in
// the classic locale whatever the host's locale is.

// Result of a substitution.
enum class ESubstitution {
  kUnchanged,  // no reference replaced; the text is as it was
  kChanged,    // at least one reference replaced
  kTooLong     // the result would pass the limit; the text is as it was
};

// Replaces every "$name$" whose name is in variables, in one pass from the
// left: values are inserted raw and not rescanned, an unknown name leaves its
// '$' as an ordinary character and the closing one may open the next
// reference. A result longer than maxLength characters is refused.
ESubstitution SubstituteVariables(const Containers::IConstNamedAttributes& variables, Core::CCharString& text,
                                  int maxLength);
// The plain form (no limit beyond the int range): true when anything changed.
bool SubstituteVariables(const Containers::IConstNamedAttributes& variables, Core::CCharString& text);

// Runs the substitution on every value and writes back the changed ones.
// True when any changed. Names refused for length are appended to tooLong
// (';'-separated) when it is given; those values are left as they were.
bool SubstituteAttributeVariables(const Containers::IConstNamedAttributes& variables,
                                  Containers::INamedAttributes& attributes, int maxLength,
                                  Core::CCharString* tooLong);
bool SubstituteAttributeVariables(const Containers::IConstNamedAttributes& variables,
                                  Containers::INamedAttributes& attributes);

// Copies every name and value of source (null: nothing) into target.
void CopyAttributes(const Containers::IConstNamedAttributes* source, Containers::INamedAttributes& target);

// The text holds a '*'; false for null.
bool HasWildcard(const char* text);
// '*' in the pattern matches any run of characters (none included); every other
// character must be equal; the whole text must be consumed.
bool MatchWildcard(const char* text, const char* pattern);

// strtod / strtol (base 10) of the text; the number of characters read, 0 for null.
int ParseDoublePrefix(const char* text, double& value);
int ParseIntPrefix(const char* text, int& value);
// Index of the last '%', -1 when none or null.
int FindLastPercentSign(const char* text);
// Index of the first of ".+- 0123456789" (the length when none); -1 for an empty or null text.
int FindNumberStart(const char* text);
// First index of the character, the terminator included; -1 when absent or null.
int FindCharIndex(const char* text, char character);
// The leading base-10 integer of the attribute, else the default.
int ReadIntAttribute(const Containers::IConstNamedAttributes& attributes, const char* name, int defaultValue);
// The leading number narrowed to float, else the default.
float ParseFloatOrDefault(const char* text, float defaultValue);
// The attribute is present and equal to the text (case-sensitive).
bool AttributeEquals(const Containers::IConstNamedAttributes& attributes, const char* name, const char* text);
// "#RRGGBB" (the digits after the first '#') into rgb[0..2]; no '#' leaves rgb alone.
void ParseHexColor(const char* text, unsigned char rgb[3]);
// The texts in order, null entries skipped.
void JoinStrings(const char* const* parts, int count, Core::CCharString& destination);

}  // namespace Vexa::SkinEngine
