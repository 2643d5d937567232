#pragma once

#include <functional>

#if defined(_WIN32)
#include <windows.h>
#else
#include <pthread.h>
#endif

namespace VexaTest {

// What a Windows host thread has. The sanitized native build's frames are
// several times larger than the optimized build's, so it gets more.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kHostStackSize = size_t{8} << 20;
#else
constexpr size_t kHostStackSize = size_t{1} << 20;
#endif

// Runs the function on a thread of its own with a host-sized stack and waits
// for it; false when the thread could not start.
inline bool RunOnHostStack(const std::function<void()>& function) {
  struct SCall {
    static void Run(void* argument) { (*static_cast<const std::function<void()>*>(argument))(); }
#if defined(_WIN32)
    static DWORD WINAPI Thread(LPVOID argument) {
      Run(argument);
      return 0;
    }
#else
    static void* Thread(void* argument) {
      Run(argument);
      return nullptr;
    }
#endif
  };
  void* argument = const_cast<std::function<void()>*>(&function);
#if defined(_WIN32)
  HANDLE thread = CreateThread(nullptr, kHostStackSize, &SCall::Thread, argument,
                               STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
  if (!thread) return false;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  return true;
#else
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kHostStackSize);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, &SCall::Thread, argument) == 0;
  pthread_attr_destroy(&attributes);
  if (started) pthread_join(thread, nullptr);
  return started;
#endif
}

}  // namespace VexaTest
