/*
 * Counts the users of Xerces, so that Initialize runs for the first and Terminate for the last,
 * with one mutex guarding the count and both calls.
 */
#include "SkinEngine/CXercesLibrary.h"

#include <mutex>

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLException.hpp>

namespace Vexa::SkinEngine {

namespace {

// The mutex is created on first use, so Acquire also works during the construction of static
// objects.
std::mutex& GetLock() {
  static std::mutex lock;
  return lock;
}

int g_references = 0;

}  // namespace

bool CXercesLibrary::Acquire() {
  std::lock_guard<std::mutex> guard(GetLock());
  if (g_references == 0) {
    try {
      XERCES_CPP_NAMESPACE::XMLPlatformUtils::Initialize("en_US");
    } catch (...) {
      return false;
    }
  }
  // Reached only after a successful start; a failed one leaves the count at 0 and the next Acquire
  // tries again.
  ++g_references;
  return true;
}

void CXercesLibrary::Release() {
  std::lock_guard<std::mutex> guard(GetLock());
  if (g_references <= 0) return;
  if (--g_references == 0) XERCES_CPP_NAMESPACE::XMLPlatformUtils::Terminate();
}

int CXercesLibrary::GetReferenceCount() {
  std::lock_guard<std::mutex> guard(GetLock());
  return g_references;
}

}  // namespace Vexa::SkinEngine
