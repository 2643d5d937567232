#pragma once

#include <algorithm>
#include <memory>
#include <typeinfo>
#include <vector>

#include "Core/TIdentifier.h"
#include "Math/CConstant.h"
#include "Math/CCurveProgram.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"
#include "Math/RuntimeMembers.h"
#include "Math/SharedFunctions.h"

namespace Vexa::Math {

// A left spine of combinations of one class this long or longer (a formula's
// chain a + b + c ...) is stored flat, so that its record stays as shallow
// as the formula is nested, however long the chain.
constexpr int kFlatCombinationSpine = 16;
// The longest spine a flat record may hold (the deepest chain a formula
// builds).
constexpr int kMaxStoredCombinationSpine = 4096;

// Two members of kind I joined by a surface used as a two-argument operator:
// combineFunction(func1, func2), func1 evaluated first. The combination owns
// all three members or none of them. Members must not be null; reading
// replaces every member it cannot read by a default. Stored form: "func1",
// "func2", "combineFunction", typed records. A combination whose func1 starts
// a spine of kFlatCombinationSpine or more combinations of its own class
// stores "chain" in place of "func1": "first" (the spine's left end), then
// the right members of the spine from the bottom up as the lists "operand"
// and "operator" (counts, then typed records); reading builds the same
// nesting again.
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
    const CChainWriter chain(*this);
    const bool func1 =
        chain.IsLong() ? stream.WriteObject(kChainKey, chain) : WriteMember(stream, kFunc1Key, m_pFunc1);
    const bool func2 = WriteMember(stream, kFunc2Key, m_pFunc2);
    const bool combine = WriteMember(stream, kCombineFunctionKey, m_pCombineFunction);
    return func1 && func2 && combine;
  }

  // Afterwards the combination owns every member, defaults included.
  bool DeSerialize(const Serialization::IReadDataStream& stream) override {
    DeleteOwned();
    bool func1 = ReadRequiredMember(stream, kFunc1Key, m_pFunc1);
    if (!func1) {
      CChainReader chain;
      if (stream.ReadObject(kChainKey, chain)) m_pFunc1 = chain.Link(*this);
      func1 = m_pFunc1 != nullptr;
    }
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
  // A new combination of this class owning the three members: a link of a
  // spine read back from its flat record.
  virtual I* CreateLink(I* func1, I* func2, IBinaryFunction* combineFunction) const = 0;

  I* m_pFunc1;
  I* m_pFunc2;
  IBinaryFunction* m_pCombineFunction;
  int m_owned;

 private:
  static constexpr const char* kFunc1Key = "func1";
  static constexpr const char* kFunc2Key = "func2";
  static constexpr const char* kCombineFunctionKey = "combineFunction";
  static constexpr const char* kChainKey = "chain";
  static constexpr const char* kFirstKey = "first";
  static constexpr const char* kOperandPrefix = "operand";
  static constexpr const char* kOperatorPrefix = "operator";

  // The spine below a combination: func1 while it is a combination of the
  // same class, top first.
  class CChainWriter : public virtual Serialization::ISerialize {
   public:
    explicit CChainWriter(const TNFunctionsCombination& top) {
      const TNFunctionsCombination* link = &top;
      while (link->m_pFunc1 && typeid(*link->m_pFunc1) == typeid(top) &&
             static_cast<int>(m_operands.size()) < kMaxStoredCombinationSpine) {
        link = dynamic_cast<const TNFunctionsCombination*>(link->m_pFunc1);
        m_operands.push_back(link->m_pFunc2);
        m_operators.push_back(link->m_pCombineFunction);
      }
      m_first = link->m_pFunc1;
      std::reverse(m_operands.begin(), m_operands.end());
      std::reverse(m_operators.begin(), m_operators.end());
    }
    bool IsLong() const { return static_cast<int>(m_operands.size()) + 1 >= kFlatCombinationSpine; }
    bool Serialize(Serialization::IWriteDataStream& stream) const override {
      const int count = static_cast<int>(m_operands.size());
      const bool first = WriteMember(stream, kFirstKey, m_first);
      const bool operands =
          TMembersListSerializer<I>(kOperandPrefix, m_operands.data(), count).Serialize(stream);
      const bool operators =
          TMembersListSerializer<IBinaryFunction>(kOperatorPrefix, m_operators.data(), count)
              .Serialize(stream);
      return first && operands && operators;
    }

   private:
    const I* m_first = nullptr;
    std::vector<I*> m_operands;
    std::vector<IBinaryFunction*> m_operators;
  };

  // A flat record, all or nothing: every member read and none null.
  class CChainReader : public virtual Serialization::IDeSerialize {
   public:
    CChainReader()
        : m_operands(kOperandPrefix, kMaxStoredCombinationSpine),
          m_operators(kOperatorPrefix, kMaxStoredCombinationSpine) {}
    ~CChainReader() override { delete m_first; }
    bool DeSerialize(const Serialization::IReadDataStream& stream) override {
      delete m_first;
      m_first = nullptr;
      if (!ReadRequiredMember(stream, kFirstKey, m_first) || !m_operands.DeSerialize(stream) ||
          !m_operators.DeSerialize(stream) || m_operands.GetCount() != m_operators.GetCount())
        return false;
      for (int i = 0; i < m_operands.GetCount(); ++i)
        if (!m_operands.GetAt(i) || !m_operators.GetAt(i)) return false;
      return true;
    }
    // The spine built again, bottom up, in a loop; null when nothing was read.
    I* Link(const TNFunctionsCombination& owner) {
      std::unique_ptr<I> built(m_first);
      m_first = nullptr;
      std::vector<I*> operands = m_operands.Detach();
      std::vector<IBinaryFunction*> operators = m_operators.Detach();
      for (size_t i = 0; i < operands.size(); ++i) {
        std::unique_ptr<I> operand(operands[i]);
        std::unique_ptr<IBinaryFunction> combine(operators[i]);
        operands[i] = nullptr;
        operators[i] = nullptr;
        if (!built) continue;
        I* made = owner.CreateLink(built.get(), operand.get(), combine.get());
        built.release();
        operand.release();
        combine.release();
        built.reset(made);
      }
      return built.release();
    }

   private:
    I* m_first = nullptr;
    TMembersListDeSerializer<I> m_operands;
    TMembersListDeSerializer<IBinaryFunction> m_operators;
  };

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

 protected:
  IFunction* CreateLink(IFunction* func1, IFunction* func2, IBinaryFunction* combineFunction) const override {
    return new CFunctionsCombination(func1, func2, combineFunction, 1);
  }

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

 protected:
  IBinaryFunction* CreateLink(IBinaryFunction* func1, IBinaryFunction* func2,
                              IBinaryFunction* combineFunction) const override {
    return new CBinaryFunctionsCombination(func1, func2, combineFunction, 1);
  }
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

 protected:
  IConstant* CreateLink(IConstant* func1, IConstant* func2, IBinaryFunction* combineFunction) const override {
    return new CConstantsCombination(func1, func2, combineFunction, 1);
  }
};

}  // namespace Vexa::Math

VEXA_IDENTIFIER(Vexa::Math::CFunctionsCombination, "{803DFA5B-B9A1-43EA-803C-C0BB17EF8B2F}")
VEXA_IDENTIFIER(Vexa::Math::CBinaryFunctionsCombination, "{D8D4EE4C-7F27-488D-AE4F-F908D87CCD8C}")
VEXA_IDENTIFIER(Vexa::Math::CConstantsCombination, "{CA3DFC96-8D7C-4B13-863C-BE1F26670FC8}")
