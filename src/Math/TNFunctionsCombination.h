#pragma once

#include "Core/TIdentifier.h"
#include "Math/CConstant.h"
#include "Math/CCurveProgram.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"
#include "Math/RuntimeMembers.h"
#include "Math/SharedFunctions.h"

namespace Vexa {
namespace Math {

// Two members of kind I joined by a surface used as a two-argument operator:
// combineFunction(func1, func2), func1 evaluated first. The combination owns
// all three members or none of them. Members must not be null; reading
// replaces every member it cannot read by a default. Stored form: "func1",
// "func2", "combineFunction", typed records.
template <class I>
class TNFunctionsCombination : public virtual I {
 public:
  TNFunctionsCombination(I* func1, I* func2, IBinaryFunction* combineFunction, int owned)
      : m_pFunc1(func1), m_pFunc2(func2), m_pCombineFunction(combineFunction), m_owned(owned) {}

  // The copy owns clones of all three members, whatever the source held.
  TNFunctionsCombination(const TNFunctionsCombination& source)
      : I(source),
        m_pFunc1(source.m_pFunc1->Clone()),
        m_pFunc2(source.m_pFunc2->Clone()),
        m_pCombineFunction(source.m_pCombineFunction->Clone()),
        m_owned(1) {}

  TNFunctionsCombination& operator=(const TNFunctionsCombination&) = delete;

  ~TNFunctionsCombination() override { DeleteOwned(); }

  // A new member for one that could not be read; the caller owns it.
  virtual I* CreateDefaultFunction() const = 0;

  const I& GetFunc1() const { return *m_pFunc1; }
  const I& GetFunc2() const { return *m_pFunc2; }
  const IBinaryFunction& GetCombineFunction() const { return *m_pCombineFunction; }
  int GetOwned() const { return m_owned; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override {
    const bool func1 = WriteMember(stream, kFunc1Key, m_pFunc1);
    const bool func2 = WriteMember(stream, kFunc2Key, m_pFunc2);
    const bool combine = WriteMember(stream, kCombineFunctionKey, m_pCombineFunction);
    return func1 && func2 && combine;
  }

  // Afterwards the combination owns every member, defaults included.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override {
    DeleteOwned();
    const bool func1 = ReadRequiredMember(stream, kFunc1Key, m_pFunc1);
    if (!func1) m_pFunc1 = CreateDefaultFunction();
    const bool func2 = ReadRequiredMember(stream, kFunc2Key, m_pFunc2);
    if (!func2) m_pFunc2 = CreateDefaultFunction();
    const bool combine = ReadRequiredMember(stream, kCombineFunctionKey, m_pCombineFunction);
    if (!combine) m_pCombineFunction = CreateDefaultCombineFunction();
    m_owned = 1;
    return func1 && func2 && combine;
  }

 protected:
  static IBinaryFunction* CreateDefaultCombineFunction() { return GetAverageFunction().Clone(); }

  I* m_pFunc1;
  I* m_pFunc2;
  IBinaryFunction* m_pCombineFunction;
  int m_owned;

 private:
  static constexpr const char* kFunc1Key = "func1";
  static constexpr const char* kFunc2Key = "func2";
  static constexpr const char* kCombineFunctionKey = "combineFunction";

  void DeleteOwned() {
    if (m_owned != 1) return;
    delete m_pFunc1;
    delete m_pFunc2;
    delete m_pCombineFunction;
    m_pFunc1 = m_pFunc2 = nullptr;
    m_pCombineFunction = nullptr;
    m_owned = 0;
  }
};

// combineFunction(func1(x), func2(x)). Defaults: the shared identity curve
// twice, joined by the shared average surface, not owned.
class CFunctionsCombination : public TNFunctionsCombination<IFunction> {
 public:
  CFunctionsCombination();
  CFunctionsCombination(IFunction* func1, IFunction* func2, IBinaryFunction* combineFunction, int owned);
  CFunctionsCombination(const CFunctionsCombination& source);

  IFunction* CreateDefaultFunction() const override;
  const char* GetTypeID() const override;
  float GetValue(float x) const override;
  IFunction* Clone() const override { return new CFunctionsCombination(*this); }
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

  // The whole tree's steps, for the programs of enclosing nodes.
  const CCurveProgram& GetProgram() const { return m_program; }

 private:
  // What the members are, found whenever they are set: the identity curve, a
  // plain constant (read where it keeps its value, so later changes count)
  // and the four arithmetic surfaces are worked out inline with the same
  // float operations, instead of through a call each.
  enum class EOperand : unsigned char { kCall, kIdentity, kConstant, kCombination };
  enum class EOperation : unsigned char { kCall, kSum, kDifference, kProduct, kDivision };
  static EOperand Classify(const IFunction* member, const void*& direct);
  void Classify();
  // The path without the program, a function of its own so that GetValue
  // saves no registers for it.
  __attribute__((noinline)) float GetValueByMembers(float x) const;
  // A nested combination is called directly, not through the table.
  static float Operand(EOperand kind, const void* direct, const IFunction* member, float x) {
    switch (kind) {
      case EOperand::kIdentity:
        return x;
      case EOperand::kConstant:
        return *static_cast<const float*>(direct);
      case EOperand::kCombination:
        return static_cast<const CFunctionsCombination*>(direct)->CFunctionsCombination::GetValue(x);
      default:
        return member->GetValue(x);
    }
  }

  EOperand m_kind1 = EOperand::kCall;
  EOperand m_kind2 = EOperand::kCall;
  EOperation m_operation = EOperation::kCall;
  const void* m_direct1 = nullptr;
  const void* m_direct2 = nullptr;
  // Built with the classification; the path above when it is not current.
  CCurveProgram m_program;
};

// combineFunction(func1(x, y), func2(x, y)). Defaults: the shared average
// surface for all three, not owned.
class CBinaryFunctionsCombination : public TNFunctionsCombination<IBinaryFunction> {
 public:
  CBinaryFunctionsCombination();
  CBinaryFunctionsCombination(IBinaryFunction* func1, IBinaryFunction* func2,
                              IBinaryFunction* combineFunction, int owned);

  IBinaryFunction* CreateDefaultFunction() const override;
  const char* GetTypeID() const override;
  float GetValue(float x, float y) const override;
  IBinaryFunction* Clone() const override { return new CBinaryFunctionsCombination(*this); }
};

// The zero constant a default CConstantsCombination refers to. A base listed
// before the combination, so that it is built before its address is handed
// over (as a member it was not, and the cast to IConstant read its vptr).
class CConstantsCombinationZero {
 protected:
  CConstantsCombinationZero() : m_zero(0.f) {}
  CConstant m_zero;
};

// combineFunction(func1(), func2()). Defaults: two zero constants kept inside
// the combination, joined by the shared average surface, not owned.
class CConstantsCombination : private CConstantsCombinationZero, public TNFunctionsCombination<IConstant> {
 public:
  CConstantsCombination();
  CConstantsCombination(IConstant* func1, IConstant* func2, IBinaryFunction* combineFunction, int owned);

  IConstant* CreateDefaultFunction() const override;
  const char* GetTypeID() const override;
  float GetValue() const override;
  IConstant* Clone() const override { return new CConstantsCombination(*this); }
};

}  // namespace Math
}  // namespace Vexa

VEXA_IDENTIFIER(Vexa::Math::CFunctionsCombination, "{803DFA5B-B9A1-43EA-803C-C0BB17EF8B2F}")
VEXA_IDENTIFIER(Vexa::Math::CBinaryFunctionsCombination, "{D8D4EE4C-7F27-488D-AE4F-F908D87CCD8C}")
VEXA_IDENTIFIER(Vexa::Math::CConstantsCombination, "{CA3DFC96-8D7C-4B13-863C-BE1F26670FC8}")
