#pragma once

#include "Sdk/DirectShow/CUnknown.h"

namespace VexaExt {
namespace DirectShow {

class CBasePin;

// IEnumMediaTypes over a pin's GetMediaType, holding a reference on the pin.
// Each type handed out is a task-memory copy for the caller to delete. It
// answers VFW_E_ENUM_OUT_OF_SYNC once the pin's type version moved on, until Reset.
class CEnumMediaTypes : public CUnknown, public IEnumMediaTypes {
 public:
  // Starts at the position of source when given, else at the first type.
  CEnumMediaTypes(CBasePin* pin, const CEnumMediaTypes* source);
  ~CEnumMediaTypes() override;

  VEXAEXT_DECLARE_IUNKNOWN
  HRESULT STDMETHODCALLTYPE NonDelegatingQueryInterface(REFIID iid, void** object) override;

  HRESULT STDMETHODCALLTYPE Next(ULONG count, AM_MEDIA_TYPE** types, ULONG* fetched) override;
  HRESULT STDMETHODCALLTYPE Skip(ULONG count) override;
  HRESULT STDMETHODCALLTYPE Reset() override;
  HRESULT STDMETHODCALLTYPE Clone(IEnumMediaTypes** clone) override;

 private:
  bool InSync() const;

  CBasePin* m_pPin;
  int m_position = 0;
  LONG m_version;
};

}  // namespace DirectShow
}  // namespace VexaExt
