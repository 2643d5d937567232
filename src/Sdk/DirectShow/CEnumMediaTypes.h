#pragma once

#include "Sdk/DirectShow/TEnumerator.h"

namespace VexaExt::DirectShow {

class CBasePin;

// IEnumMediaTypes over a pin's GetMediaType, holding a reference on the pin.
// Each type handed out is a task-memory copy for the caller to delete. It
// answers VFW_E_ENUM_OUT_OF_SYNC once the pin's type version moved on, until Reset.
class CEnumMediaTypes : public TEnumerator<CEnumMediaTypes, IEnumMediaTypes, CBasePin, AM_MEDIA_TYPE*> {
 public:
  // Starts at the position of source when given, else at the first type.
  CEnumMediaTypes(CBasePin* pin, const CEnumMediaTypes* source);

  static constexpr const IID& kInterfaceId = IID_IEnumMediaTypes;

 private:
  friend class TEnumerator<CEnumMediaTypes, IEnumMediaTypes, CBasePin, AM_MEDIA_TYPE*>;
  static LONG VersionOf(CBasePin* pin);
  bool FetchNext(AM_MEDIA_TYPE*& type);
  HRESULT SkipItems(ULONG count);
};

}  // namespace VexaExt::DirectShow
