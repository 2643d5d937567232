/*
 * Checks that the interface identifiers have the braced form of a GUID and that no two are equal.
 * The list is kept by hand, so an interface is covered once it is added here.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Core/IValueChangedEventProvider.h"
#include "DataModel/Objects/IAction.h"
#include "DataModel/Objects/IConstCurveInfo.h"
#include "DataModel/Objects/IConstStringInfo.h"
#include "DataModel/Objects/IConstSurfaceInfo.h"
#include "DataModel/Objects/IParamInfo.h"

namespace {

using namespace Vexa::DataModel::Objects;
using Vexa::Core::GetIdentifier;

bool IsRegistryForm(const std::string& id) {
  // 38 is 32 hex digits, 4 dashes and 2 braces. The size is tested first because front() and
  // back() need a non-empty string.
  if (id.size() != 38 || id.front() != '{' || id.back() != '}') return false;
  for (size_t i = 1; i < 37; ++i) {
    // Groups of 8, 4, 4, 4 and 12 digits put the dashes at 9, 14, 19 and 24, counted with the
    // opening brace at 0.
    const bool dash = i == 9 || i == 14 || i == 19 || i == 24;
    if (dash != (id[i] == '-')) return false;
    if (!dash && !std::isxdigit(static_cast<unsigned char>(id[i]))) return false;
  }
  return true;
}

// Skins find objects by these identifiers: a duplicate would hand out one
// interface for another.
TEST(InterfaceIdentifiersTest, EveryLookedUpInterfaceHasItsOwnIdentifier) {
  const char* const ids[] = {
      GetIdentifier<Vexa::Core::IValueChangedEventProvider>(),
      GetIdentifier<IConstParamInfo>(),
      GetIdentifier<IConstAction>(),
      GetIdentifier<IConstCaptureParam>(),
      GetIdentifier<ICaptureParam>(),
      GetIdentifier<IConstCaptureCurve>(),
      GetIdentifier<ICaptureCurve>(),
      GetIdentifier<IConstCaptureSurface>(),
      GetIdentifier<ICaptureSurface>(),
      GetIdentifier<IConstCaptureString>(),
      GetIdentifier<ICaptureString>(),
  };
  // A set of strings compares the characters; comparing pointers would miss two equal texts stored
  // apart.
  std::set<std::string> distinct;
  for (const char* id : ids) {
    EXPECT_TRUE(IsRegistryForm(id)) << id;
    distinct.insert(id);
  }
  EXPECT_EQ(sizeof(ids) / sizeof(ids[0]), distinct.size());
}

}  // namespace
