#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "Math/CConstant.h"
#include "Math/CFunctionProxy.h"
#include "Math/CFunctionsComposition.h"
#include "Math/Formula/CFunctionFormulaBuilder.h"
#include "Math/SharedFunctions.h"
#include "Math/TFunction.h"
#include "Math/TNFunctionsCombination.h"
#include "math/Support/MathTestSupport.h"

using namespace Vexa::Math;

namespace {

// The documented meaning of a tree, worked out member by member with a call
// for every leaf: what the flat programs must give bit for bit.
float Reference(const IFunction& function, float x) {
  if (const auto* combination = dynamic_cast<const CFunctionsCombination*>(&function)) {
    const float first = Reference(combination->GetFunc1(), x);
    const float second = Reference(combination->GetFunc2(), x);
    return combination->GetCombineFunction().GetValue(first, second);
  }
  if (const auto* composition = dynamic_cast<const CFunctionsComposition*>(&function)) {
    float v = x;
    for (int i = 0; i < composition->GetCount(); ++i)
      if (const IFunction* member = composition->GetFunction(i)) v = Reference(*member, v);
    return v;
  }
  return function.GetValue(x);
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Exact bits, but for a NaN only NaN: of two NaN operands with different
// signs, which one a sum returns is up to the compiler's choice of
// instruction operands, on any path (x + -x at x = NaN).
bool SameValue(float actual, float expected) {
  if (std::isnan(expected)) return std::isnan(actual);
  return SameBits(actual, expected);
}

std::vector<float> Arguments() {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float denormal = std::numeric_limits<float>::denorm_min();
  return {0.f,      -0.f,  1.f,    -1.f,  0.5f, -3.5f, 2.f, 1e-40f,     -1e-40f,
          denormal, 3e38f, -3e38f, 1e20f, inf,  -inf,  nan, 0.9999999f, 7.25f};
}

void ExpectReferenceBits(const IFunction& curve, const std::string& what) {
  for (float x : Arguments()) {
    const float expected = Reference(curve, x);
    const float actual = curve.GetValue(x);
    EXPECT_TRUE(SameValue(actual, expected))
        << what << " at " << x << ": " << actual << " instead of " << expected;
  }
}

IFunction* Proxy(IFunction* function) {
  auto* proxy = new CFunctionProxy;
  proxy->SetFunction(function, 1);
  return proxy;
}

IFunction* Combine(IFunction* a, IFunction* b, const IBinaryFunction& combine) {
  return new CFunctionsCombination(a, b, combine.Clone(), 1);
}

IFunction* Chain(IFunction* first, IFunction* second) { return new CFunctionsComposition(first, second, 1); }

// Every kind of operand the programs tell apart, made anew on each call.
std::vector<std::pair<std::string, std::unique_ptr<IFunction>>> Operands() {
  std::vector<std::pair<std::string, std::unique_ptr<IFunction>>> operands;
  auto add = [&](const char* name, IFunction* f) {
    operands.emplace_back(name, std::unique_ptr<IFunction>(f));
  };
  add("x", GetIdentityFunction().Clone());
  add("c", new CConstantFunction(-2.5f));
  add("c0", new CConstantFunction(-0.f));
  add("cinf", new CConstantFunction(std::numeric_limits<float>::infinity()));
  add("neg", GetNegateFunction().Clone());
  add("square", GetSquareFunction().Clone());
  add("sqrt", GetSquareRootFunction().Clone());
  add("sin", GetSinFunction().Clone());
  add("abs", GetAbsFunction().Clone());
  add("x*c", Combine(GetIdentityFunction().Clone(), new CConstantFunction(3.f), GetProductFunction()));
  add("c/x", Combine(new CConstantFunction(1.f), GetIdentityFunction().Clone(), GetDivisionFunction()));
  add("[x,exp]", Chain(GetIdentityFunction().Clone(), GetExpFunction().Clone()));
  add("[x-c,square,null]", new CFunctionsComposition(3, 1));
  auto& chain = dynamic_cast<CFunctionsComposition&>(*operands.back().second);
  chain.SetFunction(
      0, Combine(GetIdentityFunction().Clone(), new CConstantFunction(0.5f), GetDifferenceFunction()));
  chain.SetFunction(1, GetSquareFunction().Clone());
  add("[]", new CFunctionsComposition(0, 1));
  add("[null,cos]", new CFunctionsComposition(2, 1));
  dynamic_cast<CFunctionsComposition&>(*operands.back().second).SetFunction(1, GetCosFunction().Clone());
  add("proxy(x)", Proxy(GetIdentityFunction().Clone()));
  return operands;
}

TEST(CurvePrograms, EveryOperandPairAndSurfaceGivesTheBitsOfTheMemberByMemberPath) {
  IBinaryFunction* const surfaces[] = {
      &GetSumFunction(),     &GetDifferenceFunction(), &GetProductFunction(), &GetDivisionFunction(),
      &GetPowerFunction(),   &GetMaxFunction(),        &GetMinFunction(),     &GetGreaterThanFunction(),
      &GetAverageFunction(), &GetAndFunction()};
  CBinaryFunctionProxy hiddenSum;
  hiddenSum.SetFunction(GetSumFunction().Clone(), 1);
  const size_t count = Operands().size();
  for (size_t i = 0; i < count; ++i) {
    // Each operand as the later member of a chain, and then in a sum with x.
    auto operands = Operands();
    const std::string name = "sin then " + operands[i].first;
    IFunction* chain = Chain(GetSinFunction().Clone(), operands[i].second.release());
    ExpectReferenceBits(*chain, name);
    CFunctionsCombination sum(chain, GetIdentityFunction().Clone(), GetSumFunction().Clone(), 1);
    ExpectReferenceBits(sum, "(" + name + ") + x");
    for (size_t j = 0; j < count; ++j) {
      for (IBinaryFunction* surface : surfaces) {
        auto left = Operands(), right = Operands();
        const std::string name = left[i].first + " " + surface->GetTypeID() + " " + right[j].first;
        CFunctionsCombination curve(left[i].second.release(), right[j].second.release(), surface->Clone(), 1);
        ExpectReferenceBits(curve, name);
        // The same again inside a chain, after the variable went through a function.
        std::unique_ptr<IFunction> outer(Chain(GetSinFunction().Clone(), curve.Clone()));
        ExpectReferenceBits(*outer, "sin then " + name);
      }
      auto left = Operands(), right = Operands();
      CFunctionsCombination hidden(left[i].second.release(), right[j].second.release(), hiddenSum.Clone(), 1);
      ExpectReferenceBits(hidden, left[i].first + " hidden sum " + right[j].first);
    }
  }
}

TEST(CurvePrograms, FormulasGiveTheBitsOfTheMemberByMemberPath) {
  std::string longSum = "x";
  for (int i = 1; i <= 60; ++i) longSum += " + x * " + std::to_string(i);
  std::string longDifference = "1";
  for (int i = 1; i <= 60; ++i) longDifference = "(" + longDifference + ") - " + std::to_string(i) + " / x";
  const std::string formulas[] = {"x * 2 + 1",
                                  "sqrt(x * x + 1)",
                                  "(x + 1) / (x - 1) + x ^ 2",
                                  "sin(x) * cos(x)",
                                  "exp(-x) * 10",
                                  "x > 0.5 and x < 0.9",
                                  "sqrt(abs(x)) * exp(-x * x)",
                                  "max(min(x * 4 - 1, 1), -1) ^ 2",
                                  "2 - x / 3 * x",
                                  "1 / (1 + x * x) - (x - 1) * (x + 1)",
                                  "x ^ 3 + x ^ 0.5",
                                  "-(-x) * -(x * 2 - 3)",
                                  "((x + 1) * (x + 2)) / ((x + 3) * (x + 4) * (x + 5))",
                                  longSum,
                                  longDifference};
  for (const std::string& formula : formulas) {
    std::unique_ptr<IFunction> curve(CreateFunctionFromFormula(formula.c_str(), "x"));
    ASSERT_NE(curve, nullptr) << formula;
    ExpectReferenceBits(*curve, formula);
    std::unique_ptr<IFunction> copy(curve->Clone());
    ExpectReferenceBits(*copy, "copy of " + formula);
  }
}

TEST(CurvePrograms, TreesDeeperThanOneProgramHoldsAreEvaluatedInPieces) {
  // 300 nested (v op c): far more steps than one program takes in.
  IFunction* curve = GetIdentityFunction().Clone();
  IBinaryFunction* const surfaces[] = {&GetSumFunction(), &GetProductFunction(), &GetDifferenceFunction()};
  for (int i = 0; i < 300; ++i) {
    IFunction* constant = new CConstantFunction(1.f + static_cast<float>(i % 7) / 8.f);
    curve = i % 2 ? Combine(curve, constant, *surfaces[i % 3]) : Combine(constant, curve, *surfaces[i % 3]);
    if (i % 50 == 0) curve = Chain(curve, GetSinFunction().Clone());
  }
  std::unique_ptr<IFunction> owner(curve);
  ExpectReferenceBits(*owner, "deep tree");
}

// outer = (x * c) + sqrt(chain: (x + d), then square) over a nested combination
// and composition, with the handles kept to change them afterwards.
struct SChangingTree {
  CConstantFunction* c = new CConstantFunction(2.f);
  CConstantFunction* d = new CConstantFunction(1.f);
  CFunctionsCombination* product =
      new CFunctionsCombination(GetIdentityFunction().Clone(), c, GetProductFunction().Clone(), 1);
  CFunctionsComposition* chain = new CFunctionsComposition(
      new CFunctionsCombination(GetIdentityFunction().Clone(), d, GetSumFunction().Clone(), 1),
      GetSquareFunction().Clone(), 1);
  std::unique_ptr<CFunctionsCombination> outer{
      new CFunctionsCombination(product, chain, GetSumFunction().Clone(), 1)};
};

TEST(CurvePrograms, ConstantsSetAfterBuildingCount) {
  SChangingTree tree;
  EXPECT_EQ(tree.outer->GetValue(3.f), 6.f + 16.f);
  tree.c->SetValue(-1.f);
  tree.d->SetValue(std::numeric_limits<float>::infinity());
  EXPECT_EQ(tree.outer->GetValue(3.f), std::numeric_limits<float>::infinity());
  tree.d->SetValue(-0.f);
  EXPECT_EQ(tree.outer->GetValue(3.f), -3.f + 9.f);
  ExpectReferenceBits(*tree.outer, "constants changed");
}

TEST(CurvePrograms, NestedMembersReplacedAfterBuildingCount) {
  SChangingTree tree;
  // The chain's square becomes a negation, then a third member is added.
  tree.chain->SetFunction(1, GetNegateFunction().Clone());
  EXPECT_EQ(tree.outer->GetValue(3.f), 6.f - 4.f);
  ExpectReferenceBits(*tree.outer, "member replaced");
  tree.chain->SetCount(3);
  tree.chain->SetFunction(2, new CConstantFunction(10.f));
  EXPECT_EQ(tree.outer->GetValue(3.f), 16.f);
  ExpectReferenceBits(*tree.outer, "member added");
  tree.chain->SetCount(0);
  EXPECT_EQ(tree.outer->GetValue(3.f), 9.f);
  ExpectReferenceBits(*tree.outer, "members removed");
  // A copy made now is built on the members as they are.
  std::unique_ptr<IFunction> copy(tree.outer->Clone());
  tree.c->SetValue(5.f);
  EXPECT_EQ(tree.outer->GetValue(3.f), 18.f);
  EXPECT_EQ(copy->GetValue(3.f), 9.f);
}

TEST(CurvePrograms, NestedAndOuterNodesReadAgainAfterBuildingCount) {
  MathTest::RegisterMathFactories();
  SChangingTree tree;
  // The nested product reads a division record: x / 4.
  CFunctionsCombination division(GetIdentityFunction().Clone(), new CConstantFunction(4.f),
                                 GetDivisionFunction().Clone(), 1);
  ASSERT_TRUE(MathTest::LoadObject(MathTest::StoreObject(division), *tree.product));
  EXPECT_EQ(tree.outer->GetValue(3.f), 0.75f + 16.f);
  ExpectReferenceBits(*tree.outer, "nested combination read again");

  // The nested chain reads a chain of one member: sin.
  CFunctionsComposition sine(1, 0);
  sine.SetFunction(0, &GetSinFunction());
  ASSERT_TRUE(MathTest::LoadObject(MathTest::StoreObject(sine), *tree.chain));
  EXPECT_TRUE(SameBits(tree.outer->GetValue(3.f), 0.75f + std::sin(3.f)));
  ExpectReferenceBits(*tree.outer, "nested chain read again");

  // The outer node reads a record of the original shape, then its copy and
  // a stored copy follow their own members.
  SChangingTree original;
  ASSERT_TRUE(MathTest::LoadObject(MathTest::StoreObject(*original.outer), *tree.outer));
  EXPECT_EQ(tree.outer->GetValue(3.f), 22.f);
  ExpectReferenceBits(*tree.outer, "outer read again");
  std::unique_ptr<IFunction> stored = MathTest::RoundTrip<IFunction>(*tree.outer);
  ASSERT_NE(stored, nullptr);
  ExpectReferenceBits(*stored, "stored copy");
  EXPECT_EQ(stored->GetValue(3.f), 22.f);
}

}  // namespace

namespace {

// A chain longer than one list holds keeps lists only near its left end, so
// what it keeps does not grow with its length; its value is the chain's.
TEST(CurveProgram, ALongChainKeepsListsOnlyWhereItsWholeSubtreeFits) {
  for (int terms : {200, 4000}) {
    std::string text = "x";
    for (int i = 1; i < terms; ++i) text += i % 2 ? "+0.5" : "-x";
    std::unique_ptr<IFunction> curve(CreateFunctionFromFormula(text.c_str(), "x"));
    ASSERT_NE(curve, nullptr);
    int withSteps = 0;
    int nodes = 0;
    for (const IFunction* node = curve.get(); node; ++nodes) {
      const auto* combination = dynamic_cast<const CFunctionsCombination*>(node);
      if (!combination) break;
      if (combination->GetProgram().IsCurrent()) ++withSteps;
      node = &combination->GetFunc1();
    }
    EXPECT_EQ(terms - 1, nodes);
    EXPECT_GT(withSteps, 0);
    EXPECT_LE(withSteps, CCurveProgram::kMaxSteps);
    float expected = 0.75f;
    for (int i = 1; i < terms; ++i) expected = i % 2 ? expected + 0.5f : expected - 0.75f;
    EXPECT_EQ(expected, curve->GetValue(0.75f)) << terms;
  }
}

}  // namespace
