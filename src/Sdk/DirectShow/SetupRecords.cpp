/*
 * Turns a filter's constant setup record into the filter mapper's own structures and registers it,
 * or removes the registration, creating and releasing the mapper within the one call.
 */
#include "Sdk/DirectShow/SetupRecords.h"

#include <vector>

namespace VexaExt::DirectShow {

HRESULT RegisterFilterSetup(const AMOVIESETUP_FILTER* setup, bool doRegister) {
  if (!setup || !setup->clsID) return E_POINTER;
  IFilterMapper2* mapper = nullptr;
  HRESULT hr = CoCreateInstance(CLSID_FilterMapper2, nullptr, CLSCTX_INPROC_SERVER, IID_IFilterMapper2,
                                reinterpret_cast<void**>(&mapper));
  if (FAILED(hr)) return hr;
  if (doRegister) {
    try {
      // The mapper's record has non-const names; it only reads them.
      std::vector<REGFILTERPINS> pins(setup->nPins);
      for (UINT i = 0; i < setup->nPins; ++i) {
        const AMOVIESETUP_PIN& pin = setup->lpPin[i];
        pins[i] = {
            const_cast<LPWSTR>(pin.strName), pin.bRendered,        pin.bOutput,     pin.bZero,      pin.bMany,
            pin.clsConnectsToFilter,         pin.strConnectsToPin, pin.nMediaTypes, pin.lpMediaType};
      }
      REGFILTER2 filter = {};
      // Version 1 selects the REGFILTERPINS form of the record, the one that cPins and rgPins
      // belong to.
      filter.dwVersion = 1;
      filter.dwMerit = setup->dwMerit;
      filter.cPins = setup->nPins;
      filter.rgPins = pins.empty() ? nullptr : pins.data();
      hr = mapper->RegisterFilter(*setup->clsID, setup->strName, nullptr, &CLSID_LegacyAmFilterCategory,
                                  nullptr, &filter);
    } catch (...) {
      // An exception from the vector becomes a result code, so the Release below still runs.
      hr = E_OUTOFMEMORY;
    }
  } else {
    hr = mapper->UnregisterFilter(&CLSID_LegacyAmFilterCategory, nullptr, *setup->clsID);
    // Both codes mean there was nothing to remove; other failures reach the caller.
    if (hr == HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND) || hr == VFW_E_NOT_FOUND) hr = S_OK;
  }
  mapper->Release();
  return hr;
}

}  // namespace VexaExt::DirectShow
