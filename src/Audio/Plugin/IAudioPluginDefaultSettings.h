#pragma once

#include "Audio/Plugin/IMIDIController.h"
#include "Core/IEventProvider.h"

namespace Vexa::Audio::Plugin {

// The process-wide defaults every plug-in instance starts from and may follow:
// the skin, the input and output CC settings and the automation settings,
// kept in the user's "global.pref". Four groups (input CC, output CC,
// automation, skin), each under its own lock; copies in and out go through the
// items' setters over the first min(count) items, so changed items fire their
// own events. Any thread may call.
class IAudioPluginDefaultSettings {
 public:
  // Factory defaults, then "global.pref" over them. False when the file exists
  // but could not be read as settings; the defaults stand then.
  virtual bool Load() = 0;
  // Writes "global.pref" (through a temporary file replacing it); false when
  // nothing could be written.
  virtual bool Save() = 0;

  // Fires no event.
  virtual void SetSkinFile(const char* path) = 0;
  // Copy into the defaults, then fire the group's event (under its lock).
  virtual void SetInputCCSettings(const IConstMIDICCSettings& settings) = 0;
  virtual void SetOutputCCSettings(const IConstMIDICCSettings& settings) = 0;
  virtual void SetOutputAutomationSettings(const IConstAutomationSettings& settings) = 0;

  // A new copy (delete[]) of the skin path; nothing when out is null.
  virtual void GetSkinFile(char** out) const = 0;
  // Copy the defaults into the given list.
  virtual void GetInputCCSettings(IMIDICCSettings& settings) const = 0;
  virtual void GetOutputCCSettings(IMIDICCSettings& settings) const = 0;
  virtual void GetOutputAutomationSettings(IAutomationSettings& settings) const = 0;
  // A new copy (delete[]) of the data path's default skin file.
  virtual void GetDefaultSkinFile(char** out) const = 0;

  // Write the factory defaults into the given list.
  virtual void ApplyInputCCSettings(IMIDICCSettings& settings) const = 0;
  virtual void ApplyOutputCCSettings(IMIDICCSettings& settings) const = 0;
  virtual void ApplyOutputAutomationSettings(IAutomationSettings& settings) const = 0;

  virtual Core::IEventProvider& GetInputCCSettingsChangedEvent() = 0;
  virtual Core::IEventProvider& GetOutputCCSettingsChangedEvent() = 0;
  virtual Core::IEventProvider& GetOutputAutomationSettingsChangedEvent() = 0;
  // Nothing here fires it.
  virtual Core::IEventProvider& GetSkinFileChangedEvent() = 0;

  virtual ~IAudioPluginDefaultSettings() = default;
};

}  // namespace Vexa::Audio::Plugin
