#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Audio/Plugin/TAudioPluginConfig.h"
#include "CWavFile.h"
#include "DXPlugin/CDXPlug.h"
#include "Sdk/DirectShow/CMediaType.h"
#include "Support/Processes.h"

namespace DXFilterTest {

namespace DX = VexaExt::DXPlugin;
namespace DS = VexaExt::DirectShow;

// A path of the build or source tree (a Unix path) as Wine's Windows side sees it.
std::string WindowsPath(const char* unixPath);
std::wstring WideWindowsPath(const char* unixPath);
using VexaTest::ProcessResult;
using VexaTest::RunProcess;
using VexaTest::TempFile;

std::wstring VantrelGainDllPath();
// Registers VantrelGain.dll with regsvr32 (once per process). Returns an
// empty text on success, else what failed.
std::string RegisterVantrelGain();
std::wstring VxhostPath();
// "{...}" of a class identifier.
std::wstring ClassText(REFCLSID id);

// A filter made in process as the module makes it, but with a class
// identifier of the tests' own (so the registry state of the real product does
// not matter) and a configuration whose data folder is the repository's
// "data/VantrelGain data" and whose preferences lie in the temporary folder.
class CPlugInstance {
 public:
  // Over the product's stereo gain, or over a DSP filter of the test's, with
  // an editor of the test's or none (both taken over).
  explicit CPlugInstance(Vexa::Audio::DSP::IFilter* dspFilter = nullptr,
                         Vexa::Audio::Plugin::IPluginGUI* editor = nullptr);
  ~CPlugInstance();
  CPlugInstance(const CPlugInstance&) = delete;
  CPlugInstance& operator=(const CPlugInstance&) = delete;

  DX::CDXPlug& Plug() const { return *plug; }
  IBaseFilter* Filter() const { return static_cast<IBaseFilter*>(plug); }
  HRESULT CreationResult() const { return creation; }
  // A reference to an interface of the filter (null when refused), released by the caller.
  template <class T>
  T* Query(REFIID iid) const {
    T* object = nullptr;
    if (FAILED(Filter()->QueryInterface(iid, reinterpret_cast<void**>(&object)))) return nullptr;
    return object;
  }
  float GetParam(DWORD index) const;
  HRESULT SetParam(DWORD index, float value) const;

  static const CLSID kClassId;
  static const CLSID kPageClassId;
  // The tests' module record: one filter template without creation function.
  static const DX::CDXPlugModule& Module();

 private:
  std::unique_ptr<Vexa::Audio::Plugin::CAudioPluginDllConfig> config;
  DX::CDXPlug* plug = nullptr;
  HRESULT creation = E_FAIL;
};

// An audio media type with a plain WAVEFORMATEX.
DS::CMediaType AudioType(WORD tag, WORD channels, DWORD rate, WORD bits);

// The persist stream of a filter as bytes, and a stream over given bytes.
std::vector<BYTE> SaveState(IBaseFilter* filter, HRESULT& result);
HRESULT LoadState(IBaseFilter* filter, const std::vector<BYTE>& bytes);

// 10^(dB * 0.05) as the gain filter computes it.
float GainFactor(float decibels);

// A WAV of frames frames over the format's range (without the one 16-bit value,
// -32768, that has no counterpart in the plug-in's conversion), different in
// every frame and channel; each test's own seed gives another pattern.
VexaHost::CWavFile MakeWav(WORD tag, WORD channels, DWORD rate, WORD bits, DWORD frames, unsigned seed = 1);

// The samples of a WAV as numbers: PCM as integers around 0, float as it is.
std::vector<double> Samples(const VexaHost::CWavFile& file);

}  // namespace DXFilterTest
