#pragma once

#include <windows.h>

#include <string>

struct IBaseFilter;

namespace VexaHost {

// What a host does to a filter besides streaming through it: set its DirectX
// media parameters, apply one of its built-in presets, and save or load the
// state it keeps in a host's project (IPersistStream). Each answers the
// filter's HRESULT and, on failure, leaves a message in error.

HRESULT SetMediaParam(IBaseFilter* filter, DWORD index, float value, std::string& error);
HRESULT ApplyStaticPreset(IBaseFilter* filter, int index, std::string& error);
// The persist stream as a file: exactly the bytes IPersistStream::Save writes.
HRESULT SaveFilterState(IBaseFilter* filter, const std::wstring& path, std::string& error);
HRESULT LoadFilterState(IBaseFilter* filter, const std::wstring& path, std::string& error);
// One line per media parameter ("index label [unit] min..max = value") and per
// preset ("preset index: name").
HRESULT DescribeFilter(IBaseFilter* filter, std::string& text, std::string& error);

}  // namespace VexaHost
