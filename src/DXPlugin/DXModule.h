#pragma once

#include <string>

#include "Audio/DSP/IFilter.h"
#include "Audio/Plugin/IPluginGUI.h"
#include "Audio/Plugin/IStaticSettings.h"
#include "DXPlugin/CDXPlug.h"
#include "DataModel/Objects/IConstProductInfo.h"
#include "Sdk/DirectShow/CFactoryTemplate.h"

namespace VexaExt::DXPlugin {

// Registration and creation of a module of DX plug-ins, over its template
// table. Hosts find DX effects under HKEY_CLASSES_ROOT\DXPlugins\{class} and
// MFX soft synths under HKEY_CLASSES_ROOT\MfxSoftSynths\{class}; both keys
// hold "Description" (the template's name), "HelpFilePath" and
// "HelpFileTopic" (empty).

// The COM classes and filters of the table, then, for every template with a
// filter record, the filter's own registration (IAMovieSetup) and its host
// keys. A failure of the first step is answered; host keys that cannot be
// written end the loop without an error.
HRESULT RegisterDXModule(const DirectShow::CFactoryTemplate* templates, int count);
// Undoes it; host keys that are not there are no failure.
HRESULT UnregisterDXModule(const DirectShow::CFactoryTemplate* templates, int count);

// Whether every template with a filter record has its "MfxSoftSynths\" key
// (true for a table without filters).
bool IsRegisteredAsSoftSynth(const DirectShow::CFactoryTemplate* templates, int count);

// "{...}" of a class identifier in the ANSI code page; false when it does not convert.
bool ClassIdText(REFCLSID classId, std::string& text);

// The registered name of a product: every "Vantrel's" becomes "Vantrel", as
// wide characters from the ANSI code page.
std::wstring BuildFilterName(const char* productName);

// Deletes parent\name with everything below it.
LONG DeleteKeyTree(HKEY parent, const char* name);

// Initialises the DSP filter at 44100 Hz (parameters reset) and makes a filter
// object over it, the editor and a copy of the product information. Answers
// its non-delegating unknown, or null: without a DSP filter (result left as
// it is; the editor is deleted) or when the object cannot be made (result
// E_OUTOFMEMORY; the DSP filter and the editor are deleted, also when the
// construction throws). Without settings the process-wide configuration is used.
DirectShow::CUnknown* CreateDXPlug(IUnknown* owner, HRESULT* result, Vexa::Audio::Plugin::IPluginGUI* gui,
                                   const Vexa::DataModel::Objects::IConstProductInfo* productInfo,
                                   double outputRefreshRate, Vexa::Audio::DSP::IFilter* dspFilter,
                                   const CDXPlugModule& module,
                                   Vexa::Audio::Plugin::IStaticSettings* staticSettings = nullptr);

// The sample rate a new instance's DSP filter starts at.
constexpr double kInitialSampleRate = 44100.0;

}  // namespace VexaExt::DXPlugin
