#pragma once

#include "Audio/DSP/IProcessInfo.h"
#include "Audio/Plugin/IPreset.h"
#include "Containers/TIVector.h"
#include "DataModel/IBool.h"
#include "DataModel/Objects/IConstProductInfo.h"
#include "DataModel/Objects/ICurveFactory.h"
#include "DataModel/Objects/IParamInfo.h"

namespace Vexa::Serialization {
class IHistoryManager;
class ISerializable;
}  // namespace Vexa::Serialization

namespace Vexa::Audio::Plugin {

class IAudioPluginDataPath;
class IAudioPluginDefaultSettings;
class IAudioPluginModel;
class IMIDIController;

// The parameter objects the host adapter builds: the inputs are writable
// ("Bypass" first, then the filter's parameters), the outputs read-only.
using IInputParams = Containers::TIVector<DataModel::Objects::ICaptureParam>;
using IOutputParams = Containers::TIVector<DataModel::Objects::IConstCaptureParam>;
// One factory per output curve of the filter.
using IOutputCurves = Containers::TIVector<DataModel::Objects::IConstCaptureCurveFactory>;

// Everything of one plug-in instance that its editor reaches. Each getter may
// answer null while that part is not there (before the core connected the
// editor, or when the instance has no such part).
class IPluginGUIConnections {
 public:
  virtual const DataModel::Objects::IConstProductInfo* GetProductInfo() const = 0;
  virtual const DSP::IProcessInfo* GetProcessInfo() const = 0;
  virtual IInputParams* GetInputParams() const = 0;
  virtual IOutputParams* GetOutputParams() const = 0;
  virtual IOutputCurves* GetOutputCurves() const = 0;
  virtual IAudioPluginModel* GetAudioPluginModel() const = 0;
  // The whole plug-in state (presets, undo).
  virtual Serialization::ISerializable* GetPluginState() const = 0;
  virtual Serialization::IHistoryManager* GetHistoryManager() const = 0;
  virtual IMIDIController* GetMIDIController() const = 0;
  virtual IAudioPluginDefaultSettings* GetDefaultSettings() const = 0;
  // True while the instance follows the global settings of that group.
  virtual DataModel::IBool* GetMIDIInputDefault() const = 0;
  virtual DataModel::IBool* GetMIDIOutputDefault() const = 0;
  virtual DataModel::IBool* GetAutomationOutputDefault() const = 0;
  virtual IPresets* GetPresets() const = 0;
  virtual const IAudioPluginDataPath* GetDataPath() const = 0;
  virtual ~IPluginGUIConnections() = default;
};

}  // namespace Vexa::Audio::Plugin
