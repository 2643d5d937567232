/*
 * Checks the value semantics of media types: deep copies, equality, partial matching and growth of
 * the format block. The tests start from a 16-bit PCM type at 44100 Hz, change one thing at a time
 * and look at the outcome. Ownership is followed through a counting IUnknown placed in pUnk, whose
 * count has to rise and fall with the copies.
 */
#include <gtest/gtest.h>

#include "Sdk/DirectShow/CMediaType.h"
#include "Support/TestFilters.h"

using namespace VexaTest;
using DS::CMediaType;

namespace {

// Counts AddRef and Release, for the pUnk a media type may carry.
struct CCountedUnknown : IUnknown {
  // The initial 1 stands for the test's own reference. The object lives on the stack, so Release
  // only counts and deletes nothing.
  LONG count = 1;
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override {
    *object = nullptr;
    return E_NOINTERFACE;
  }
  ULONG STDMETHODCALLTYPE AddRef() override { return ++count; }
  ULONG STDMETHODCALLTYPE Release() override { return --count; }
};

TEST(CMediaTypeTest, CopiesOwnTheirFormatBlockAndTheirReference) {
  CCountedUnknown unknown;
  CMediaType original = AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
  original.pUnk = &unknown;
  // Assigning the raw pointer takes no reference, so the one that the media type will later
  // release is added by hand. The count is now 2.
  unknown.AddRef();
  {
    const CMediaType copy(original);
    EXPECT_EQ(3, unknown.count);
    EXPECT_NE(original.pbFormat, copy.pbFormat);
    EXPECT_TRUE(copy == original);
    // Flipping all bits of a byte is sure to change it. The copy differs afterwards only if it has
    // a block of its own.
    original.pbFormat[0] ^= 0xFF;
    EXPECT_TRUE(copy != original);
  }
  EXPECT_EQ(2, unknown.count);
  AM_MEDIA_TYPE* created = DS::CreateMediaType(&original);
  ASSERT_NE(nullptr, created);
  EXPECT_EQ(3, unknown.count);
  DS::DeleteMediaType(created);
  EXPECT_EQ(2, unknown.count);
  // Resetting gives up the type's reference and its format block: the count goes from 2 to 1, the
  // test's own.
  original.InitMediaType();
  EXPECT_EQ(1, unknown.count);
  EXPECT_EQ(nullptr, original.pbFormat);
  EXPECT_EQ(0u, original.cbFormat);
}

TEST(CMediaTypeTest, EqualityLooksAtTypesAndFormatBytes) {
  const CMediaType base = AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
  CMediaType otherMajor = base, otherSub = base, otherFormatType = base, longer = base, otherBytes = base,
             otherSampleSize = base;
  otherMajor.SetType(&MEDIATYPE_Video);
  otherSub.SetSubtype(&MEDIASUBTYPE_IEEE_FLOAT);
  otherFormatType.SetFormatType(&FORMAT_None);
  // The existing bytes stay the same, so the two extra ones make the length the difference.
  longer.ReallocFormatBuffer(base.cbFormat + 2);
  // Byte 4 is the low byte of nSamplesPerSec: 44100 is 0xAC44, so flipping bit 0 gives 44101.
  otherBytes.pbFormat[4] ^= 1;
  otherSampleSize.SetSampleSize(99);
  EXPECT_FALSE(otherMajor == base);
  EXPECT_FALSE(otherSub == base);
  EXPECT_FALSE(otherFormatType == base);
  EXPECT_FALSE(longer == base);
  EXPECT_FALSE(otherBytes == base);
  // Sample size is no part of the type's identity.
  EXPECT_TRUE(otherSampleSize == base);
}

TEST(CMediaTypeTest, PartialTypesMatchOnTheFieldsTheyGive) {
  const CMediaType type = AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
  CMediaType any, audio(&MEDIATYPE_Audio), video(&MEDIATYPE_Video), floatSub(&MEDIATYPE_Audio),
      sameFormat = type, otherFormat = AudioType(WAVE_FORMAT_PCM, 1, 44100, 16);
  floatSub.SetSubtype(&MEDIASUBTYPE_IEEE_FLOAT);
  struct Case {
    const char* name;
    const CMediaType* partial;
    bool partiallySpecified;
    bool matches;
  };
  // A field that is not given matches anything, but one that is given must agree. The last two
  // rows are fully specified, so there the format block counts as well: stereo matches stereo, but
  // mono does not.
  const Case cases[] = {
      {"empty", &any, true, true},
      {"major only", &audio, true, true},
      {"other major", &video, true, false},
      {"other subtype", &floatSub, true, false},
      {"same in full", &sameFormat, false, true},
      {"other format block", &otherFormat, false, false},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(test.partiallySpecified, test.partial->IsPartiallySpecified());
    EXPECT_EQ(test.matches, type.MatchesPartial(test.partial));
  }
}

TEST(CMediaTypeTest, ReallocatingTheFormatKeepsItsBytesAndZeroesTheRest) {
  CMediaType type = AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
  // Read before the reallocation, which may move the block and leave the old pointer dangling.
  const WORD channels = reinterpret_cast<WAVEFORMATEX*>(type.pbFormat)->nChannels;
  BYTE* grown = type.ReallocFormatBuffer(40);
  ASSERT_NE(nullptr, grown);
  EXPECT_EQ(40u, type.FormatLength());
  EXPECT_EQ(channels, reinterpret_cast<WAVEFORMATEX*>(grown)->nChannels);
  // WAVEFORMATEX takes 18 bytes, so bytes 18 to 39, 22 in all, must be zero.
  for (ULONG i = sizeof(WAVEFORMATEX); i < 40; ++i) EXPECT_EQ(0, grown[i]);
}

}  // namespace
