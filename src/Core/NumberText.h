#pragma once

#include "Core/CCharString.h"

namespace Vexa::Core {

// Number texts of the framework's files, always in the classic locale ("." as
// decimal point, no grouping) whatever locale the process runs with.

// General notation like printf's %g: the value rounded to `digits` significant
// digits, trailing zeros removed, plain decimal while the decimal exponent X
// satisfies -4 <= X < plainLimit, else d.ddde+XX (at least two exponent digits).
void FormatGeneral(double value, int digits, int plainLimit, CCharString& destination);

// Floats: widened to double, 11 significant digits (%.11g).
void FloatToString(float value, CCharString& destination);
// Doubles: 17 significant digits, plain decimal below 1e20.
void DoubleToString(double value, CCharString& destination);

// Readers: leading white space is skipped, then the longest prefix that forms a
// number of the type is read; what follows is ignored. False when there is no
// such prefix or it is out of the type's range; the value is then untouched.
bool ParseInt(const char* text, int& value);
bool ParseFloat(const char* text, float& value);
bool ParseDouble(const char* text, double& value);

// A number typed by a user, read from the start of the text as strtod reads
// a decimal number in the classic locale: blanks, a sign, digits with an
// optional '.', an optional exponent; what follows is ignored. A number
// beyond double's range reads as an infinity of its sign, one too small as a
// zero of its sign. Unlike strtod, a hexadecimal number and the words
// inf, infinity and nan read nothing. False (value untouched) when nothing
// was read.
bool ParseTypedNumber(const char* text, double& value);

// Past the leading white space of the classic locale and one '+' or '-';
// negative says which sign was there (false for none).
const char* SkipBlanksAndSign(const char* text, bool& negative);

}  // namespace Vexa::Core
