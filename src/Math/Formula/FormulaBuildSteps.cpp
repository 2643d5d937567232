#include "Math/Formula/FormulaBuildSteps.h"

#include <limits>

#include "Core/NumberText.h"

namespace Vexa {
namespace Math {
namespace FormulaBuildSteps {

bool ReadNumber(const char* text, float& value) {
  if (!text || !((*text >= '0' && *text <= '9') || *text == '.')) return false;
  double number = 0.;
  if (!Core::ParseDouble(text, number)) {
    // Only the range can fail a digit string: it overflows when a digit other
    // than a leading zero comes before the point, else it underflows.
    const char* first = text;
    while (*first == '0') ++first;
    number = (*first >= '1' && *first <= '9') ? std::numeric_limits<double>::infinity() : 0.;
  }
  // Narrowed explicitly: a double beyond the float range has no float value.
  if (number > static_cast<double>(std::numeric_limits<float>::max()))
    value = std::numeric_limits<float>::infinity();
  else
    value = static_cast<float>(number);
  return true;
}

}  // namespace FormulaBuildSteps
}  // namespace Math
}  // namespace Vexa
