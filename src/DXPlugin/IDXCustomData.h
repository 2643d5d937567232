#pragma once

#include "Audio/Plugin/IPluginGUI.h"
#include "Audio/Plugin/IPluginGUIConnections.h"
#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DXPlugin {

// {211042CE-9592-4B18-A3CA-1D7E1C723620}
inline constexpr IID IID_IDXCustomData = {
    0x211042CE, 0x9592, 0x4B18, {0xA3, 0xCA, 0x1D, 0x7E, 0x1C, 0x72, 0x36, 0x20}};

// The filter's private interface for its property page, which finds the
// filter through IMediaParams and then asks here for the editor and the
// plug-in's connections. Both answers are plain pointers without a reference,
// valid while the filter lives; either may be null.
struct IDXCustomData : public IUnknown {
  virtual const Vexa::Audio::Plugin::IPluginGUIConnections* STDMETHODCALLTYPE GetPluginInternals() = 0;
  virtual Vexa::Audio::Plugin::IPluginGUI* STDMETHODCALLTYPE GetPluginGUI() = 0;
};

}  // namespace VexaExt::DXPlugin
