#pragma once

#include "Audio/Plugin/IPluginGUIConnections.h"
#include "Core/ICommand.h"
#include "SkinEngine/ISkinModel.h"
#include "SkinEngine/ISkinModelExposure.h"

namespace Vexa::Audio::Plugin {

// Offers the plug-in's objects to one skin (or model file) under fixed names,
// creating only what the exposure reports as used (everything without one):
//   "dsp.input%d", "dsp.output%d", "dsp.output_curve%d" and their ".paused"
//     flags: timer proxies of the core's parameters and output curves;
//   "midi.last_message" (always, when there is a MIDI controller; its
//     refresh time), ".channel" and ".cc";
//   "midi.input%d." and "midi.output%d." + "channel", "cc", "min", "max",
//     "enabled": the MIDI controller settings of each parameter.
// Everything is owned by the model and ends with it. The state and edited
// commands follow every input proxy, the MIDI-input (output) command every
// input (output) setting proxy; each may be null. Nothing at all without an
// input list; no "midi." objects without a MIDI controller. Runs on the
// model's thread, after the pre-parse and before the parse.
void RegisterPluginSkinObjects(const IPluginGUIConnections& connections, SkinEngine::ISkinModel& model,
                               const SkinEngine::ISkinModelExposure* exposure, Core::ICommand* stateCommand,
                               Core::ICommand* editedCommand, Core::ICommand* midiInputCommand,
                               Core::ICommand* midiOutputCommand);

}  // namespace Vexa::Audio::Plugin
