#pragma once

#include <cstdint>
#include <map>

#include "DXPlugin/CStringMap.h"
#include "Sdk/DirectShow/CCritSec.h"
#include "Sdk/DirectShow/CUnknown.h"

namespace VexaExt::DXPlugin {

// The instrument the filter describes to an MFX host: one bank (0), patch
// names per bank, no note names, the controllers 7 "Volume" and 10 "Pan", and
// empty RPN and NRPN lists. Each list is made on first request and kept until
// the instrument goes; a caller gets it with one reference of its own.
//
// Banks run from 0 to 16383 and patches from 0 to 127, -1 meaning "any". The
// reference count is a plain integer (host thread only) starting at 0; the
// list operations take the instrument's lock. Until its last release it keeps
// the module loaded (DllCanUnloadNow).
class CInstrument final : public Mfx::IMfxInstrument {
 public:
  static const int kMaxBank = 16383;
  static const int kMaxPatch = 127;

  CInstrument();
  CInstrument(const CInstrument&) = delete;
  CInstrument& operator=(const CInstrument&) = delete;

  // IUnknown: IUnknown and IMfxInstrument.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IMfxInstrument
  HRESULT STDMETHODCALLTYPE GetName(char* buffer, int length) override;
  HRESULT STDMETHODCALLTYPE GetBanks(int** banks, int* count) override;
  // S_FALSE for any patch in range: no patch is checked further.
  HRESULT STDMETHODCALLTYPE CheckPatch(int bank, int patch) override;
  HRESULT STDMETHODCALLTYPE ValidatePatch(int bank, int patch) override;
  HRESULT STDMETHODCALLTYPE GetPatchNames(int bank, Mfx::IMfxNameList** names) override;
  // S_FALSE with an empty list.
  HRESULT STDMETHODCALLTYPE GetNoteNames(int bank, int patch, Mfx::IMfxNameList** names) override;
  HRESULT STDMETHODCALLTYPE GetControllerNames(Mfx::IMfxNameList** names) override;
  HRESULT STDMETHODCALLTYPE GetRPNNames(Mfx::IMfxNameList** names) override;
  HRESULT STDMETHODCALLTYPE GetNRPNNames(Mfx::IMfxNameList** names) override;

 private:
  ~CInstrument();

  static bool IsBank(int bank) { return bank == -1 || (bank >= 0 && bank <= kMaxBank); }
  static bool IsPatch(int patch) { return patch == -1 || (patch >= 0 && patch <= kMaxPatch); }
  // A new list titled with the instrument's name and suffix, one reference; null when out of memory.
  CStringMap* MakeList(const char* suffix, int bound) const;
  // Makes the list in slot when missing; hands it out with a reference.
  HRESULT HandOut(CStringMap*& slot, const char* suffix, int bound, Mfx::IMfxNameList** names,
                  void (*fill)(CStringMap&));

  DirectShow::CBaseObject moduleObject{L"CInstrument"};
  DirectShow::CCritSec lock;
  ULONG refCount = 0;
  const char* const name = "Default";
  CStringMap* controllerNames = nullptr;
  CStringMap* rpnNames = nullptr;
  CStringMap* nrpnNames = nullptr;
  std::map<int, CStringMap*> patchNames;
  std::map<int64_t, CStringMap*> noteNames;
};

}  // namespace VexaExt::DXPlugin
