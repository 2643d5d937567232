#pragma once

// The gain product as a DX plug-in module: its class identifiers, product
// information, registration record, template table and creation functions.
#include "Audio/DSP/IFilter.h"
#include "Audio/Plugin/IPluginGUI.h"
#include "DXPlugin/CDXPlug.h"
#include "DataModel/Objects/IConstProductInfo.h"
#include "Sdk/DirectShow/CFactoryTemplate.h"

namespace VexaExt::DXPlugin {

// {CF056209-4E6A-47BB-997C-87A6342D53A3}
inline constexpr CLSID CLSID_VantrelGain = {
    0xCF056209, 0x4E6A, 0x47BB, {0x99, 0x7C, 0x87, 0xA6, 0x34, 0x2D, 0x53, 0xA3}};
// {A7E30E89-173D-463D-891F-C6E9BE17B13E}
inline constexpr CLSID CLSID_VantrelGainPropertyPage = {
    0xA7E30E89, 0x173D, 0x463D, {0x89, 0x1F, 0xC6, 0xE9, 0xBE, 0x17, 0xB1, 0x3E}};

// Output refreshes per second, and the merit the filter is registered with.
constexpr double kOutputRefreshRate = 20.0;
constexpr DWORD kFilterMerit = 0x200000;

const CLSID& GetFilterClassID();
const CLSID& GetPropertyPageClassID();
// "Vantrel's Gain (Stereo)", its version, copyright line and web address.
const Vexa::DataModel::Objects::IConstProductInfo& GetProductInfo();
// The product name as registered: "Vantrel Gain (Stereo)".
const WCHAR* GetFilterName();

// The filter's registration record: merit 0x200000, pins "Input" and "Output" of audio.
const DirectShow::AMOVIESETUP_FILTER& GetFilterSetup();
// Two templates: the filter, then its property page.
const DirectShow::CFactoryTemplate* GetFactoryTemplates();
int GetFactoryTemplateCount();
// What a filter of this module is made with.
const CDXPlugModule& GetDXPlugModule();

// The stereo gain (two mono gains), or null when out of memory.
Vexa::Audio::DSP::IFilter* CreateCoreFilter();
// The editor: null until the editor exists (the core works without one).
Vexa::Audio::Plugin::IPluginGUI* CreatePluginGUI();
// The class factory's creation functions.
DirectShow::CUnknown* CreatePlugInstance(IUnknown* owner, HRESULT* result);
// The property page (CDXPlugPropPage), or null when out of memory.
DirectShow::CUnknown* CreatePropertyPageInstance(IUnknown* owner, HRESULT* result);

}  // namespace VexaExt::DXPlugin
