#pragma once

#include <windows.h>

#include <string>
#include <unordered_map>

#include "System/CCriticalSection.h"

namespace Vexa::GUI {

// The window classes this module registered, so that they are unregistered
// when the module unloads. One per process (GetInstance); its lock lets
// widgets and invokers be created on several GUI threads of a host.
class CWin32WindowClassManager {
 public:
  static CWin32WindowClassManager& GetInstance();

  CWin32WindowClassManager();
  // Unregisters what is still recorded: the last resort, as the module's
  // unload order unregisters earlier.
  virtual ~CWin32WindowClassManager();

  CWin32WindowClassManager(const CWin32WindowClassManager&) = delete;
  CWin32WindowClassManager& operator=(const CWin32WindowClassManager&) = delete;

  // RegisterClassA inside the module's activation context. The class is
  // recorded (name and instance) only when the registration succeeds; false
  // when it fails (the class exists already, for instance) or the class has
  // no name text.
  bool RegisterWindowClass(WNDCLASSA& windowClass);
  // UnregisterClassA of every recorded class (inside the activation context),
  // then forgets them all.
  void UnregisterAll();
  // The name was recorded by a successful registration.
  bool IsRecorded(const char* className) const;

 protected:
  // The system call itself.
  virtual ATOM CallRegisterClass(const WNDCLASSA& windowClass);

 private:
  std::unordered_map<std::string, HINSTANCE> m_classes;
  mutable System::CCriticalSection m_lock;
};

}  // namespace Vexa::GUI
