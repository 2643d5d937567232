/*
 * Manages what an AM_MEDIA_TYPE owns: a task-memory format block and a counted pUnk. CopyMediaType
 * and FreeMediaType carry the ownership rules, and both the class and the heap versions
 * CreateMediaType and DeleteMediaType build on them. The format methods change pbFormat and
 * cbFormat together, so that the size describes the block held. Constructors put the fields into
 * the empty state before anything else, because Set frees what is there before it copies.
 */
#include "Sdk/DirectShow/CMediaType.h"

#include <cstring>

namespace VexaExt::DirectShow {

namespace {

// Overwrites the fields without freeing: anything owned must be released beforehand, or its
// pointers are lost in the memset.
void InitFields(AM_MEDIA_TYPE& type) {
  std::memset(&type, 0, sizeof(type));
  type.lSampleSize = 1;
  type.bFixedSizeSamples = TRUE;
}

}  // namespace

void FreeMediaType(AM_MEDIA_TYPE& type) {
  if (type.pbFormat) CoTaskMemFree(type.pbFormat);
  type.pbFormat = nullptr;
  type.cbFormat = 0;
  if (type.pUnk) type.pUnk->Release();
  type.pUnk = nullptr;
}

void DeleteMediaType(AM_MEDIA_TYPE* type) {
  if (!type) return;
  FreeMediaType(*type);
  CoTaskMemFree(type);
}

HRESULT CopyMediaType(AM_MEDIA_TYPE* target, const AM_MEDIA_TYPE* source) {
  if (!target || !source) return E_POINTER;
  *target = *source;
  if (source->cbFormat && source->pbFormat) {
    target->pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(source->cbFormat));
    if (!target->pbFormat) {
      // The plain copy above brought over the source's size and pUnk; clearing them keeps a later
      // free from releasing a reference that was not taken.
      target->cbFormat = 0;
      target->pUnk = nullptr;
      return E_OUTOFMEMORY;
    }
    std::memcpy(target->pbFormat, source->pbFormat, source->cbFormat);
  } else {
    target->pbFormat = nullptr;
    target->cbFormat = 0;
  }
  // pUnk is shared with the source, so the target takes a reference of its own.
  if (target->pUnk) target->pUnk->AddRef();
  return S_OK;
}

AM_MEDIA_TYPE* CreateMediaType(const AM_MEDIA_TYPE* source) {
  auto* type = static_cast<AM_MEDIA_TYPE*>(CoTaskMemAlloc(sizeof(AM_MEDIA_TYPE)));
  if (!type) return nullptr;
  if (FAILED(CopyMediaType(type, source))) {
    // A failed CopyMediaType leaves nothing owned in the target, so freeing the outer block is
    // enough.
    CoTaskMemFree(type);
    return nullptr;
  }
  return type;
}

CMediaType::CMediaType() { InitFields(*this); }

CMediaType::CMediaType(const GUID* majorType) : CMediaType() { majortype = *majorType; }

CMediaType::CMediaType(const AM_MEDIA_TYPE& source, HRESULT* result) : CMediaType() {
  const HRESULT hr = Set(source);
  if (result) *result = hr;
}

CMediaType::CMediaType(const CMediaType& source) : CMediaType() { Set(source); }

CMediaType::~CMediaType() { FreeMediaType(*this); }

CMediaType& CMediaType::operator=(const CMediaType& source) {
  Set(source);
  return *this;
}

CMediaType& CMediaType::operator=(const AM_MEDIA_TYPE& source) {
  Set(source);
  return *this;
}

HRESULT CMediaType::Set(const AM_MEDIA_TYPE& source) {
  // Copying a type onto itself would otherwise free the format block before reading from it.
  if (&source == this) return S_OK;
  FreeMediaType(*this);
  const HRESULT hr = CopyMediaType(this, &source);
  if (FAILED(hr)) InitFields(*this);
  return hr;
}

// Sample size, flags and pUnk take no part, so types that differ only there compare equal.
bool CMediaType::operator==(const CMediaType& other) const {
  return IsEqualGUID(majortype, other.majortype) && IsEqualGUID(subtype, other.subtype) &&
         IsEqualGUID(formattype, other.formattype) && cbFormat == other.cbFormat &&
         (cbFormat == 0 || std::memcmp(pbFormat, other.pbFormat, cbFormat) == 0);
}

BYTE* CMediaType::AllocFormatBuffer(ULONG length) {
  ResetFormatBuffer();
  if (length == 0) return nullptr;
  pbFormat = static_cast<BYTE*>(CoTaskMemAlloc(length));
  if (!pbFormat) return nullptr;
  std::memset(pbFormat, 0, length);
  cbFormat = length;
  return pbFormat;
}

BYTE* CMediaType::ReallocFormatBuffer(ULONG length) {
  if (length == 0) {
    ResetFormatBuffer();
    return nullptr;
  }
  // A failed reallocation leaves the old block valid, so the fields are touched only after
  // success.
  auto* block = static_cast<BYTE*>(CoTaskMemRealloc(pbFormat, length));
  if (!block) return nullptr;
  // Growing from 40 to 60 bytes clears the last 20; shrinking clears nothing.
  if (length > cbFormat) std::memset(block + cbFormat, 0, length - cbFormat);
  pbFormat = block;
  cbFormat = length;
  return pbFormat;
}

bool CMediaType::SetFormat(const BYTE* format, ULONG length) {
  if (length == 0) {
    ResetFormatBuffer();
    return true;
  }
  // This frees the current block first, so format must not point into it.
  if (!AllocFormatBuffer(length)) return false;
  std::memcpy(pbFormat, format, length);
  return true;
}

void CMediaType::ResetFormatBuffer() {
  if (pbFormat) CoTaskMemFree(pbFormat);
  pbFormat = nullptr;
  cbFormat = 0;
}

void CMediaType::SetSampleSize(ULONG size) {
  if (size == 0) {
    SetVariableSize();
    return;
  }
  bFixedSizeSamples = TRUE;
  lSampleSize = size;
}

// lSampleSize keeps its old value, but GetSampleSize answers 0 while the flag is off.
void CMediaType::SetVariableSize() { bFixedSizeSamples = FALSE; }

bool CMediaType::IsPartiallySpecified() const {
  return IsEqualGUID(majortype, GUID_NULL) || IsEqualGUID(subtype, GUID_NULL) ||
         IsEqualGUID(formattype, GUID_NULL);
}

bool CMediaType::MatchesPartial(const CMediaType* partial) const {
  // GUID_NULL is a wildcard only in partial: a subtype given there does not match a GUID_NULL
  // subtype in this type.
  if (!IsEqualGUID(partial->majortype, GUID_NULL) && !IsEqualGUID(majortype, partial->majortype))
    return false;
  if (!IsEqualGUID(partial->subtype, GUID_NULL) && !IsEqualGUID(subtype, partial->subtype)) return false;
  if (!IsEqualGUID(partial->formattype, GUID_NULL)) {
    // A given format type brings its format block with it.
    if (!IsEqualGUID(formattype, partial->formattype)) return false;
    if (cbFormat != partial->cbFormat) return false;
    if (cbFormat && std::memcmp(pbFormat, partial->pbFormat, cbFormat) != 0) return false;
  }
  return true;
}

void CMediaType::InitMediaType() {
  FreeMediaType(*this);
  InitFields(*this);
}

}  // namespace VexaExt::DirectShow
