#pragma once

#include <atomic>

#include "Audio/Plugin/CMIDIController.h"
#include "Audio/Plugin/IAudioPluginDataPath.h"
#include "Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Core/CCharString.h"
#include "Core/TIdentifier.h"
#include "CoreUtilities/TDynamicCollection.h"
#include "DataModel/Objects/CParamInfo.h"
#include "Serialization/ITypeSerializable.h"
#include "System/CCriticalSection.h"
#include "System/CMTEventProvider.h"

namespace Vexa::Audio::Plugin {

using IConstParamsInfo = Containers::TIConstVector<DataModel::Objects::IConstParamInfo>;
using CParamsInfo =
    CoreUtilities::TDynamicCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo>;

// The global settings behind "global.pref", an XML document with root
// "GlobalSettings" (any root is read):
//   "version" 2; "skinFile" (relative to the data folder when inside it);
//   "inputCCSettings", "outputCCSettings", "outputAutomationSettings": lists of
//   "itemCount" and "item0", "item1", ... ; "outputRefreshRate" is read, never
//   written. A file without "version" is read as a version 1 file (automation
//   settings from the factory defaults).
// The user's file is protected: when it exists but cannot be read (cut short,
// not XML, not a settings file), the factory defaults stand, GetLoadProblem
// tells why, and Save leaves the file alone until a setter changes a setting.
// Saving writes "global.pref.tmp" beside the file and moves it over the file,
// so a crash leaves the old file or the new one.
//
// Lock order: the file lock (Load, Save) before the group locks. Group events
// fire with their lock held; their listeners may read the settings but must
// not call Load or Save.
class CAudioPluginDefaultSettings : public virtual IAudioPluginDefaultSettings,
                                    public virtual Serialization::ITypeSerializable {
 public:
  // The data path is not owned and outlives the settings. The data folder D
  // makes the skin path relative; without one it is taken as the folder two
  // levels above the default skin file (D\Skins\default.xml).
  explicit CAudioPluginDefaultSettings(const IAudioPluginDataPath& dataPath,
                                       const char* dataFolder = nullptr);
  CAudioPluginDefaultSettings(const CAudioPluginDefaultSettings&) = delete;
  CAudioPluginDefaultSettings& operator=(const CAudioPluginDefaultSettings&) = delete;
  ~CAudioPluginDefaultSettings() override;

  const char* GetTypeID() const override;
  // The current global rate (refreshes per second).
  virtual double GetOutputRefreshRate() const;
  // Only the default rate, which the next Load makes current.
  virtual void SetDefaultOutputRefreshRate(double rate);
  virtual double GetDefaultOutputRefreshRate() const;

  // Sizes the lists to the descriptions (copied), applies the factory
  // defaults and loads "global.pref". The configuration calls it once.
  void InitDefaultSettings(const IConstParamsInfo& inputs, const IConstParamsInfo& outputs);
  // "" when the last Load found nothing wrong, else what it found.
  Core::CCharString GetLoadProblem() const;
  const char* GetDataFolder() const { return m_dataFolder.GetText(); }

  bool Load() override;
  // True also when the protected file was kept because nothing was changed.
  bool Save() override;

  void SetSkinFile(const char* path) override;
  void SetInputCCSettings(const IConstMIDICCSettings& settings) override;
  void SetOutputCCSettings(const IConstMIDICCSettings& settings) override;
  void SetOutputAutomationSettings(const IConstAutomationSettings& settings) override;

  void GetSkinFile(char** out) const override;
  void GetInputCCSettings(IMIDICCSettings& settings) const override;
  void GetOutputCCSettings(IMIDICCSettings& settings) const override;
  void GetOutputAutomationSettings(IAutomationSettings& settings) const override;
  void GetDefaultSkinFile(char** out) const override;

  // Input, n <= 128 items: channel 0, CC number i. More: channel 1 CC 0, then
  // on in sequence (CC 128 wraps to 0 on the next channel, channel 17 to 1).
  // Output: always the sequence, from channel 1 CC 1. Both disable every item
  // and take min and max from the descriptions; the curve stays.
  void ApplyInputCCSettings(IMIDICCSettings& settings) const override;
  void ApplyOutputCCSettings(IMIDICCSettings& settings) const override;
  // Disables every item.
  void ApplyOutputAutomationSettings(IAutomationSettings& settings) const override;

  Core::IEventProvider& GetInputCCSettingsChangedEvent() override { return m_inputEvent; }
  Core::IEventProvider& GetOutputCCSettingsChangedEvent() override { return m_outputEvent; }
  Core::IEventProvider& GetOutputAutomationSettingsChangedEvent() override { return m_automationEvent; }
  Core::IEventProvider& GetSkinFileChangedEvent() override { return m_skinEvent; }

  bool Serialize(Serialization::IWriteDataStream& stream) const override;
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;

 private:
  void ApplyFactoryDefaults();
  void SetLoadProblem(const char* path, const char* reason);

  CMIDICCSettings m_inputCCSettings;
  CMIDICCSettings m_outputCCSettings;
  CAutomationSettings m_automationSettings;
  Core::CCharString m_skinFile;
  const IAudioPluginDataPath& m_dataPath;
  System::CMTEventProvider m_inputEvent;
  System::CMTEventProvider m_outputEvent;
  System::CMTEventProvider m_automationEvent;
  System::CMTEventProvider m_skinEvent;
  CParamsInfo m_inputParamsInfo;
  CParamsInfo m_outputParamsInfo;
  mutable System::CCriticalSection m_inputLock;
  mutable System::CCriticalSection m_outputLock;
  mutable System::CCriticalSection m_automationLock;
  mutable System::CCriticalSection m_skinLock;
  Core::CCharString m_dataFolder;
  std::atomic<double> m_outputRefreshRate{20.0};
  std::atomic<double> m_defaultOutputRefreshRate{20.0};

  // Load and Save, and the state they share.
  mutable System::CCriticalSection m_fileLock;
  Core::CCharString m_loadProblem;
  // Set while the user's unreadable file must not be replaced.
  std::atomic<bool> m_keepFile{false};
};

}  // namespace Vexa::Audio::Plugin

VEXA_IDENTIFIER(Vexa::Audio::Plugin::CAudioPluginDefaultSettings, "{E3E4C470-BBE8-4383-BC84-49C4C2313F9E}")
