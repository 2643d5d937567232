// The persist stream's version header around the derived class's data.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Sdk/DirectShow/CPersistStream.h"

namespace DS = VexaExt::DirectShow;

namespace {

// Writes and reads a 4-byte value after the header; version 7.
class CVersioned : public DS::CPersistStream {
 public:
  CVersioned() : CPersistStream(nullptr, nullptr) {}
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  // The test objects live on the stack, so the counts are constants and no release deletes
  // anything.
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE GetClassID(CLSID* classId) override {
    *classId = GUID_NULL;
    return S_OK;
  }
  // The value goes out as its four bytes in memory, low byte first on Windows.
  HRESULT WriteToStream(IStream* stream) override { return stream->Write(&value, 4, nullptr); }
  HRESULT ReadFromStream(IStream* stream) override {
    ULONG read = 0;
    const HRESULT hr = stream->Read(&value, 4, &read);
    // A stream that ends early can still report success with fewer bytes, so the number read is
    // checked as well.
    return FAILED(hr) || read != 4 ? E_FAIL : S_OK;
  }
  int SizeMax() override { return 100; }
  DWORD GetSoftwareVersion() override { return 7; }

  DWORD value = 0;
};

// TRUE makes the stream free its memory at its last release. Writing moves the position to the
// end, hence the seek back to the start. A length of zero gives an empty stream, and the caller
// releases the result.
IStream* StreamOf(const void* bytes, size_t length) {
  IStream* stream = nullptr;
  EXPECT_EQ(S_OK, CreateStreamOnHGlobal(nullptr, TRUE, &stream));
  ULONG written = 0;
  if (length) stream->Write(bytes, static_cast<ULONG>(length), &written);
  LARGE_INTEGER start = {};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  return stream;
}

// Rewinds first, because a save leaves the position at its end, and then reads until a read
// returns no bytes.
std::string Contents(IStream* stream) {
  LARGE_INTEGER start = {};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  std::string bytes;
  char buffer[256];
  ULONG read = 0;
  while (SUCCEEDED(stream->Read(buffer, sizeof(buffer), &read)) && read > 0) bytes.append(buffer, read);
  return bytes;
}

// The length is given because the text holds zero bytes, at which the constructor would otherwise
// stop.
const std::string kData("\x01\x00\x00\x00", 4);

// Adds a zero byte after each character, which is UTF-16 in little-endian order for ASCII text. A
// header of 12 characters becomes 24 bytes.
std::string Wide(const char* text) {
  std::string bytes;
  for (const char* c = text; *c; ++c) bytes += std::string(1, *c) + '\0';
  return bytes;
}

TEST(CPersistStreamTest, SaveWritesTheVersionHeaderBeforeTheData) {
  CVersioned object;
  // Stored low byte first, this value gives the bytes 1, 2, 3, 4, so a wrong order would show.
  object.value = 0x04030201;
  IStream* stream = StreamOf(nullptr, 0);
  ASSERT_EQ(S_OK, object.Save(stream, TRUE));
  EXPECT_EQ(Wide("00000000007 ") + "\x01\x02\x03\x04", Contents(stream));
  stream->Release();
}

TEST(CPersistStreamTest, LoadReadsWhatSaveWrote) {
  CVersioned writer, reader;
  writer.value = 123456789;
  IStream* stream = StreamOf(nullptr, 0);
  ASSERT_EQ(S_OK, writer.Save(stream, FALSE));
  LARGE_INTEGER start = {};
  stream->Seek(start, STREAM_SEEK_SET, nullptr);
  // Set beforehand so that the clean state after loading can only come from Load.
  reader.SetDirty(TRUE);
  ASSERT_EQ(S_OK, reader.Load(stream));
  EXPECT_EQ(123456789u, reader.value);
  EXPECT_EQ(7u, reader.GetFileVersion());
  EXPECT_EQ(S_FALSE, reader.IsDirty());
  stream->Release();
}

TEST(CPersistStreamTest, LoadRefusesHeadersItCannotTake) {
  struct Case {
    const char* name;
    std::string bytes;
    HRESULT expected;
  };
  // A header is 11 characters of number and a space. With the software at version 7, 3 is accepted
  // and 8 refused. Minus one parses as a number, so it fails as a version and not as a format. In
  // the last row the header is good, and the E_FAIL comes from ReadFromStream, which finds no
  // bytes.
  const Case cases[] = {
      {"older version", Wide("00000000003 ") + kData, S_OK},
      {"newer version", Wide("00000000008 ") + kData, VFW_E_INVALID_FILE_VERSION},
      {"negative version", Wide("-0000000001 ") + kData, VFW_E_INVALID_FILE_VERSION},
      {"letters", Wide("0000000000x ") + kData, VFW_E_INVALID_FILE_FORMAT},
      {"no space", Wide("000000000007") + kData, VFW_E_INVALID_FILE_FORMAT},
      {"short header", Wide("0000007"), VFW_E_INVALID_FILE_FORMAT},
      {"no data", Wide("00000000007 "), E_FAIL},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    CVersioned object;
    IStream* stream = StreamOf(test.bytes.data(), test.bytes.size());
    EXPECT_EQ(test.expected, object.Load(stream));
    stream->Release();
  }
}

TEST(CPersistStreamTest, TheDirtyFlagIsClearedOnlyByASaveThatAsksForIt) {
  CVersioned object;
  EXPECT_EQ(S_FALSE, object.IsDirty());
  object.SetDirty(TRUE);
  EXPECT_EQ(S_OK, object.IsDirty());
  IStream* stream = StreamOf(nullptr, 0);
  // Saving with FALSE writes a copy and leaves the object marked as changed.
  ASSERT_EQ(S_OK, object.Save(stream, FALSE));
  EXPECT_EQ(S_OK, object.IsDirty());
  ASSERT_EQ(S_OK, object.Save(stream, TRUE));
  EXPECT_EQ(S_FALSE, object.IsDirty());
  stream->Release();
}

TEST(CPersistStreamTest, GetSizeMaxAddsTheHeader) {
  CVersioned object;
  ULARGE_INTEGER size = {};
  ASSERT_EQ(S_OK, object.GetSizeMax(&size));
  // The derived class's 100 plus the header's 24 bytes, 12 characters of two bytes each.
  EXPECT_EQ(124u, size.QuadPart);
}

}  // namespace
