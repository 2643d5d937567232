#pragma once

#include "Sdk/DirectShow/TEnumerator.h"

namespace VexaExt::DirectShow {

class CBaseFilter;

// IEnumPins over a CBaseFilter's pins, holding a reference on the filter. It
// answers VFW_E_ENUM_OUT_OF_SYNC once the filter's pin version moved on, until Reset.
class CEnumPins : public TEnumerator<CEnumPins, IEnumPins, CBaseFilter, IPin*> {
 public:
  // Starts at the position of source when given, else at the first pin.
  CEnumPins(CBaseFilter* filter, const CEnumPins* source);

  static constexpr const IID& kInterfaceId = IID_IEnumPins;

 private:
  friend class TEnumerator<CEnumPins, IEnumPins, CBaseFilter, IPin*>;
  static LONG VersionOf(CBaseFilter* filter);
  bool FetchNext(IPin*& pin);
  HRESULT SkipItems(ULONG count);
};

}  // namespace VexaExt::DirectShow
