#pragma once

#include "Sdk/DirectShow/CUnknown.h"

namespace VexaExt {
namespace DirectShow {

class CBaseFilter;

// IEnumPins over a CBaseFilter's pins, holding a reference on the filter. It
// answers VFW_E_ENUM_OUT_OF_SYNC once the filter's pin version moved on, until Reset.
class CEnumPins : public CUnknown, public IEnumPins {
 public:
  // Starts at the position of source when given, else at the first pin.
  CEnumPins(CBaseFilter* filter, const CEnumPins* source);
  ~CEnumPins() override;

  VEXAEXT_DECLARE_IUNKNOWN
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT STDMETHODCALLTYPE Next(ULONG count, IPin** pins, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumPins** clone) override;

 private:
  bool InSync() const;

  CBaseFilter* m_pFilter;
  int m_position = 0;
  LONG m_version;
};

}  // namespace DirectShow
}  // namespace VexaExt
