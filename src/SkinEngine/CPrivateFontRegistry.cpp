/*
 * Counts users per font file under one lock, calling the add function on a file's first Acquire
 * and the remove function on its last Release.
 */
#include "SkinEngine/CPrivateFontRegistry.h"

namespace Vexa::SkinEngine {

CPrivateFontRegistry::CPrivateFontRegistry(CAddFunction add, CRemoveFunction remove)
    : m_add(add), m_remove(remove) {}

// "C:/Fonts/A.TTF" becomes "c:\fonts\a.ttf"; bytes outside A to Z stay as they are, and null gives
// an empty key.
std::string CPrivateFontRegistry::NormalizePath(const char* path) {
  std::string key = path ? path : "";
  for (char& c : key) {
    if (c == '/') c = '\\';
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return key;
}

bool CPrivateFontRegistry::Acquire(const char* path) {
  if (!path || !*path) return false;
  const std::string key = NormalizePath(path);
  std::lock_guard<std::mutex> guard(m_lock);
  auto found = m_references.find(key);
  if (found != m_references.end()) {
    ++found->second;
    return true;
  }
  // A failed add records nothing, so the next Acquire tries again.
  if (!m_add || !m_add(path)) return false;
  m_references.emplace(key, 1);
  return true;
}

void CPrivateFontRegistry::Release(const char* path) {
  if (!path || !*path) return;
  const std::string key = NormalizePath(path);
  std::lock_guard<std::mutex> guard(m_lock);
  auto found = m_references.find(key);
  if (found == m_references.end()) return;
  if (--found->second > 0) return;
  // Stored counts stay at 1 or more; erasing at zero makes a later Acquire add the file anew.
  m_references.erase(found);
  if (m_remove) m_remove(path);
}

int CPrivateFontRegistry::GetReferenceCount(const char* path) const {
  const std::string key = NormalizePath(path);
  std::lock_guard<std::mutex> guard(m_lock);
  auto found = m_references.find(key);
  return found == m_references.end() ? 0 : found->second;
}

}  // namespace Vexa::SkinEngine
