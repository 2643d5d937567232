/*
 * Tests the iterator templates that present standard containers through the framework's iterator
 * interfaces. A converter or adapter type given as template argument turns the container's element
 * (an ownership holder, a raw pointer or a map pair) into what GetCurrent returns. The tests share
 * one position model: a single end state, reached from either direction and left again by
 * GoToFirst or GoToLast.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "Containers/TStdConverters.h"
#include "Containers/TStdIterator.h"
#include "Core/TOwnership.h"

using namespace Vexa::Containers;
using Vexa::Core::TOwnership;

namespace {

// The interface the iterators present while the containers hold CNamed pointers or holders, so the
// converters also have to go from derived class to base.
struct INamed {
  virtual ~INamed() = default;
  virtual std::string Name() const = 0;
};
struct CNamed : INamed {
  std::string name;
  explicit CNamed(std::string n) : name(std::move(n)) {}
  std::string Name() const override { return name; }
};

using Holders = std::list<TOwnership<INamed>>;
using Pointers = std::list<CNamed*>;

// Moves the caller's iterator and leaves it at the end. It starts with GoToFirst, so the position
// before the call doesn't matter.
template <class TIterator>
std::string WalkForward(TIterator& iterator) {
  std::string names;
  for (iterator.GoToFirst(); !iterator.IsEnd(); iterator.Next()) names += iterator.GetCurrent()->Name();
  return names;
}

TEST(TStdIteratorTest, WalkPresentsHeldObjectsInListOrder) {
  Holders holders;
  holders.emplace_back(new CNamed("a"), 1);
  holders.emplace_back(new CNamed("b"), 1);
  CNamed notOwned("c");
  // The 0 marks the object as not owned. It lives on the stack, so a holder that deleted it would
  // be an error; the two above are created with new and passed with 1.
  holders.emplace_back(&notOwned, 0);

  TStdConstIterator<INamed, Holders, TOwnershipToRefConverter<INamed>> iterator(holders);
  EXPECT_TRUE(iterator.IsEnd());  // a new iterator stands at the end
  EXPECT_EQ("abc", WalkForward(iterator));
  EXPECT_EQ("abc", WalkForward(iterator));  // walks again from the first
}

TEST(TStdIteratorTest, NextAtTheEndStaysThereAndEmptyContainerStartsAtTheEnd) {
  Pointers empty;
  TStdIterator<INamed, Pointers, TPointerToRefConverter<INamed>> onEmpty(empty);
  onEmpty.GoToFirst();
  EXPECT_TRUE(onEmpty.IsEnd());
  onEmpty.Next();
  EXPECT_TRUE(onEmpty.IsEnd());

  CNamed a("a");
  Pointers one{&a};
  TStdIterator<INamed, Pointers, TPointerToRefConverter<INamed>> iterator(one);
  iterator.GoToFirst();
  iterator.Next();
  // The first Next already reached the end, so this one must not step beyond it.
  iterator.Next();
  EXPECT_TRUE(iterator.IsEnd());
  iterator.GoToFirst();
  EXPECT_FALSE(iterator.IsEnd());
  iterator.GoToEnd();
  EXPECT_TRUE(iterator.IsEnd());
}

TEST(TStdIteratorTest, MutableIteratorHandsOutWritableElements) {
  CNamed a("a");
  CNamed b("b");
  Pointers pointers{&a, &b};
  // A converter is just a type with a static Convert. This one returns the pointer as it is, which
  // keeps CNamed's writable name reachable.
  struct Rename {
    static CNamed* Convert(CNamed* object) { return object; }
  };
  TStdIterator<CNamed, Pointers, Rename> iterator(pointers);
  for (iterator.GoToFirst(); !iterator.IsEnd(); iterator.Next()) iterator.GetCurrent()->name += "!";
  EXPECT_EQ("a!", a.name);
  EXPECT_EQ("b!", b.name);
}

TEST(TStdIteratorTest, TwoWayIteratorWalksBackwardAndPreviousFromFirstGoesToTheEnd) {
  CNamed a("a"), b("b"), c("c");
  Pointers pointers{&a, &b, &c};
  TStd2WaysIterator<INamed, Pointers, TPointerToRefConverter<INamed>> iterator(pointers);
  // The calls go through the interface, so its virtual methods are tested too.
  TI2WaysIterator<INamed>& twoWays = iterator;

  std::string backward;
  for (twoWays.GoToLast(); !twoWays.IsEnd(); twoWays.Previous()) backward += twoWays.GetCurrent()->Name();
  EXPECT_EQ("cba", backward);

  twoWays.GoToFirst();
  twoWays.Previous();
  EXPECT_TRUE(twoWays.IsEnd());
  // Previous at the end stays there and doesn't wrap round to the last element.
  twoWays.Previous();
  EXPECT_TRUE(twoWays.IsEnd());

  Pointers empty;
  TStd2WaysIterator<INamed, Pointers, TPointerToRefConverter<INamed>> onEmpty(empty);
  onEmpty.GoToLast();
  EXPECT_TRUE(onEmpty.IsEnd());
}

TEST(TStdIteratorTest, MapIteratorsPresentKeysOrValues) {
  CNamed one("one"), two("two");
  std::unordered_map<int, CNamed*> map{{1, &one}, {2, &two}};
  using Map = decltype(map);

  TStdConstValueIterator<int, Map, TStdPairFirstValueAccess<int>> keys(map);
  std::vector<int> seenKeys;
  for (keys.GoToFirst(); !keys.IsEnd(); keys.Next()) seenKeys.push_back(keys.GetCurrent());
  // An unordered_map has no fixed order, so the results are sorted before they are compared.
  std::sort(seenKeys.begin(), seenKeys.end());
  EXPECT_EQ((std::vector<int>{1, 2}), seenKeys);

  // Here two steps are combined: the pair adapter picks the second member, and the inner converter
  // turns that pointer into an INamed.
  TStdConstIterator<INamed, Map, TStdPairSecondAdapter<TPointerToRefConverter<INamed>>> values(map);
  std::vector<std::string> seenValues;
  for (values.GoToFirst(); !values.IsEnd(); values.Next()) seenValues.push_back(values.GetCurrent()->Name());
  std::sort(seenValues.begin(), seenValues.end());
  EXPECT_EQ((std::vector<std::string>{"one", "two"}), seenValues);
}

TEST(TStdIteratorTest, FirstOfPairAdapterPresentsKeyObjects) {
  CNamed x("x");
  std::unordered_map<CNamed*, int> map{{&x, 1}};
  using Map = decltype(map);
  // The same combination for the key: the map is keyed by the pointer, and its object is what the
  // iterator presents.
  TStdConstIterator<INamed, Map, TStdPairFirstAdapter<TPointerToRefConverter<INamed>>> iterator(map);
  EXPECT_EQ("x", WalkForward(iterator));
}

}  // namespace
