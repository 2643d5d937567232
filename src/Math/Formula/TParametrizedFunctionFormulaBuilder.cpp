#include "Math/Formula/TParametrizedFunctionFormulaBuilder.h"

using namespace Vexa::Math;

TIParametrizedFunction<IFunction>* CreateFormulaCurve(const char* text, const char* variableName) {
  CParametrizedFunctionFormulaBuilder builder(variableName);
  return builder.Build(text);
}

TIParametrizedFunction<IBinaryFunction>* CreateFormulaSurface(const char* text,
                                                              const char* firstVariableName) {
  CParametrizedBinaryFunctionFormulaBuilder builder(firstVariableName);
  return builder.Build(text);
}

TIParametrizedFunction<IConstant>* CreateFormulaConstant(const char* text) {
  TParametrizedFunctionFormulaBuilder<IConstant> builder;
  return builder.Build(text);
}
