/*
 * Builds what the filter tests share: a filter made in process from its own module record, the
 * product registered through regsvr32, a filter's state moved to and from bytes, and audio data
 * with its media types. The setup tables point at one another from the media type up to the module
 * record, which CPlugInstance hands to the factory together with its configuration. SaveState and
 * LoadState are counterparts: the bytes one returns are what the other puts into a fresh stream.
 * MakeWav and Samples agree on sample widths of 8, 16 and 32 bits.
 */
#include "Support/DXFilterSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <mutex>

#include "DXPlugin/DXModule.h"
#include "Product/ProductDefinition.h"

namespace DXFilterTest {

// {6B1D54C2-93F7-4E0B-A2D5-0C8E61F4B7A9}
const CLSID CPlugInstance::kClassId = {
    0x6b1d54c2, 0x93f7, 0x4e0b, {0xa2, 0xd5, 0x0c, 0x8e, 0x61, 0xf4, 0xb7, 0xa9}};
// {6B1D54C3-93F7-4E0B-A2D5-0C8E61F4B7A9}
const CLSID CPlugInstance::kPageClassId = {
    0x6b1d54c3, 0x93f7, 0x4e0b, {0xa2, 0xd5, 0x0c, 0x8e, 0x61, 0xf4, 0xb7, 0xa9}};

namespace {

const DS::AMOVIESETUP_MEDIATYPE kAudio = {&MEDIATYPE_Audio, &GUID_NULL};
const DS::AMOVIESETUP_PIN kPins[] = {
    {L"Input", FALSE, FALSE, FALSE, FALSE, &GUID_NULL, L"Output", 1, &kAudio},
    {L"Output", FALSE, TRUE, FALSE, FALSE, &GUID_NULL, L"Input", 1, &kAudio},
};
const DS::AMOVIESETUP_FILTER kSetup = {&CPlugInstance::kClassId, L"Vexa DX filter under test", 0x200000, 2,
                                       kPins};
const DS::CFactoryTemplate kTemplates[] = {
    {L"Vexa DX filter under test", &CPlugInstance::kClassId, nullptr, nullptr, &kSetup},
};
// The last number is the length of kTemplates and has to grow with it.
const DX::CDXPlugModule kModule = {&kSetup, &CPlugInstance::kPageClassId, kTemplates, 1};

}  // namespace

std::string WindowsPath(const char* unixPath) {
  std::string path;
  // Wine maps the Unix root to drive Z:.
  if (unixPath[0] == '/') path = "Z:";
  // "/src/data" becomes "Z:\src\data"; a relative path gets no drive and only has its slashes
  // turned.
  for (const char* c = unixPath; *c; ++c) path += *c == '/' ? '\\' : *c;
  return path;
}

// The qualifier matters: the WindowsPath of this namespace returns a narrow string, which does not
// convert to std::wstring.
std::wstring WideWindowsPath(const char* unixPath) { return VexaTest::WindowsPath(unixPath); }

std::wstring VantrelGainDllPath() { return WideWindowsPath(VEXA_VANTRELGAIN_DLL); }

std::wstring VxhostPath() { return WideWindowsPath(VEXA_VXHOST); }

std::string RegisterVantrelGain() {
  // Both outlive the call, so later callers get the first run's outcome and a failed registration
  // is not tried again.
  static std::once_flag once;
  static std::string failure;
  std::call_once(once, [] {
    // The quotes keep a path with spaces in one argument, and /s suppresses the message boxes that
    // would wait for a click.
    const ProcessResult run = RunProcess(L"regsvr32.exe /s \"" + VantrelGainDllPath() + L"\"");
    if (run.exitCode != 0)
      failure = "regsvr32 failed with " + std::to_string(run.exitCode) + ": " + run.output;
  });
  return failure;
}

std::wstring ClassText(REFCLSID id) {
  // The text form of a GUID takes 38 characters and a terminator, so 64 is ample.
  wchar_t text[64] = {};
  StringFromGUID2(id, text, 64);
  return text;
}

CPlugInstance::CPlugInstance(Vexa::Audio::DSP::IFilter* dspFilter, Vexa::Audio::Plugin::IPluginGUI* editor) {
  // The repository's data folder: a module "data/VantrelGain.dll" has "data/VantrelGain data".
  const std::string module = WindowsPath(VEXA_DATA_DIR "/VantrelGain.dll");
  char temp[MAX_PATH];
  GetTempPathA(MAX_PATH, temp);
  // The temporary path already ends in a backslash. The process id keeps test processes that run
  // side by side from sharing preferences; instances within one process do share them.
  const std::string preferences =
      std::string(temp) + "vexa-dxfilter-preferences-" + std::to_string(GetCurrentProcessId());
  config.reset(new Vexa::Audio::Plugin::CAudioPluginDllConfig(module.c_str(), preferences.c_str()));
  HRESULT result = S_OK;
  DS::CUnknown* made =
      DX::CreateDXPlug(nullptr, &result, editor, &DX::GetProductInfo(), DX::kOutputRefreshRate,
                       dspFilter ? dspFilter : DX::CreateCoreFilter(), kModule, config.get());
  creation = result;
  // The downcast goes through CBaseFilter, and a null result stays null, so a failed creation
  // leaves plug null and its code in creation.
  plug = static_cast<DX::CDXPlug*>(static_cast<DS::CBaseFilter*>(made));
  if (plug) plug->NonDelegatingAddRef();
}

CPlugInstance::~CPlugInstance() {
  // Gives back the reference taken in the constructor. This body runs before the members are
  // destroyed, so the configuration, which the filter got as a raw pointer, still exists during
  // the release.
  if (plug) plug->NonDelegatingRelease();
}

const DX::CDXPlugModule& CPlugInstance::Module() { return kModule; }

float CPlugInstance::GetParam(DWORD index) const {
  // This is the answer when the filter refuses the interface, so a test sees an implausible value
  // instead of a plausible zero.
  float value = -1000;
  if (VexaExt::DMO::IMediaParams* params =
          Query<VexaExt::DMO::IMediaParams>(VexaExt::DMO::IID_IMediaParams)) {
    params->GetParam(index, &value);
    params->Release();
  }
  return value;
}

HRESULT CPlugInstance::SetParam(DWORD index, float value) const {
  VexaExt::DMO::IMediaParams* params = Query<VexaExt::DMO::IMediaParams>(VexaExt::DMO::IID_IMediaParams);
  if (!params) return E_NOINTERFACE;
  const HRESULT hr = params->SetParam(index, value);
  params->Release();
  return hr;
}

DS::CMediaType AudioType(WORD tag, WORD channels, DWORD rate, WORD bits) {
  WAVEFORMATEX format = {};
  format.wFormatTag = tag;
  format.nChannels = channels;
  format.nSamplesPerSec = rate;
  format.wBitsPerSample = bits;
  // Stereo 16-bit gives 2 * 16 / 8 = 4 bytes a frame, and at 44100 Hz 176400 bytes a second.
  format.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  format.nAvgBytesPerSec = rate * format.nBlockAlign;
  DS::CMediaType type(&MEDIATYPE_Audio);
  GUID subtype = MEDIASUBTYPE_PCM;
  // Subtypes made from a wave format tag differ only in Data1: tag 1 leaves the PCM subtype as it
  // is, tag 3 turns it into the IEEE float one.
  subtype.Data1 = tag;
  type.SetSubtype(&subtype);
  type.SetFormatType(&FORMAT_WaveFormatEx);
  type.SetFormat(reinterpret_cast<const BYTE*>(&format), sizeof(format));
  return type;
}

std::vector<BYTE> SaveState(IBaseFilter* filter, HRESULT& result) {
  std::vector<BYTE> bytes;
  IPersistStream* persist = nullptr;
  result = filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist));
  if (FAILED(result)) return bytes;
  IStream* stream = nullptr;
  result = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  if (SUCCEEDED(result)) result = persist->Save(stream, TRUE);
  // Released ahead of the check so that the failing and the succeeding path both drop it.
  persist->Release();
  if (FAILED(result)) {
    if (stream) stream->Release();
    return bytes;
  }
  STATSTG stat = {};
  stream->Stat(&stat, STATFLAG_NONAME);
  bytes.resize(static_cast<size_t>(stat.cbSize.QuadPart));
  LARGE_INTEGER zero = {};
  // Save leaves the position behind the last byte written; without going back, Read would find
  // nothing.
  stream->Seek(zero, STREAM_SEEK_SET, nullptr);
  ULONG got = 0;
  if (!bytes.empty()) stream->Read(bytes.data(), static_cast<ULONG>(bytes.size()), &got);
  stream->Release();
  return bytes;
}

HRESULT LoadState(IBaseFilter* filter, const std::vector<BYTE>& bytes) {
  IPersistStream* persist = nullptr;
  HRESULT hr = filter->QueryInterface(IID_IPersistStream, reinterpret_cast<void**>(&persist));
  if (FAILED(hr)) return hr;
  IStream* stream = nullptr;
  hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  if (SUCCEEDED(hr)) {
    ULONG written = 0;
    if (!bytes.empty()) stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &written);
    LARGE_INTEGER zero = {};
    // Load has to begin at the first byte, not where Write stopped. With empty bytes it gets an
    // empty stream.
    stream->Seek(zero, STREAM_SEEK_SET, nullptr);
    hr = persist->Load(stream);
    stream->Release();
  }
  persist->Release();
  return hr;
}

float GainFactor(float decibels) {
  // The exponent is rounded to single precision before the power is taken in double, and tests
  // that compare exactly depend on that order. 6 dB gives 0.3 and a factor of about 1.995.
  const float exponent = decibels * 0.05f;
  return static_cast<float>(std::pow(10.0, static_cast<double>(exponent)));
}

VexaHost::CWavFile MakeWav(WORD tag, WORD channels, DWORD rate, WORD bits, DWORD frames, unsigned seed) {
  VexaHost::CWavFile wav(tag, channels, rate, bits);
  std::vector<BYTE>& data = wav.Data();
  const DWORD samples = frames * channels;
  data.resize(static_cast<size_t>(samples) * (bits / 8));
  // Multiplying by an odd number is one-to-one modulo 2^32, so two different seeds never start
  // from the same state.
  unsigned state = 0x2545F491u ^ (seed * 0x9E3779B9u);
  auto next = [&state] {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  for (DWORD i = 0; i < samples; ++i) {
    const unsigned r = next();
    if (bits == 8) {
      // Every byte value early on, extremes included.
      data[i] = static_cast<BYTE>(i < 256 ? i : r);
      // Byte 0 stands for -128, which has no positive counterpart; 1 (-127) keeps the range
      // symmetric around 128.
      if (data[i] == 0) data[i] = 1;
    } else if (bits == 16) {
      // The remainder is 0 to 65534, so the value runs from -32767 to 32767. The first two samples
      // are then set to these extremes, so that even a short file has them.
      short value = static_cast<short>(r % 65535 - 32767);
      if (i == 0) value = -32767;
      if (i == 1) value = 32767;
      std::memcpy(&data[i * 2], &value, 2);
    } else {
      // The cast to int comes before the subtraction because an unsigned remainder below 1000
      // would wrap. Values go from -1 to 1 in steps of 0.001. This branch writes four bytes a
      // sample, so bits must be 32 here.
      float value = (static_cast<int>(r % 2001) - 1000) / 1000.0f;
      if (i == 0) value = -1.0f;
      if (i == 1) value = 1.0f;
      std::memcpy(&data[i * 4], &value, 4);
    }
  }
  return wav;
}

std::vector<double> Samples(const VexaHost::CWavFile& file) {
  std::vector<double> out;
  const WORD bits = file.Format().wBitsPerSample;
  const std::vector<BYTE>& data = file.Data();
  if (bits == 8) {
    for (BYTE b : data) out.push_back(b - 128.0);
  } else if (bits == 16) {
    // Bytes are little-endian, and the cast restores the sign: 01 80 is 0x8001, read as -32767. A
    // trailing odd byte is ignored.
    for (size_t i = 0; i + 1 < data.size(); i += 2)
      out.push_back(static_cast<int16_t>(data[i] | (data[i + 1] << 8)));
  } else if (bits == 32) {
    for (size_t i = 0; i + 3 < data.size(); i += 4) {
      float value;
      std::memcpy(&value, &data[i], 4);
      out.push_back(value);
    }
  }
  return out;
}

}  // namespace DXFilterTest
