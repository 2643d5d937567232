#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace VexaTest {

// A door that threads wait at until the test opens it.
class CGate {
 public:
  void Open() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_open = true;
    m_changed.notify_all();
  }

  void Pass() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_open; });
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  bool m_open = false;
};

// Polls until the condition holds; false after the limit (a failure, not a wait).
inline bool WaitUntil(const std::function<bool()>& condition, int limitMilliseconds = 5000) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMilliseconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return true;
}

// How long a test lets a thread show that it is blocked.
const int kBlockedMilliseconds = 20;

inline void SleepBlockedWindow() {
  std::this_thread::sleep_for(std::chrono::milliseconds(kBlockedMilliseconds));
}

// Names appended from several threads, in the order they happened.
class CJournal {
 public:
  void Add(const std::string& entry) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(entry);
  }

  std::vector<std::string> Get() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_entries;
  }

 private:
  mutable std::mutex m_mutex;
  std::vector<std::string> m_entries;
};

}  // namespace VexaTest
