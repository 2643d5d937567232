/*
 * Gives the fuzz targets what they need from the process: an input file on disk, a thread with a
 * small fixed stack, a print-and-parse round trip and a way to end the run with a finding. A
 * target writes its input through CInputFile and hands the converted path to a reader. Broken
 * expectations end in Fail, whose abort stops the whole process.
 */
#include "FuzzSupport.h"

#include <pthread.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "Serialization/CXmlDataObject.h"

namespace VexaFuzz {

namespace {

// Works on its own copy: "/tmp/a" comes back as "\tmp\a", and the native path stays usable for the
// file calls.
std::string ToFramework(std::string path) {
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

}  // namespace

CInputFile::CInputFile(const char* name) {
  // The process id keeps parallel runs apart, while all input files of one process share the
  // folder.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vexa-fuzz-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  m_nativePath = (folder / name).string();
  m_frameworkPath = ToFramework(m_nativePath);
  // The "missing" subfolder is not created here, so opening this path fails.
  m_missingPath = ToFramework((folder / "missing" / name).string());
}

CInputFile::~CInputFile() {
  std::error_code ignored;
  std::filesystem::remove(m_nativePath, ignored);
  // This removes a folder only when it is empty, so it goes with the last file; the error from
  // earlier attempts is ignored.
  std::filesystem::remove(std::filesystem::path(m_nativePath).parent_path(), ignored);
}

bool CInputFile::Write(const uint8_t* data, size_t size) const {
  // Again for each input: a long run outlives temp-folder cleaners.
  std::error_code ignored;
  std::filesystem::create_directories(std::filesystem::path(m_nativePath).parent_path(), ignored);
  // Truncation matters when a short input follows a longer one: no old tail may remain.
  std::ofstream file(m_nativePath, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  return static_cast<bool>(file);
}

void RunOnHostStack(const std::function<void()>& function) {
  struct SCall {
    // pthread_create takes a plain function pointer, so the function object travels as the void
    // argument and is cast back here.
    static void* Run(void* argument) {
      (*static_cast<const std::function<void()>*>(argument))();
      return nullptr;
    }
  };
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, size_t{1} << 20);
  pthread_t thread;
  // The const_cast only gets the pointer through the void parameter; Run restores the const.
  const int error =
      pthread_create(&thread, &attributes, &SCall::Run, const_cast<std::function<void()>*>(&function));
  pthread_attr_destroy(&attributes);
  if (error != 0) Fail("cannot start a thread with a host-sized stack");
  // The thread uses the caller's function object by address, so this must not return before it
  // ends.
  pthread_join(thread, nullptr);
}

std::string PrintAndReparse(const Vexa::Serialization::ISerialize& object) {
  Vexa::Serialization::CXmlDataObject xml("Fuzz");
  object.Serialize(xml);
  char* text = nullptr;
  if (!xml.ToText(text)) Fail("a written document could not be printed");
  std::string result(text);
  delete[] text;
  Vexa::Serialization::CXmlDataObject back("Fuzz");
  if (!back.FromText(result.c_str(), static_cast<int>(result.size())))
    Fail("a printed document could not be parsed again");
  return result;
}

void Fail(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}

}  // namespace VexaFuzz
