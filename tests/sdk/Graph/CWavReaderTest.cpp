// vxhost's own source reads its input in blocks: what it reads must be what
// the whole-file reader sees, also for odd and broken files.
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "CWavFile.h"
#include "CWavReader.h"
#include "Support/Processes.h"

using VexaHost::CWavFile;
using VexaHost::CWavReader;
using namespace VexaTest;

namespace {

using Bytes = std::vector<BYTE>;

void Put32(Bytes& out, DWORD value) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<BYTE>(value >> (8 * i)));
}

void Chunk(Bytes& out, const char* tag, DWORD declared, const Bytes& body) {
  out.insert(out.end(), tag, tag + 4);
  Put32(out, declared);
  out.insert(out.end(), body.begin(), body.end());
}

Bytes Pcm16Format() {
  Bytes format;
  for (BYTE b : {1, 0, 2, 0, 0x44, 0xac, 0, 0, 0x10, 0xb1, 2, 0, 4, 0, 16, 0}) format.push_back(b);
  return format;
}

Bytes Ramp(size_t n) {
  Bytes bytes(n);
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<BYTE>(i * 7 + i / 251);
  return bytes;
}

Bytes Riff(const Bytes& chunks) {
  Bytes file = {'R', 'I', 'F', 'F'};
  Put32(file, static_cast<DWORD>(chunks.size() + 4));
  file.insert(file.end(), {'W', 'A', 'V', 'E'});
  file.insert(file.end(), chunks.begin(), chunks.end());
  return file;
}

std::wstring WriteTemp(const Bytes& bytes) {
  const std::wstring path = TempFile(L"-reader.wav");
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) return path;
  std::fwrite(bytes.data(), 1, bytes.size(), file);
  std::fclose(file);
  return path;
}

// Everything the reader gives, in blocks of block bytes.
Bytes ReadAll(CWavReader& reader, size_t block) {
  Bytes all, buffer(block);
  size_t got;
  while ((got = reader.Read(buffer.data(), buffer.size())) > 0)
    all.insert(all.end(), buffer.begin(), buffer.begin() + got);
  return all;
}

struct ReaderCase {
  const char* name;
  Bytes file;
};

void PrintTo(const ReaderCase& test, std::ostream* out) { *out << test.name; }

std::vector<ReaderCase> ReadableFiles() {
  std::vector<ReaderCase> cases;
  const Bytes data = Ramp(300001);
  {
    Bytes chunks;
    Chunk(chunks, "fmt ", 16, Pcm16Format());
    Chunk(chunks, "data", static_cast<DWORD>(data.size()), data);
    cases.push_back({"Plain", Riff(chunks)});
  }
  {
    // An odd-sized chunk before the format is padded to an even length.
    Bytes chunks;
    Chunk(chunks, "LIST", 5, {'a', 'b', 'c', 'd', 'e', 0});
    Chunk(chunks, "fmt ", 16, Pcm16Format());
    Chunk(chunks, "data", static_cast<DWORD>(data.size()), data);
    cases.push_back({"OddChunkFirst", Riff(chunks)});
  }
  {
    // A data chunk that claims more than the file holds is cut to what is there.
    Bytes chunks;
    Chunk(chunks, "fmt ", 16, Pcm16Format());
    Chunk(chunks, "data", 0xfffffff0u, data);
    cases.push_back({"DataLongerThanTheFile", Riff(chunks)});
  }
  {
    // The format after the data, and of two data chunks the last.
    Bytes chunks;
    Chunk(chunks, "data", 4, {9, 9, 9, 9});
    Chunk(chunks, "fmt ", 16, Pcm16Format());
    Chunk(chunks, "data", static_cast<DWORD>(data.size()), data);
    cases.push_back({"FormatLastAndTwoDataChunks", Riff(chunks)});
  }
  return cases;
}

class CWavReaderReadableTest : public testing::TestWithParam<ReaderCase> {};

TEST_P(CWavReaderReadableTest, BlocksAddUpToWhatTheWholeFileReaderSees) {
  const std::wstring path = WriteTemp(GetParam().file);
  CWavFile whole;
  std::string error;
  ASSERT_TRUE(whole.Read(path, error)) << error;

  CWavReader reader;
  ASSERT_TRUE(reader.Open(path, error)) << error;
  ASSERT_EQ(whole.FormatLength(), reader.FormatLength());
  EXPECT_EQ(Bytes(whole.FormatBytes(), whole.FormatBytes() + whole.FormatLength()),
            Bytes(reader.FormatBytes(), reader.FormatBytes() + reader.FormatLength()));
  EXPECT_EQ(whole.Data().size(), reader.DataBytes());
  // Block sizes that do and do not divide the data, and a second pass after a rewind.
  EXPECT_EQ(whole.Data(), ReadAll(reader, 4096));
  EXPECT_EQ(0u, ReadAll(reader, 7).size());
  ASSERT_TRUE(reader.Rewind());
  EXPECT_EQ(whole.Data(), ReadAll(reader, 4093));
}

INSTANTIATE_TEST_SUITE_P(Files, CWavReaderReadableTest, testing::ValuesIn(ReadableFiles()),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

TEST(CWavReaderTest, BrokenFilesGiveAMessageNotAnAllocationOrACrash) {
  const struct {
    const char* name;
    Bytes file;
    const char* message;
  } cases[] = {
      {"empty", {}, "not a RIFF WAVE file"},
      {"no WAVE", {'R', 'I', 'F', 'F', 4, 0, 0, 0, 'A', 'V', 'I', ' '}, "not a RIFF WAVE file"},
      {"no chunks", Riff({}), "no format chunk"},
      {"format only",
       [] {
         Bytes c;
         Chunk(c, "fmt ", 16, Pcm16Format());
         return Riff(c);
       }(),
       "no data chunk"},
      {"short format",
       [] {
         Bytes c;
         Chunk(c, "fmt ", 8, Bytes(8, 1));
         Chunk(c, "data", 4, Bytes(4, 0));
         return Riff(c);
       }(),
       "format chunk too short"},
      // A format chunk of 3 GB declared, 200 KB there: refused before it allocates.
      {"huge format",
       [] {
         Bytes c;
         Chunk(c, "fmt ", 0xc0000000u, Bytes(200000, 1));
         return Riff(c);
       }(),
       "format chunk too long"},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.name);
    CWavReader reader;
    std::string error;
    EXPECT_FALSE(reader.Open(WriteTemp(test.file), error));
    EXPECT_EQ(test.message, error);
    BYTE byte = 0;
    EXPECT_EQ(0u, reader.Read(&byte, 1));
  }
  CWavReader reader;
  std::string error;
  EXPECT_FALSE(reader.Open(TempFile(L"-missing.wav") + L"x", error));
  EXPECT_EQ("cannot open the file", error);
}

}  // namespace
