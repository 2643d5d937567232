#pragma once

namespace Vexa::SkinEngine {

// The identifiers and "*" patterns a skin uses, collected by the pre-parse.
// Builders ask it before creating an object which of the object and its
// derived objects are used. Flags: 1 the id, 2 its descriptions (".info" of a
// parameter, ".x_info", ".y_info", ".z_info" of a curve or surface), 4, 8 and
// 16 a parameter's ".default", ".min" and ".max". Null identifiers count as "".
class ISkinModelExposure {
 public:
  // Records an identifier as used; one holding "*" is kept as a pattern.
  virtual void Expose(const char* id) = 0;
  virtual int GetParamExposure(const char* id) const = 0;
  // Same as Contains.
  virtual bool IsExposed(const char* id) const = 0;
  virtual int GetCurveExposure(const char* id) const = 0;
  virtual int GetSurfaceExposure(const char* id) const = 0;
  // An exact (case-sensitive) identifier, or the first pattern matching it.
  virtual bool Contains(const char* id) const = 0;
  virtual ~ISkinModelExposure() = default;
};

}  // namespace Vexa::SkinEngine
