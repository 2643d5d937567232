// The filter's state in the host's project stream, after the version header
// of the base class: a 4-byte little-endian byte count N, then N bytes of the
// "Preset" XML text ending in NUL.
#include <cstring>
#include <memory>
#include <new>

#include "DXPlugin/CDXPlug.h"

namespace VexaExt::DXPlugin {

namespace {

using Vexa::Audio::Plugin::EStateRead;

void PutLength(BYTE* bytes, uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<BYTE>(value >> (8 * i));
}

uint32_t GetLength(const BYTE* bytes) {
  uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = (value << 8) | bytes[i];
  return value;
}

// What is left to read in the stream, when the stream can tell.
bool RemainingBytes(IStream* stream, ULONGLONG& remaining) {
  STATSTG stat = {};
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME))) return false;
  LARGE_INTEGER zero = {};
  ULARGE_INTEGER position = {};
  if (FAILED(stream->Seek(zero, STREAM_SEEK_CUR, &position))) return false;
  remaining = stat.cbSize.QuadPart > position.QuadPart ? stat.cbSize.QuadPart - position.QuadPart : 0;
  return true;
}

}  // namespace

// Without the filter lock: the state's editor and model parts wait for the
// GUI and the message-loop thread, while the streaming thread (and any host
// call on the GUI thread) needs that lock. The core takes its own lock for
// its part.
HRESULT CDXPlug::WriteToStream(IStream* stream) {
  if (!stream) return E_POINTER;
  try {
    return WriteState(stream);
  } catch (...) {
    return E_OUTOFMEMORY;
  }
}

HRESULT CDXPlug::WriteState(IStream* stream) {
  char* text = nullptr;
  if (!GetInternals().WriteStateText(text) || !text) {
    delete[] text;
    return E_FAIL;
  }
  const std::unique_ptr<char[]> owned(text);
  const size_t size = std::strlen(text) + 1;
  if (size > kMaxStateBytes) return E_FAIL;
  BYTE header[4];
  PutLength(header, static_cast<uint32_t>(size));
  ULONG written = 0;
  if (FAILED(stream->Write(header, 4, &written)) || written != 4) return E_FAIL;
  written = 0;
  if (FAILED(stream->Write(text, static_cast<ULONG>(size), &written)) || written != size) return E_FAIL;
  return S_OK;
}

// Without the filter lock, as WriteToStream.
HRESULT CDXPlug::ReadFromStream(IStream* stream) {
  if (!stream) return E_POINTER;
  HRESULT answer = E_FAIL;
  try {
    answer = ReadState(stream);
  } catch (...) {
    answer = E_OUTOFMEMORY;
  }
  try {
    GetInternals().GetHistory().SaveState();
  } catch (...) {
  }
  return answer;
}

HRESULT CDXPlug::ReadState(IStream* stream) {
  HRESULT answer = E_FAIL;
  BYTE header[4];
  ULONG got = 0;
  if (SUCCEEDED(stream->Read(header, 4, &got)) && got == 4) {
    const uint32_t size = GetLength(header);
    ULONGLONG remaining = 0;
    // A count the stream cannot hold, or no sane state could need, is a
    // corrupt stream: nothing is allocated for it and nothing is applied.
    const bool plausible =
        size != 0 && size <= kMaxStateBytes && (!RemainingBytes(stream, remaining) || remaining >= size);
    if (plausible) {
      std::unique_ptr<char[]> text(new (std::nothrow) char[size]);
      if (!text) {
        answer = E_OUTOFMEMORY;
      } else {
        got = 0;
        const HRESULT read = stream->Read(text.get(), size, &got);
        // A truncated text, or one that is not terminated where its count
        // says, would be a torn state: the instance keeps the one it has.
        if (SUCCEEDED(read) && got == size && text[size - 1] == 0 && std::strlen(text.get()) == size - 1) {
          const EStateRead outcome = GetInternals().ReadStateText(text.get(), static_cast<int>(size - 1));
          answer = outcome == Vexa::Audio::Plugin::kStateReadRejected ? E_FAIL : S_OK;
        }
        ApplyParamsWhenIdle();
      }
    }
  }
  return answer;
}

int CDXPlug::SizeMax() {
  char* text = nullptr;
  try {
    if (!GetInternals().WriteStateText(text) || !text) {
      delete[] text;
      return 0;
    }
  } catch (...) {
    return 0;
  }
  const long long length = static_cast<long long>(std::strlen(text));
  delete[] text;
  const long long size = (length * 3 + 3) / 2 + 4;
  return size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(size);
}

}  // namespace VexaExt::DXPlugin
