// The state a host keeps in its project: the base classes' version header,
// a 4-byte length and the "Preset" XML text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Support/DXFilterSupport.h"

namespace {

using namespace DXFilterTest;

// The header is 12 characters of two bytes each. The length therefore sits at offset 24 and the
// text begins at 28.
const size_t kHeaderBytes = 24;

// Reads the lowest byte first. The top byte is widened to unsigned before the shift, since as an
// int it could run into the sign bit. The caller must make sure that four bytes are there.
uint32_t LengthAt(const std::vector<BYTE>& bytes, size_t at) {
  return bytes[at] | (bytes[at + 1] << 8) | (bytes[at + 2] << 16) |
         (static_cast<uint32_t>(bytes[at + 3]) << 24);
}

void PutLength(std::vector<BYTE>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<BYTE>(value >> (8 * i));
}

// The returned string includes the terminating zero as its last character. The stream must have at
// least 28 bytes, or the range would run backwards.
std::string TextOf(const std::vector<BYTE>& bytes) {
  return std::string(bytes.begin() + kHeaderBytes + 4, bytes.end());
}

TEST(CDXPlugPersistenceTest, StreamIsTheVersionHeaderALengthAndTheTerminatedStateText) {
  CPlugInstance instance;
  ASSERT_EQ(S_OK, instance.SetParam(1, -12.f));
  HRESULT hr = E_FAIL;
  const std::vector<BYTE> bytes = SaveState(instance.Filter(), hr);
  ASSERT_EQ(S_OK, hr);
  // This must hold before the header and the length are read, since LengthAt checks no bounds.
  ASSERT_GT(bytes.size(), kHeaderBytes + 4);
  const char* header = "00000000000 ";
  for (size_t i = 0; i < 12; ++i) {
    // Each character is stored as its ASCII code followed by a zero byte, which is UTF-16 with the
    // low byte first.
    EXPECT_EQ(header[i], bytes[2 * i]) << i;
    EXPECT_EQ(0, bytes[2 * i + 1]) << i;
  }
  const uint32_t length = LengthAt(bytes, kHeaderBytes);
  // The length counts the text with its terminating zero, but neither the header nor itself.
  ASSERT_EQ(bytes.size() - kHeaderBytes - 4, length);
  EXPECT_EQ(0, bytes.back());
  const std::string text = TextOf(bytes);
  // strlen stops at the first zero, so equality means that the terminator is the only one in the
  // text.
  EXPECT_EQ(length - 1, std::strlen(text.c_str()));
  EXPECT_NE(std::string::npos, text.find("<Preset>"));
  // The gain was set as host parameter 1 but is stored as param0, so the two numberings differ by
  // one.
  EXPECT_NE(std::string::npos, text.find("<param0>-12</param0>"));

  IPersistStream* persist = instance.Query<IPersistStream>(IID_IPersistStream);
  ASSERT_NE(nullptr, persist);
  ULARGE_INTEGER size = {};
  ASSERT_EQ(S_OK, persist->GetSizeMax(&size));
  // GetSizeMax gives an upper bound, so it may exceed what was written but must not fall short of
  // it.
  EXPECT_GE(size.QuadPart, bytes.size());
  persist->Release();
}

TEST(CDXPlugPersistenceTest, SavedStateLoadsIntoANewInstanceAsTheSameState) {
  std::vector<BYTE> saved;
  {
    CPlugInstance first;
    ASSERT_EQ(S_OK, first.SetParam(1, -12.f));
    ASSERT_EQ(S_OK, first.SetParam(0, 1.f));
    HRESULT hr = E_FAIL;
    saved = SaveState(first.Filter(), hr);
    ASSERT_EQ(S_OK, hr);
  }
  CPlugInstance second;
  // A new instance starts at 0, so the -12 seen later can only come from the loaded stream.
  ASSERT_FLOAT_EQ(0.f, second.GetParam(1));
  ASSERT_EQ(S_OK, LoadState(second.Filter(), saved));
  EXPECT_FLOAT_EQ(-12.f, second.GetParam(1));
  EXPECT_FLOAT_EQ(1.f, second.GetParam(0));
  HRESULT hr = E_FAIL;
  // Saving again must give the same bytes, which also covers whatever the two parameter checks do
  // not look at.
  EXPECT_EQ(saved, SaveState(second.Filter(), hr));
  // The loaded value reaches the DSP filter too, not only the host's view:
  // its gain curve is the linear factor.
  const Vexa::Audio::DSP::IFilter* filter = second.Plug().GetInternals().GetFilter();
  ASSERT_NE(nullptr, filter);
  // -12 dB is a linear factor of about 0.25.
  EXPECT_FLOAT_EQ(GainFactor(-12.f), filter->GetOutputCurves().GetAt(0).GetValue(1000.f));
}

// Each row starts from a valid stream and spoils it in place in one way.
struct SCorruption {
  const char* name;
  std::function<void(std::vector<BYTE>&)> damage;
};

void PrintTo(const SCorruption& test, std::ostream* out) { *out << test.name; }

class CDXPlugCorruptStreamTest : public testing::TestWithParam<SCorruption> {};

TEST_P(CDXPlugCorruptStreamTest, FailsAndLeavesTheStateAsItWas) {
  std::vector<BYTE> bytes;
  {
    CPlugInstance source;
    // The source has a gain of 6 and the target -12, so even a partly applied stream would show in
    // the target.
    ASSERT_EQ(S_OK, source.SetParam(1, 6.f));
    HRESULT hr = E_FAIL;
    bytes = SaveState(source.Filter(), hr);
    ASSERT_EQ(S_OK, hr);
  }
  GetParam().damage(bytes);
  CPlugInstance target;
  ASSERT_EQ(S_OK, target.SetParam(1, -12.f));
  HRESULT hr = E_FAIL;
  // The snapshot is taken before the failed load, so the comparison at the end covers the whole
  // saved state and not the gain alone.
  const std::vector<BYTE> before = SaveState(target.Filter(), hr);
  EXPECT_TRUE(FAILED(LoadState(target.Filter(), bytes)));
  EXPECT_FLOAT_EQ(-12.f, target.GetParam(1));
  EXPECT_EQ(before, SaveState(target.Filter(), hr));
}

// The stream's full size is 28 more than the text that follows the length. 0xFFFFFFF0 is so near
// the 32-bit limit that adding 16 wraps to 0. In the last row, byte 20 is the low byte of the
// header's eleventh character, its last digit.
const SCorruption kCorruptions[] = {
    {"ZeroLength", [](std::vector<BYTE>& b) { PutLength(b, kHeaderBytes, 0); }},
    {"LengthBeyondTheStream",
     [](std::vector<BYTE>& b) { PutLength(b, kHeaderBytes, static_cast<uint32_t>(b.size())); }},
    {"HugeLength", [](std::vector<BYTE>& b) { PutLength(b, kHeaderBytes, 0xFFFFFFF0u); }},
    {"TextCutShort", [](std::vector<BYTE>& b) { b.resize(b.size() - 20); }},
    {"LengthCutInHalf", [](std::vector<BYTE>& b) { b.resize(kHeaderBytes + 2); }},
    {"NoLengthAtAll", [](std::vector<BYTE>& b) { b.resize(kHeaderBytes); }},
    {"TextNotTerminated", [](std::vector<BYTE>& b) { b.back() = ' '; }},
    {"NulInsideTheText", [](std::vector<BYTE>& b) { b[kHeaderBytes + 4 + 10] = 0; }},
    {"NotXml",
     [](std::vector<BYTE>& b) {
       // The loop stops before the last byte, so the terminator and the length stay valid and the
       // text fails purely as XML.
       for (size_t i = kHeaderBytes + 4; i + 1 < b.size(); ++i) b[i] = 'x';
     }},
    {"AnotherRootElement",
     [](std::vector<BYTE>& b) {
       std::string text = TextOf(b);
       // The search text occurs in the opening and the closing tag. Six letters replace six, so
       // the length field still fits, and a changed tag no longer matches the search.
       for (size_t at = text.find("Preset>"); at != std::string::npos; at = text.find("Preset>", at + 1))
         text.replace(at, 6, "Presex");
       std::memcpy(&b[kHeaderBytes + 4], text.data(), text.size());
     }},
    {"NewerVersionHeader", [](std::vector<BYTE>& b) { b[20] = '7'; }},
};

INSTANTIATE_TEST_SUITE_P(Streams, CDXPlugCorruptStreamTest, testing::ValuesIn(kCorruptions),
                         [](const testing::TestParamInfo<SCorruption>& info) {
                           return std::string(info.param.name);
                         });

// A stream that reads forward and cannot tell its size or position, as some
// hosts' project streams are.
class CForwardOnlyStream : public IStream {
 public:
  // The bytes are copied, so a temporary vector may be passed in.
  explicit CForwardOnlyStream(const std::vector<BYTE>& data) : bytes(data) {}
  virtual ~CForwardOnlyStream() = default;

  // No reference is added, as the counts are fixed and the stream lives on the test's stack.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override {
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_IStream) &&
        !IsEqualIID(iid, IID_ISequentialStream)) {
      *object = nullptr;
      return E_NOINTERFACE;
    }
    *object = static_cast<IStream*>(this);
    return S_OK;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
  ULONG STDMETHODCALLTYPE Release() override { return 1; }
  HRESULT STDMETHODCALLTYPE Read(void* target, ULONG count, ULONG* got) override {
    // The position never passes the size, so the subtraction cannot wrap. At the end, a read
    // delivers what is left and answers S_FALSE, which the reader must tell from a full read.
    const size_t n = std::min<size_t>(count, bytes.size() - position);
    std::memcpy(target, bytes.data() + position, n);
    position += n;
    if (got) *got = static_cast<ULONG>(n);
    return n == count ? S_OK : S_FALSE;
  }
  HRESULT STDMETHODCALLTYPE Write(const void*, ULONG, ULONG*) override { return E_NOTIMPL; }
  // Seek, like Stat below, is refused, so a reader can learn neither the position nor the size and
  // must find the end by reading.
  HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER, DWORD, ULARGE_INTEGER*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CopyTo(IStream*, ULARGE_INTEGER, ULARGE_INTEGER*, ULARGE_INTEGER*) override {
    return E_NOTIMPL;
  }
  HRESULT STDMETHODCALLTYPE Commit(DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Revert() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stat(STATSTG*, DWORD) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Clone(IStream**) override { return E_NOTIMPL; }

 private:
  std::vector<BYTE> bytes;
  size_t position = 0;
};

TEST(CDXPlugPersistenceTest, StreamThatCannotTellItsSizeIsStillReadWhole) {
  std::vector<BYTE> bytes;
  {
    CPlugInstance source;
    ASSERT_EQ(S_OK, source.SetParam(1, 6.f));
    HRESULT hr = E_FAIL;
    bytes = SaveState(source.Filter(), hr);
    ASSERT_EQ(S_OK, hr);
  }
  struct {
    const char* name;
    // The number of bytes taken off the end. A cut of 1 removes just the terminating zero.
    size_t cut;
    HRESULT result;
    float gain;
  } const cases[] = {
      {"Whole", 0, S_OK, 6.f}, {"TextCutShort", 20, E_FAIL, -12.f}, {"OneByteShort", 1, E_FAIL, -12.f}};
  for (const auto& test : cases) {
    CPlugInstance target;
    ASSERT_EQ(S_OK, target.SetParam(1, -12.f));
    IPersistStream* persist = target.Query<IPersistStream>(IID_IPersistStream);
    ASSERT_NE(nullptr, persist);
    CForwardOnlyStream stream(
        std::vector<BYTE>(bytes.begin(), bytes.end() - static_cast<ptrdiff_t>(test.cut)));
    EXPECT_EQ(test.result, persist->Load(&stream)) << test.name;
    // Where the load fails, the target keeps the -12 it had before.
    EXPECT_FLOAT_EQ(test.gain, target.GetParam(1)) << test.name;
    persist->Release();
  }
}

}  // namespace
