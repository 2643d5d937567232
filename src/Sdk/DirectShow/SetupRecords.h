#pragma once

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DirectShow {

// The registration records of a filter, as the filter mapper wants them
// (REGPINTYPES and REGFILTERPINS), with const names so they can be static data.
typedef REGPINTYPES AMOVIESETUP_MEDIATYPE;

struct AMOVIESETUP_PIN {
  const WCHAR* strName;
  BOOL bRendered;
  BOOL bOutput;
  BOOL bZero;
  BOOL bMany;
  const CLSID* clsConnectsToFilter;
  const WCHAR* strConnectsToPin;
  UINT nMediaTypes;
  const AMOVIESETUP_MEDIATYPE* lpMediaType;
};

struct AMOVIESETUP_FILTER {
  const CLSID* clsID;
  const WCHAR* strName;
  DWORD dwMerit;
  UINT nPins;
  const AMOVIESETUP_PIN* lpPin;
};

// Registers (or unregisters) the filter of setup with the system's filter
// mapper, in the DirectShow filters category. COM must be initialised.
// Unregistering a filter that is not registered succeeds.
HRESULT RegisterFilterSetup(const AMOVIESETUP_FILTER* setup, bool doRegister);

}  // namespace VexaExt::DirectShow
