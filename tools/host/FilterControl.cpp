/*
 * Controls a filter through optional COM interfaces that it may or may not offer. Each entry point
 * asks the filter for what it needs, makes its calls and words a failure for the caller in the
 * same "what: why" form. State moves between filter and disk through a memory stream, so the
 * filter sees only an IStream and the file work stays here. Nothing is kept between calls, and the
 * references obtained are given back on return.
 */
#include "FilterControl.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "HResultText.h"
#include "Sdk/DMO/MediaParams.h"
#include "Sdk/Presets/IStaticFilterPreset.h"

namespace VexaHost {

namespace DMO = VexaExt::DMO;
namespace Presets = VexaExt::Presets;

namespace {

// Holds one COM reference for the length of a scope, which lets the functions below return from a
// failed step without a Release of their own.
template <class T>
class TInterface {
 public:
  TInterface() = default;
  ~TInterface() {
    if (pointer) pointer->Release();
  }
  // A copy would carry the same pointer without an AddRef, and the two destructors would then give
  // up one reference twice.
  TInterface(const TInterface&) = delete;
  TInterface& operator=(const TInterface&) = delete;

  // QueryInterface hands out a pointer that already carries a reference, the one the destructor
  // releases. Use a holder for one query: a second would overwrite the first pointer and lose its
  // reference. from must not be null.
  HRESULT Query(IUnknown* from, REFIID iid) {
    return from->QueryInterface(iid, reinterpret_cast<void**>(&pointer));
  }
  T* operator->() const { return pointer; }
  T* Get() const { return pointer; }

 private:
  T* pointer = nullptr;
};

// Passes hr back unchanged so that a caller can set the message and leave in one statement.
HRESULT Failed(HRESULT hr, const std::string& message, std::string& error) {
  error = message + ": " + HResultText(hr);
  return hr;
}

// %g keeps six significant digits and drops trailing zeros: 0.5 stays 0.5, 1234567 becomes
// 1.23457e+06.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof(text), "%g", value);
  return text;
}

}  // namespace

// Index and value go to the filter unchecked, and its answer decides. Another success code, such
// as S_FALSE, is returned as S_OK.
HRESULT SetMediaParam(IBaseFilter* filter, DWORD index, float value, std::string& error) {
  TInterface<DMO::IMediaParams> params;
  HRESULT hr = params.Query(filter, DMO::IID_IMediaParams);
  if (FAILED(hr)) return Failed(hr, "the filter has no media parameters", error);
  hr = params->SetParam(index, value);
  if (FAILED(hr)) return Failed(hr, "cannot set media parameter " + std::to_string(index), error);
  return S_OK;
}

HRESULT ApplyStaticPreset(IBaseFilter* filter, int index, std::string& error) {
  TInterface<Presets::IStaticFilterPreset> presets;
  HRESULT hr = presets.Query(filter, Presets::IID_IStaticFilterPreset);
  if (FAILED(hr)) return Failed(hr, "the filter has no presets", error);
  hr = presets->ApplyPreset(index);
  if (FAILED(hr)) return Failed(hr, "cannot apply preset " + std::to_string(index), error);
  return S_OK;
}

HRESULT SaveFilterState(IBaseFilter* filter, const std::wstring& path, std::string& error) {
  TInterface<IPersistStream> persist;
  HRESULT hr = persist.Query(filter, IID_IPersistStream);
  if (FAILED(hr)) return Failed(hr, "the filter keeps no state", error);
  IStream* stream = nullptr;
  // With TRUE the stream frees its memory block on the last Release, so the handle fetched below
  // is usable only while the stream lives.
  hr = CreateStreamOnHGlobal(nullptr, TRUE, &stream);
  if (FAILED(hr)) return Failed(hr, "cannot make a memory stream", error);
  hr = persist->Save(stream, TRUE);
  HGLOBAL memory = nullptr;
  if (SUCCEEDED(hr)) hr = GetHGlobalFromStream(stream, &memory);
  STATSTG stat = {};
  // The length comes from the stream because the global block behind it may be larger than what
  // was written. STATFLAG_NONAME spares a name string that would have to be freed.
  if (SUCCEEDED(hr)) hr = stream->Stat(&stat, STATFLAG_NONAME);
  if (FAILED(hr)) {
    stream->Release();
    return Failed(hr, "cannot save the filter's state", error);
  }
  // Opened only after the filter has saved, so a refused save leaves an existing file as it was.
  FILE* file = _wfopen(path.c_str(), L"wb");
  if (!file) {
    stream->Release();
    return Failed(E_FAIL, "cannot create state file '" + Narrow(path) + "'", error);
  }
  const size_t size = static_cast<size_t>(stat.cbSize.QuadPart);
  const void* bytes = GlobalLock(memory);
  // An empty state is valid and gives an empty file.
  const bool written = size == 0 || (bytes && std::fwrite(bytes, 1, size, file) == size);
  GlobalUnlock(memory);
  stream->Release();
  // fclose comes first in the test so that the file is closed either way; its result counts
  // because buffered bytes may reach the disk only here.
  if (std::fclose(file) != 0 || !written)
    return Failed(E_FAIL, "cannot write state file '" + Narrow(path) + "'", error);
  return S_OK;
}

HRESULT LoadFilterState(IBaseFilter* filter, const std::wstring& path, std::string& error) {
  TInterface<IPersistStream> persist;
  HRESULT hr = persist.Query(filter, IID_IPersistStream);
  if (FAILED(hr)) return Failed(hr, "the filter keeps no state", error);
  FILE* file = _wfopen(path.c_str(), L"rb");
  if (!file)
    return Failed(HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND), "cannot open state file '" + Narrow(path) + "'",
                  error);
  std::vector<char> bytes;
  char buffer[4096];
  size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  std::fclose(file);
  // A movable block of zero bytes would come back as a discarded one, so an empty file still gets
  // one byte.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes.size() ? bytes.size() : 1);
  if (!memory) return Failed(E_OUTOFMEMORY, "cannot hold the state file", error);
  if (void* target = GlobalLock(memory)) {
    if (!bytes.empty()) std::memcpy(target, bytes.data(), bytes.size());
    GlobalUnlock(memory);
  }
  IStream* stream = nullptr;
  // On success the stream owns the block and frees it; on failure it still belongs to this
  // function.
  hr = CreateStreamOnHGlobal(memory, TRUE, &stream);
  if (FAILED(hr)) {
    GlobalFree(memory);
    return Failed(hr, "cannot make a memory stream", error);
  }
  ULARGE_INTEGER size;
  // A stream over an existing block takes the block's size as its length, which may exceed the
  // file's. Setting the size stops the filter from reading padding, or the one spare byte of an
  // empty file.
  size.QuadPart = bytes.size();
  stream->SetSize(size);
  hr = persist->Load(stream);
  stream->Release();
  if (FAILED(hr)) return Failed(hr, "the filter refused the state in '" + Narrow(path) + "'", error);
  return S_OK;
}

HRESULT DescribeFilter(IBaseFilter* filter, std::string& text, std::string& error) {
  text.clear();
  TInterface<DMO::IMediaParamInfo> info;
  TInterface<DMO::IMediaParams> params;
  HRESULT hr = info.Query(filter, DMO::IID_IMediaParamInfo);
  if (SUCCEEDED(hr)) hr = params.Query(filter, DMO::IID_IMediaParams);
  if (FAILED(hr)) return Failed(hr, "the filter has no media parameters", error);
  DWORD count = 0;
  hr = info->GetParamCount(&count);
  if (FAILED(hr)) return Failed(hr, "cannot count the media parameters", error);
  for (DWORD i = 0; i < count; ++i) {
    DMO::MP_PARAMINFO record = {};
    float value = 0;
    // A parameter that cannot be read is left out, and the others keep their own index, so the
    // listing may have gaps.
    if (FAILED(info->GetParamInfo(i, &record)) || FAILED(params->GetParam(i, &value))) continue;
    text += "param " + std::to_string(i) + ": " + Narrow(record.szLabel);
    if (record.szUnitText[0]) text += " [" + Narrow(record.szUnitText) + "]";
    text +=
        " " + Number(record.mpdMinValue) + ".." + Number(record.mpdMaxValue) + " = " + Number(value) + "\n";
  }
  TInterface<Presets::IStaticFilterPreset> presets;
  int presetCount = 0;
  // Presets are optional: without the interface or a count, the parameter lines stand alone and
  // the result is still S_OK.
  if (SUCCEEDED(presets.Query(filter, Presets::IID_IStaticFilterPreset)) &&
      SUCCEEDED(presets->GetPresetCount(&presetCount))) {
    for (int i = 0; i < presetCount; ++i) {
      WCHAR name[128] = {};
      if (SUCCEEDED(presets->GetPresetName(i, name, 128)))
        text += "preset " + std::to_string(i) + ": " + Narrow(name) + "\n";
    }
  }
  return S_OK;
}

}  // namespace VexaHost
