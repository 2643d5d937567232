/*
 * Compares the characters of two keys with strcmp, so neither pointer may be null.
 */
#include "CoreUtilities/CCharEquals.h"

#include <cstring>

namespace Vexa::CoreUtilities {

bool CCharEquals::operator()(const char* left, const char* right) const {
  return std::strcmp(left, right) == 0;
}

}  // namespace Vexa::CoreUtilities
