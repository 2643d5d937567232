/*
 * Resolves the built-in function names of formulas through two constant tables, one for
 * one-argument and one for two-argument functions. The check and the creation of each kind search
 * the same table, so a name that passes the check also has an entry to create from. A shared
 * function is fetched only once its name has matched.
 */
#include "Math/Formula/FormulaNames.h"

#include <cstring>

#include "Math/SharedFunctions.h"

namespace Vexa::Math::FormulaNames {

namespace {

struct SUnaryName {
  const char* name;
  IFunction& (*shared)();
};

// In the order the names are tried.
const SUnaryName kUnaryNames[] = {
    {"exp", GetExpFunction},     {"log", GetLogFunction},   {"cosh", GetCoshFunction},
    {"sinh", GetSinhFunction},   {"tanh", GetTanhFunction}, {"sqrt", GetSquareRootFunction},
    {"cos", GetCosFunction},     {"sin", GetSinFunction},   {"tan", GetTanFunction},
    {"floor", GetFloorFunction}, {"ceil", GetCeilFunction}, {"round", GetRoundFunction},
    {"abs", GetAbsFunction},
};

struct SBinaryName {
  const char* name;
  IBinaryFunction& (*shared)();
};

const SBinaryName kBinaryNames[] = {{"min", GetMinFunction}, {"max", GetMaxFunction}};

// N is deduced from the table, so an added entry is searched without a change here.
template <class TEntry, size_t N>
const TEntry* Find(const TEntry (&entries)[N], const char* name) {
  if (!name) return nullptr;
  for (const TEntry& entry : entries) {
    if (std::strcmp(entry.name, name) == 0) return &entry;
  }
  return nullptr;
}

}  // namespace

bool IsUnaryFunctionName(const char* name) { return Find(kUnaryNames, name) != nullptr; }

IFunction* CreateUnaryFunction(const char* name) {
  const SUnaryName* entry = Find(kUnaryNames, name);
  // The caller gets a clone it may delete; the shared curve stays untouched.
  return entry ? entry->shared().Clone() : nullptr;
}

bool IsBinaryFunctionName(const char* name) { return Find(kBinaryNames, name) != nullptr; }

IBinaryFunction* CreateBinaryFunction(const char* name) {
  const SBinaryName* entry = Find(kBinaryNames, name);
  return entry ? entry->shared().Clone() : nullptr;
}

}  // namespace Vexa::Math::FormulaNames
