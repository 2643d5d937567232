#pragma once

#include <deque>
#include <memory>
#include <string>
#include <unordered_map>

#include "Math/Formula/CFormulaParse.h"
#include "Math/Formula/TIParametrizedFunction.h"
#include "Math/IBinaryFunction.h"
#include "Math/IConstant.h"
#include "Math/IFunction.h"
#include "SkinEngine/ISkinModelExposure.h"

namespace Vexa::SkinEngine {

// The formula objects of one MODEL load (a member of its CSkinModelFactory):
// the parse context every formula of the load is parsed in, and the formulas
// the pre-parse built, kept for the parse to take rather than build them a
// second time. A formula is kept under its kind, text and variable; the
// parse takes the first kept one of the same key, or builds its own when
// there is none (a text the pre-parse did not see, such as a collection
// item's). Whatever is not taken is deleted by Clear (the next pre-parse,
// the MODEL's close, the factory's reset) or with the store. One thread at a
// time, the loading one.
class CModelFormulaStore {
 public:
  template <class I>
  using Formula = Math::TIParametrizedFunction<I>;

  CModelFormulaStore();
  ~CModelFormulaStore();
  CModelFormulaStore(const CModelFormulaStore&) = delete;
  CModelFormulaStore& operator=(const CModelFormulaStore&) = delete;

  enum class EKind { kParam, kCurve, kSurface };

  // The pre-parse: builds the formula with the element's variable (null:
  // "x"; a parameter has none), keeps it and exposes the names it uses as a
  // build with "x" would name them (another variable is a used name, "x" is
  // not); false, exposing nothing, for a null or invalid formula. A null
  // exposure exposes nothing.
  bool PreBuild(EKind kind, const char* text, const char* variable, ISkinModelExposure* exposure);

  // The parse: the kept formula of that text and variable (null: "x"), else
  // a new build; owned by the caller, null for an invalid formula.
  Formula<Math::IConstant>* TakeParam(const char* text);
  Formula<Math::IFunction>* TakeCurve(const char* text, const char* variable);
  Formula<Math::IBinaryFunction>* TakeSurface(const char* text, const char* variable);

  // Deletes what was kept and frees the parse context's objects.
  void Clear();

  Math::CFormulaParseContext& GetParseContext() { return m_context; }

 private:
  template <class I>
  using Kept = std::unordered_map<std::string, std::deque<std::unique_ptr<Formula<I>>>>;

  template <class I>
  static Formula<I>* Take(Kept<I>& kept, const std::string& key);
  bool PreBuildParam(const char* text, ISkinModelExposure* exposure);
  // A curve's or a surface's pre-parse; other is the builder's second
  // variable ("y" for a surface), null for none.
  template <class TBuilder, class I>
  bool PreBuildFunction(Kept<I>& kept, const char* text, const char* variable, const char* other,
                        ISkinModelExposure* exposure);

  Math::CFormulaParseContext m_context;
  Kept<Math::IConstant> m_params;
  Kept<Math::IFunction> m_curves;
  Kept<Math::IBinaryFunction> m_surfaces;
};

}  // namespace Vexa::SkinEngine
