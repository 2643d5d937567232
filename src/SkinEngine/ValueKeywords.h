#pragma once

namespace Vexa::SkinEngine {

// The "type" keyword of a parameter element: "boolean" 0, "integer" and
// "enumeration" 1, anything else 2 (float). Exact, case-sensitive; never fails.
int ParseValueTypeName(const char* name);

// The "response_curve" keyword as an EParamValueCurve code: "exp" 7, "log" 5,
// "exp1" 10, "log1" 2, "exp2" 11, "log2" 1, "exp3" 12, "log3" 0, "square" 8,
// "square_root" 4, anything else (the empty text too) 6, linear.
int ParseResponseCurveName(const char* name);
// A pen style keyword as the Windows pen style code: "dash" 1, "dot" 2,
// "dash_dot" 3, "dash_dot_dot" 4, anything else (null too) 0, solid.
int ParsePenStyle(const char* name);
// A 3D surface's "draw_style": "points" 0, "wireframe" 1, anything else
// (null too) 2, solid.
int ParseDrawStyleName(const char* name);

}  // namespace Vexa::SkinEngine
