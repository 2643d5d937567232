#pragma once

// Helpers shared by the fuzz targets: each target is a libFuzzer entry point
// (LLVMFuzzerTestOneInput) that feeds one input to a reader of outside data.
// The same sources build into replay drivers that run the kept inputs in the
// normal sanitized test run.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "Serialization/ISerialize.h"

namespace VexaFuzz {

// A file of this process's own in the temp folder, rewritten for each input,
// for the readers that take a path.
class CInputFile {
 public:
  explicit CInputFile(const char* name);
  ~CInputFile();
  CInputFile(const CInputFile&) = delete;
  CInputFile& operator=(const CInputFile&) = delete;

  bool Write(const uint8_t* data, size_t size) const;
  // The framework's form of the path (backslash separators).
  const char* GetPath() const { return m_frameworkPath.c_str(); }
  // A path next to the file that never exists (a missing bank, say).
  const char* GetMissingPath() const { return m_missingPath.c_str(); }

 private:
  std::string m_nativePath;
  std::string m_frameworkPath;
  std::string m_missingPath;
};

// Writes object into an XML data object and reads the printed text back,
// so that whatever a reader accepted is also printable and parsable again.
// Aborts when the text printed cannot be parsed again.
std::string PrintAndReparse(const Vexa::Serialization::ISerialize& object);

// Runs the function on a thread with a 1 MB stack, what a Windows host
// thread has, and waits for it: a reader recursing once per nesting level
// fails here as it would in a host.
void RunOnHostStack(const std::function<void()>& function);

// Stops the run with a message: a finding the sanitizers would not see.
[[noreturn]] void Fail(const char* what);

}  // namespace VexaFuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);
