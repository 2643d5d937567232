/*
 * Negotiates the type and buffer size of an outgoing audio connection and moves samples
 * downstream. Type questions go to the filter in plug together with the input pin's current type,
 * so the input has to be connected first. DecideBufferSize works from both formats and tells the
 * filter the largest block to prepare for. While streaming, GetOutputSample and the two deliver
 * methods drop the filter lock around calls that can block, so state read before such a call may
 * be stale after it.
 */
#include "DXPlugin/CDXPlugOutputPin.h"

#include "DXPlugin/CDXPlug.h"
#include "Sdk/DirectShow/CPosPassThru.h"

namespace VexaExt::DXPlugin {

using DirectShow::CAutoLock;
using DirectShow::CMediaType;

// The filter is passed twice, as owner and as lock, so m_pLock below is the filter's own lock.
CDXPlugOutputPin::CDXPlugOutputPin(CDXPlug* filter, HRESULT* result)
    : CBaseOutputPin(L"CDXPlugOutputPin", filter, filter, result, L"Output"), plug(filter) {}

CDXPlugOutputPin::~CDXPlugOutputPin() {
  if (position) position->Release();
}

HRESULT STDMETHODCALLTYPE CDXPlugOutputPin::NonDelegatingQueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IMediaPosition) || IsEqualIID(iid, IID_IMediaSeeking)) {
    CAutoLock lock(m_pLock);
    // One pass-through serves both interfaces until the destructor releases it. A failed creation
    // leaves position null, so a later request tries again.
    if (!position) {
      const HRESULT hr =
          DirectShow::CreatePosPassThru(GetOwner(), static_cast<IPin*>(&plug->InputPin()), &position);
      if (FAILED(hr)) {
        position = nullptr;
        *object = nullptr;
        return hr;
      }
    }
    return position->QueryInterface(iid, object);
  }
  return CBaseOutputPin::NonDelegatingQueryInterface(iid, object);
}

HRESULT CDXPlugOutputPin::CheckMediaType(const CMediaType* type) {
  CAutoLock lock(m_pLock);
  // The lock lets its own thread in again, so busy is seen set here only when the check below
  // leads back on the same thread. Answering S_OK ends that recursion and leaves the verdict to
  // the outer call.
  if (busy) return S_OK;
  busy = true;
  HRESULT hr = plug->CheckType(type, PINDIR_OUTPUT);
  if (SUCCEEDED(hr)) {
    CDXPlugInputPin& input = plug->InputPin();
    if (!input.IsConnected())
      hr = VFW_E_NOT_CONNECTED;
    else
      hr = plug->CheckTypes(&input.CurrentMediaType(), type) == S_OK ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  }
  busy = false;
  return hr;
}

HRESULT CDXPlugOutputPin::SetMediaType(const CMediaType* type) {
  CAutoLock lock(m_pLock);
  if (!plug->InputPin().IsConnected()) return VFW_E_NOT_CONNECTED;
  const HRESULT hr = CBaseOutputPin::SetMediaType(type);
  if (FAILED(hr)) return hr;
  return plug->SetFormat(PINDIR_OUTPUT, type);
}

HRESULT CDXPlugOutputPin::GetMediaType(int index, CMediaType* type) {
  CAutoLock lock(m_pLock);
  CDXPlugInputPin& input = plug->InputPin();
  if (!input.IsConnected()) return VFW_S_NO_MORE_ITEMS;
  if (index < 0) return E_INVALIDARG;
  if (index > 0) return VFW_S_NO_MORE_ITEMS;
  if (!type) return E_POINTER;
  const CMediaType& inputType = input.CurrentMediaType();
  if (!inputType.Format() || inputType.FormatLength() < sizeof(WAVEFORMATEX)) return E_FAIL;
  // The whole input type, so that what is offered is complete.
  HRESULT hr = type->Set(inputType);
  if (FAILED(hr)) return hr;
  return plug->GetPreferredFormat(reinterpret_cast<WAVEFORMATEX*>(type->Format()));
}

HRESULT STDMETHODCALLTYPE CDXPlugOutputPin::EnumMediaTypes(IEnumMediaTypes** types) {
  if (!types) return E_POINTER;
  *types = nullptr;
  CAutoLock lock(m_pLock);
  IPin* upstream = plug->InputPin().GetConnected();
  if (!upstream) return VFW_E_NOT_CONNECTED;
  return upstream->EnumMediaTypes(types);
}

HRESULT CDXPlugOutputPin::DecideBufferSize(IMemAllocator* allocator, ALLOCATOR_PROPERTIES* request) {
  if (!allocator || !request) return E_POINTER;
  CAutoLock lock(m_pLock);
  CDXPlugInputPin& input = plug->InputPin();
  const WAVEFORMATEX* in = plug->GetInputFormat();
  const WAVEFORMATEX* out = plug->GetOutputFormat();
  int inputFrames = 0;
  if (input.IsConnected()) {
    IMemAllocator* upstream = nullptr;
    if (SUCCEEDED(input.GetAllocator(&upstream)) && upstream) {
      ALLOCATOR_PROPERTIES properties = {};
      if (SUCCEEDED(upstream->GetProperties(&properties)) && properties.cbBuffer > 0) *request = properties;
      upstream->Release();
    }
    // Each input buffer fits into one output buffer, whatever the two formats.
    if (in->nBlockAlign > 0 && out->nBlockAlign > 0 && request->cbBuffer > 0) {
      // Frames are rounded up, then converted to output bytes: 4096 bytes of 16-bit stereo (block
      // align 4) are 1024 frames, and a float stereo output (block align 8) raises the request to
      // 8192. A narrower output keeps the larger input size.
      inputFrames = (request->cbBuffer + in->nBlockAlign - 1) / in->nBlockAlign;
      const long needed = static_cast<long>(inputFrames) * out->nBlockAlign;
      if (needed > request->cbBuffer) request->cbBuffer = needed;
    }
  }
  // An upstream allocator that was never set up: a tenth of a second each.
  if (request->cbBuffer <= 0) {
    // At 44100 Hz and block align 4 this gives 4410 frames, or 17640 bytes. A rate below 10 would
    // divide to 0, hence the floor of one frame.
    const long block = out->nBlockAlign > 0 ? out->nBlockAlign : 4;
    const long frames = out->nSamplesPerSec > 0 ? static_cast<long>(out->nSamplesPerSec / 10) : 4410;
    request->cbBuffer = block * (frames > 0 ? frames : 1);
  }
  if (request->cBuffers < 1) request->cBuffers = 2;
  if (request->cbAlign < 1) request->cbAlign = 1;
  ALLOCATOR_PROPERTIES actual = {};
  const HRESULT hr = allocator->SetProperties(request, &actual);
  if (FAILED(hr)) return hr;
  request->cBuffers = actual.cBuffers;
  request->cbBuffer = actual.cbBuffer;
  request->cbAlign = actual.cbAlign;
  const int outputFrames = out->nBlockAlign > 0 ? actual.cbBuffer / out->nBlockAlign : 0;
  // Computed from what the allocator granted, not from the request. StartProcessing sizes the work
  // buffers by this count, so it has to cover the longer of an input and an output block.
  plug->SetMaxBlockFrames(outputFrames > inputFrames ? outputFrames : inputFrames);
  return hr;
}

HRESULT CDXPlugOutputPin::GetOutputSample(IMediaSample** sample) {
  if (!sample) return E_POINTER;
  HRESULT hr = S_OK;
  {
    DirectShow::CAutoUnlock unlocked(m_pLock);
    hr = GetDeliveryBuffer(sample, nullptr, nullptr, 0);
  }
  if (FAILED(hr)) return hr;
  // The filter may have stopped or begun a flush while this thread waited.
  const HRESULT streaming = plug->InputPin().CheckStreaming();
  if (streaming != S_OK) {
    if (*sample) (*sample)->Release();
    *sample = nullptr;
    // A success code other than S_OK becomes a failure here: GetOutputBuffer tests with FAILED and
    // must not go on as if it had a sample.
    return FAILED(streaming) ? streaming : VFW_E_WRONG_STATE;
  }
  return hr;
}

HRESULT CDXPlugOutputPin::DeliverOutputSample(IMediaSample* sample) {
  DirectShow::CAutoUnlock unlocked(m_pLock);
  return Deliver(sample);
}

HRESULT CDXPlugOutputPin::DeliverOutputEndOfStream() {
  DirectShow::CAutoUnlock unlocked(m_pLock);
  return DeliverEndOfStream();
}

}  // namespace VexaExt::DXPlugin
