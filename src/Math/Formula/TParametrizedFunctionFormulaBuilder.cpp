/*
 * Builds parametrized formulas of one, two or no variables, each with a builder that lives only
 * for the call. The context is set before Build because parsing happens inside Build. The result
 * belongs to the caller and outlives the builder.
 */
#include "Math/Formula/TParametrizedFunctionFormulaBuilder.h"

using namespace Vexa::Math;

TIParametrizedFunction<IFunction>* CreateFormulaCurve(const char* text, const char* variableName,
                                                      CFormulaParseContext* context) {
  CParametrizedFunctionFormulaBuilder builder(variableName);
  builder.SetParseContext(context);
  return builder.Build(text);
}

TIParametrizedFunction<IBinaryFunction>* CreateFormulaSurface(const char* text, const char* firstVariableName,
                                                              CFormulaParseContext* context) {
  CParametrizedBinaryFunctionFormulaBuilder builder(firstVariableName);
  builder.SetParseContext(context);
  return builder.Build(text);
}

TIParametrizedFunction<IConstant>* CreateFormulaConstant(const char* text, CFormulaParseContext* context) {
  // No variable name is passed, since an IConstant has no variable.
  TParametrizedFunctionFormulaBuilder<IConstant> builder;
  builder.SetParseContext(context);
  return builder.Build(text);
}
