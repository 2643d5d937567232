/*
 * Keeps the settings shared by plug-in instances in memory and moves them to and from one XML
 * file. InitDefaultSettings comes first: it sizes the lists, fills them with defaults and ends in
 * Load, which resets everything to the defaults and lays the file's values over them. Setters and
 * getters then copy whole groups under that group's lock, and Save writes the groups out one after
 * another. The flag m_keepFile links both sides: a failed Load sets it, Save obeys it, and a
 * setter that changes something clears it.
 */
#include "Audio/Plugin/CAudioPluginDefaultSettings.h"

#include <cmath>

#include "Audio/Plugin/SettingsHelpers.h"
#include "Core/CAutoLock.h"
#include "CoreUtilities/FileHelpers.h"
#include "CoreUtilities/PathHelpers.h"
#include "Serialization/CXmlDataObject.h"
#include "Serialization/TVectorSerializer.h"

namespace Vexa::Audio::Plugin {

namespace {

// Serialize writes this number; DeSerialize takes the automation list from the stream only when it
// finds 2 or more.
const int kVersion = 2;
const char* const kRootName = "GlobalSettings";
const char* const kItemPrefix = "item";

// Input lists up to this size map parameter i to CC number i on any channel.
const int kDirectInputCount = 128;

// One settings list in the stored form of its items, under the list's lock.
template <class V>
bool WriteLocked(Serialization::IWriteDataStream& stream, System::CCriticalSection& lock, const V& items,
                 const char* key) {
  // Held for the whole list, so a setter on another thread cannot change items between two writes.
  Core::CAutoLock hold(&lock);
  return Serialization::WriteVector(stream, items, key, kItemPrefix);
}
template <class V>
bool ReadLocked(const Serialization::IReadDataStream& stream, System::CCriticalSection& lock, V& items,
                const char* key) {
  Core::CAutoLock hold(&lock);
  return Serialization::ReadVector(stream, items, key, kItemPrefix);
}

char* NewCopy(const char* text) {
  Core::CCharString copy(text);
  return copy.Duplicate();
}

// D for a default skin file D\Skins\default.xml.
Core::CCharString GetFolderTwoLevelsUp(const char* file) {
  Core::CCharString folder;
  folder.Attach(CoreUtilities::GetFolderPath(file));  // "D\Skins\"
  if (folder.GetLength() == 0) return folder;
  // The trailing separator has to go first, or the second GetFolderPath would return the same
  // folder instead of its parent.
  folder.Truncate(folder.GetLength() - 1);
  folder.Attach(CoreUtilities::GetFolderPath(folder.GetText()));  // "D\"
  if (folder.GetLength() > 0) folder.Truncate(folder.GetLength() - 1);
  return folder;
}

// A path that starts at a root (a POSIX path, or the current drive's root on
// Windows) is no path relative to the data folder either.
bool IsRelativePath(const char* path) {
  // The empty test comes first, so an empty path stays empty instead of turning into the data
  // folder.
  return path[0] != '\0' && path[0] != '\\' && path[0] != '/' && !CoreUtilities::IsAbsolutePath(path);
}

// One CC default, off, over the range of parameter i.
void SetDefault(IMIDICCSetting& setting, int channel, int number, const CParamsInfo& infos, int i) {
  setting.SetChannel(channel);
  setting.Enable(false);
  setting.SetCCNumber(number);
  setting.SetMin(infos.GetAt(i)->GetMin());
  setting.SetMax(infos.GetAt(i)->GetMax());
}

// Sequence form of the CC defaults: from the given channel and CC number
// onwards, 128 numbers per channel, channels 1 to 16 round.
void ApplySequence(IMIDICCSettings& settings, const CParamsInfo& infos, int count, int firstNumber) {
  // With firstNumber 0, item 127 gets channel 1 CC 127, item 128 channel 2 CC 0 and item 199
  // channel 2 CC 71. After 16 * 128 = 2048 items the assignments repeat from the start.
  int channel = 1;
  int number = firstNumber;
  for (int i = 0; i < count; ++i) {
    SetDefault(*settings.GetAt(i), channel, number, infos, i);
    if (++number == kMIDICCNumberCount) {
      number = 0;
      if (++channel > kMIDIChannelCount) channel = 1;
    }
  }
}

// A caller's list may be shorter or longer than the descriptions. The smaller count keeps GetAt in
// range on both, and surplus items stay untouched.
int MinCount(const Containers::IConstCount& first, const Containers::IConstCount& second) {
  return first.GetCount() < second.GetCount() ? first.GetCount() : second.GetCount();
}

}  // namespace

// Members are initialised in the order of their declaration, and m_skinFile is declared before
// m_dataPath, so the initialisers read the parameter and not the member.
CAudioPluginDefaultSettings::CAudioPluginDefaultSettings(const IAudioPluginDataPath& dataPath,
                                                         const char* dataFolder)
    : m_skinFile(dataPath.GetDefaultSkinFile()),
      m_dataPath(dataPath),
      m_dataFolder(dataFolder ? Core::CCharString(dataFolder)
                              : GetFolderTwoLevelsUp(dataPath.GetDefaultSkinFile())) {}

CAudioPluginDefaultSettings::~CAudioPluginDefaultSettings() = default;

const char* CAudioPluginDefaultSettings::GetTypeID() const {
  return Core::GetIdentifier<CAudioPluginDefaultSettings>();
}

double CAudioPluginDefaultSettings::GetOutputRefreshRate() const { return m_outputRefreshRate.load(); }

void CAudioPluginDefaultSettings::SetDefaultOutputRefreshRate(double rate) {
  m_defaultOutputRefreshRate.store(rate);
}

double CAudioPluginDefaultSettings::GetDefaultOutputRefreshRate() const {
  return m_defaultOutputRefreshRate.load();
}

void CAudioPluginDefaultSettings::InitDefaultSettings(const IConstParamsInfo& inputs,
                                                      const IConstParamsInfo& outputs) {
  {
    Core::CAutoLock lock(&m_inputLock);
    // The descriptions must be in place before the defaults are applied, because they supply both
    // the item count and each item's range.
    m_inputParamsInfo.CopyFrom(inputs);
    m_inputCCSettings.GetVector().SetSize(inputs.GetCount(), true);
    ApplyInputCCSettings(m_inputCCSettings);
  }
  {
    Core::CAutoLock lock(&m_outputLock);
    m_outputParamsInfo.CopyFrom(outputs);
    m_outputCCSettings.GetVector().SetSize(outputs.GetCount(), true);
    ApplyOutputCCSettings(m_outputCCSettings);
  }
  {
    Core::CAutoLock lock(&m_automationLock);
    m_automationSettings.GetVector().SetSize(outputs.GetCount(), true);
    ApplyOutputAutomationSettings(m_automationSettings);
  }
  // Called with no group lock held: Load takes the file lock first and the group locks inside it.
  // Without a settings path it returns at once, and the defaults applied above remain.
  Load();
}

// Returns a copy made under the lock, so the text stays valid when another Load replaces the
// message.
Core::CCharString CAudioPluginDefaultSettings::GetLoadProblem() const {
  Core::CAutoLock lock(&m_fileLock);
  return m_loadProblem;
}

// Load calls this with the file lock held, which guards m_loadProblem. The reason lands in
// mid-sentence, so it starts in lower case and has no full stop.
void CAudioPluginDefaultSettings::SetLoadProblem(const char* path, const char* reason) {
  m_loadProblem.Assign("The global settings file \"");
  m_loadProblem.Append(path);
  m_loadProblem.Append("\" ");
  m_loadProblem.Append(reason);
  m_loadProblem.Append(". The factory settings are used, and the file is kept until a setting is changed.");
  m_keepFile.store(true);
}

void CAudioPluginDefaultSettings::ApplyFactoryDefaults() {
  {
    Core::CAutoLock lock(&m_skinLock);
    m_skinFile.Assign(m_dataPath.GetDefaultSkinFile());
  }
  {
    Core::CAutoLock lock(&m_inputLock);
    ApplyInputCCSettings(m_inputCCSettings);
  }
  {
    Core::CAutoLock lock(&m_outputLock);
    ApplyOutputCCSettings(m_outputCCSettings);
  }
  {
    Core::CAutoLock lock(&m_automationLock);
    ApplyOutputAutomationSettings(m_automationSettings);
  }
  // A default rate set before Load becomes current here, and the file's own rate may still replace
  // it.
  m_outputRefreshRate.store(m_defaultOutputRefreshRate.load());
}

bool CAudioPluginDefaultSettings::Load() {
  Core::CAutoLock lock(&m_fileLock);
  const char* path = m_dataPath.GetGlobalSettingsFile();
  // Having no path counts as success here and leaves the current values alone, while Save reports
  // false for it.
  if (!path || !*path) return true;
  ApplyFactoryDefaults();
  m_loadProblem.Assign("");
  // Protection is decided afresh on each Load, so a file that has been repaired can be saved
  // again.
  m_keepFile.store(false);
  // No file yet: the first run, nothing to report.
  if (!CoreUtilities::FileExists(path)) return true;

  Serialization::CXmlDataObject document(kRootName);
  if (!document.LoadFile(path)) {
    SetLoadProblem(path, "could not be read (it is damaged or cut short)");
    return false;
  }
  // A file without "version" is read with the rules of the first versions;
  // only one without any settings key is taken for another document.
  static const char* const kSettingsKeys[] = {
      "version",          "skinFile", "inputCCSettings", "outputCCSettings", "outputAutomationSettings",
      "outputRefreshRate"};
  bool holdsSettings = false;
  for (const char* key : kSettingsKeys) holdsSettings = holdsSettings || document.HasValue(key);
  if (!holdsSettings) {
    SetLoadProblem(path, "holds no settings");
    return false;
  }
  // Keys missing or unreadable keep the factory defaults applied above.
  DeSerialize(document);
  // The result of DeSerialize is not used: a file with some keys missing counts as loaded, and the
  // next Save may replace it.
  return true;
}

bool CAudioPluginDefaultSettings::Save() {
  Core::CAutoLock lock(&m_fileLock);
  const char* path = m_dataPath.GetGlobalSettingsFile();
  if (!path || !*path) return false;
  if (m_keepFile.load()) return true;

  Serialization::CXmlDataObject document(kRootName);
  // The document is complete in memory before the file is touched, so a failure here leaves the
  // old file as it was.
  if (!Serialize(document)) return false;
  return SaveDocumentReplacing(document, path);
}

void CAudioPluginDefaultSettings::SetSkinFile(const char* path) {
  Core::CAutoLock lock(&m_skinLock);
  // Setting the same path again is no change, so a protected file stays protected.
  if (m_skinFile.IsEqual(path)) return;
  m_skinFile.Assign(path);
  // The flag is atomic because setters clear it under a group lock. Taking the file lock here
  // would reverse the lock order.
  m_keepFile.store(false);
}

void CAudioPluginDefaultSettings::SetInputCCSettings(const IConstMIDICCSettings& settings) {
  Core::CAutoLock lock(&m_inputLock);
  // Only a true result from the copy ends the file's protection, but the event fires either way.
  if (CopyMIDICCSettings(settings, m_inputCCSettings)) m_keepFile.store(false);
  m_inputEvent.Notify();
}

void CAudioPluginDefaultSettings::SetOutputCCSettings(const IConstMIDICCSettings& settings) {
  Core::CAutoLock lock(&m_outputLock);
  if (CopyMIDICCSettings(settings, m_outputCCSettings)) m_keepFile.store(false);
  m_outputEvent.Notify();
}

void CAudioPluginDefaultSettings::SetOutputAutomationSettings(const IConstAutomationSettings& settings) {
  Core::CAutoLock lock(&m_automationLock);
  if (CopyAutomationSettings(settings, m_automationSettings)) m_keepFile.store(false);
  m_automationEvent.Notify();
}

void CAudioPluginDefaultSettings::GetSkinFile(char** out) const {
  if (!out) return;
  Core::CAutoLock lock(&m_skinLock);
  *out = m_skinFile.Duplicate();
}

void CAudioPluginDefaultSettings::GetInputCCSettings(IMIDICCSettings& settings) const {
  // A listener reading the settings during Notify enters this lock again on the same thread, so
  // the lock has to be re-entrant.
  Core::CAutoLock lock(&m_inputLock);
  CopyMIDICCSettings(m_inputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputCCSettings(IMIDICCSettings& settings) const {
  Core::CAutoLock lock(&m_outputLock);
  CopyMIDICCSettings(m_outputCCSettings, settings);
}

void CAudioPluginDefaultSettings::GetOutputAutomationSettings(IAutomationSettings& settings) const {
  Core::CAutoLock lock(&m_automationLock);
  CopyAutomationSettings(m_automationSettings, settings);
}

void CAudioPluginDefaultSettings::GetDefaultSkinFile(char** out) const {
  if (out) *out = NewCopy(m_dataPath.GetDefaultSkinFile());
}

void CAudioPluginDefaultSettings::ApplyInputCCSettings(IMIDICCSettings& settings) const {
  const int count = MinCount(settings, m_inputParamsInfo);
  // CC numbers end at 127, so one more item changes the scheme for the whole list: with 128 items,
  // item 0 listens on any channel, with 129 it is tied to channel 1 and item 128 gets channel 2 CC
  // 0.
  if (count > kDirectInputCount) {
    ApplySequence(settings, m_inputParamsInfo, count, 0);
    return;
  }
  for (int i = 0; i < count; ++i) SetDefault(*settings.GetAt(i), kMIDIAnyChannel, i, m_inputParamsInfo, i);
}

void CAudioPluginDefaultSettings::ApplyOutputCCSettings(IMIDICCSettings& settings) const {
  // Starting at CC 1, item 0 gets channel 1 CC 1, item 126 gets CC 127 and item 127 moves on to
  // channel 2 CC 0.
  ApplySequence(settings, m_outputParamsInfo, MinCount(settings, m_outputParamsInfo), 1);
}

void CAudioPluginDefaultSettings::ApplyOutputAutomationSettings(IAutomationSettings& settings) const {
  const int count = MinCount(settings, m_outputParamsInfo);
  for (int i = 0; i < count; ++i) settings.GetAt(i)->Enable(false);
}

bool CAudioPluginDefaultSettings::Serialize(Serialization::IWriteDataStream& stream) const {
  bool result = stream.WriteInt("version", kVersion);
  {
    Core::CAutoLock lock(&m_skinLock);
    // Works on a copy, because m_skinFile itself keeps the full path. With data folder D,
    // D\Skins\a.xml is stored as Skins\a.xml.
    Core::CCharString skin(m_skinFile);
    CoreUtilities::MakeRelativePath(skin, m_dataFolder.GetText());
    result = stream.WriteString("skinFile", skin.GetText()) && result;
  }
  // The write stands left of && so that it still runs after an earlier failure. Each list is
  // locked by itself, so no two group locks are held together.
  result = WriteLocked(stream, m_inputLock, m_inputCCSettings.GetVector(), "inputCCSettings") && result;
  result = WriteLocked(stream, m_outputLock, m_outputCCSettings.GetVector(), "outputCCSettings") && result;
  result =
      WriteLocked(stream, m_automationLock, m_automationSettings.GetVector(), "outputAutomationSettings") &&
      result;
  return result;
}

bool CAudioPluginDefaultSettings::DeSerialize(const Serialization::IReadDataStream& stream) {
  // Stays 0 when the key is missing, which leads to the same branch below as version 1 and makes
  // the result false.
  int version = 0;
  bool result = stream.ReadInt("version", version);

  char* text = nullptr;
  if (stream.ReadString("skinFile", text)) {
    Core::CCharString skin;
    skin.Attach(text);
    // The full path is worked out before the lock is taken, which then covers only the assignment.
    if (IsRelativePath(skin.GetText())) CoreUtilities::MakeAbsolutePath(skin, m_dataFolder.GetText());
    Core::CAutoLock lock(&m_skinLock);
    m_skinFile.Assign(skin.GetText());
  } else {
    result = false;
  }
  result = ReadLocked(stream, m_inputLock, m_inputCCSettings.GetVector(), "inputCCSettings") && result;
  result = ReadLocked(stream, m_outputLock, m_outputCCSettings.GetVector(), "outputCCSettings") && result;
  // Such a file gets all automation items disabled, even if it holds an automation list.
  if (version < 2) {
    Core::CAutoLock lock(&m_automationLock);
    ApplyOutputAutomationSettings(m_automationSettings);
  } else {
    result =
        ReadLocked(stream, m_automationLock, m_automationSettings.GetVector(), "outputAutomationSettings") &&
        result;
  }
  // A rate that is no number or negative would break the refresh period.
  double rate = 0.0;
  // A missing or refused rate keeps the one set before and does not make the result false; 0 is
  // accepted.
  if (stream.ReadDouble("outputRefreshRate", rate) && std::isfinite(rate) && rate >= 0.0)
    m_outputRefreshRate.store(rate);
  return result;
}

}  // namespace Vexa::Audio::Plugin
