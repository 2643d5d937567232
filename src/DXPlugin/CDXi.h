#pragma once

#include <cstdint>

#include "DXPlugin/CDXSampleBuffer.h"
#include "Sdk/DirectShow/CCritSec.h"

namespace VexaExt::DXPlugin {

// The processing contract of the DX filter, in the order of its slots. The
// lock it is (a re-entrant critical section) is the filter lock, which the
// base filter and both pins share.
class CDXi : public DirectShow::CCritSec {
 public:
  virtual HRESULT Initialize() = 0;
  virtual HRESULT CheckInputFormat(const WAVEFORMATEX* format) = 0;
  virtual HRESULT CheckOutputFormat(const WAVEFORMATEX* format) = 0;
  virtual HRESULT CheckFormatsMatch(const WAVEFORMATEX* input, const WAVEFORMATEX* output) = 0;
  virtual HRESULT GetPreferredFormat(WAVEFORMATEX* format) = 0;
  virtual const WAVEFORMATEX* GetInputFormat() = 0;
  virtual const WAVEFORMATEX* GetOutputFormat() = 0;
  // S_OK, or S_FALSE when nothing more comes (end of the tail).
  virtual HRESULT Process(int64_t position, CDXSampleBuffer* input, CDXSampleBuffer* output) = 0;
  virtual HRESULT StartProcessing() = 0;
  virtual HRESULT StopProcessing() = 0;
  virtual ~CDXi() = default;
  virtual void SendOutputParamAsMIDICC(int outputIndex, DWORD dxIndex, float value) = 0;
};

}  // namespace VexaExt::DXPlugin
