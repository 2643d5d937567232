/*
 * Keeps three things in step for a sample: the view's silent flag, the host's silence mark and the
 * bytes themselves. The methods that touch the mark get it from QueryMark, which remembers when a
 * sample lacks the interface, and release the reference they receive.
 */
#include "DXPlugin/CDXSampleBuffer.h"

#include <cstring>

namespace VexaExt::DXPlugin {

DirectShow::ISilentMediaSample* QuerySilentSample(IMediaSample* sample) {
  if (!sample) return nullptr;
  void* object = nullptr;
  if (FAILED(sample->QueryInterface(DirectShow::IID_ISilentMediaSample, &object))) return nullptr;
  return static_cast<DirectShow::ISilentMediaSample*>(object);
}

namespace {

void ZeroData(IMediaSample* sample, BYTE* data) {
  const long size = sample->GetSize();
  if (data && size > 0) std::memset(data, 0, static_cast<size_t>(size));
}

}  // namespace

DirectShow::ISilentMediaSample* CDXSampleBuffer::QueryMark() {
  if (mark == EMark::kAbsent || !sample) return nullptr;
  DirectShow::ISilentMediaSample* marked = QuerySilentSample(sample);
  mark = marked ? EMark::kPresent : EMark::kAbsent;
  return marked;
}

BYTE* CDXSampleBuffer::GetData() {
  if (!sample) return nullptr;
  BYTE* data = nullptr;
  if (FAILED(sample->GetPointer(&data)) || !data) return nullptr;
  // Zeroing covers the whole sample, not just this view: with offset 512 in a sample of 4096
  // bytes, all 4096 are cleared and data + 512 is returned.
  if (silent) {
    ZeroData(sample, data);
    if (DirectShow::ISilentMediaSample* marked = QueryMark()) {
      marked->SetSilent(FALSE);
      marked->Release();
    }
    // Without this, a second call would erase what the caller has written since the first.
    silent = false;
  }
  return data + offset;
}

void CDXSampleBuffer::SetSilent(bool isSilent) {
  silent = isSilent;
  if (DirectShow::ISilentMediaSample* marked = QueryMark()) {
    marked->SetSilent(isSilent ? TRUE : FALSE);
    marked->Release();
  }
}

void CDXSampleBuffer::ZeroUnmarkedSample() {
  if (!sample) return;
  if (DirectShow::ISilentMediaSample* marked = QueryMark()) {
    marked->Release();
    return;
  }
  BYTE* data = nullptr;
  if (SUCCEEDED(sample->GetPointer(&data))) ZeroData(sample, data);
}

}  // namespace VexaExt::DXPlugin
