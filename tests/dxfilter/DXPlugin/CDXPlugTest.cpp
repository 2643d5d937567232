// The DX filter object as a host sees it: its COM identity, pins, media
// types, state changes and factory presets.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <string>
#include <thread>

#include "DXPlugin/CDXPlug.h"
#include "DXPlugin/DXModule.h"
#include "Support/DXFilterSupport.h"

namespace {

using namespace DXFilterTest;
namespace Mfx = VexaExt::Mfx;
namespace DMO = VexaExt::DMO;
namespace Presets = VexaExt::Presets;

// The key that makes the tests' class a soft synth, removed again at the end.
class CSoftSynthKey {
 public:
  // A key named after the class identifier under MfxSoftSynths is the whole registration. The
  // constructor cannot report a failure, so a test must check created before it relies on the key.
  CSoftSynthKey() {
    const std::wstring path = L"MfxSoftSynths\\" + ClassText(CPlugInstance::kClassId);
    HKEY key = nullptr;
    created = RegCreateKeyW(HKEY_CLASSES_ROOT, path.c_str(), &key) == ERROR_SUCCESS;
    // This closes the handle; the key itself stays until Remove deletes it.
    if (created) RegCloseKey(key);
  }
  // The destructor runs even when a fatal assertion leaves the test early, so the key does not
  // reach the tests that follow.
  ~CSoftSynthKey() { Remove(); }
  // Static, so that a test can clear a leftover key without creating one first. The result is not
  // checked, as there may be no key to delete.
  static void Remove() {
    const std::string path = "MfxSoftSynths\\" + std::string(ClassTextNarrow());
    DX::DeleteKeyTree(HKEY_CLASSES_ROOT, path.c_str());
  }
  // DeleteKeyTree is given a narrow path, whereas the constructor creates the key with a wide one.
  // Both must name the same class.
  static std::string ClassTextNarrow() {
    std::string text;
    DX::ClassIdText(CPlugInstance::kClassId, text);
    return text;
  }
  bool created = false;
};

// A successful query adds a reference, which is given back at once, so asking leaves the
// instance's count as it was.
bool Answers(const CPlugInstance& instance, REFIID iid) {
  IUnknown* object = instance.Query<IUnknown>(iid);
  if (!object) return false;
  object->Release();
  return true;
}

TEST(CDXPlugTest, AnswersItsInterfacesAndRefusesAutomation) {
  // A key left in the registry would turn the last two rows around, so it is cleared before the
  // instance is created.
  CSoftSynthKey::Remove();
  CPlugInstance instance;
  ASSERT_EQ(S_OK, instance.CreationResult());
  struct {
    const char* name;
    const IID* iid;
    bool answered;
  } const cases[] = {
      {"ISpecifyPropertyPages", &IID_ISpecifyPropertyPages, true},
      {"IPersistStream", &IID_IPersistStream, true},
      {"IDXCustomData", &DX::IID_IDXCustomData, true},
      {"IStaticFilterPreset", &Presets::IID_IStaticFilterPreset, true},
      {"IMediaParams", &DMO::IID_IMediaParams, true},
      {"IMediaParamInfo", &DMO::IID_IMediaParamInfo, true},
      {"IMediaParamsSetUICallback", &DMO::IID_IMediaParamsSetUICallback, true},
      {"IMediaParamsUICallback", &DMO::IID_IMediaParamsUICallback, true},
      {"IBaseFilter", &IID_IBaseFilter, true},
      {"IMediaFilter", &IID_IMediaFilter, true},
      {"IPersist", &IID_IPersist, true},
      {"IAMovieSetup", &IID_IAMovieSetup, true},
      {"IDispatch", &IID_IDispatch, false},
      // Not registered as a soft synth.
      {"IMfxSoftSynth", &Mfx::IID_IMfxSoftSynth, false},
      {"IMfxInputPort", &Mfx::IID_IMfxInputPort, false},
  };
  for (const auto& test : cases) EXPECT_EQ(test.answered, Answers(instance, *test.iid)) << test.name;
  // The pointer starts as a value other than null, so the check below proves that the refusing
  // call cleared it.
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(E_NOINTERFACE, instance.Filter()->QueryInterface(IID_IDispatch, &object));
  EXPECT_EQ(nullptr, object);
}

TEST(CDXPlugTest, OffersTheSoftSynthInterfacesOnlyWhenRegisteredAsOne) {
  CSoftSynthKey key;
  ASSERT_TRUE(key.created);
  {
    // The instance is created while the key exists, and the inner scope ends it before the key is
    // removed.
    CPlugInstance registered;
    EXPECT_TRUE(Answers(registered, Mfx::IID_IMfxSoftSynth));
    EXPECT_TRUE(Answers(registered, Mfx::IID_IMfxInputPort));
  }
  // The destructor of key removes it a second time, which is harmless when nothing is left.
  CSoftSynthKey::Remove();
  CPlugInstance unregistered;
  EXPECT_FALSE(Answers(unregistered, Mfx::IID_IMfxSoftSynth));
  EXPECT_FALSE(Answers(unregistered, Mfx::IID_IMfxInputPort));
}

// COM requires that a query for IUnknown gives the same pointer through whichever interface it is
// made. Hosts compare those pointers to tell whether two interfaces belong to one object.
TEST(CDXPlugTest, EveryInterfaceSharesTheFiltersIdentity) {
  CPlugInstance instance;
  IUnknown* identity = instance.Query<IUnknown>(IID_IUnknown);
  ASSERT_NE(nullptr, identity);
  for (const IID* iid : {&DMO::IID_IMediaParams, &IID_IPersistStream, &Presets::IID_IStaticFilterPreset,
                         &DX::IID_IDXCustomData, &IID_ISpecifyPropertyPages}) {
    // Query returns the requested interface typed as IUnknown. Its address may differ from the
    // identity, so the test asks it for IUnknown again and compares that answer.
    IUnknown* through = instance.Query<IUnknown>(*iid);
    ASSERT_NE(nullptr, through);
    IUnknown* back = nullptr;
    ASSERT_EQ(S_OK, through->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&back)));
    EXPECT_EQ(identity, back);
    back->Release();
    through->Release();
  }
  identity->Release();
}

TEST(CDXPlugTest, ClassIdentifierAndPropertyPageAreTheModules) {
  CPlugInstance instance;
  CLSID id = GUID_NULL;
  ASSERT_EQ(S_OK, instance.Filter()->GetClassID(&id));
  EXPECT_TRUE(IsEqualCLSID(CPlugInstance::kClassId, id));
  IPersistStream* persist = instance.Query<IPersistStream>(IID_IPersistStream);
  ASSERT_NE(nullptr, persist);
  // The identifier is cleared again, so the second check cannot pass on the result of the first
  // call.
  id = GUID_NULL;
  EXPECT_EQ(S_OK, persist->GetClassID(&id));
  EXPECT_TRUE(IsEqualCLSID(CPlugInstance::kClassId, id));
  EXPECT_EQ(E_POINTER, persist->GetClassID(nullptr));
  persist->Release();

  ISpecifyPropertyPages* pages = instance.Query<ISpecifyPropertyPages>(IID_ISpecifyPropertyPages);
  ASSERT_NE(nullptr, pages);
  CAUUID list = {};
  ASSERT_EQ(S_OK, pages->GetPages(&list));
  // The count is asserted first because the next check reads element 0.
  ASSERT_EQ(1u, list.cElems);
  EXPECT_TRUE(IsEqualCLSID(CPlugInstance::kPageClassId, list.pElems[0]));
  // The array is allocated by the callee with the COM allocator and belongs to the caller.
  CoTaskMemFree(list.pElems);
  EXPECT_EQ(E_POINTER, pages->GetPages(nullptr));
  pages->Release();
}

TEST(CDXPlugTest, HasAnInputAndAnOutputPin) {
  CPlugInstance instance;
  struct {
    const wchar_t* name;
    PIN_DIRECTION direction;
  } const pins[] = {{L"Input", PINDIR_INPUT}, {L"Output", PINDIR_OUTPUT}};
  for (const auto& expected : pins) {
    IPin* pin = nullptr;
    // FindPin hands out a reference along with the pin, which the loop gives back at its end.
    ASSERT_EQ(S_OK, instance.Filter()->FindPin(expected.name, &pin));
    PIN_DIRECTION direction;
    EXPECT_EQ(S_OK, pin->QueryDirection(&direction));
    EXPECT_EQ(expected.direction, direction);
    pin->Release();
  }
  EXPECT_EQ(2, instance.Plug().GetPinCount());
  // The valid indexes are 0 and 1. The first number beyond either end answers null.
  EXPECT_EQ(nullptr, instance.Plug().GetPin(2));
  EXPECT_EQ(nullptr, instance.Plug().GetPin(-1));
}

// A row describes a wave format at a fixed rate of 44100 Hz, so the sample format and the channel
// count alone decide the outcome.
struct STypeCase {
  const char* name;
  WORD tag;
  WORD channels;
  WORD bits;
  bool accepted;
};

void PrintTo(const STypeCase& test, std::ostream* out) { *out << test.name; }

class CDXPlugTypeTest : public testing::TestWithParam<STypeCase> {};

TEST_P(CDXPlugTypeTest, InputTakesOnlyTheSampleFormatsAndChannelsTheFilterProcesses) {
  const STypeCase& test = GetParam();
  CPlugInstance instance;
  const DS::CMediaType type = AudioType(test.tag, test.channels, 44100, test.bits);
  EXPECT_EQ(test.accepted ? S_OK : VFW_E_TYPE_NOT_ACCEPTED, instance.Plug().CheckType(&type, PINDIR_INPUT));
  // The same refusal looks different at the pin: QueryAccept answers S_FALSE, which is a success
  // code, where CheckType gives an error. A test with SUCCEEDED would miss it.
  EXPECT_EQ(test.accepted ? S_OK : S_FALSE, instance.Plug().InputPin().QueryAccept(&type));
}

// Bits are judged together with the tag: 32 bits pass as float but not as extensible, and 16 bits
// pass as PCM but not as float.
const STypeCase kTypes[] = {
    {"Pcm16Stereo", WAVE_FORMAT_PCM, 2, 16, true},
    {"Pcm8Stereo", WAVE_FORMAT_PCM, 2, 8, true},
    {"Extensible16Stereo", WAVE_FORMAT_EXTENSIBLE, 2, 16, true},
    {"FloatStereo", WAVE_FORMAT_IEEE_FLOAT, 2, 32, true},
    // The stereo gain needs its own two channels.
    {"Pcm16Mono", WAVE_FORMAT_PCM, 1, 16, false},
    {"Pcm24Stereo", WAVE_FORMAT_PCM, 2, 24, false},
    {"Pcm16ThreeChannels", WAVE_FORMAT_PCM, 3, 16, false},
    {"Extensible32Stereo", WAVE_FORMAT_EXTENSIBLE, 2, 32, false},
    {"Float16Stereo", WAVE_FORMAT_IEEE_FLOAT, 2, 16, false},
};

INSTANTIATE_TEST_SUITE_P(Types, CDXPlugTypeTest, testing::ValuesIn(kTypes),
                         [](const testing::TestParamInfo<STypeCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(CDXPlugTest, RefusesTypesThatAreNoPlainAudio) {
  CPlugInstance instance;
  // The first three types start from a format that is accepted and change one property, so that
  // property must be the reason for the refusal.
  DS::CMediaType video = AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
  video.SetType(&MEDIATYPE_Video);
  DS::CMediaType compressed = AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
  compressed.SetTemporalCompression(true);
  DS::CMediaType shortFormat = AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
  // A WAVEFORMATEX has 18 bytes. With 16 the block ends before its last field, cbSize.
  shortFormat.ReallocFormatBuffer(16);
  // This type names audio as its major type but carries no format block at all.
  DS::CMediaType noFormat(&MEDIATYPE_Audio);
  for (const DS::CMediaType* type : {&video, &compressed, &shortFormat, &noFormat})
    EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, instance.Plug().CheckType(type, PINDIR_INPUT));
  EXPECT_EQ(E_POINTER, instance.Plug().CheckType(nullptr, PINDIR_INPUT));
}

TEST(CDXPlugTest, PairCheckWantsOneSampleRateButNotOneSampleFormat) {
  CPlugInstance instance;
  const DS::CMediaType pcm = AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
  const DS::CMediaType floating = AudioType(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32);
  const DS::CMediaType otherRate = AudioType(WAVE_FORMAT_PCM, 2, 48000, 16);
  // The pair is tried both ways round, as either side may be the integer one.
  EXPECT_EQ(S_OK, instance.Plug().CheckTypes(&pcm, &floating));
  EXPECT_EQ(S_OK, instance.Plug().CheckTypes(&floating, &pcm));
  // Both types would pass on their own. It is the difference between 44100 and 48000 that is
  // refused.
  EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, instance.Plug().CheckTypes(&pcm, &otherRate));
  EXPECT_EQ(E_POINTER, instance.Plug().CheckTypes(nullptr, &pcm));
}

TEST(CDXPlugTest, OutputPinWaitsForTheInput) {
  CPlugInstance instance;
  DX::CDXPlugOutputPin& output = instance.Plug().OutputPin();
  const DS::CMediaType pcm = AudioType(WAVE_FORMAT_PCM, 2, 44100, 16);
  // The type itself is acceptable, so the error speaks of the missing input connection and not of
  // the format.
  EXPECT_EQ(VFW_E_NOT_CONNECTED, output.CheckMediaType(&pcm));
  EXPECT_EQ(VFW_E_NOT_CONNECTED, output.SetMediaType(&pcm));
  // A start value other than null shows that the failing call clears the caller's pointer.
  IEnumMediaTypes* types = reinterpret_cast<IEnumMediaTypes*>(1);
  EXPECT_EQ(VFW_E_NOT_CONNECTED, output.EnumMediaTypes(&types));
  EXPECT_EQ(nullptr, types);
  DS::CMediaType offered;
  // Asking for one type by index reports an empty list with a success code, unlike the three calls
  // above.
  EXPECT_EQ(VFW_S_NO_MORE_ITEMS, output.GetMediaType(0, &offered));
}

TEST(CDXPlugTest, StoredFormatsFollowTheAgreedTypesAndTheMediaParametersTheInputRate) {
  CPlugInstance instance;
  const DS::CMediaType input = AudioType(WAVE_FORMAT_PCM, 2, 48000, 16);
  ASSERT_EQ(S_OK, instance.Plug().SetFormat(PINDIR_INPUT, &input));
  EXPECT_EQ(48000u, instance.Plug().GetInputFormat()->nSamplesPerSec);
  EXPECT_EQ(16, instance.Plug().GetInputFormat()->wBitsPerSample);
  // The rate is passed on to the media parameters, which keep their own copy to be checked here.
  EXPECT_EQ(48000, instance.Plug().GetMediaParams()->GetSampleRate());
  // A refused type stores nothing.
  const DS::CMediaType refused = AudioType(WAVE_FORMAT_PCM, 2, 22050, 24);
  // The 24 bits cause the refusal, while the rate also differs from the stored one. Had the type
  // been stored before the check, the next line would find 22050.
  EXPECT_EQ(VFW_E_TYPE_NOT_ACCEPTED, instance.Plug().SetFormat(PINDIR_INPUT, &refused));
  EXPECT_EQ(48000u, instance.Plug().GetInputFormat()->nSamplesPerSec);
}

TEST(CDXPlugTest, ChangingToTheCurrentStateDoesNothing) {
  CPlugInstance instance;
  IBaseFilter* filter = instance.Filter();
  FILTER_STATE state;
  // A new filter is already stopped, so this first Stop is a change to the current state as well.
  EXPECT_EQ(S_OK, filter->Stop());
  ASSERT_EQ(S_OK, filter->GetState(0, &state));
  EXPECT_EQ(State_Stopped, state);
  EXPECT_EQ(S_OK, filter->Pause());
  EXPECT_EQ(S_OK, filter->Pause());
  ASSERT_EQ(S_OK, filter->GetState(0, &state));
  EXPECT_EQ(State_Paused, state);
  // The pins are unconnected throughout, and the state changes succeed all the same.
  EXPECT_EQ(S_OK, filter->Run(0));
  ASSERT_EQ(S_OK, filter->GetState(0, &state));
  EXPECT_EQ(State_Running, state);
  // Stop is called straight from the running state, then again when already stopped.
  EXPECT_EQ(S_OK, filter->Stop());
  EXPECT_EQ(S_OK, filter->Stop());
  EXPECT_FALSE(instance.Plug().IsStarted());
}

class CDXPlugPresetTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(S_OK, instance.CreationResult());
    presets = instance.Query<Presets::IStaticFilterPreset>(Presets::IID_IStaticFilterPreset);
    // The tests use the pointer without checking it, so a failure must end SetUp here and keep the
    // test body from running.
    ASSERT_NE(nullptr, presets);
  }
  void TearDown() override {
    // TearDown also runs when SetUp failed, and then the pointer may still be null. It runs before
    // the members are destroyed, so the reference goes back while the instance exists.
    if (presets) presets->Release();
  }

  CPlugInstance instance;
  Presets::IStaticFilterPreset* presets = nullptr;
};

TEST_F(CDXPlugPresetTest, ListsTheFactoryPresetsOfTheDataFolder) {
  const char* const names[] = {"Unity Gain", "Boost +6 dB", "Cut -6 dB", "Cut -12 dB", "Boost +12 dB"};
  int count = 0;
  ASSERT_EQ(S_OK, presets->GetPresetCount(&count));
  // Asserted and not merely expected, since a larger count would make the loop read past the end
  // of names.
  ASSERT_EQ(5, count);
  for (int i = 0; i < count; ++i) {
    WCHAR name[64] = {};
    ASSERT_EQ(S_OK, presets->GetPresetName(i, name, 64));
    // The names are plain ASCII, so copying each char into a wchar_t is enough to widen them.
    EXPECT_EQ(std::wstring(names[i], names[i] + std::strlen(names[i])), std::wstring(name)) << i;
  }
}

TEST_F(CDXPlugPresetTest, ApplyingAPresetSetsItsParametersForTheHost) {
  struct {
    int index;
    float gain;
  } const cases[] = {{3, -12.f}, {1, 6.f}, {0, 0.f}, {4, 12.f}};
  // Bypass is switched on first, so the 0 expected after the first preset shows that a preset sets
  // this parameter too.
  ASSERT_EQ(S_OK, instance.SetParam(0, 1.f));
  for (const auto& test : cases) {
    ASSERT_EQ(S_OK, presets->ApplyPreset(test.index));
    EXPECT_FLOAT_EQ(test.gain, instance.GetParam(1)) << test.index;
    EXPECT_FLOAT_EQ(0.f, instance.GetParam(0)) << test.index;
  }
}

TEST_F(CDXPlugPresetTest, IndexesOutsideTheBankAndBadBuffersAreRefused) {
  WCHAR name[8] = {L'x'};
  EXPECT_EQ(E_INVALIDARG, presets->GetPresetName(-1, name, 8));
  EXPECT_EQ(E_INVALIDARG, presets->GetPresetName(5, name, 8));
  EXPECT_EQ(E_INVALIDARG, presets->ApplyPreset(-1));
  EXPECT_EQ(E_INVALIDARG, presets->ApplyPreset(5));
  // A null count is answered with E_INVALIDARG, but a null name buffer with E_POINTER.
  EXPECT_EQ(E_INVALIDARG, presets->GetPresetCount(nullptr));
  EXPECT_EQ(E_POINTER, presets->GetPresetName(0, nullptr, 8));
  EXPECT_EQ(E_INVALIDARG, presets->GetPresetName(0, name, 0));
  // None of the refused calls wrote to the buffer: the marker from the start is still there.
  EXPECT_EQ(L'x', name[0]);
  // Cut to the buffer, terminated.
  ASSERT_EQ(S_OK, presets->GetPresetName(1, name, 6));
  // Six characters hold the five letters of "Boost" and the terminating zero. The rest of "Boost
  // +6 dB" is cut and the call still succeeds.
  EXPECT_EQ(std::wstring(L"Boost"), std::wstring(name));
}

// The preset methods hand values over under the core's lock, never the
// filter lock: a host's UI thread must not wait behind a streaming thread.
TEST_F(CDXPlugPresetTest, PresetMethodsTakeTheCoreLockNotTheFilterLock) {
  // Each row wraps one preset call, so all of them go through the same two checks.
  struct SCall {
    const char* name;
    std::function<HRESULT()> call;
  };
  int count = 0;
  WCHAR name[32];
  const SCall calls[] = {
      {"GetPresetCount", [&] { return presets->GetPresetCount(&count); }},
      {"GetPresetName", [&] { return presets->GetPresetName(1, name, 32); }},
      {"ApplyPreset", [&] { return presets->ApplyPreset(3); }},
  };
  for (const SCall& test : calls) {
    SCOPED_TRACE(test.name);
    // With the filter lock held elsewhere the call completes.
    instance.Plug().Lock();
    // Written by the other thread and read by this one while both run, so it must be atomic.
    std::atomic<bool> done{false};
    // The call needs a thread of its own: a lock that its owner may enter again would let the
    // test's own thread through and prove nothing.
    std::thread host([&] {
      EXPECT_EQ(S_OK, test.call());
      done = true;
    });
    // Waits at most 500 * 10 ms = 5 seconds, and leaves early once the call has finished.
    for (int i = 0; i < 500 && !done; ++i) Sleep(10);
    // This must not be a fatal assertion. Leaving here would keep the filter locked and destroy a
    // thread that is not joined, which ends the program.
    EXPECT_TRUE(done) << "waits for the filter lock";
    // Unlocking comes before the join, or a call that does wait for this lock could never finish.
    instance.Plug().Unlock();
    host.join();

    // With the core's lock held elsewhere it waits.
    Vexa::Core::ILock& core = instance.Plug().GetInternals().GetLock();
    core.Lock();
    // Reset before the second thread starts, or the result of the first would count for it.
    done = false;
    std::thread waiting([&] {
      EXPECT_EQ(S_OK, test.call());
      done = true;
    });
    Sleep(50);
    // After 50 ms the call must still be waiting. The lock is released next so that the thread can
    // finish, and the join makes sure that it has before done is read again.
    EXPECT_FALSE(done) << "runs beside a holder of the core's lock";
    core.Unlock();
    waiting.join();
    EXPECT_TRUE(done);
  }
  // Row three applied preset 3, "Cut -12 dB", in both rounds.
  EXPECT_FLOAT_EQ(-12.f, instance.GetParam(1));
}

TEST(CDXPlugTest, CustomDataGivesThePluginsConnections) {
  CPlugInstance instance;
  DX::IDXCustomData* data = instance.Query<DX::IDXCustomData>(DX::IID_IDXCustomData);
  ASSERT_NE(nullptr, data);
  const Vexa::Audio::Plugin::IPluginGUIConnections* connections = data->GetPluginInternals();
  // The connections are used while data is still held, and the test neither releases nor deletes
  // them.
  ASSERT_NE(nullptr, connections);
  ASSERT_NE(nullptr, connections->GetInputParams());
  // "Bypass" and "Gain", as the host sees them.
  EXPECT_EQ(2, connections->GetInputParams()->GetCount());
  EXPECT_STREQ("Gain", connections->GetInputParams()->GetAt(1)->GetInfo().GetName());
  EXPECT_STREQ("Vantrel's Gain (Stereo)", connections->GetProductInfo()->GetName());
  // No editor yet.
  EXPECT_EQ(nullptr, data->GetPluginGUI());
  data->Release();
}

TEST(CDXPlugTest, NullPointerArgumentsAreAnsweredNotFollowed) {
  CPlugInstance instance;
  DX::CDXPlug& plug = instance.Plug();
  // The methods are called on the object itself and not through a queried interface, so each one's
  // own check is what answers.
  EXPECT_EQ(E_POINTER, plug.NonDelegatingQueryInterface(IID_IUnknown, nullptr));
  EXPECT_EQ(E_POINTER, plug.GetClassID(nullptr));
  EXPECT_EQ(E_POINTER, plug.GetPages(nullptr));
  EXPECT_EQ(E_POINTER, plug.Load(nullptr));
  EXPECT_EQ(E_POINTER, plug.Save(nullptr, TRUE));
  EXPECT_EQ(E_POINTER, plug.GetSizeMax(nullptr));
  EXPECT_EQ(E_POINTER, plug.Connect(nullptr));
  EXPECT_EQ(E_POINTER, plug.OnEvents(0, 0, 0, nullptr));
  EXPECT_EQ(E_POINTER, plug.OnInput(0, nullptr));
  EXPECT_EQ(E_POINTER, plug.GetCallback(nullptr));
  EXPECT_EQ(E_POINTER, plug.GetBanks(nullptr, nullptr));
  EXPECT_EQ(E_POINTER, plug.GetControllerNames(nullptr));
  // The pins check their own arguments as well, and do so with nothing connected.
  EXPECT_EQ(E_POINTER, plug.InputPin().Receive(nullptr));
  EXPECT_EQ(E_POINTER, plug.OutputPin().EnumMediaTypes(nullptr));
  EXPECT_EQ(E_POINTER, plug.OutputPin().DecideBufferSize(nullptr, nullptr));
}

}  // namespace
