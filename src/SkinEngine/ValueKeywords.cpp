/*
 * Turns skin keywords into integer codes by a linear search through small constant tables. Each
 * parser hands its own table and fallback code to one shared lookup, so unknown text yields the
 * fallback instead of an error.
 */
#include "SkinEngine/ValueKeywords.h"

#include <cstring>

namespace Vexa::SkinEngine {

namespace {

struct SKeyword {
  const char* name;
  int code;
};

template <size_t N>
int Lookup(const SKeyword (&table)[N], const char* name, int otherwise) {
  // Tested first because strcmp must not be given null.
  if (!name) return otherwise;
  for (const SKeyword& keyword : table)
    if (std::strcmp(name, keyword.name) == 0) return keyword.code;
  return otherwise;
}

}  // namespace

int ParseValueTypeName(const char* name) {
  // Two names share code 1, so callers cannot tell them apart afterwards.
  static const SKeyword types[] = {{"boolean", 0}, {"integer", 1}, {"enumeration", 1}};
  return Lookup(types, name, 2);
}

int ParseResponseCurveName(const char* name) {
  // ReadViewerConfig casts these codes directly to EParamValueCurve, so they must stay equal to
  // its values.
  static const SKeyword curves[] = {{"exp", 7},    {"log", 5},        {"exp1", 10}, {"log1", 2},
                                    {"exp2", 11},  {"log2", 1},       {"exp3", 12}, {"log3", 0},
                                    {"square", 8}, {"square_root", 4}};
  return Lookup(curves, name, 6);
}

int ParsePenStyle(const char* name) {
  static const SKeyword styles[] = {{"dash", 1}, {"dot", 2}, {"dash_dot", 3}, {"dash_dot_dot", 4}};
  return Lookup(styles, name, 0);
}

int ParseDrawStyleName(const char* name) {
  static const SKeyword styles[] = {{"points", 0}, {"wireframe", 1}};
  return Lookup(styles, name, 2);
}

}  // namespace Vexa::SkinEngine
