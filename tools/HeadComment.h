#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "System/CFileSystem.h"

namespace ToolSupport {

// The words of a "<!-- MARKER ... -->" comment in the first 512 bytes of a
// file, split at white space: how a fixture names the options it runs with.
// False when the file cannot be read or has no such comment.
inline bool ReadHeadCommentWords(const std::string& path, const std::string& marker,
                                 std::vector<std::string>& words) {
  std::FILE* file = Vexa::System::CFileSystem::OpenFile(path.c_str(), "rb");
  if (!file) return false;
  char buffer[512];
  const size_t length = std::fread(buffer, 1, sizeof(buffer) - 1, file);
  std::fclose(file);
  buffer[length] = '\0';
  const std::string head(buffer);
  const size_t begin = head.find(marker);
  if (begin == std::string::npos) return false;
  const size_t end = head.find("-->", begin);
  if (end == std::string::npos) return false;
  const std::string body = head.substr(begin + marker.size(), end - begin - marker.size());
  size_t start = 0;
  while (start < body.size()) {
    const size_t space = body.find_first_of(" \t\r\n", start);
    const size_t stop = space == std::string::npos ? body.size() : space;
    if (stop > start) words.push_back(body.substr(start, stop - start));
    start = stop + 1;
  }
  return true;
}

}  // namespace ToolSupport
