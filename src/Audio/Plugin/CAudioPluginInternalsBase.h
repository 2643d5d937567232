#pragma once

#include <memory>

#include "Audio/DSP/CFilterBypassManager.h"
#include "Audio/DSP/COutputDataSync.h"
#include "Audio/DSP/IFilter.h"
#include "Audio/Plugin/AudioPluginModelFactory.h"
#include "Audio/Plugin/CGUIConnections.h"
#include "Audio/Plugin/CMIDIController.h"
#include "Audio/Plugin/IPluginGUI.h"
#include "Audio/Plugin/IPreset.h"
#include "Audio/Plugin/IStaticSettings.h"
#include "Containers/TVectorMux.h"
#include "Core/CCharString.h"
#include "Core/TCommand.h"
#include "CoreUtilities/TCollection.h"
#include "CoreUtilities/TDynamicCollection.h"
#include "DataModel/CBool.h"
#include "DataModel/Objects/CParamInfo.h"
#include "DataModel/Objects/CProductInfo.h"
#include "Serialization/CIncrementalHistoryManager.h"
#include "Serialization/CXmlDataObject.h"
#include "Serialization/ISerializable.h"
#include "System/CCriticalSection.h"

namespace Vexa::Audio::Plugin {

// The outcome of reading a plug-in state.
enum EStateRead {
  // Every part was there and was read.
  kStateReadComplete = 0,
  // Applied, but parts were missing or unreadable and took their defaults.
  kStateReadPartial = 1,
  // Not a plug-in state (or a damaged one): nothing was changed.
  kStateReadRejected = 2,
};

// Whether the data object holds anything under the key, whatever its type: a
// failed typed read then tells an unreadable value from a missing one.
bool HasStoredEntry(const Serialization::IReadDataStream& stream, const char* key);

// The host-independent heart of one plug-in instance: it owns the DSP filter
// and the editor, puts "Bypass" in front of the filter's input parameters
// (index 0, the filter's parameter i - 1 at index i), runs the bypass manager
// and the output refresh clock, keeps the instance's MIDI controller and
// automation settings with the three flags that say whether it follows the
// global settings, owns the factory preset bank and the undo history, and
// hands the editor one record of connections to all of it.
//
// The host adapter builds its parameter objects and curve factories over
// GetInputParamsInfo, GetOutputParamsInfo and GetLock, then calls ConnectGUI
// once; SetSampleRate each time streaming starts. The state itself (written
// and read by CAudioPluginInternals) goes under GetLock, as do preset
// application and SetSampleRate; the curve hand-over shares the same lock.
//
// The editor and the plug-in model come from above the core's library: an
// instance may have no editor, and it has no model while the module installed
// no maker (the record's model is then null and the state's "model" part is
// written empty). The model is loaded and unloaded outside the core lock: it
// waits for the message-loop thread, which may write a parameter.
class CAudioPluginInternalsBase : public virtual Serialization::ISerializable {
 public:
  using IStaticSettings = Plugin::IStaticSettings;
  using TParamsInfo = DSP::IFilter::TParamsInfo;

  // The "inputParams" part of the state over the input parameter objects
  // (index 0, "Bypass", is not part of it):
  //   "paramCount" = number of filter parameters n, then "param0" ... "param(n-1)".
  // Reading goes over the parameters the plug-in has, whatever the stored
  // count: a stored value is always kept, a missing one gives the
  // parameter's default. Nothing is written or read when n is 0.
  class CInputParamsSerializer : public virtual Serialization::ISerializable {
   public:
    explicit CInputParamsSerializer(IInputParams* params) : m_pParams(params) {}

    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // ReadValues, then the parameters are set through their setters unless
    // the object was rejected; true only for a complete read.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // The values of parameters 1 to n into values (resized to n), without
    // touching the parameters. Rejected when "paramCount" or a value is there
    // but unreadable (or no finite number), or the count is negative or absurd;
    // partial when "paramCount" or a value is missing.
    EStateRead ReadValues(const Serialization::IReadDataStream& stream,
                          Core::TDynamicVector<float>& values) const;
    // Parameters 1 to n at their defaults.
    void GetDefaultValues(Core::TDynamicVector<float>& values) const;
    void ApplyValues(const Core::TDynamicVector<float>& values) const;

   private:
    int GetValueCount() const;

    IInputParams* m_pParams;  // not owned, may be null
  };

  // The product information, the editor and the filter may be null; the
  // filter and the editor become owned as the construction starts, so that a
  // construction that throws deletes them too. The static settings outlive
  // the core.
  CAudioPluginInternalsBase(DSP::IFilter* filter, IPluginGUI* gui,
                            const DataModel::Objects::IConstProductInfo* productInfo,
                            IStaticSettings& staticSettings, double outputRefreshRate);
  CAudioPluginInternalsBase(const CAudioPluginInternalsBase&) = delete;
  CAudioPluginInternalsBase& operator=(const CAudioPluginInternalsBase&) = delete;
  // Disconnects the editor, deletes it, then the filter, then the preset bank.
  ~CAudioPluginInternalsBase() override;

  // Output clock, bypass fade and filter at the stream's rate (under the lock).
  void SetSampleRate(bool resetParams, double sampleRate);

  // The copy given at construction, else the filter's, else an all-empty one.
  const DataModel::Objects::IConstProductInfo& GetProductInfo() const;

  // Fills the record of connections with the host adapter's objects (not
  // owned; they must outlive the core or the next ConnectGUI), loads the
  // plug-in model over it and hands it to the editor.
  void ConnectGUI(IInputParams* inputParams, IOutputParams* outputParams, IOutputCurves* outputCurves);
  // Tells the editor it is no longer connected and unloads the plug-in model.
  void DisconnectGUI();

  DSP::IFilter* GetFilter() const { return filter; }
  IPluginGUI* GetGUI() const { return gui; }
  // Null while the module installed no model maker.
  IAudioPluginModelHandle* GetAudioPluginModel() const { return pluginModel.get(); }
  DSP::CFilterBypassManager& GetBypassManager() { return bypassManager; }
  // "Bypass", then the filter's parameters.
  const TParamsInfo& GetInputParamsInfo() const { return inputParamsInfo; }
  TParamsInfo& GetInputParamsInfo() { return inputParamsInfo; }
  const TParamsInfo& GetOutputParamsInfo() const { return *outputParamsInfo; }
  TParamsInfo& GetOutputParamsInfo() { return *outputParamsInfo; }
  DSP::COutputDataSync& GetOutputSync() { return outputSync; }
  CMIDIController& GetMIDIController() { return midiController; }
  const CMIDIController& GetMIDIController() const { return midiController; }
  DataModel::CBool& GetMIDIInputDefault() { return midiInputDefault; }
  DataModel::CBool& GetMIDIOutputDefault() { return midiOutputDefault; }
  DataModel::CBool& GetAutomationOutputDefault() { return automationOutputDefault; }
  // The core lock (re-entrant).
  Core::ILock& GetLock() const { return lock; }
  IPresets& GetPresets() { return *presets; }
  Serialization::CIncrementalHistoryManager& GetHistory() { return history; }
  const IPluginGUIConnections& GetConnections() const { return connections; }
  // The connected input parameter objects, or null before ConnectGUI.
  IInputParams* GetInputParams() const { return connections.GetInputParams(); }
  // The loaded "factory.presets" (empty when it did not load).
  const Serialization::CXmlDataObject& GetFactoryPresetsDocument() const { return factoryPresetsDocument; }
  IStaticSettings& GetStaticSettings() const { return staticSettings; }

  // Copies under the lock: the editor's thread reads while a host thread may
  // apply a preset.
  Core::CCharString GetProgramName() const;
  void SetProgramName(const char* name);

 protected:
  // The global settings' change listeners.
  void OnInputCCDefaultsChanged();
  void OnOutputCCDefaultsChanged();
  void OnAutomationDefaultsChanged();
  void RemoveDefaultsListeners();

  using TBypassParamsInfo =
      CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;
  using TNoParamsInfo =
      CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

  DSP::IFilter* filter;
  IPluginGUI* gui;
  std::unique_ptr<IAudioPluginModelHandle> pluginModel;
  DSP::CFilterBypassManager bypassManager;
  // Stand-in for the lists of a core without filter.
  TNoParamsInfo noParamsInfo;
  TBypassParamsInfo bypassParamInfo;
  Containers::TVectorMux<DataModel::Objects::IConstParamInfo> inputParamsInfo;
  TParamsInfo* outputParamsInfo;  // the filter's, not owned
  CGUIConnections connections;
  std::unique_ptr<DataModel::Objects::CProductInfo> productInfo;
  CMIDIController midiController;
  DataModel::CBool midiInputDefault;
  DataModel::CBool midiOutputDefault;
  DataModel::CBool automationOutputDefault;
  Serialization::CXmlDataObject factoryPresetsDocument;
  Core::CCharString programName;
  Serialization::CIncrementalHistoryManager history;
  IStaticSettings& staticSettings;
  mutable System::CCriticalSection lock;
  Core::TCommand<CAudioPluginInternalsBase> inputDefaultsListener;
  Core::TCommand<CAudioPluginInternalsBase> outputDefaultsListener;
  Core::TCommand<CAudioPluginInternalsBase> automationDefaultsListener;
  DSP::COutputDataSync outputSync;
  std::unique_ptr<IPresets> presets;
};

}  // namespace Vexa::Audio::Plugin
