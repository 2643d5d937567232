#pragma once

#include <vector>

#include "Sdk/Mfx/MfxInterfaces.h"

namespace VexaExt::DXPlugin {

// The queue of controller messages the filter hands to its own
// IMfxSoftSynth::OnInput when their time has come. It lives for one call on
// the caller's stack: it counts no references and answers no interface.
class CMfxDataQueue : public Mfx::IMfxDataQueue {
 public:
  CMfxDataQueue() = default;
  CMfxDataQueue(const CMfxDataQueue&) = delete;
  CMfxDataQueue& operator=(const CMfxDataQueue&) = delete;
  virtual ~CMfxDataQueue() = default;

  // E_FAIL, writing nothing.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  // 0.
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE Add(const Mfx::HostMidiData* entry) override;
  HRESULT STDMETHODCALLTYPE GetCount(int* count) override;
  // E_FAIL for an index outside the queue.
  HRESULT STDMETHODCALLTYPE GetAt(int index, Mfx::HostMidiData* entry) override;

  bool IsEmpty() const { return entries.empty(); }
  // Keeps the room, so that a reused queue allocates nothing.
  void Clear() { entries.clear(); }
  void Reserve(size_t count);

 private:
  std::vector<Mfx::HostMidiData> entries;
};

}  // namespace VexaExt::DXPlugin
