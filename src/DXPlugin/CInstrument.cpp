/*
 * Answers an MFX host's questions about banks, patches and names from fixed values and lists built
 * on demand. The list getters check their arguments, take the lock and go through HandOut, which
 * has MakeList create a missing list and a fill function enter its names. The destructor gives
 * back only the instrument's own references, so a list that a caller still holds outlives the
 * instrument.
 */
#include "DXPlugin/CInstrument.h"

#include <cstring>
#include <new>
#include <string>

namespace VexaExt::DXPlugin {

namespace {

void FillPatches(CStringMap& list) {
  list.SetName(0, "Sine");
  list.SetName(1, "Square");
  list.SetName(2, "Saw-Tooth");
}

void FillControllers(CStringMap& list) {
  list.SetName(7, "Volume");
  list.SetName(10, "Pan");
}

void FillNothing(CStringMap&) {}

const int kNoteBound = 128;
const int kParameterNumberBound = 0x3FFF;

}  // namespace

CInstrument::CInstrument() = default;

CInstrument::~CInstrument() {
  for (CStringMap* list : {controllerNames, rpnNames, nrpnNames})
    if (list) list->Release();
  // Map entries need no null check: the getters erase an entry whose list could not be made.
  for (auto& entry : patchNames) entry.second->Release();
  for (auto& entry : noteNames) entry.second->Release();
}

HRESULT STDMETHODCALLTYPE CInstrument::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Mfx::IID_IMfxInstrument)) {
    *object = static_cast<Mfx::IMfxInstrument*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CInstrument::AddRef() { return ++refCount; }

ULONG STDMETHODCALLTYPE CInstrument::Release() {
  // The count is copied first, since refCount is gone once the object is deleted.
  const ULONG count = --refCount;
  if (count == 0) delete this;
  return count;
}

HRESULT STDMETHODCALLTYPE CInstrument::GetName(char* buffer, int length) {
  // "Default" takes 8 bytes with its terminator, so length 8 succeeds and 7 gives E_POINTER, the
  // same code as a null buffer.
  if (!buffer || length < static_cast<int>(std::strlen(name)) + 1) return E_POINTER;
  std::memcpy(buffer, name, std::strlen(name) + 1);
  return S_OK;
}

// The one-element array comes from CoTaskMemAlloc, so the caller frees it with CoTaskMemFree.
HRESULT STDMETHODCALLTYPE CInstrument::GetBanks(int** banks, int* count) {
  if (!banks || !count) return E_POINTER;
  DirectShow::CAutoLock guard(&lock);
  *banks = static_cast<int*>(CoTaskMemAlloc(sizeof(int)));
  if (!*banks) {
    *count = 0;
    return E_OUTOFMEMORY;
  }
  (*banks)[0] = 0;
  *count = 1;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CInstrument::CheckPatch(int bank, int patch) {
  DirectShow::CAutoLock guard(&lock);
  return IsBank(bank) && IsPatch(patch) ? S_FALSE : E_INVALIDARG;
}

HRESULT STDMETHODCALLTYPE CInstrument::ValidatePatch(int bank, int patch) {
  DirectShow::CAutoLock guard(&lock);
  return IsBank(bank) && IsPatch(patch) ? S_OK : E_INVALIDARG;
}

CStringMap* CInstrument::MakeList(const char* suffix, int bound) const {
  try {
    CStringMap* list = new CStringMap((std::string(name) + suffix).c_str(), bound);
    list->AddRef();
    return list;
  } catch (...) {
    return nullptr;
  }
}

HRESULT CInstrument::HandOut(CStringMap*& slot, const char* suffix, int bound, Mfx::IMfxNameList** names,
                             void (*fill)(CStringMap&)) {
  // A list is filled once and then shared: MakeList's reference stays with the slot, and the
  // AddRef below is the caller's.
  if (!slot) {
    slot = MakeList(suffix, bound);
    if (!slot) return E_OUTOFMEMORY;
    fill(*slot);
  }
  slot->AddRef();
  *names = slot;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CInstrument::GetPatchNames(int bank, Mfx::IMfxNameList** names) {
  if (!IsBank(bank)) return E_INVALIDARG;
  if (!names) return E_POINTER;
  *names = nullptr;
  DirectShow::CAutoLock guard(&lock);
  try {
    // Indexing inserts a null entry for a new bank, which is why a failed list is erased again
    // below. Bank -1 passes the check and gets an entry of its own.
    CStringMap*& slot = patchNames[bank];
    const HRESULT hr = HandOut(slot, " Patches", kNoteBound, names, FillPatches);
    if (!slot) patchNames.erase(bank);
    return hr;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE CInstrument::GetNoteNames(int bank, int patch, Mfx::IMfxNameList** names) {
  if (!IsBank(bank)) return E_INVALIDARG;
  if (!names) return E_POINTER;
  *names = nullptr;
  DirectShow::CAutoLock guard(&lock);
  // The bank and the patch's low 16 bits make one key: bank 1, patch 5 gives 65541, while patch -1
  // in bank 0 gives 65535, just below bank 1's first key, 65536.
  const int64_t key = static_cast<int64_t>(bank) * 65536 + (patch & 0xFFFF);
  try {
    CStringMap*& slot = noteNames[key];
    const HRESULT hr = HandOut(slot, " Notes", kNoteBound, names, FillNothing);
    if (!slot) noteNames.erase(key);
    return FAILED(hr) ? hr : S_FALSE;
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT STDMETHODCALLTYPE CInstrument::GetControllerNames(Mfx::IMfxNameList** names) {
  if (!names) return E_POINTER;
  *names = nullptr;
  DirectShow::CAutoLock guard(&lock);
  return HandOut(controllerNames, " Controllers", kNoteBound, names, FillControllers);
}

HRESULT STDMETHODCALLTYPE CInstrument::GetRPNNames(Mfx::IMfxNameList** names) {
  if (!names) return E_POINTER;
  *names = nullptr;
  DirectShow::CAutoLock guard(&lock);
  return HandOut(rpnNames, " RPNs", kParameterNumberBound, names, FillNothing);
}

HRESULT STDMETHODCALLTYPE CInstrument::GetNRPNNames(Mfx::IMfxNameList** names) {
  if (!names) return E_POINTER;
  *names = nullptr;
  DirectShow::CAutoLock guard(&lock);
  return HandOut(nrpnNames, " NRPNs", kParameterNumberBound, names, FillNothing);
}

}  // namespace VexaExt::DXPlugin
