#include "GUI/CWin32WindowClassManager.h"

#include "Core/CAutoLock.h"
#include "GUI/CActivationContextScope.h"

namespace Vexa::GUI {

CWin32WindowClassManager& CWin32WindowClassManager::GetInstance() {
  static CWin32WindowClassManager instance;
  return instance;
}

// The activation context is made first, so that it is destroyed after this
// registry, whose destructor still unregisters inside it.
CWin32WindowClassManager::CWin32WindowClassManager() { GetModuleActivationContext(); }

CWin32WindowClassManager::~CWin32WindowClassManager() { UnregisterAll(); }

bool CWin32WindowClassManager::RegisterWindowClass(WNDCLASSA& windowClass) {
  // An atom in place of a name would be read as text.
  if (!windowClass.lpszClassName || IS_INTRESOURCE(windowClass.lpszClassName)) return false;
  Core::CAutoLock lock(&m_lock);
  CActivationContextScope scope;
  if (CallRegisterClass(windowClass) == 0) return false;
  m_classes[windowClass.lpszClassName] = windowClass.hInstance;
  return true;
}

void CWin32WindowClassManager::UnregisterAll() {
  Core::CAutoLock lock(&m_lock);
  CActivationContextScope scope;
  for (const auto& entry : m_classes) UnregisterClassA(entry.first.c_str(), entry.second);
  m_classes.clear();
}

bool CWin32WindowClassManager::IsRecorded(const char* className) const {
  if (!className) return false;
  Core::CAutoLock lock(&m_lock);
  return m_classes.count(className) != 0;
}

ATOM CWin32WindowClassManager::CallRegisterClass(const WNDCLASSA& windowClass) {
  return RegisterClassA(&windowClass);
}

}  // namespace Vexa::GUI
