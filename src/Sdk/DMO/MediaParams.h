#pragma once

// The DirectX media-parameter interfaces, declared here from their published
// slot order. mingw-w64's own declaration lists the IMediaParams methods
// alphabetically, so an object built on it would answer a host's SetParam
// with FlushEnvelope; this header is included instead of <medparam.h>.
#include <cstdint>

#include "Sdk/DirectShow/Platform.h"

namespace VexaExt::DMO {

using MP_DATA = float;
using MP_TIMEDATA = DWORD;

// How a parameter's value is meant.
enum MP_TYPE : int32_t { MPT_INT = 0, MPT_FLOAT = 1, MPT_BOOL = 2 };

// The curve shapes a parameter's envelope may use (a bit set).
using MP_CAPS = DWORD;
constexpr MP_CAPS MP_CAPS_CURVE_JUMP = 1;
constexpr MP_CAPS MP_CAPS_CURVE_LINEAR = 2;
constexpr MP_CAPS MP_CAPS_CURVE_SQUARE = 4;
constexpr MP_CAPS MP_CAPS_CURVE_INVSQUARE = 8;
constexpr MP_CAPS MP_CAPS_CURVE_SINE = 16;

// The shape of one envelope segment.
enum MP_CURVE_TYPE : int32_t {
  MP_CURVE_JUMP = 1,
  MP_CURVE_LINEAR = 2,
  MP_CURVE_SQUARE = 4,
  MP_CURVE_INVSQUARE = 8,
  MP_CURVE_SINE = 16
};

// Segment flags: stored, not interpreted.
using MP_FLAGS = DWORD;

// The record a host reads for each parameter: 148 bytes.
struct MP_PARAMINFO {
  MP_TYPE mpType;
  MP_CAPS mpCaps;
  MP_DATA mpdMinValue;
  MP_DATA mpdMaxValue;
  MP_DATA mpdNeutralValue;
  WCHAR szUnitText[32];
  WCHAR szLabel[32];
};
static_assert(sizeof(MP_PARAMINFO) == 148, "the host reads 148 bytes per parameter");

// One piece of automation, in 100-nanosecond reference time: 32 bytes.
struct MP_ENVELOPE_SEGMENT {
  REFERENCE_TIME rtStart;
  REFERENCE_TIME rtEnd;
  MP_DATA valStart;
  MP_DATA valEnd;
  MP_CURVE_TYPE iCurve;
  MP_FLAGS flags;
};
static_assert(sizeof(MP_ENVELOPE_SEGMENT) == 32, "hosts pass segments as 32-byte records");

// The one time format: 100-nanosecond reference time.
inline constexpr GUID GUID_TIME_REFERENCE = {
    0x93AD712B, 0xDAA0, 0x4FFE, {0xBC, 0x81, 0xB0, 0xCE, 0x50, 0x0F, 0xCD, 0xD9}};

inline constexpr IID IID_IMediaParams = {
    0x6D6CBB61, 0xA223, 0x44AA, {0x84, 0x2F, 0xA2, 0xF0, 0x67, 0x50, 0xBE, 0x6E}};
inline constexpr IID IID_IMediaParamInfo = {
    0x6D6CBB60, 0xA223, 0x44AA, {0x84, 0x2F, 0xA2, 0xF0, 0x67, 0x50, 0xBE, 0x6D}};
inline constexpr IID IID_IMediaParamsSetUICallback = {
    0xF5011136, 0xC416, 0x48B9, {0x8C, 0x35, 0xE7, 0xC5, 0xF9, 0xAA, 0x6F, 0xDF}};
inline constexpr IID IID_IMediaParamsUICallback = {
    0xB8E0480A, 0xE08D, 0x4A5D, {0x92, 0x28, 0x24, 0x80, 0x17, 0x03, 0x23, 0x68}};

// Values and envelopes of the parameters (slots 3 to 7 after IUnknown).
struct IMediaParams : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetParam(DWORD index, MP_DATA* value) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetParam(DWORD index, MP_DATA value) = 0;
  virtual HRESULT STDMETHODCALLTYPE AddEnvelope(DWORD index, DWORD segmentCount,
                                                MP_ENVELOPE_SEGMENT* segments) = 0;
  virtual HRESULT STDMETHODCALLTYPE FlushEnvelope(DWORD index, REFERENCE_TIME start, REFERENCE_TIME end) = 0;
  virtual HRESULT STDMETHODCALLTYPE SetTimeFormat(GUID timeFormat, MP_TIMEDATA timeData) = 0;
};

// The description of the parameters (slots 3 to 8 after IUnknown).
struct IMediaParamInfo : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE GetParamCount(DWORD* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetParamInfo(DWORD index, MP_PARAMINFO* info) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetParamText(DWORD index, WCHAR** text) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetNumTimeFormats(DWORD* count) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetSupportedTimeFormat(DWORD index, GUID* timeFormat) = 0;
  virtual HRESULT STDMETHODCALLTYPE GetCurrentTimeFormat(GUID* timeFormat, MP_TIMEDATA* timeData) = 0;
};

// Edit gestures and value changes reported by whoever edits the parameters
// (slots 3 to 5 after IUnknown).
struct IMediaParamsUICallback : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE ParamsBeginCapture(DWORD* indexes, DWORD count) = 0;
  virtual HRESULT STDMETHODCALLTYPE ParamsChanged(DWORD* indexes, DWORD count, MP_DATA* values) = 0;
  virtual HRESULT STDMETHODCALLTYPE ParamsEndCapture(DWORD* indexes, DWORD count) = 0;
};

// How a host hands its own callback to the object (slot 3 after IUnknown).
struct IMediaParamsSetUICallback : public IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetUICallback(IMediaParamsUICallback* callback) = 0;
};

}  // namespace VexaExt::DMO
