#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "Containers/CTextKeyHash.h"
#include "SkinEngine/ISkinModelExposure.h"

namespace Vexa::SkinEngine {

// The skin model's exposure: a set of exact identifiers and the patterns (texts
// holding "*") in the order they were first exposed, matched with the skin's
// wildcard rule. The pattern "*" makes every query answer "used".
class CSkinModelExposure : public ISkinModelExposure {
 public:
  void Expose(const char* id) override;
  int GetParamExposure(const char* id) const override;
  bool IsExposed(const char* id) const override;
  int GetCurveExposure(const char* id) const override;
  int GetSurfaceExposure(const char* id) const override;
  bool Contains(const char* id) const override;

 private:
  bool Contains(const std::string& id) const;
  std::unordered_set<std::string, Containers::CTextKeyHash> m_identifiers;
  std::vector<std::string> m_patterns;
};

}  // namespace Vexa::SkinEngine
