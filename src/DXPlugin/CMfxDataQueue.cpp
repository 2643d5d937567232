/*
 * Holds copies of MIDI messages in a vector, in the order they were added, and hands them back by
 * index. Allocation exceptions stop here, so a COM caller sees only HRESULTs.
 */
#include "DXPlugin/CMfxDataQueue.h"

namespace VexaExt::DXPlugin {

HRESULT STDMETHODCALLTYPE CMfxDataQueue::QueryInterface(REFIID /*iid*/, void** /*object*/) { return E_FAIL; }

ULONG STDMETHODCALLTYPE CMfxDataQueue::AddRef() { return 0; }

ULONG STDMETHODCALLTYPE CMfxDataQueue::Release() { return 0; }

HRESULT STDMETHODCALLTYPE CMfxDataQueue::Add(const Mfx::HostMidiData* entry) {
  if (!entry) return E_POINTER;
  try {
    entries.push_back(*entry);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMfxDataQueue::GetCount(int* count) {
  if (!count) return E_POINTER;
  *count = static_cast<int>(entries.size());
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CMfxDataQueue::GetAt(int index, Mfx::HostMidiData* entry) {
  if (!entry) return E_POINTER;
  // With 3 entries, indexes 0 to 2 pass; an empty queue refuses all.
  if (index < 0 || static_cast<size_t>(index) >= entries.size()) return E_FAIL;
  *entry = entries[static_cast<size_t>(index)];
  return S_OK;
}

void CMfxDataQueue::Reserve(size_t count) {
  // A failed reservation is ignored: Add then allocates for itself and reports failure.
  try {
    entries.reserve(count);
  } catch (...) {
  }
}

}  // namespace VexaExt::DXPlugin
