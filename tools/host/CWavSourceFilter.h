#pragma once

#include <atomic>
#include <string>

#include "CWavFile.h"
#include "CWavReader.h"
#include "Sdk/DirectShow/CBaseFilter.h"
#include "Sdk/DirectShow/CBaseOutputPin.h"

namespace VexaHost {

namespace DS = VexaExt::DirectShow;

class CWavSourceFilter;

class CWavSourceOutputPin : public DS::CBaseOutputPin {
 public:
  CWavSourceOutputPin(CWavSourceFilter* filter, DS::CCritSec* lock);
  ~CWavSourceOutputPin() override;

  // Exactly the file's type.
  HRESULT CheckMediaType(const DS::CMediaType* type) override;
  HRESULT GetMediaType(int position, DS::CMediaType* type) override;
  // Four buffers of a tenth of a second.
  HRESULT DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) override;
  // Streaming runs on a thread of its own from Active to Inactive.
  HRESULT Active() override;
  HRESULT Inactive() override;

 private:
  static DWORD WINAPI ThreadMain(void* pin);
  void Stream();

  CWavSourceFilter* m_pOwner;
  HANDLE m_thread = nullptr;
  std::atomic<bool> m_stop{false};
};

// The host's own source: pushes a WAV file downstream as it reads it, block
// by block (constant memory however long the file), each buffer
// time-stamped, then end of stream. It offers the file's samples in a
// plain WAVEFORMATEX: PCM as format tag 1 and float as tag 3, also when the
// file stores them as WAVE_FORMAT_EXTENSIBLE (which is how the system's WAVE
// parser would offer float). Each start from Stopped plays the file anew.
class CWavSourceFilter : public DS::CCritSec, public DS::CBaseFilter {
 public:
  // A new source with one reference; false with a message when the file cannot be read.
  static HRESULT Create(const std::wstring& path, CWavSourceFilter** source, std::string& error);
  ~CWavSourceFilter() override;

  VEXAEXT_DECLARE_IUNKNOWN

  int GetPinCount() override { return 1; }
  DS::CBasePin* GetPin(int n) override;

  const DS::CMediaType& Type() const { return m_type; }
  // Read by the streaming thread only, while it runs.
  CWavReader& Reader() { return m_reader; }

 private:
  CWavSourceFilter();
  bool Open(const std::wstring& path, std::string& error);

  CWavReader m_reader;
  DS::CMediaType m_type;
  CWavSourceOutputPin m_output;
};

}  // namespace VexaHost
