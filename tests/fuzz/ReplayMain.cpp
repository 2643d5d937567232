// Runs a fuzz target over kept inputs: each argument is a file, or a folder
// whose files are run in name order. Built without libFuzzer, so the normal
// sanitized build replays the corpus and the regressions. Each input runs on
// a thread with a 1 MB stack, what a Windows host thread has, so that a
// reader recursing once per nesting level fails here as it would in a host.
// And each runs in a child process of its own with a time and a memory
// limit, so that one that hangs or swallows memory is stopped and reported.
#include <pthread.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "FuzzSupport.h"

namespace {

constexpr size_t kHostStackSize = 1 << 20;
constexpr unsigned kSecondsPerInput = 60;
constexpr long kMegabytesPerInput = 2048;
constexpr int kOverMemoryStatus = 86;

struct SInput {
  const uint8_t* data;
  size_t size;
};

void* RunInput(void* argument) {
  const SInput* input = static_cast<const SInput*>(argument);
  LLVMFuzzerTestOneInput(input->data, input->size);
  return nullptr;
}

bool RunOnHostStack(const uint8_t* data, size_t size) {
  SInput input{data, size};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, kHostStackSize);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, &RunInput, &input) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) {
    std::fprintf(stderr, "cannot start the input's thread\n");
    return false;
  }
  pthread_join(thread, nullptr);
  return true;
}

long ResidentMegabytes() {
  std::ifstream statm("/proc/self/statm");
  long pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * (sysconf(_SC_PAGESIZE) / 1024) / 1024;
}

// In a child: SIGALRM's default action ends it at the time limit; a watchdog
// ends it past the memory limit. The exit runs the leak check.
[[noreturn]] void RunChild(const uint8_t* data, size_t size) {
  alarm(kSecondsPerInput);
  std::atomic<bool> done{false};
  std::thread watchdog([&done] {
    while (!done) {
      if (ResidentMegabytes() > kMegabytesPerInput) {
        std::fprintf(stderr, "input above the memory limit of %ld MB\n", kMegabytesPerInput);
        _exit(kOverMemoryStatus);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  const bool ran = RunOnHostStack(data, size);
  done = true;
  watchdog.join();
  std::exit(ran ? 0 : 1);
}

bool RunIsolated(const uint8_t* data, size_t size) {
  std::fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) {
    std::fprintf(stderr, "cannot start the input's process\n");
    return false;
  }
  if (child == 0) RunChild(data, size);
  int status = 0;
  if (waitpid(child, &status, 0) != child) return false;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return true;
  if (WIFSIGNALED(status) && WTERMSIG(status) == SIGALRM)
    std::fprintf(stderr, "input above the time limit of %u s\n", kSecondsPerInput);
  else if (WIFSIGNALED(status))
    std::fprintf(stderr, "input ended by signal %d\n", WTERMSIG(status));
  else
    std::fprintf(stderr, "input failed with status %d\n", WEXITSTATUS(status));
  return false;
}

bool RunFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    std::fprintf(stderr, "cannot read %s\n", path.string().c_str());
    return false;
  }
  const std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // A copy of exactly the input's size, so that ASan sees any read past it.
  std::vector<uint8_t> input(bytes.begin(), bytes.end());
  std::fprintf(stderr, "running %s (%zu bytes)\n", path.string().c_str(), input.size());
  const auto start = std::chrono::steady_clock::now();
  const bool ok = RunIsolated(input.empty() ? nullptr : input.data(), input.size());
  std::fprintf(stderr, "  %.2f s\n",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  bool ok = true;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path arg(argv[i]);
    std::vector<std::filesystem::path> files;
    if (std::filesystem::is_directory(arg)) {
      for (const auto& entry : std::filesystem::directory_iterator(arg))
        if (entry.is_regular_file()) files.push_back(entry.path());
    } else if (std::filesystem::exists(arg)) {
      files.push_back(arg);
    } else {
      std::fprintf(stderr, "no such input: %s\n", argv[i]);
      ok = false;
    }
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
      ok = RunFile(file) && ok;
      ++count;
    }
  }
  std::fprintf(stderr, "%d inputs run\n", count);
  // A replay that found nothing to run is a broken setup, not a pass.
  return ok && count > 0 ? 0 : 1;
}
