/*
 * Describes one plug-in to COM and DirectShow in a set of linked constant tables, and makes the
 * objects those tables name. The tables hold each other's addresses: media type in pins, pins in
 * the filter record, that record in the first template, and all of it in the module record, so
 * they must stay at namespace scope for as long as the module is loaded. A class factory working
 * from the templates reaches CreatePlugInstance, which joins a new filter and editor to the module
 * record.
 */
#include "Product/ProductDefinition.h"

#include <new>
#include <string>

#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "Audio/Plugin/Editor/CAudioPluginModel.h"
#include "Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "DXPlugin/CDXPlugPropPage.h"
#include "DXPlugin/DXModule.h"
#include "DataModel/Objects/CProductInfo.h"

#ifndef VANTREL_VERSION
#define VANTREL_VERSION "1.0.0"
#endif
#ifndef VANTREL_WEB_ADDRESS
#define VANTREL_WEB_ADDRESS ""
#endif

namespace VexaExt::DXPlugin {

namespace {

// Built at load, in this order: the product information, the filter's
// registration record, then the template table (both take the filter name).
const Vexa::DataModel::Objects::CProductInfo g_productInfo("Vantrel's Gain (Stereo)", VANTREL_VERSION,
                                                           "Copyright (C) Vantrel Audio",
                                                           VANTREL_WEB_ADDRESS);

// A GUID_NULL subtype leaves the subtype open, so the pins are registered for audio in general.
const DirectShow::AMOVIESETUP_MEDIATYPE g_audioType = {&MEDIATYPE_Audio, &GUID_NULL};

const DirectShow::AMOVIESETUP_PIN g_pins[] = {
    {L"Input", FALSE, FALSE, FALSE, FALSE, &GUID_NULL, L"Output", 1, &g_audioType},
    {L"Output", FALSE, TRUE, FALSE, FALSE, &GUID_NULL, L"Input", 1, &g_audioType},
};

// The 2 is the number of entries in g_pins and is not derived from it, so a pin added or removed
// there must be counted here too.
const DirectShow::AMOVIESETUP_FILTER g_filterSetup = {&CLSID_VantrelGain, GetFilterName(), kFilterMerit, 2,
                                                      g_pins};

// The property page is a COM class but not a filter, hence its null filter record.
const DirectShow::CFactoryTemplate g_templates[] = {
    {GetFilterName(), &CLSID_VantrelGain, CreatePlugInstance, nullptr, &g_filterSetup},
    {GetFilterName(), &CLSID_VantrelGainPropertyPage, CreatePropertyPageInstance, nullptr, nullptr},
};
const int g_templateCount = sizeof(g_templates) / sizeof(g_templates[0]);

const CDXPlugModule g_module = {&g_filterSetup, &CLSID_VantrelGainPropertyPage, g_templates, g_templateCount};

}  // namespace

const CLSID& GetFilterClassID() { return CLSID_VantrelGain; }

const CLSID& GetPropertyPageClassID() { return CLSID_VantrelGainPropertyPage; }

const Vexa::DataModel::Objects::IConstProductInfo& GetProductInfo() { return g_productInfo; }

// The first call reads g_productInfo, so it must not come before that object is built.
const WCHAR* GetFilterName() {
  // Made on first use (the static initialisers above), freed at unload.
  static const std::wstring name = BuildFilterName(g_productInfo.GetName());
  // The pointer belongs to the static string; callers keep it, as the tables do, but never free
  // it.
  return name.c_str();
}

const DirectShow::AMOVIESETUP_FILTER& GetFilterSetup() { return g_filterSetup; }

const DirectShow::CFactoryTemplate* GetFactoryTemplates() { return g_templates; }

int GetFactoryTemplateCount() { return g_templateCount; }

const CDXPlugModule& GetDXPlugModule() { return g_module; }

Vexa::Audio::DSP::IFilter* CreateCoreFilter() {
  return new (std::nothrow) Vexa::Audio::DSP::TStereoFromMonoFilter<Vexa::Audio::DSP::Filters::CGain>();
}

// No editor rather than no filter when the editor cannot be made.
Vexa::Audio::Plugin::IPluginGUI* CreatePluginGUI() {
  try {
    return new Vexa::Audio::Plugin::CAudioPluginSkinGUI();
  } catch (...) {
    return nullptr;
  }
}

// The model maker is set before CreateDXPlug runs. Each instance stores the same function again,
// so repeated calls change nothing.
DirectShow::CUnknown* CreatePlugInstance(IUnknown* owner, HRESULT* result) {
  // The core builds its plug-in model through this maker.
  Vexa::Audio::Plugin::SetAudioPluginModelMaker(&Vexa::Audio::Plugin::CAudioPluginModel::Create);
  Vexa::Audio::DSP::IFilter* filter = CreateCoreFilter();
  Vexa::Audio::Plugin::IPluginGUI* gui = CreatePluginGUI();
  return CreateDXPlug(owner, result, gui, &GetProductInfo(), kOutputRefreshRate, filter, GetDXPlugModule());
}

DirectShow::CUnknown* CreatePropertyPageInstance(IUnknown* owner, HRESULT* result) {
  return new (std::nothrow) CDXPlugPropPage(owner, result);
}

}  // namespace VexaExt::DXPlugin
