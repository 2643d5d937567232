#pragma once

#include "Audio/Plugin/CAudioPluginInternalsBase.h"

namespace Vexa::Audio::Plugin {

struct CAudioPluginStateImage;

// The plug-in core with its persistent state: the "Preset" data object of
// host projects, preset files, undo snapshots and factory presets. Keys in
// order:
//   "version" (2), "progName",
//   "bypass" and "inputParams" (only once the input parameters are connected),
//   "MIDIInputDefault", "MIDIInputSettings" (only when the flag is false),
//   "MIDIOutputDefault", "MIDIOutputSettings" (likewise),
//   "GUI" (the editor's part; empty without editor), "model" (empty for now),
//   "AutomationOutputDefault", "AutomationOutputSettings" (likewise).
// The settings lists are "settingCount" and "setting0", "setting1", ... .
//
// Reading is all or something, never a torn state:
// - rejected, with nothing changed and no event: a value present with the
//   wrong type (or a number that is not finite) anywhere, also inside the
//   items of the settings lists, a stored count that is negative or absurd,
//   and for the document entries a root element other than "Preset";
// - otherwise everything is applied, missing parts taking their defaults
//   (program name "Default", Bypass 0, a filter parameter its default, a flag
//   true, settings the global defaults, the editor its own defaults), and the
//   read is partial when any part was missing or could not be read.
// A state without "version" or with a version below 2 restores the
// automation settings from the global defaults; one of a later version is
// read for the keys this version knows. Stored parameter values are kept
// when "paramCount" is missing. Without an editor the "GUI" part is skipped
// whatever it holds.
// Writing and reading take the core lock, but never hold it while the
// editor's part is written or read: the editor waits for the GUI thread
// there, and that thread takes the core lock to write a parameter.
class CAudioPluginInternals : public CAudioPluginInternalsBase {
 public:
  static const char* const kStateRootName;
  static const int kStateVersion = 2;

  // With the process-wide configuration (data paths and global settings).
  CAudioPluginInternals(DSP::IFilter* filter, IPluginGUI* gui,
                        const DataModel::Objects::IConstProductInfo* productInfo, double outputRefreshRate);
  // With a configuration of the caller's (other hosts, tests).
  CAudioPluginInternals(DSP::IFilter* filter, IPluginGUI* gui,
                        const DataModel::Objects::IConstProductInfo* productInfo,
                        IStaticSettings& staticSettings, double outputRefreshRate);
  ~CAudioPluginInternals() override;

  // Every key is written even after a failed one; true when all were.
  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  // True whenever the state was applied, missing parts included (see ReadState).
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  EStateRead ReadState(const Serialization::IReadDataStream& stream);

  // The state as an XML document with root "Preset": as one line of text
  // (delete[]), or as a file, written beside the target and moved over it so
  // that a failed write leaves the old file.
  bool WriteStateText(char*& text) const;
  bool SaveStateFile(const char* path) const;
  // Rejected as well when the text or file is no XML document.
  EStateRead ReadStateText(const char* text, int length);
  EStateRead LoadStateFile(const char* path);

 private:
  // Everything the state holds, checked, without touching the instance.
  EStateRead GatherState(const Serialization::IReadDataStream& stream, CAudioPluginStateImage& image) const;
  // The core's own parts (under the core lock), then the editor's (without it).
  EStateRead ApplyState(const CAudioPluginStateImage& image);
  EStateRead ApplyGUIState(const Serialization::IReadDataStream& stream, const CAudioPluginStateImage& image);
  void ApplyModelState(const Serialization::IReadDataStream& stream);
};

}  // namespace Vexa::Audio::Plugin
