/*
 * Serves a sparse set of numbered names to a host from a map ordered by number. SetName fills it;
 * GetName and Lookup read one number, while GetStartPosition and repeated GetNext calls walk the
 * entries in ascending order. Names and title leave through CopyNameText, which cuts them to the
 * caller's buffer. A new object has a count of 0, so its maker takes a reference before anything
 * calls Release.
 */
#include "DXPlugin/CStringMap.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <new>

namespace VexaExt::DXPlugin {

void CopyNameText(const char* text, char* buffer, int length) {
  if (!buffer || length <= 0) return;
  if (!text) text = "";
  const size_t size = std::strlen(text);
  // For "Piano" and a length of 4, three characters are copied, "Pia", and the terminator takes
  // the fourth place.
  const size_t count = size < static_cast<size_t>(length - 1) ? size : static_cast<size_t>(length - 1);
  std::memcpy(buffer, text, count);
  buffer[count] = 0;
}

CStringMap::CStringMap(const char* listTitle, int listBound)
    : title(listTitle ? listTitle : ""), bound(listBound) {}

bool CStringMap::SetName(int number, const char* name) {
  if (number < 0 || number >= bound) return false;
  try {
    // A second name for the same number replaces the first; a null name still makes an entry, with
    // empty text.
    names[number] = name ? name : "";
  } catch (...) {
    return false;
  }
  return true;
}

HRESULT STDMETHODCALLTYPE CStringMap::QueryInterface(REFIID iid, void** object) {
  if (!object) return E_POINTER;
  if (IsEqualIID(iid, IID_IUnknown) || IsEqualIID(iid, Mfx::IID_IMfxNameList) ||
      IsEqualIID(iid, Mfx::IID_IMfxNameList2)) {
    *object = static_cast<Mfx::IMfxNameList2*>(this);
    AddRef();
    return S_OK;
  }
  *object = nullptr;
  return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE CStringMap::AddRef() { return ++refCount; }

ULONG STDMETHODCALLTYPE CStringMap::Release() {
  // Kept in a local, since the member is gone after the delete.
  const ULONG count = --refCount;
  if (count == 0) delete this;
  return count;
}

HRESULT STDMETHODCALLTYPE CStringMap::GetTitle(char* buffer, int length) {
  if (!buffer) return E_POINTER;
  CopyNameText(title.c_str(), buffer, length);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::GetCount(int* count) {
  if (!count) return E_POINTER;
  *count = bound;
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::GetName(int number, char* buffer, int length) {
  if (!buffer && length > 0) return E_POINTER;
  if (number < 0 || number >= bound) return E_INVALIDARG;
  const auto entry = names.find(number);
  // A number in range without a name gives empty text and S_OK, where Lookup answers S_FALSE and
  // leaves the buffer alone.
  CopyNameText(entry != names.end() ? entry->second.c_str() : "", buffer, length);
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::GetEntryCount(int* count) {
  if (!count) return E_POINTER;
  *count = static_cast<int>(names.size());
  return S_OK;
}

Mfx::MFX_POSITION CStringMap::PositionAt(std::map<int, std::string>::const_iterator entry) const {
  if (entry == names.end()) return nullptr;
  // Adding one keeps entry 0 apart from the null end position: number 0 becomes 1.
  return reinterpret_cast<Mfx::MFX_POSITION>(static_cast<uintptr_t>(entry->first) + 1);
}

HRESULT STDMETHODCALLTYPE CStringMap::GetStartPosition(Mfx::MFX_POSITION* position) {
  if (!position) return E_POINTER;
  *position = PositionAt(names.begin());
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::GetNext(Mfx::MFX_POSITION* position, int* number, char* buffer,
                                              int length) {
  if (!position || (!buffer && length > 0)) return E_POINTER;
  const uintptr_t at = reinterpret_cast<uintptr_t>(*position);
  // A position a host made up (or one past every number) is the end.
  if (at == 0 || at - 1 >= static_cast<uintptr_t>(bound)) return S_FALSE;
  // The first entry at or after the number: with names 2 and 7, position 4 (number 3) continues at
  // 7.
  const auto entry = names.lower_bound(static_cast<int>(at - 1));
  if (entry == names.end()) {
    *position = nullptr;
    return S_FALSE;
  }
  if (number) *number = entry->first;
  if (buffer) CopyNameText(entry->second.c_str(), buffer, length);
  *position = PositionAt(std::next(entry));
  // The last entry also gives S_OK, with the position already null; the next call then answers
  // S_FALSE.
  return S_OK;
}

HRESULT STDMETHODCALLTYPE CStringMap::Lookup(int number, char* buffer, int length) {
  if (!buffer && length > 0) return E_POINTER;
  const auto entry = names.find(number);
  if (entry == names.end()) return S_FALSE;
  CopyNameText(entry->second.c_str(), buffer, length);
  return S_OK;
}

}  // namespace VexaExt::DXPlugin
