/*
 * Refills the whole record from another connections object, or empties it when there is none. Only
 * pointers are copied, so the objects behind them must stay alive for as long as this record is
 * read.
 */
#include "Audio/Plugin/CGUIConnections.h"

namespace Vexa::Audio::Plugin {

void CGUIConnections::CopyFrom(const IPluginGUIConnections* source) {
  // The reset assigns a fresh record, so a field with a null initialiser is cleared without a line
  // of its own.
  if (!source) {
    *this = CGUIConnections();
    return;
  }
  productInfo = source->GetProductInfo();
  processInfo = source->GetProcessInfo();
  inputParams = source->GetInputParams();
  outputParams = source->GetOutputParams();
  outputCurves = source->GetOutputCurves();
  audioPluginModel = source->GetAudioPluginModel();
  pluginState = source->GetPluginState();
  historyManager = source->GetHistoryManager();
  midiController = source->GetMIDIController();
  defaultSettings = source->GetDefaultSettings();
  midiInputDefault = source->GetMIDIInputDefault();
  midiOutputDefault = source->GetMIDIOutputDefault();
  automationOutputDefault = source->GetAutomationOutputDefault();
  dataPath = source->GetDataPath();
  presets = source->GetPresets();
}

}  // namespace Vexa::Audio::Plugin
