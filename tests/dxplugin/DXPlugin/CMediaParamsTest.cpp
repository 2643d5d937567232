/*
 * Checks the object that presents a filter's parameters to a host: its table, value limits, time
 * formats, envelopes, captures and notifications. The fixture fills a list filter, has Create
 * build the object over it, and gives it an owner that records which indexes were notified and how
 * often changes were applied. Most tests call the object directly, while one goes through raw
 * function tables as a host would. Index 0 is the bypass, 1 to 3 are the inputs and 4 is the
 * output, so 5 is the first index that must be refused. A host callback set by a test has to be
 * taken off again before it goes out of scope.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "DXPlugin/CMediaParams.h"
#include "dxplugin/Support/DXTestSupport.h"

namespace {

using namespace DXTest;
using DX::CMediaParams;
using Vexa::DataModel::Objects::kParamTypeBoolean;
using Vexa::DataModel::Objects::kParamTypeInteger;

// A filter with three kinds of input parameter and one output parameter,
// and its media parameters behind an owner that answers like the filter.
class CMediaParamsTest : public testing::Test {
 protected:
  void SetUp() override {
    filter.AddParam("Gain", -60, 60, 0, Vexa::DataModel::Objects::kParamTypeFloat, "dB");
    filter.AddParam("Mode", 0, 3, 1, kParamTypeInteger);
    filter.AddParam("Loud", 0, 1, 1, kParamTypeBoolean);
    filter.AddOutput("Level", -100, 0, -100);
    ASSERT_EQ(S_OK, CMediaParams::Create(&filter, &owner, &params, &owner));
    // The owner forwards interface requests to this object, so it must know it before any test
    // queries through the owner.
    owner.params = params;
    // Drops whatever was recorded during creation, so each test starts from an empty list.
    owner.notified.clear();
  }
  void TearDown() override {
    // TearDown also runs after a failed Create, when the pointer may still be null.
    if (params) params->Release();
  }

  std::wstring Label(DWORD index) {
    DMO::MP_PARAMINFO info = {};
    EXPECT_EQ(S_OK, params->GetParamInfo(index, &info));
    return info.szLabel;
  }
  float Value(DWORD index) {
    // The start value lies outside every range of the fixture, so a getter that reports success
    // without writing is noticed.
    float value = -1234.f;
    EXPECT_EQ(S_OK, params->GetParam(index, &value));
    return value;
  }

  // The filter and the owner are destroyed after TearDown has released the object, so they outlive
  // its last reference.
  CListFilter filter;
  CTestOwner owner;
  CMediaParams* params = nullptr;
};

// The interfaces as a host compiled against the platform SDK sees them: a
// table of function pointers in the published slot order.
struct MediaParamsSlots {
  // Every COM table begins with the three IUnknown slots. They are not called through this struct,
  // so they only hold the places that put getParam fourth.
  void* queryInterface;
  void* addRef;
  void* release;
  // A C++ interface method receives its object as a hidden first argument, which is written out
  // here. The order and types of these slots are the contract, so a changed order in the interface
  // would make these calls land in the wrong method.
  HRESULT(STDMETHODCALLTYPE* getParam)(void*, DWORD, float*);
  HRESULT(STDMETHODCALLTYPE* setParam)(void*, DWORD, float);
  HRESULT(STDMETHODCALLTYPE* addEnvelope)(void*, DWORD, DWORD, DMO::MP_ENVELOPE_SEGMENT*);
  HRESULT(STDMETHODCALLTYPE* flushEnvelope)(void*, DWORD, REFERENCE_TIME, REFERENCE_TIME);
  HRESULT(STDMETHODCALLTYPE* setTimeFormat)(void*, GUID, DWORD);
};
struct MediaParamInfoSlots {
  void* queryInterface;
  void* addRef;
  void* release;
  HRESULT(STDMETHODCALLTYPE* getParamCount)(void*, DWORD*);
  HRESULT(STDMETHODCALLTYPE* getParamInfo)(void*, DWORD, DMO::MP_PARAMINFO*);
  HRESULT(STDMETHODCALLTYPE* getParamText)(void*, DWORD, WCHAR**);
  HRESULT(STDMETHODCALLTYPE* getNumTimeFormats)(void*, DWORD*);
  HRESULT(STDMETHODCALLTYPE* getSupportedTimeFormat)(void*, DWORD, GUID*);
  HRESULT(STDMETHODCALLTYPE* getCurrentTimeFormat)(void*, GUID*, DWORD*);
};
// The values arrive as plain floats, in step with the index array.
struct UICallbackSlots {
  void* queryInterface;
  void* addRef;
  void* release;
  HRESULT(STDMETHODCALLTYPE* beginCapture)(void*, DWORD*, DWORD);
  HRESULT(STDMETHODCALLTYPE* changed)(void*, DWORD*, DWORD, float*);
  HRESULT(STDMETHODCALLTYPE* endCapture)(void*, DWORD*, DWORD);
};
struct SetUICallbackSlots {
  void* queryInterface;
  void* addRef;
  void* release;
  // The callback is an untyped pointer, so the compiler converts nothing on the way in.
  HRESULT(STDMETHODCALLTYPE* setUICallback)(void*, void*);
};

// An interface pointer leads to a pointer to its function table, hence the two dereferences. The
// pointer must be the one for that exact interface, since each interface base of an object has its
// own table.
template <class Slots>
const Slots& SlotsOf(void* object) {
  return **static_cast<Slots**>(object);
}

TEST_F(CMediaParamsTest, AHostCallingBySlotReachesTheRightMethods) {
  void* mp = nullptr;
  void* info = nullptr;
  void* ui = nullptr;
  void* setUi = nullptr;
  // Each query hands out a reference, and the loop at the end of the test gives all four back.
  ASSERT_EQ(S_OK, owner.QueryInterface(DMO::IID_IMediaParams, &mp));
  ASSERT_EQ(S_OK, owner.QueryInterface(DMO::IID_IMediaParamInfo, &info));
  ASSERT_EQ(S_OK, owner.QueryInterface(DMO::IID_IMediaParamsUICallback, &ui));
  ASSERT_EQ(S_OK, owner.QueryInterface(DMO::IID_IMediaParamsSetUICallback, &setUi));

  const MediaParamsSlots& m = SlotsOf<MediaParamsSlots>(mp);
  EXPECT_EQ(S_OK, m.setParam(mp, 1, 12.5f));
  float value = 0;
  EXPECT_EQ(S_OK, m.getParam(mp, 1, &value));
  EXPECT_FLOAT_EQ(12.5f, value);
  // The segment runs from 0 to 1 second, so the flush up to 2 seconds below covers it completely.
  DMO::MP_ENVELOPE_SEGMENT segment = Segment(0, 1, 0, 1, DMO::MP_CURVE_LINEAR);
  EXPECT_EQ(S_OK, m.addEnvelope(mp, 1, 1, &segment));
  EXPECT_EQ(1, params->GetEnvelope(1).GetSegmentCount());
  // A range whose end lies before its start is refused.
  EXPECT_EQ(E_INVALIDARG, m.flushEnvelope(mp, 1, 10, 5));
  EXPECT_EQ(S_OK, m.flushEnvelope(mp, 1, 0, Seconds(2)));
  // An interface identifier is also a GUID, but it names no time format.
  EXPECT_EQ(E_INVALIDARG, m.setTimeFormat(mp, IID_IUnknown, 0));
  EXPECT_EQ(S_OK, m.setTimeFormat(mp, DMO::GUID_TIME_REFERENCE, 0));

  const MediaParamInfoSlots& i = SlotsOf<MediaParamInfoSlots>(info);
  DWORD count = 0;
  EXPECT_EQ(S_OK, i.getParamCount(info, &count));
  // The bypass, three inputs and one output make five.
  EXPECT_EQ(5u, count);
  DMO::MP_PARAMINFO record = {};
  EXPECT_EQ(S_OK, i.getParamInfo(info, 4, &record));
  EXPECT_EQ(std::wstring(L"OUT:Level"), record.szLabel);
  WCHAR* text = nullptr;
  EXPECT_EQ(S_OK, i.getParamText(info, 1, &text));
  EXPECT_EQ(std::wstring(L"Gain"), text);
  CoTaskMemFree(text);
  EXPECT_EQ(S_OK, i.getNumTimeFormats(info, &count));
  EXPECT_EQ(1u, count);
  GUID format = {};
  EXPECT_EQ(E_INVALIDARG, i.getSupportedTimeFormat(info, 1, &format));
  // A caller that wants only the format may leave out the second pointer.
  EXPECT_EQ(S_OK, i.getCurrentTimeFormat(info, &format, nullptr));
  EXPECT_TRUE(IsEqualGUID(format, DMO::GUID_TIME_REFERENCE));

  CHostCallback host;
  // The address is passed as it is, so it must already be the address of the callback interface
  // inside the host object.
  EXPECT_EQ(S_OK, SlotsOf<SetUICallbackSlots>(setUi).setUICallback(setUi, &host));
  const UICallbackSlots& u = SlotsOf<UICallbackSlots>(ui);
  DWORD index = 2;
  float changed = 2.f;
  EXPECT_EQ(S_OK, u.beginCapture(ui, &index, 1));
  EXPECT_EQ(S_OK, u.changed(ui, &index, 1, &changed));
  EXPECT_EQ(S_OK, u.endCapture(ui, &index, 1));
  // The exact log shows that each slot reached its own method, once and in order, with index and
  // value intact.
  EXPECT_EQ((std::vector<std::string>{"begin 2", "changed 2 =2", "end 2"}), host.log);
  EXPECT_FLOAT_EQ(2.f, value = Value(2));

  // The host is a local object, while the parameters live on until TearDown, so the callback has
  // to go first.
  params->SetUICallback(nullptr);
  for (void* p : {mp, info, ui, setUi}) static_cast<IUnknown*>(p)->Release();
}

TEST_F(CMediaParamsTest, TheTableHasBypassThenInputsThenLabelledOutputs) {
  struct Expected {
    const wchar_t* label;
    const wchar_t* unit;
    DMO::MP_TYPE type;
    DWORD caps;
    float minimum;
    float maximum;
    float neutral;
  };
  // A row's position is its parameter index. The neutral value is the default given when the
  // parameter was added, and an output's name gets the prefix OUT: to set it apart from the
  // inputs.
  const Expected expected[] = {
      {L"Bypass", L"", DMO::MPT_BOOL, 1, 0, 1, 0},
      {L"Gain", L"dB", DMO::MPT_FLOAT, 15, -60, 60, 0},
      {L"Mode", L"", DMO::MPT_INT, 15, 0, 3, 1},
      {L"Loud", L"", DMO::MPT_BOOL, 1, 0, 1, 1},
      {L"OUT:Level", L"", DMO::MPT_FLOAT, 15, -100, 0, -100},
  };
  DWORD count = 0;
  ASSERT_EQ(S_OK, params->GetParamCount(&count));
  ASSERT_EQ(5u, count);
  for (DWORD i = 0; i < count; ++i) {
    // Adds the row number to any failure below.
    SCOPED_TRACE(i);
    DMO::MP_PARAMINFO info = {};
    ASSERT_EQ(S_OK, params->GetParamInfo(i, &info));
    EXPECT_EQ(std::wstring(expected[i].label), info.szLabel);
    EXPECT_EQ(std::wstring(expected[i].unit), info.szUnitText);
    EXPECT_EQ(expected[i].type, info.mpType);
    EXPECT_EQ(expected[i].caps, info.mpCaps);
    EXPECT_EQ(expected[i].minimum, info.mpdMinValue);
    EXPECT_EQ(expected[i].maximum, info.mpdMaxValue);
    EXPECT_EQ(expected[i].neutral, info.mpdNeutralValue);
    // Every parameter starts at its default.
    EXPECT_EQ(expected[i].neutral, Value(i));
  }
  DMO::MP_PARAMINFO info = {};
  EXPECT_EQ(E_INVALIDARG, params->GetParamInfo(5, &info));
  EXPECT_EQ(E_POINTER, params->GetParamInfo(0, nullptr));
  EXPECT_EQ(E_POINTER, params->GetParamCount(nullptr));
}

TEST(CMediaParamsLabels, LongNamesAreCutTo31Characters) {
  CListFilter filter;
  // Forty characters exceed the limit both with and without the output prefix.
  const std::string forty(40, 'x');
  filter.AddParam(forty.c_str(), 0, 1, 0);
  filter.AddOutput(forty.c_str(), 0, 1, 0);
  CTestOwner owner;
  CMediaParams* params = nullptr;
  ASSERT_EQ(S_OK, CMediaParams::Create(&filter, &owner, &params, nullptr));
  DMO::MP_PARAMINFO info = {};
  ASSERT_EQ(S_OK, params->GetParamInfo(1, &info));
  EXPECT_EQ(std::wstring(31, L'x'), info.szLabel);
  ASSERT_EQ(S_OK, params->GetParamInfo(2, &info));
  // The prefix counts towards the limit: its 4 characters leave room for 27 of the name.
  EXPECT_EQ(L"OUT:" + std::wstring(27, L'x'), info.szLabel);
  // The object is released while the owner and the filter still exist, since both are locals of
  // this test.
  params->Release();
}

TEST(CMediaParamsCreate, RefusesMissingArguments) {
  CListFilter filter;
  CTestOwner owner;
  // The value only marks the pointer as not null. It is never used as an object.
  CMediaParams* params = reinterpret_cast<CMediaParams*>(1);
  EXPECT_EQ(E_POINTER, CMediaParams::Create(nullptr, &owner, &params, nullptr));
  EXPECT_EQ(E_POINTER, CMediaParams::Create(&filter, nullptr, &params, nullptr));
  EXPECT_EQ(E_POINTER, CMediaParams::Create(&filter, &owner, nullptr, nullptr));
}

TEST_F(CMediaParamsTest, ParamTextIsLabelUnitAndTwoTerminators) {
  struct Case {
    DWORD index;
    // A vector is used because the expected text has zeros in the middle, where a string
    // comparison would stop.
    std::vector<wchar_t> text;
  };
  // A zero follows the label, then comes the unit, then two more zeros. The bypass has an empty
  // unit, so its three zeros stand together.
  const Case cases[] = {
      {0, {L'B', L'y', L'p', L'a', L's', L's', 0, 0, 0}},
      {1, {L'G', L'a', L'i', L'n', 0, L'd', L'B', 0, 0}},
  };
  for (const Case& c : cases) {
    WCHAR* text = nullptr;
    ASSERT_EQ(S_OK, params->GetParamText(c.index, &text));
    // Nine characters are compared in both rows, terminators included: 6 + 3 for the bypass and 4
    // + 1 + 2 + 2 for the gain.
    EXPECT_EQ(0, std::memcmp(c.text.data(), text, c.text.size() * sizeof(WCHAR))) << c.index;
    CoTaskMemFree(text);
  }
  WCHAR* text = nullptr;
  EXPECT_EQ(E_INVALIDARG, params->GetParamText(5, &text));
  EXPECT_EQ(E_POINTER, params->GetParamText(0, nullptr));
}

TEST_F(CMediaParamsTest, SetParamLimitsToTheRangeAndNotifiesOnlyChanges) {
  struct Case {
    DWORD index;
    float value;
    HRESULT result;
    float stored;
    bool notified;
  };
  // NaN compares false with every number, so limiting to a range cannot catch it and it has to be
  // refused on its own.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // The rows build on each other. The value is limited first and compared with the stored one
  // afterwards: 100 becomes 60 and is notified, while 1000 also becomes 60 and is no change. The
  // bypass keeps 0.7 as it is, so a boolean is limited but not rounded. After the refused NaN the
  // gain still holds -60.
  const Case cases[] = {
      {1, 12.f, S_OK, 12.f, true},        {1, 12.f, S_OK, 12.f, false},
      {1, 100.f, S_OK, 60.f, true},       {1, 1000.f, S_OK, 60.f, false},
      {1, -100.f, S_OK, -60.f, true},     {0, 0.7f, S_OK, 0.7f, true},
      {0, 2.f, S_OK, 1.f, true},          {1, nan, E_INVALIDARG, -60.f, false},
      {5, 1.f, E_INVALIDARG, 0.f, false}, {0xFFFFFFFF, 1.f, E_INVALIDARG, 0.f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.index << " " << c.value);
    owner.notified.clear();
    EXPECT_EQ(c.result, params->SetParam(c.index, c.value));
    // For an index outside the table there is no value to read back, so the stored column does not
    // count in those rows.
    if (c.index < 5) {
      EXPECT_EQ(c.stored, Value(c.index));
    }
    EXPECT_EQ(c.notified ? std::vector<DWORD>{c.index} : std::vector<DWORD>{}, owner.notified);
  }
  float value = 0;
  EXPECT_EQ(E_INVALIDARG, params->GetParam(5, &value));
  EXPECT_EQ(E_POINTER, params->GetParam(0, nullptr));
}

TEST_F(CMediaParamsTest, TimeFormatsAreReferenceTimeOnly) {
  const GUID other = {0x7b785574, 0x8c82, 0x11cf, {0xbc, 0x0c, 0x00, 0xaa, 0x00, 0xac, 0x74, 0xf6}};
  // The extra format data is accepted whatever its value.
  EXPECT_EQ(S_OK, params->SetTimeFormat(DMO::GUID_TIME_REFERENCE, 123));
  EXPECT_EQ(E_INVALIDARG, params->SetTimeFormat(other, 0));
  EXPECT_EQ(E_INVALIDARG, params->SetTimeFormat(GUID{}, 0));
  DWORD count = 0;
  EXPECT_EQ(S_OK, params->GetNumTimeFormats(&count));
  EXPECT_EQ(1u, count);
  EXPECT_EQ(E_POINTER, params->GetNumTimeFormats(nullptr));
  GUID format = {};
  EXPECT_EQ(S_OK, params->GetSupportedTimeFormat(0, &format));
  EXPECT_TRUE(IsEqualGUID(DMO::GUID_TIME_REFERENCE, format));
  EXPECT_EQ(E_INVALIDARG, params->GetSupportedTimeFormat(1, &format));
  EXPECT_EQ(E_POINTER, params->GetSupportedTimeFormat(0, nullptr));
  // The 77 must survive the call below: the format is written, but the data is left as the caller
  // had it.
  DWORD data = 77;
  // Cleared so that the result of the earlier call cannot pass for this one.
  format = GUID{};
  EXPECT_EQ(S_OK, params->GetCurrentTimeFormat(&format, &data));
  EXPECT_TRUE(IsEqualGUID(DMO::GUID_TIME_REFERENCE, format));
  EXPECT_EQ(77u, data);
  EXPECT_EQ(E_POINTER, params->GetCurrentTimeFormat(nullptr, &data));
}

TEST_F(CMediaParamsTest, EnvelopesAreAddedToOneParameterOrToAll) {
  DMO::MP_ENVELOPE_SEGMENT segment = Segment(0, 1, 0, 1, DMO::MP_CURVE_JUMP);
  EXPECT_EQ(E_INVALIDARG, params->AddEnvelope(5, 1, &segment));
  // With a count of 0 the array is not needed, so null is accepted; with a count of 1 it is an
  // error.
  EXPECT_EQ(S_OK, params->AddEnvelope(2, 0, nullptr));
  EXPECT_EQ(E_POINTER, params->AddEnvelope(2, 1, nullptr));
  DMO::MP_ENVELOPE_SEGMENT broken = segment;
  // An endpoint that is not finite makes the whole segment invalid.
  broken.valEnd = std::numeric_limits<float>::infinity();
  EXPECT_EQ(E_INVALIDARG, params->AddEnvelope(2, 1, &broken));
  // Parameter 2 was the target of the refused segment. A count of 1 for it below shows that
  // nothing of that attempt was kept.
  ASSERT_EQ(S_OK, params->AddEnvelope(CMediaParams::kAllParams, 1, &segment));
  for (DWORD i = 0; i < 5; ++i) {
    EXPECT_EQ(1, params->GetEnvelope(i).GetSegmentCount()) << i;
  }
  EXPECT_EQ(E_INVALIDARG, params->FlushEnvelope(5, 0, 1));
  // The order of the two times is checked for the request to all parameters as well.
  EXPECT_EQ(E_INVALIDARG, params->FlushEnvelope(CMediaParams::kAllParams, 2, 1));
  EXPECT_EQ(S_OK, params->FlushEnvelope(CMediaParams::kAllParams, 0, Seconds(1)));
  for (DWORD i = 0; i < 5; ++i) {
    EXPECT_EQ(0, params->GetEnvelope(i).GetSegmentCount()) << i;
  }
}

TEST_F(CMediaParamsTest, UpdatingAtAPositionMovesValuesAndNotifiesChangedOnes) {
  DMO::MP_ENVELOPE_SEGMENT ramp = Segment(0, 1, -60, 0, DMO::MP_CURVE_LINEAR);
  // The second parameter is held at 2, which differs from its default of 1, so it changes at the
  // first update and not at the second.
  DMO::MP_ENVELOPE_SEGMENT hold = Segment(0, 1, 2, 2, DMO::MP_CURVE_LINEAR);
  ASSERT_EQ(S_OK, params->AddEnvelope(1, 1, &ramp));
  ASSERT_EQ(S_OK, params->AddEnvelope(2, 1, &hold));
  // Positions are given in samples, so the rate is needed to find the place in an envelope that is
  // kept in time.
  params->SetSampleRate(48000);
  // 24000 samples at 48000 a second are 0.5 seconds, halfway along the ramp from -60 to 0, which
  // gives -30.
  ASSERT_EQ(S_OK, params->UpdateParamsAt(24000));
  EXPECT_FLOAT_EQ(-30.f, Value(1));
  EXPECT_FLOAT_EQ(2.f, Value(2));
  EXPECT_EQ((std::vector<DWORD>{1, 2}), owner.notified);
  owner.notified.clear();
  // 36000 samples are 0.75 seconds, so the ramp stands at -60 + 0.75 * 60 = -15. Only this
  // parameter has moved.
  ASSERT_EQ(S_OK, params->UpdateParamsAt(36000));
  EXPECT_FLOAT_EQ(-15.f, Value(1));
  EXPECT_EQ((std::vector<DWORD>{1}), owner.notified);
}

TEST_F(CMediaParamsTest, ChangePointsOfAllEnvelopesComeSorted) {
  // The later segment is added first and to the lower index, so neither of those orders would give
  // the expected result without sorting.
  DMO::MP_ENVELOPE_SEGMENT late = Segment(0.5, 0.75, 0, 1, DMO::MP_CURVE_LINEAR);
  DMO::MP_ENVELOPE_SEGMENT early = Segment(0.25, 0.5, 0, 1, DMO::MP_CURVE_LINEAR);
  ASSERT_EQ(S_OK, params->AddEnvelope(1, 1, &late));
  ASSERT_EQ(S_OK, params->AddEnvelope(2, 1, &early));
  // The old entry has to vanish: the vector is replaced, not added to.
  std::vector<int64_t> times = {99};
  ASSERT_EQ(S_OK, params->CollectEnvelopeTimes(0, 44100, times));
  // At 44100 samples a second, 0.25, 0.5 and 0.75 seconds are 11025, 22050 and 33075. One segment
  // ends where the other starts, and that shared point is listed twice.
  EXPECT_EQ((std::vector<int64_t>{11025, 22050, 22050, 33075}), times);
  // The start of the range is included and its end is not, so 22050 stays in and 33075 drops out.
  ASSERT_EQ(S_OK, params->CollectEnvelopeTimes(22050, 33075, times));
  EXPECT_EQ((std::vector<int64_t>{22050, 22050}), times);
}

TEST_F(CMediaParamsTest, CapturesAreMarkedAndPassedToTheHost) {
  CHostCallback host;
  ASSERT_EQ(S_OK, params->SetUICallback(&host));
  // One reference is the host's own and the second is held by the parameters.
  EXPECT_EQ(2, host.references);
  // The bad index stands in the middle to show that the ones on both sides of it are still marked,
  // although the call fails and the host hears nothing.
  DWORD indexes[] = {1, 9, 2};
  EXPECT_EQ(E_FAIL, params->ParamsBeginCapture(indexes, 3));
  EXPECT_TRUE(params->GetEnvelope(1).IsCaptured());
  EXPECT_TRUE(params->GetEnvelope(2).IsCaptured());
  EXPECT_TRUE(host.log.empty());
  // A count of 1 ends only the capture of the first index.
  EXPECT_EQ(S_OK, params->ParamsEndCapture(indexes, 1));
  EXPECT_FALSE(params->GetEnvelope(1).IsCaptured());
  // The host's answer becomes the result of the call, even when it is a failure.
  host.answer = E_ACCESSDENIED;
  EXPECT_EQ(E_ACCESSDENIED, params->ParamsBeginCapture(indexes, 1));
  // The failed first attempt is missing from the log, as it never reached the host.
  EXPECT_EQ((std::vector<std::string>{"end 1", "begin 1"}), host.log);
  EXPECT_EQ(E_POINTER, params->ParamsBeginCapture(nullptr, 1));
  ASSERT_EQ(S_OK, params->SetUICallback(nullptr));
  EXPECT_EQ(1, host.references);
}

TEST_F(CMediaParamsTest, ChangesAreStoredAppliedAndPassedToTheHost) {
  CHostCallback host;
  ASSERT_EQ(S_OK, params->SetUICallback(&host));
  DWORD indexes[] = {1, 3};
  float values[] = {6.f, 0.f};
  EXPECT_EQ(S_OK, params->ParamsChanged(indexes, 2, values));
  EXPECT_FLOAT_EQ(6.f, Value(1));
  EXPECT_FLOAT_EQ(0.f, Value(3));
  // Two values in one call are applied once, not once for each value.
  EXPECT_EQ(1, owner.applied);
  EXPECT_EQ((std::vector<std::string>{"changed 1,3 =6 =0"}), host.log);
  // One bad index refuses the whole call: nothing more is applied and the host log stays at one
  // entry.
  DWORD bad[] = {1, 7};
  EXPECT_EQ(E_INVALIDARG, params->ParamsChanged(bad, 2, values));
  EXPECT_EQ(1, owner.applied);
  EXPECT_EQ(1u, host.log.size());
  params->SetUICallback(nullptr);
}

TEST_F(CMediaParamsTest, RequestsGoToTheFilterUntilItDisconnects) {
  void* object = nullptr;
  ASSERT_EQ(S_OK, params->QueryInterface(IID_IUnknown, &object));
  // While connected, the object leaves interface requests to its owner, so the identity a client
  // sees is the owner's.
  EXPECT_EQ(static_cast<IUnknown*>(&owner), object);
  // Gives back the reference that the query took on the owner.
  owner.Release();

  params->DisconnectOwner();
  owner.notified.clear();
  // The filter is gone: nothing may reach it any more.
  owner.params = nullptr;
  // Now the object answers for itself, and only for interfaces it has.
  ASSERT_EQ(S_OK, params->QueryInterface(DMO::IID_IMediaParamInfo, &object));
  EXPECT_EQ(static_cast<DMO::IMediaParamInfo*>(params), object);
  static_cast<IUnknown*>(object)->Release();
  EXPECT_EQ(E_NOINTERFACE, params->QueryInterface(IID_IPersist, &object));
  // Without an owner the value is still limited and stored; only the notice to the filter falls
  // away.
  EXPECT_EQ(S_OK, params->SetParam(1, 3.f));
  DWORD index = 1;
  float value = 4.f;
  EXPECT_EQ(S_OK, params->ParamsChanged(&index, 1, &value));
  EXPECT_TRUE(owner.notified.empty());
  EXPECT_EQ(0, owner.applied);
  // The 4 comes from ParamsChanged, which still replaces the 3 stored before it although there is
  // no one left to apply it.
  EXPECT_FLOAT_EQ(4.f, Value(1));
}

}  // namespace
