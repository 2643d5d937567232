#pragma once

#include <windows.h>

#include <atomic>
#include <functional>

#include "Core/ICommand.h"

namespace VexaTest {

// A command that tells the test when and on which thread it ran, and when it
// was deleted. The counters belong to the test and may be read from any thread.
struct SCommandLog {
  std::atomic<int> runs{0};
  std::atomic<int> deletions{0};
  std::atomic<DWORD> lastThread{0};
};

class CLoggedCommand : public Vexa::Core::ICommand {
 public:
  explicit CLoggedCommand(SCommandLog& log, std::function<void()> body = std::function<void()>())
      : m_log(log), m_body(std::move(body)) {}
  ~CLoggedCommand() override { ++m_log.deletions; }

  void Execute() override {
    m_log.lastThread = GetCurrentThreadId();
    ++m_log.runs;
    if (m_body) m_body();
  }

 private:
  SCommandLog& m_log;
  std::function<void()> m_body;
};

}  // namespace VexaTest
