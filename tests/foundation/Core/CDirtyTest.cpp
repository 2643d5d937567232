/*
 * Checks that the dirty flag starts clear, follows set and clear, and is carried over when an
 * object is built from the interface alone.
 */
#include <gtest/gtest.h>

#include "Core/CDirty.h"

using Vexa::Core::CDirty;
using Vexa::Core::IDirty;

namespace {

TEST(CDirtyTest, StartsCleanAndFollowsSetAndClear) {
  CDirty dirty;
  EXPECT_FALSE(dirty.IsDirty());
  dirty.SetDirty();
  EXPECT_TRUE(dirty.IsDirty());
  // Setting twice still needs just one clear: the flag does not count.
  dirty.SetDirty();
  static_cast<IDirty&>(dirty).ClearDirty();
  EXPECT_FALSE(dirty.IsDirty());
}

TEST(CDirtyTest, ConstructionFromTheInterfaceCopiesTheState) {
  for (bool state : {false, true}) {
    CDirty source;
    if (state) source.SetDirty();
    const IDirty& facet = source;
    CDirty copy(facet);
    EXPECT_EQ(state, copy.IsDirty());
  }
}

}  // namespace
