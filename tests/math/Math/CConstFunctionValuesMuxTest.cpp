/*
 * Checks that two vectors of functions read as one, the first vector's items before the second's.
 * Functions are compared by address, since GetAt has to return the very objects and not equal
 * ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Math/CConstFunctionValuesMux.h"
#include "Math/CConstant.h"
#include "Math/SharedFunctions.h"

using namespace Vexa::Math;

namespace {

class CCurves : public Vexa::Containers::TIConstValueVector<const IFunction&> {
 public:
  // Holds plain pointers without owning them; the functions must outlive it.
  explicit CCurves(std::vector<const IFunction*> items) : m_items(std::move(items)) {}
  int GetCount() const override { return static_cast<int>(m_items.size()); }
  const IFunction& GetAt(int index) const override { return *m_items[static_cast<size_t>(index)]; }

 private:
  std::vector<const IFunction*> m_items;
};

TEST(FunctionValuesMux, ReadsTheFirstVectorThenTheSecond) {
  CConstantFunction a(1), b(2), c(3), d(4), e(5);
  CCurves left({&a, &b}), right({&c, &d, &e});
  CConstFunctionValuesMux mux(left, right);
  EXPECT_EQ(mux.GetCount(), 5);
  const IFunction* expected[] = {&a, &b, &c, &d, &e};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(&mux.GetAt(i), expected[i]) << i;

  CCurves none({});
  // With an empty first vector, index 0 already falls into the second.
  mux.SetVectors(none, left);
  EXPECT_EQ(mux.GetCount(), 2);
  EXPECT_EQ(&mux.GetAt(0), &a);
}

TEST(FunctionValuesMux, IndicesOutsideBothVectorsGiveTheIdentity) {
  CConstantFunction a(1), b(2);
  CCurves left({&a}), right({&b});
  CConstFunctionValuesMux mux(left, right);
  // Index 2 is the first one past the 1 + 1 items.
  for (int index : {-1, 2, 100}) EXPECT_EQ(&mux.GetAt(index), &GetIdentityFunction()) << index;
}

}  // namespace
