// Pin connection negotiation: which type is agreed, what is refused, and that
// a refusal leaves both pins unconnected.
#include <gtest/gtest.h>

#include "Support/TestFilters.h"

using namespace VexaTest;

namespace {

// The baseline the tests below vary: WithMajorType, WithFormatLength and Compressed each spoil one
// property of it, so a refusal can be traced to that property.
DS::CMediaType Pcm16Stereo() { return AudioType(WAVE_FORMAT_PCM, 2, 44100, 16); }

// Takes the type by value and changes the copy's major type, leaving subtype and format block as
// they were. With MEDIATYPE_Video the audio format underneath is still a supported one.
DS::CMediaType WithMajorType(DS::CMediaType type, const GUID& major) {
  type.SetType(&major);
  return type;
}

// A length of 16 leaves the block two bytes shorter than a WAVEFORMATEX, which is 18 bytes.
DS::CMediaType WithFormatLength(DS::CMediaType type, ULONG length) {
  type.ReallocFormatBuffer(length);
  return type;
}

DS::CMediaType Compressed(DS::CMediaType type) {
  type.SetTemporalCompression(true);
  return type;
}

// Checks the unconnected state through three calls, because a half-undone connection could clear
// one and leave another. The media type stays uninitialised: with the expected error there is
// nothing in it to read or free.
void ExpectUnconnected(DS::CBasePin& pin) {
  EXPECT_FALSE(pin.IsConnected());
  // A non-null start value makes the nullptr check below prove that ConnectedTo cleared the
  // pointer, not that it was null all along.
  IPin* other = reinterpret_cast<IPin*>(1);
  EXPECT_EQ(VFW_E_NOT_CONNECTED, pin.ConnectedTo(&other));
  EXPECT_EQ(nullptr, other);
  AM_MEDIA_TYPE type;
  EXPECT_EQ(VFW_E_NOT_CONNECTED, pin.ConnectionMediaType(&type));
}

struct RefusedCase {
  const char* name;
  DS::CMediaType type;
};

TEST(ConnectionTest, UnsupportedMediaTypesAreRefusedAndLeaveBothPinsUnconnected) {
  // Bit depth and format tag are judged together: 16 bits is refused here for float and 32 bits
  // for PCM, while the next test connects 16-bit PCM and 32-bit float.
  const RefusedCase cases[] = {
      {"video", WithMajorType(Pcm16Stereo(), MEDIATYPE_Video)},
      {"24-bit PCM", AudioType(WAVE_FORMAT_PCM, 2, 44100, 24)},
      {"3 channels", AudioType(WAVE_FORMAT_PCM, 3, 44100, 16)},
      {"16-bit float", AudioType(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 16)},
      {"32-bit PCM", AudioType(WAVE_FORMAT_PCM, 2, 44100, 32)},
      {"extensible AC-3", ExtensibleAudioType(MEDIASUBTYPE_DOLBY_AC3_SPDIF, 2, 48000, 16)},
      {"format block of 16 bytes", WithFormatLength(Pcm16Stereo(), 16)},
      {"temporal compression", Compressed(Pcm16Stereo())},
  };
  for (const RefusedCase& test : cases) {
    SCOPED_TRACE(test.name);
    // A new chain per case, so a connection wrongly left over from one case cannot change the
    // answer of the next.
    CTestChain chain;
    // With the refused type as the sole offer, the negotiation has nothing to fall back on.
    chain.source->offered = {test.type};
    // S_FALSE is a success code, so a SUCCEEDED test would take this refusal for acceptance.
    // Compare with S_OK.
    EXPECT_EQ(S_FALSE, chain.filter->Input().QueryAccept(&test.type));
    // Negotiated from the offered types, and with the type given in full.
    EXPECT_EQ(VFW_E_NO_ACCEPTABLE_TYPES, ConnectPins(chain.source->pin, chain.filter->Input()));
    // A type given in full is the one candidate, so its own refusal is reported instead of the
    // result of a search.
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, ConnectPins(chain.source->pin, chain.filter->Input(), &test.type));
    // Calling the receiving pin directly shows that it refuses by itself, without relying on the
    // connecting pin to have asked first.
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED,
              chain.filter->Input().ReceiveConnection(&chain.source->pin, &test.type));
    ExpectUnconnected(chain.source->pin);
    ExpectUnconnected(chain.filter->Input());
  }
}

TEST(ConnectionTest, SupportedMediaTypesConnectWithThatTypeOnBothSides) {
  const DS::CMediaType cases[] = {
      AudioType(WAVE_FORMAT_PCM, 1, 22050, 8),
      AudioType(WAVE_FORMAT_PCM, 2, 44100, 16),
      AudioType(WAVE_FORMAT_IEEE_FLOAT, 1, 48000, 32),
      ExtensibleAudioType(MEDIASUBTYPE_PCM, 2, 44100, 16),
      ExtensibleAudioType(MEDIASUBTYPE_IEEE_FLOAT, 2, 96000, 32),
  };
  for (const DS::CMediaType& type : cases) {
    CTestChain chain;
    chain.ConnectAll(type);
    EXPECT_TRUE(chain.filter->Input().CurrentMediaType() == type);
    EXPECT_TRUE(chain.source->pin.CurrentMediaType() == type);
    // Read at the sink, the far end of the chain, so the type must have passed through the filter
    // unchanged. The caller owns the format block that ConnectionMediaType fills in.
    AM_MEDIA_TYPE agreed;
    ASSERT_EQ(S_OK, chain.sink->pin.ConnectionMediaType(&agreed));
    EXPECT_TRUE(DS::CMediaType(agreed) == type);
    // Frees the format block but not the structure, which is on the stack; DeleteMediaType would
    // free both.
    DS::FreeMediaType(agreed);
    IPin* upstream = nullptr;
    ASSERT_EQ(S_OK, chain.filter->Input().ConnectedTo(&upstream));
    EXPECT_EQ(static_cast<IPin*>(&chain.source->pin), upstream);
    // ConnectedTo hands out a counted reference.
    upstream->Release();
  }
}

TEST(ConnectionTest, NegotiationTakesTheFirstOfferedTypeTheOtherPinAccepts) {
  CTestChain chain;
  // The 24-bit type is refused and skipped, the second is taken, and the 8-bit one after it must
  // not replace it.
  chain.source->offered = {AudioType(WAVE_FORMAT_PCM, 2, 44100, 24), Pcm16Stereo(),
                           AudioType(WAVE_FORMAT_PCM, 1, 8000, 8)};
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.filter->Input()));
  EXPECT_TRUE(chain.filter->Input().CurrentMediaType() == Pcm16Stereo());
}

TEST(ConnectionTest, APartialTypeLimitsTheCandidates) {
  CTestChain chain;
  DS::CMediaType floatType = AudioType(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32);
  // The partial type below selects by subtype, so both are set to the same GUID explicitly.
  floatType.SetSubtype(&MEDIASUBTYPE_IEEE_FLOAT);
  chain.source->offered = {Pcm16Stereo(), floatType};
  // Major type and subtype without a format: this narrows the search and cannot itself be the
  // connection type. Without it the PCM type, offered first, would win as in the test above.
  DS::CMediaType partial(&MEDIATYPE_Audio);
  partial.SetSubtype(&MEDIASUBTYPE_IEEE_FLOAT);
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.filter->Input(), &partial));
  EXPECT_TRUE(chain.filter->Input().CurrentMediaType() == floatType);
}

TEST(ConnectionTest, TheReceivingPinsTypesAreTriedBeforeTheConnectingPinsOwn) {
  CTestChain chain;
  // The source lists its own preference first and the sink's type second. Going by the source's
  // order would give mine, so ending with theirs shows whose list came first.
  const DS::CMediaType mine = Pcm16Stereo(), theirs = AudioType(WAVE_FORMAT_PCM, 1, 8000, 8);
  chain.source->offered = {mine, theirs};
  chain.sink->offered = {theirs};
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.sink->pin));
  EXPECT_TRUE(chain.sink->pin.CurrentMediaType() == theirs);
}

TEST(ConnectionTest, ConnectingTheOutputBeforeTheInputAnswersNotConnected) {
  CTestChain chain;
  chain.sink->offered = {Pcm16Stereo()};
  // The sink does offer a usable type; what is missing is the filter's input connection, from
  // which the output takes its type.
  EXPECT_EQ(VFW_E_NOT_CONNECTED, ConnectPins(chain.filter->Output(), chain.sink->pin));
  ExpectUnconnected(chain.filter->Output());
  ExpectUnconnected(chain.sink->pin);
}

TEST(ConnectionTest, TheOutputOffersExactlyTheInputTypeOnceTheInputIsConnected) {
  CTestChain chain;
  IEnumMediaTypes* types = nullptr;
  AM_MEDIA_TYPE* next = nullptr;
  ULONG fetched = 0;
  // The same enumerator is kept across the connection below, so it has to pick up the new type
  // after a Reset.
  ASSERT_EQ(S_OK, chain.filter->Output().EnumMediaTypes(&types));
  EXPECT_EQ(S_FALSE, types->Next(1, &next, &fetched));
  EXPECT_EQ(0u, fetched);

  chain.source->offered = {Pcm16Stereo()};
  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.filter->Input()));
  // The earlier Next already ran to the end of an empty list, so the enumerator must start over to
  // see the input's type.
  ASSERT_EQ(S_OK, types->Reset());
  ASSERT_EQ(S_OK, types->Next(1, &next, &fetched));
  EXPECT_TRUE(DS::CMediaType(*next) == Pcm16Stereo());
  // Next allocates both the structure and its format block for the caller.
  DS::DeleteMediaType(next);
  EXPECT_EQ(S_FALSE, types->Next(1, &next, &fetched));
  // A change of the offered types invalidates the enumerator until Reset.
  chain.filter->Output().IncrementTypeVersion();
  // The enumerator already stood at its end, where the call before answered S_FALSE. Getting the
  // out-of-sync code now means the version is checked before the position.
  EXPECT_EQ(VFW_E_ENUM_OUT_OF_SYNC, types->Next(1, &next, &fetched));
  EXPECT_EQ(S_OK, types->Reset());
  EXPECT_EQ(S_OK, types->Next(1, &next, &fetched));
  DS::DeleteMediaType(next);
  types->Release();
}

TEST(ConnectionTest, ConnectionRulesAnswerTheirCodes) {
  CTestChain chain;
  chain.source->offered = {Pcm16Stereo()};
  // Disconnecting an unconnected pin is no error, but it is told apart from a real disconnection,
  // which answers S_OK below.
  EXPECT_EQ(S_FALSE, chain.filter->Input().Disconnect());
  // Both of these are output pins.
  EXPECT_EQ(VFW_E_INVALID_DIRECTION, ConnectPins(chain.source->pin, chain.filter->Output()));
  EXPECT_EQ(E_POINTER, chain.source->pin.Connect(nullptr, nullptr));

  // Pausing the connecting side alone is enough for a refusal. It is stopped again so that the
  // connection below can succeed.
  chain.source->Pause();
  EXPECT_EQ(VFW_E_NOT_STOPPED, ConnectPins(chain.source->pin, chain.filter->Input()));
  chain.source->Stop();

  ASSERT_EQ(S_OK, ConnectPins(chain.source->pin, chain.filter->Input()));
  EXPECT_EQ(VFW_E_ALREADY_CONNECTED, ConnectPins(chain.source->pin, chain.filter->Input()));
  const DS::CMediaType type = Pcm16Stereo();
  EXPECT_EQ(VFW_E_ALREADY_CONNECTED, chain.filter->Input().ReceiveConnection(&chain.source->pin, &type));
  chain.filter->Pause();
  EXPECT_EQ(VFW_E_NOT_STOPPED, chain.filter->Input().Disconnect());
  chain.filter->Stop();
  EXPECT_EQ(S_OK, chain.filter->Input().Disconnect());
  // Disconnect clears one side only. The source's pin still has to be disconnected itself, and
  // S_OK rather than S_FALSE shows that it was still connected.
  EXPECT_EQ(S_OK, chain.source->pin.Disconnect());
  ExpectUnconnected(chain.filter->Input());
}

TEST(ConnectionTest, AFailureAfterTheOtherPinAcceptedUndoesBothSides) {
  CTestChain chain;
  chain.source->offered = {Pcm16Stereo()};
  // Makes the sink fail at the allocator step, which comes after it has accepted the type and the
  // connection.
  chain.sink->notifyAnswer = VFW_E_BADALIGN;
  const DS::CMediaType type = Pcm16Stereo();
  // The sink took the connection; then the allocator handshake failed.
  EXPECT_EQ(VFW_E_BADALIGN, ConnectPins(chain.source->pin, chain.sink->pin, &type));
  ExpectUnconnected(chain.source->pin);
  ExpectUnconnected(chain.sink->pin);
  // The allocator is given up too, or the next attempt would start with one left from a failed
  // connection.
  EXPECT_EQ(nullptr, chain.source->pin.Allocator());
}

}  // namespace
