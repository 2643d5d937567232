#pragma once

#include <unordered_map>
#include <vector>

#include "Containers/TStdIterator.h"
#include "Core/CCharString.h"
#include "CoreUtilities/CCharStringHash.h"
#include "Math/CConstant.h"
#include "Math/CFunctionProxy.h"
#include "Math/Formula/TIParametrizedFunction.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"

// The placeholder of a scalar parameter in a function of kind I: a settable
// constant of that kind.
template <class I>
struct TParametrizedConstant;
template <>
struct TParametrizedConstant<Vexa::Math::IConstant> {
  using Type = Vexa::Math::CConstant;
};
template <>
struct TParametrizedConstant<Vexa::Math::IFunction> {
  using Type = Vexa::Math::CConstantFunction;
};
template <>
struct TParametrizedConstant<Vexa::Math::IBinaryFunction> {
  using Type = Vexa::Math::CConstantBinaryFunction;
};

// A built formula and the tables of its placeholders by name. The tables
// refer to placeholders inside the built function, which owns them; each
// name's list keeps its placeholders in the order they were created. The
// parametrized formula builders fill the tables while they build and hand
// the root over at the end.
template <class I>
class TParametrizedFunction : public virtual Vexa::Math::TIParametrizedFunction<I> {
 public:
  using Constant = typename TParametrizedConstant<I>::Type;

  TParametrizedFunction() = default;
  TParametrizedFunction(const TParametrizedFunction&) = delete;
  TParametrizedFunction& operator=(const TParametrizedFunction&) = delete;

  // The tables go first: they point into the root.
  ~TParametrizedFunction() override {
    m_constants.clear();
    m_curves.clear();
    m_surfaces.clear();
    delete m_root;
  }

  // Takes the root over, deleting the previous one.
  virtual void SetFunction(I* root) {
    if (root == m_root) return;
    delete m_root;
    m_root = root;
  }

  I* GetFunction() const override { return m_root; }

  bool SetConstantParameter(const char* name, float value) override {
    if (!name) return false;
    const auto found = m_constants.find(Vexa::Core::CCharString(name));
    if (found == m_constants.end() || found->second.empty()) return false;
    for (Constant* constant : found->second) constant->SetValue(value);
    return true;
  }

  bool SetFunctionParameter(const char* name, const Vexa::Math::IFunction& curve) override {
    return SetShared(m_curves, name, curve);
  }

  bool SetBinaryFunctionParameter(const char* name, const Vexa::Math::IBinaryFunction& surface) override {
    return SetShared(m_surfaces, name, surface);
  }

  Vexa::Containers::TIConstValueIterator<const char*>* GetConstantParameterNames() const override {
    return new TNameIterator<Constant>(m_constants);
  }
  Vexa::Containers::TIConstValueIterator<const char*>* GetFunctionParameterNames() const override {
    return new TNameIterator<Vexa::Math::CFunctionProxy>(m_curves);
  }
  Vexa::Containers::TIConstValueIterator<const char*>* GetBinaryFunctionParameterNames() const override {
    return new TNameIterator<Vexa::Math::CBinaryFunctionProxy>(m_surfaces);
  }

  // Records a placeholder of the root being built under its name.
  void AddConstantParameter(const char* name, Constant* constant) { m_constants[name].push_back(constant); }
  void AddFunctionParameter(const char* name, Vexa::Math::CFunctionProxy* proxy) {
    m_curves[name].push_back(proxy);
  }
  void AddBinaryFunctionParameter(const char* name, Vexa::Math::CBinaryFunctionProxy* proxy) {
    m_surfaces[name].push_back(proxy);
  }

 private:
  template <class T>
  using TTable =
      std::unordered_map<Vexa::Core::CCharString, std::vector<T*>, Vexa::CoreUtilities::CCharStringHash,
                         Vexa::CoreUtilities::CCharStringEquals>;

  struct SNameOfEntry {
    template <class TPair>
    static const char* Convert(const TPair& entry) {
      return entry.first.GetText();
    }
  };

  template <class T>
  using TNameIterator = Vexa::Containers::TStdConstValueIterator<const char*, TTable<T>, SNameOfEntry>;

  // The first proxy of the name owns one clone of the function; the others
  // share it without owning it.
  template <class TProxy, class TFunction>
  static bool SetShared(TTable<TProxy>& table, const char* name, const TFunction& function) {
    if (!name) return false;
    const auto found = table.find(Vexa::Core::CCharString(name));
    if (found == table.end()) return false;
    const TFunction* clone = nullptr;
    for (TProxy* proxy : found->second) {
      if (!clone) {
        clone = function.Clone();
        proxy->SetFunction(clone, 1);
      } else {
        proxy->SetFunction(clone, 0);
      }
    }
    return clone != nullptr;
  }

  TTable<Constant> m_constants;
  TTable<Vexa::Math::CFunctionProxy> m_curves;
  TTable<Vexa::Math::CBinaryFunctionProxy> m_surfaces;
  I* m_root = nullptr;
};
