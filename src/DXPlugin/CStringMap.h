#pragma once

#include <map>
#include <string>

#include "Sdk/DirectShow/CUnknown.h"
#include "Sdk/Mfx/MfxInterfaces.h"

namespace VexaExt::DXPlugin {

// One name list of the MFX instrument: names by number below a bound, with a
// title. Walking positions are the entry's number plus one (null at the end),
// so a position stays meaningful whatever happens to the map.
//
// The reference count is a plain integer and starts at 0: the lists are used
// from the host's thread only. The object deletes itself at 0; until then it
// keeps the module loaded (DllCanUnloadNow).
class CStringMap final : public Mfx::IMfxNameList2 {
 public:
  CStringMap(const char* title, int bound);
  CStringMap(const CStringMap&) = delete;
  CStringMap& operator=(const CStringMap&) = delete;

  // Entries are added while the list is made; numbers outside [0, bound) are refused.
  bool SetName(int number, const char* name);

  // IUnknown: IUnknown, IMfxNameList and IMfxNameList2.
  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  // IMfxNameList
  HRESULT STDMETHODCALLTYPE GetTitle(char* buffer, int length) override;
  HRESULT STDMETHODCALLTYPE GetCount(int* count) override;
  HRESULT STDMETHODCALLTYPE GetName(int number, char* buffer, int length) override;

  // IMfxNameList2
  HRESULT STDMETHODCALLTYPE GetEntryCount(int* count) override;
  HRESULT STDMETHODCALLTYPE GetStartPosition(Mfx::MFX_POSITION* position) override;
  HRESULT STDMETHODCALLTYPE GetNext(Mfx::MFX_POSITION* position, int* number, char* buffer,
                                    int length) override;
  HRESULT STDMETHODCALLTYPE Lookup(int number, char* buffer, int length) override;

 private:
  ~CStringMap() = default;

  Mfx::MFX_POSITION PositionAt(std::map<int, std::string>::const_iterator entry) const;

  // A host may hold a list past the filter and the instrument.
  DirectShow::CBaseObject moduleObject{L"CStringMap"};
  ULONG refCount = 0;
  std::map<int, std::string> names;
  std::string title;
  int bound;
};

// Copies text into a caller's buffer of length characters: at most length - 1
// of them and always a terminator; nothing when length is 0 or less.
void CopyNameText(const char* text, char* buffer, int length);

}  // namespace VexaExt::DXPlugin
