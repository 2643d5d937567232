/*
 * Builds lists of parameter adapters from descriptions, connects them to the media parameters and
 * routes value changes to the right element by DX index. CDXParamsAdapter starts at DX index 0 and
 * can also save and load its values; CConstDXParamsAdapter starts at a given index and does not
 * store anything.
 */
#include "DXPlugin/CDXParamsAdapter.h"

#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/IndexedKeys.h"

namespace VexaExt::DXPlugin {

namespace {

const char kCountKey[] = "paramCount";
const char kValuePrefix[] = "param";

template <class TAdapters>
void Build(TAdapters& adapters, const CDXParamAdapter::TInfos& descriptions, int firstIndex) {
  const int count = descriptions.GetCount();
  adapters.GetVector().SetSize(count > 0 ? count : 0, true);
  // Each element keeps the address of the descriptions, so they must outlive the adapters. With
  // firstIndex 5, element 2 gets DX index 7 and description 2.
  for (int j = 0; j < count; ++j) adapters.GetVector()[j].Setup(firstIndex + j, j, &descriptions);
}

template <class TAdapters>
void Connect(TAdapters& adapters, DMO::IMediaParams* params, DMO::IMediaParamsUICallback* callback) {
  for (int j = 0; j < adapters.GetCount(); ++j) adapters.GetVector()[j].SetMediaParams(params, callback);
}

}  // namespace

CDXParamsAdapter::CDXParamsAdapter(const CDXParamAdapter::TInfos& descriptions) {
  Build(*this, descriptions, 0);
}

void CDXParamsAdapter::SetMediaParams(DMO::IMediaParams* params, DMO::IMediaParamsUICallback* callback) {
  Connect(*this, params, callback);
}

void CDXParamsAdapter::NotifyValueChanged(int dxIndex) const {
  // An index outside this list is ignored, so a caller may pass on indices that belong to another
  // list.
  if (dxIndex >= 0 && dxIndex < GetCount()) GetVector()[dxIndex].NotifyValueChanged();
}

bool CDXParamsAdapter::Serialize(Vexa::Serialization::IWriteDataStream& stream) const {
  // Element 0 is left out of the stored data: with 4 parameters n is 3, and keys 0 to 2 hold
  // elements 1 to 3. DeSerialize relies on the same shift.
  const int n = GetCount() - 1;
  if (n <= 0) return true;
  bool result = stream.WriteInt(kCountKey, n);
  for (int i = 0; i < n; ++i) {
    // The write stands in front of the &&, so the remaining values are still written after one has
    // failed.
    result = stream.WriteFloat(Vexa::Serialization::MakeIndexedKey(kValuePrefix, i).GetText(),
                               GetVector()[i + 1].GetValue()) &&
             result;
  }
  return result;
}

// The values travel through SetValue to the host's callback, so SetMediaParams must have supplied
// one before loading. The result tells only whether the count could be read.
bool CDXParamsAdapter::DeSerialize(const Vexa::Serialization::IReadDataStream& stream) {
  const int n = GetCount() - 1;
  if (n <= 0) return true;
  int storedCount = 0;
  const bool result = stream.ReadInt(kCountKey, storedCount);
  // The loop runs over the parameters this plug-in has: a stored value is
  // never thrown away because the count is missing or smaller.
  for (int i = 0; i < n; ++i) {
    CDXParamAdapter& element = GetVector()[i + 1];
    float value = 0.f;
    if (!stream.ReadFloat(Vexa::Serialization::MakeIndexedKey(kValuePrefix, i).GetText(), value)) {
      // A value missing from the stream resets the parameter to its default instead of leaving the
      // current one.
      value = element.GetInfo().GetDefaultValue();
    }
    element.SetValue(value);
  }
  return result;
}

CConstDXParamsAdapter::CConstDXParamsAdapter(const CDXParamAdapter::TInfos& descriptions, int firstIndex)
    : firstDXIndex(firstIndex) {
  Build(*this, descriptions, firstIndex);
}

void CConstDXParamsAdapter::SetMediaParams(DMO::IMediaParams* params, DMO::IMediaParamsUICallback* callback) {
  Connect(*this, params, callback);
}

void CConstDXParamsAdapter::NotifyValueChanged(int dxIndex) const {
  // Turns the DX index back into a list position: with firstDXIndex 5, index 7 is element 2, and
  // index 4 gives -1 and is ignored.
  const int j = dxIndex - firstDXIndex;
  if (j >= 0 && j < GetCount()) GetVector()[j].NotifyValueChanged();
}

}  // namespace VexaExt::DXPlugin
