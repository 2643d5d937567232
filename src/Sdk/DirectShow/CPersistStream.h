#pragma once

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DirectShow {

// IPersistStream for a filter. The stream starts with a version header, the
// software version printed as "%011d " in UTF-16 (12 wide characters, 24
// bytes); the derived class's WriteToStream and ReadFromStream handle what
// follows. Load refuses a header it cannot read (VFW_E_INVALID_FILE_FORMAT)
// and a version newer than GetSoftwareVersion (VFW_E_INVALID_FILE_VERSION).
// The IUnknown and GetClassID methods come from the class that derives from it.
class CPersistStream : public IPersistStream {
 public:
  CPersistStream(IUnknown* owner, HRESULT* result);
  virtual ~CPersistStream() = default;

  // S_OK while dirty, S_FALSE otherwise.
  HRESULT STDMETHODCALLTYPE IsDirty() override;
  HRESULT STDMETHODCALLTYPE Load(IStream* stream) override;
  HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) override;
  // SizeMax plus the header's 24 bytes.
  HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) override;

  virtual HRESULT WriteToStream(IStream* /*stream*/) { return S_OK; }
  virtual HRESULT ReadFromStream(IStream* /*stream*/) { return S_OK; }
  // The largest size of what WriteToStream writes.
  virtual int SizeMax() { return 0; }
  virtual DWORD GetSoftwareVersion() { return 0; }

  HRESULT SetDirty(BOOL dirty);
  // The version read by the last Load.
  DWORD GetFileVersion() const { return m_dwFileVersion; }

  static const ULONG kHeaderBytes = 12 * sizeof(WCHAR);

 protected:
  bool m_fDirty = false;
  DWORD m_dwFileVersion = 0;
};

// The header's number: written as "%011d " in UTF-16, read back the same way.
HRESULT WriteInt(IStream* stream, int value);
int ReadInt(IStream* stream, HRESULT& result);

}  // namespace VexaExt::DirectShow
