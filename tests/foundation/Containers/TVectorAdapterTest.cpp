/*
 * Checks that the vector adapters present a source collection through another element interface
 * without copying it, so resizes and writes on the source show through the adapter. The last two
 * tests add a window set by start and count, and the read-only form of a writable vector. Each
 * test fills a small collection, wraps it and reads back through the adapter.
 */
#include <gtest/gtest.h>

#include "Containers/TVectorAdapter.h"
#include "CoreUtilities/TDynamicCollection.h"

using Vexa::Containers::TConstVectorAdapter;
using Vexa::Containers::TIConstVector;
using Vexa::Containers::TIVector;
using Vexa::Containers::TVectorAdapter;

namespace {

// A read-only interface and its writable form, like the parameter capture objects.
struct IConstParam {
  virtual ~IConstParam() = default;
  virtual int Get() const = 0;
};
struct IParam : IConstParam {
  virtual void Set(int value) = 0;
};
struct CParam : IParam {
  int value = 0;
  CParam() = default;
  explicit CParam(const IParam& other) : value(other.Get()) {}
  int Get() const override { return value; }
  void Set(int v) override { value = v; }
};

using Params = Vexa::CoreUtilities::TDynamicCollection<CParam, IParam>;

TEST(TVectorAdapterTest, DefaultCountFollowsTheSourceAsItGrows) {
  Params source(2);
  TConstVectorAdapter<IParam, IConstParam, TIVector<IParam>> adapter(source);
  EXPECT_EQ(2, adapter.GetCount());
  // The adapter was built when the source held 2 elements. With no fixed count it must ask the
  // source again on each call to report 5.
  source.GetVector().SetSize(5, false);
  EXPECT_EQ(5, adapter.GetCount());
  source.GetVector()[4].value = 44;
  EXPECT_EQ(44, adapter.GetAt(4)->Get());
}

TEST(TVectorAdapterTest, StartAndFixedCountPresentAWindowOfTheSource) {
  Params source(5);
  for (int i = 0; i < 5; ++i) source.GetVector()[i].value = i * 10;
  TVectorAdapter<IParam, IConstParam> adapter(source);
  // Adapter index 0 now maps to source index 2, so the window of two reads 20 and 30.
  adapter.SetStart(2);
  adapter.SetCount(2);
  EXPECT_EQ(2, adapter.GetCount());
  EXPECT_EQ(20, adapter.GetAt(0)->Get());
  EXPECT_EQ(30, adapter.GetAt(1)->Get());
  // A count of -1 drops the fixed count. The result is the full source count of 5: the start of 2
  // is not subtracted.
  adapter.SetCount(-1);
  EXPECT_EQ(5, adapter.GetCount());
}

TEST(TVectorAdapterTest, PresentsAWritableVectorAsItselfAndAsItsReadOnlyForm) {
  Params source(3);
  TVectorAdapter<IParam, IParam> writable(source);
  writable.GetAt(1)->Set(7);
  TConstVectorAdapter<IParam, IConstParam, TIVector<IParam>> readOnly(source);
  const TIConstVector<IConstParam>& view = readOnly;
  EXPECT_EQ(7, view.GetAt(1)->Get());
  // Compares addresses, not values: the view hands out the source's own element, converted to its
  // base interface.
  EXPECT_EQ(static_cast<const IConstParam*>(source.GetAt(1)), view.GetAt(1));
}

}  // namespace
