/*
 * Holds the pointers through which an editor reaches the parts of a plug-in instance, and answers
 * each interface getter straight from the matching field. The owner fills the fields directly or
 * copies them from another source; readers go through the interface. Nothing is locked or
 * announced, so the fields have to be filled before readers ask for them.
 */
#pragma once

#include "Audio/Plugin/IPluginGUIConnections.h"

namespace Vexa::Audio::Plugin {

// The plain record behind IPluginGUIConnections: one pointer per getter, all
// null at first, filled by their owner. Nothing is owned.
class CGUIConnections : public virtual IPluginGUIConnections {
 public:
  CGUIConnections() = default;
  ~CGUIConnections() override = default;

  // Takes every getter's answer of the source, or nulls every field.
  void CopyFrom(const IPluginGUIConnections* source);

  // A const record does not mean const parts: apart from the product info, the process info and
  // the data path, the getters hand out objects that the caller may change.
  const DataModel::Objects::IConstProductInfo* GetProductInfo() const override { return productInfo; }
  const DSP::IProcessInfo* GetProcessInfo() const override { return processInfo; }
  IInputParams* GetInputParams() const override { return inputParams; }
  IOutputParams* GetOutputParams() const override { return outputParams; }
  IOutputCurves* GetOutputCurves() const override { return outputCurves; }
  IAudioPluginModel* GetAudioPluginModel() const override { return audioPluginModel; }
  Serialization::ISerializable* GetPluginState() const override { return pluginState; }
  Serialization::IHistoryManager* GetHistoryManager() const override { return historyManager; }
  IMIDIController* GetMIDIController() const override { return midiController; }
  IAudioPluginDefaultSettings* GetDefaultSettings() const override { return defaultSettings; }
  DataModel::IBool* GetMIDIInputDefault() const override { return midiInputDefault; }
  DataModel::IBool* GetMIDIOutputDefault() const override { return midiOutputDefault; }
  DataModel::IBool* GetAutomationOutputDefault() const override { return automationOutputDefault; }
  IPresets* GetPresets() const override { return presets; }
  const IAudioPluginDataPath* GetDataPath() const override { return dataPath; }

  // A new field needs its getter and also its line in CopyFrom, otherwise copies leave it as it
  // was. A null field means that the part is not connected, so users have to test what a getter
  // returns.
  const DataModel::Objects::IConstProductInfo* productInfo = nullptr;
  const DSP::IProcessInfo* processInfo = nullptr;
  IInputParams* inputParams = nullptr;
  IOutputParams* outputParams = nullptr;
  IOutputCurves* outputCurves = nullptr;
  IAudioPluginModel* audioPluginModel = nullptr;
  Serialization::ISerializable* pluginState = nullptr;
  Serialization::IHistoryManager* historyManager = nullptr;
  IMIDIController* midiController = nullptr;
  IAudioPluginDefaultSettings* defaultSettings = nullptr;
  DataModel::IBool* midiInputDefault = nullptr;
  DataModel::IBool* midiOutputDefault = nullptr;
  DataModel::IBool* automationOutputDefault = nullptr;
  const IAudioPluginDataPath* dataPath = nullptr;
  IPresets* presets = nullptr;
};

}  // namespace Vexa::Audio::Plugin
