#pragma once

#include "CoreUtilities/TDynamicCollection.h"
#include "DXPlugin/CDXParamAdapter.h"
#include "Serialization/ISerializable.h"

namespace VexaExt::DXPlugin {

using TDXParamAdapters = Vexa::Core::TNCDynamicVector<CDXParamAdapter>;

// The writable objects of the input parameters, element j being DX parameter
// j ("Bypass" first when built over the core's input descriptions), and the
// "inputParams" part of the plug-in state: "paramCount" (the parameters
// after "Bypass") and "param0", "param1", ... holding parameters 1, 2, ...
class CDXParamsAdapter
    : public Vexa::CoreUtilities::TDynamicCollection<
          CDXParamAdapter, Vexa::DataModel::Objects::ICaptureParam,
          Vexa::Containers::TIVector<Vexa::DataModel::Objects::ICaptureParam>, TDXParamAdapters>,
      public virtual Vexa::Serialization::ISerializable {
 public:
  explicit CDXParamsAdapter(const CDXParamAdapter::TInfos& descriptions);

  void SetMediaParams(DMO::IMediaParams* params, DMO::IMediaParamsUICallback* callback);
  // Fires the value-changed event of the element for a DX index; other indexes do nothing.
  void NotifyValueChanged(int dxIndex) const;

  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override;
  // Each stored "param" key sets its parameter and a missing one sets the
  // default, whatever "paramCount" says; the answer is whether "paramCount"
  // could be read.
  bool DeSerialize(const Vexa::Serialization::IReadDataStream& stream) override;
};

// Read-only objects of the output parameters: element j is DX parameter
// firstIndex + j and shows description j.
class CConstDXParamsAdapter
    : public Vexa::CoreUtilities::TDynamicCollection<
          CDXParamAdapter, Vexa::DataModel::Objects::IConstCaptureParam,
          Vexa::Containers::TIVector<Vexa::DataModel::Objects::IConstCaptureParam>, TDXParamAdapters> {
 public:
  CConstDXParamsAdapter(const CDXParamAdapter::TInfos& descriptions, int firstIndex);

  void SetMediaParams(DMO::IMediaParams* params, DMO::IMediaParamsUICallback* callback);
  void NotifyValueChanged(int dxIndex) const;
  int GetFirstIndex() const { return firstDXIndex; }

 private:
  int firstDXIndex;
};

}  // namespace VexaExt::DXPlugin
