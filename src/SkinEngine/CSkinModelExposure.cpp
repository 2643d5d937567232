/*
 * Records which identifiers a skin uses and answers whether, and in which parts, an object is
 * used. Expose sorts its texts into exact identifiers and wildcard patterns, and the queries all
 * end in the private Contains, which tries both.
 */
#include "SkinEngine/CSkinModelExposure.h"

#include <algorithm>

#include "SkinEngine/AttributeReaders.h"

namespace Vexa::SkinEngine {

namespace {
std::string Text(const char* id) { return id ? id : ""; }
}  // namespace

void CSkinModelExposure::Expose(const char* id) {
  const std::string text = Text(id);
  if (text.find('*') == std::string::npos) {
    m_identifiers.insert(text);
  } else if (std::find(m_patterns.begin(), m_patterns.end(), text) == m_patterns.end()) {
    m_patterns.push_back(text);
  }
}

bool CSkinModelExposure::Contains(const std::string& id) const {
  // The hash lookup comes first; the patterns need a walk through the whole list when none
  // matches.
  if (m_identifiers.count(id)) return true;
  for (const std::string& pattern : m_patterns)
    if (MatchWildcard(id.c_str(), pattern.c_str())) return true;
  return false;
}

bool CSkinModelExposure::Contains(const char* id) const { return Contains(Text(id)); }

bool CSkinModelExposure::IsExposed(const char* id) const { return Contains(Text(id)); }

// With "gain" and "gain.max" exposed the result is 1 + 16 = 17, and with "*" it is 31. A part
// counts without the bare id: "gain.min" alone gives 8.
int CSkinModelExposure::GetParamExposure(const char* id) const {
  const std::string text = Text(id);
  int flags = Contains(text) ? 1 : 0;
  if (Contains(text + ".info")) flags |= 2;
  if (Contains(text + ".default")) flags |= 4;
  if (Contains(text + ".min")) flags |= 8;
  if (Contains(text + ".max")) flags |= 16;
  return flags;
}

int CSkinModelExposure::GetCurveExposure(const char* id) const {
  const std::string text = Text(id);
  int flags = Contains(text) ? 1 : 0;
  // Both axes share one bit, so either info is enough to set it.
  if (Contains(text + ".x_info") || Contains(text + ".y_info")) flags |= 2;
  return flags;
}

int CSkinModelExposure::GetSurfaceExposure(const char* id) const {
  const std::string text = Text(id);
  int flags = Contains(text) ? 1 : 0;
  if (Contains(text + ".x_info") || Contains(text + ".y_info") || Contains(text + ".z_info")) flags |= 2;
  return flags;
}

}  // namespace Vexa::SkinEngine
