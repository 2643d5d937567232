#include "Audio/Plugin/CAudioPluginInternals.h"

#include <tinyxml.h>

#include <cmath>
#include <cstring>
#include <iterator>

#include "Audio/Plugin/SettingsHelpers.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "Core/CAutoLock.h"
#include "Serialization/CEntryProbe.h"
#include "Serialization/CMemDataObject.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "Serialization/IndexedKeys.h"
#include "Serialization/TVectorSerializer.h"

namespace Vexa::Audio::Plugin {

const char* const CAudioPluginInternals::kStateRootName = "Preset";

namespace {

const char* const kSettingPrefix = "setting";

EStateRead Worse(EStateRead first, EStateRead second) { return first > second ? first : second; }

// How one key of the state was found.
enum EKey { kKeyRead, kKeyMissing, kKeyBroken };

EKey Classify(bool read, const Serialization::IReadDataStream& stream, const char* key) {
  if (read) return kKeyRead;
  return HasStoredEntry(stream, key) ? kKeyBroken : kKeyMissing;
}

EKey ReadIntKey(const Serialization::IReadDataStream& stream, const char* key, int& value) {
  return Classify(stream.ReadInt(key, value), stream, key);
}

EKey ReadBoolKey(const Serialization::IReadDataStream& stream, const char* key, bool& value) {
  return Classify(stream.ReadBool(key, value), stream, key);
}

// No writer stores a number that is not finite: such a value is damage.
EKey ReadFloatKey(const Serialization::IReadDataStream& stream, const char* key, float& value) {
  float read = 0.f;
  const EKey found = Classify(stream.ReadFloat(key, read), stream, key);
  if (found != kKeyRead) return found;
  if (!std::isfinite(read)) return kKeyBroken;
  value = read;
  return kKeyRead;
}

EKey ReadStringKey(const Serialization::IReadDataStream& stream, const char* key, Core::CCharString& value) {
  char* text = nullptr;
  if (!stream.ReadString(key, text)) return Classify(false, stream, key);
  value.Attach(text);
  return kKeyRead;
}

// kKeyRead when there is a nested object under the key (readResult then
// holds the reader's answer). An XML element that holds a text where an
// object belongs reads as an object without keys: it is a value of the wrong
// type all the same.
EKey ReadObjectKey(const Serialization::IReadDataStream& stream, const char* key,
                   Serialization::IDeSerialize& reader, bool& readResult) {
  char* text = nullptr;
  if (stream.ReadString(key, text)) {
    const bool holdsText = text && *text;
    delete[] text;
    if (holdsText) {
      readResult = false;
      return kKeyBroken;
    }
  }
  Serialization::CEntryProbe probe(reader);
  const bool read = stream.ReadObject(key, probe);
  if (probe.WasReached()) {
    readResult = read;
    return kKeyRead;
  }
  readResult = false;
  return Classify(false, stream, key);
}

class CEmptyPart : public virtual Serialization::ISerializable {
 public:
  bool Serialize(Serialization::IWriteDataStream&) const override { return true; }
  bool DeSerialize(const Serialization::IReadDataStream&) override { return true; }
};

// The keys of a stored settings item and their types.
enum EValueKind { kIntValue, kBoolValue, kFloatValue, kStringValue };
struct CTypedKey {
  const char* key;
  EValueKind kind;
};

const CTypedKey kMIDICCSettingKeys[] = {
    {"version", kIntValue},  {"channel", kIntValue}, {"number", kIntValue}, {"enabled", kBoolValue},
    {"curve", kStringValue}, {"min", kFloatValue},   {"max", kFloatValue}};
const CTypedKey kAutomationSettingKeys[] = {{"version", kIntValue}, {"enabled", kBoolValue}};

template <class T>
struct TItemKeys;
template <>
struct TItemKeys<CMIDICCSetting> {
  static const CTypedKey* Begin() { return std::begin(kMIDICCSettingKeys); }
  static const CTypedKey* End() { return std::end(kMIDICCSettingKeys); }
};
template <>
struct TItemKeys<CAutomationSetting> {
  static const CTypedKey* Begin() { return std::begin(kAutomationSettingKeys); }
  static const CTypedKey* End() { return std::end(kAutomationSettingKeys); }
};

EKey CheckTypedKey(const Serialization::IReadDataStream& stream, const CTypedKey& typed) {
  switch (typed.kind) {
    case kIntValue: {
      int value = 0;
      return ReadIntKey(stream, typed.key, value);
    }
    case kBoolValue: {
      bool value = false;
      return ReadBoolKey(stream, typed.key, value);
    }
    case kFloatValue: {
      float value = 0.f;
      return ReadFloatKey(stream, typed.key, value);
    }
    case kStringValue: {
      Core::CCharString value;
      return ReadStringKey(stream, typed.key, value);
    }
  }
  return kKeyBroken;
}

// Reads nothing: tells whether every value of a settings item that is there
// has its type (and is finite), so that a damaged item refuses the state
// before anything of it is applied.
template <class T>
class TItemCheck : public virtual Serialization::IDeSerialize {
 public:
  bool DeSerialize(const Serialization::IReadDataStream& stream) override {
    for (const CTypedKey* typed = TItemKeys<T>::Begin(); typed != TItemKeys<T>::End(); ++typed) {
      if (CheckTypedKey(stream, *typed) == kKeyBroken) broken = true;
    }
    return !broken;
  }
  bool broken = false;
};

// A settings list read over a scratch copy: the count is only checked, the
// items are read into the items there are (see TVectorDeSerializer).
template <class T>
class TSettingsListReader : public virtual Serialization::IDeSerialize {
 public:
  explicit TSettingsListReader(Core::TNCDynamicVector<T>& items) : m_items(items) {}

  bool DeSerialize(const Serialization::IReadDataStream& stream) override {
    int count = 0;
    const Core::CCharString countKey = Serialization::MakeCountKey(kSettingPrefix);
    const EKey found = ReadIntKey(stream, countKey.GetText(), count);
    if (found == kKeyBroken || (found == kKeyRead && !Serialization::IsStoredCountValid(count))) {
      m_broken = true;
      return false;
    }
    for (int i = 0; i < m_items.GetSize(); ++i) {
      TItemCheck<T> check;
      bool read = false;
      const Core::CCharString key = Serialization::MakeIndexedKey(kSettingPrefix, i);
      if (ReadObjectKey(stream, key.GetText(), check, read) == kKeyBroken || check.broken) {
        m_broken = true;
        return false;
      }
    }
    Serialization::TVectorDeSerializer<T> items(m_items, kSettingPrefix);
    const bool read = items.DeSerialize(stream);
    return read && found == kKeyRead;
  }

  bool IsBroken() const { return m_broken; }

 private:
  Core::TNCDynamicVector<T>& m_items;
  bool m_broken = false;
};

class CInputValuesReader : public virtual Serialization::IDeSerialize {
 public:
  CInputValuesReader(const CAudioPluginInternalsBase::CInputParamsSerializer& serializer,
                     Core::TDynamicVector<float>& values)
      : m_serializer(serializer), m_values(values) {}

  bool DeSerialize(const Serialization::IReadDataStream& stream) override {
    outcome = m_serializer.ReadValues(stream, m_values);
    return outcome == kStateReadComplete;
  }

  EStateRead outcome = kStateReadComplete;

 private:
  const CAudioPluginInternalsBase::CInputParamsSerializer& m_serializer;
  Core::TDynamicVector<float>& m_values;
};

// Turns a key's finding into the outcome of the read: a missing key makes it
// partial, a broken one rejects it.
EStateRead Outcome(EKey found) {
  switch (found) {
    case kKeyRead:
      return kStateReadComplete;
    case kKeyMissing:
      return kStateReadPartial;
    case kKeyBroken:
      break;
  }
  return kStateReadRejected;
}

// Reads a flag and, when it is false, the settings list it governs into
// the scratch copy.
template <class T>
EStateRead ReadSettingsGroup(const Serialization::IReadDataStream& stream, const char* flagKey,
                             const char* listKey, bool& follows, Core::TNCDynamicVector<T>& items) {
  follows = true;
  EStateRead outcome = Outcome(ReadBoolKey(stream, flagKey, follows));
  if (outcome == kStateReadRejected || follows) return outcome;
  TSettingsListReader<T> reader(items);
  bool read = false;
  const EKey found = ReadObjectKey(stream, listKey, reader, read);
  if (found == kKeyBroken || reader.IsBroken()) return kStateReadRejected;
  if (found == kKeyMissing || !read) outcome = Worse(outcome, kStateReadPartial);
  return outcome;
}

// A data object whose root element name can be asked.
class CStateDocument : public Serialization::CXmlDataObject {
 public:
  CStateDocument() : CXmlDataObject(CAudioPluginInternals::kStateRootName) {}
  bool HasStateRoot() const {
    const TiXmlElement* root = GetRoot();
    return root && std::strcmp(root->Value(), CAudioPluginInternals::kStateRootName) == 0;
  }
};

}  // namespace

// Everything a state read will apply, gathered before anything is applied.
struct CAudioPluginStateImage {
  int version = 0;
  Core::CCharString programName;
  float bypass = 0.f;
  Core::TDynamicVector<float> values;
  bool midiInputDefault = true;
  bool midiOutputDefault = true;
  bool automationOutputDefault = true;
  CMIDICCSettings inputSettings;
  CMIDICCSettings outputSettings;
  CAutomationSettings automationSettings;
  bool hasGUIPart = false;
};

CAudioPluginInternals::CAudioPluginInternals(DSP::IFilter* dspFilter, IPluginGUI* editor,
                                             const DataModel::Objects::IConstProductInfo* product,
                                             double outputRefreshRate)
    : CAudioPluginInternalsBase(dspFilter, editor, product, GetStaticConfig(), outputRefreshRate) {}

CAudioPluginInternals::CAudioPluginInternals(DSP::IFilter* dspFilter, IPluginGUI* editor,
                                             const DataModel::Objects::IConstProductInfo* product,
                                             IStaticSettings& settings, double outputRefreshRate)
    : CAudioPluginInternalsBase(dspFilter, editor, product, settings, outputRefreshRate) {}

CAudioPluginInternals::~CAudioPluginInternals() = default;

namespace {

// "inputParams" from a copy of the values: the keys of CInputParamsSerializer.
class CInputValuesWriter : public virtual Serialization::ISerialize {
 public:
  explicit CInputValuesWriter(const Core::TDynamicVector<float>& values) : m_values(values) {}
  bool Serialize(Serialization::IWriteDataStream& stream) const override {
    const int count = m_values.GetSize();
    if (count <= 0) return true;
    bool result = stream.WriteInt("paramCount", count);
    for (int i = 0; i < count; ++i)
      result = stream.WriteFloat(Serialization::MakeIndexedKey("param", i).GetText(), m_values[i]) && result;
    return result;
  }

 private:
  const Core::TDynamicVector<float>& m_values;
};

}  // namespace

// The editor's and the model's parts are written after the core lock is
// released: they wait there for the GUI and the message-loop thread, which
// may need that lock for a parameter write. The core's own keys come from a copy taken under the lock, so the
// key order stays and no part is torn.
bool CAudioPluginInternals::Serialize(Serialization::IWriteDataStream& stream) const {
  CAudioPluginStateImage copy;
  bool hasInputParams = false;
  bool hasBypass = false;
  {
    Core::CAutoLock guard(&lock);
    copy.programName = programName;
    if (IInputParams* params = GetInputParams()) {
      hasInputParams = true;
      hasBypass = params->GetCount() > 0;
      if (hasBypass) copy.bypass = params->GetAt(0)->GetValue();
      const int count = params->GetCount() - 1;
      copy.values.SetSize(count > 0 ? count : 0, true);
      for (int i = 0; i < count; ++i) copy.values[i] = params->GetAt(i + 1)->GetValue();
    }
    copy.midiInputDefault = midiInputDefault.GetValue();
    copy.midiOutputDefault = midiOutputDefault.GetValue();
    copy.automationOutputDefault = automationOutputDefault.GetValue();
    if (!copy.midiInputDefault) copy.inputSettings.CopyFrom(midiController.GetInputCCSettings());
    if (!copy.midiOutputDefault) copy.outputSettings.CopyFrom(midiController.GetOutputCCSettings());
    if (!copy.automationOutputDefault)
      copy.automationSettings.CopyFrom(midiController.GetAutomationSettings());
  }

  bool result = stream.WriteInt("version", kStateVersion);
  result = stream.WriteString("progName", copy.programName.GetText()) && result;
  if (hasInputParams) {
    if (hasBypass) result = stream.WriteFloat("bypass", copy.bypass) && result;
    result = stream.WriteObject("inputParams", CInputValuesWriter(copy.values)) && result;
  }
  result = stream.WriteBool("MIDIInputDefault", copy.midiInputDefault) && result;
  if (!copy.midiInputDefault)
    result = Serialization::WriteVector(stream, copy.inputSettings.GetVector(), "MIDIInputSettings",
                                        kSettingPrefix) &&
             result;
  result = stream.WriteBool("MIDIOutputDefault", copy.midiOutputDefault) && result;
  if (!copy.midiOutputDefault)
    result = Serialization::WriteVector(stream, copy.outputSettings.GetVector(), "MIDIOutputSettings",
                                        kSettingPrefix) &&
             result;
  const CEmptyPart empty;
  const Serialization::ISerialize& guiPart = gui ? static_cast<const Serialization::ISerialize&>(*gui)
                                                 : static_cast<const Serialization::ISerialize&>(empty);
  result = stream.WriteObject("GUI", guiPart) && result;
  const Serialization::ISerialize& modelPart =
      pluginModel ? static_cast<const Serialization::ISerialize&>(*pluginModel)
                  : static_cast<const Serialization::ISerialize&>(empty);
  result = stream.WriteObject("model", modelPart) && result;
  result = stream.WriteBool("AutomationOutputDefault", copy.automationOutputDefault) && result;
  if (!copy.automationOutputDefault)
    result = Serialization::WriteVector(stream, copy.automationSettings.GetVector(),
                                        "AutomationOutputSettings", kSettingPrefix) &&
             result;
  return result;
}

bool CAudioPluginInternals::DeSerialize(const Serialization::IReadDataStream& stream) {
  // A state with missing parts is still applied; callers such as the editor
  // report failure only when nothing was.
  return ReadState(stream) != kStateReadRejected;
}

// The editor's and the model's parts are applied after the core lock is
// released (see Serialize).
EStateRead CAudioPluginInternals::ReadState(const Serialization::IReadDataStream& stream) {
  CAudioPluginStateImage image;
  EStateRead outcome = kStateReadComplete;
  {
    Core::CAutoLock guard(&lock);
    outcome = GatherState(stream, image);
    if (outcome == kStateReadRejected) return outcome;
    outcome = Worse(outcome, ApplyState(image));
  }
  outcome = Worse(outcome, ApplyGUIState(stream, image));
  ApplyModelState(stream);
  return outcome;
}

EStateRead CAudioPluginInternals::GatherState(const Serialization::IReadDataStream& stream,
                                              CAudioPluginStateImage& image) const {
  const CAudioPluginDefaultSettings& defaults = staticSettings.GetDefaultSettings();
  // Without a version (or below 2) the state is read with the rules of the
  // first versions; a later version is read for the keys this one knows.
  image.version = 0;
  EStateRead outcome = Outcome(ReadIntKey(stream, "version", image.version));
  if (outcome == kStateReadRejected) return outcome;

  const EStateRead name = Outcome(ReadStringKey(stream, "progName", image.programName));
  if (name == kStateReadPartial) image.programName.Assign("Default");
  outcome = Worse(outcome, name);
  if (outcome == kStateReadRejected) return outcome;

  if (IInputParams* params = GetInputParams()) {
    if (params->GetCount() > 0) {
      outcome = Worse(outcome, Outcome(ReadFloatKey(stream, "bypass", image.bypass)));
      if (outcome == kStateReadRejected) return outcome;
    }
    const CInputParamsSerializer serializer(params);
    CInputValuesReader valuesReader(serializer, image.values);
    bool read = false;
    const EKey found = ReadObjectKey(stream, "inputParams", valuesReader, read);
    if (found == kKeyBroken || (found == kKeyRead && valuesReader.outcome == kStateReadRejected))
      return kStateReadRejected;
    if (found == kKeyMissing) {
      serializer.GetDefaultValues(image.values);
      outcome = Worse(outcome, kStateReadPartial);
    } else {
      outcome = Worse(outcome, valuesReader.outcome);
    }
  }

  // The stored settings go over the global defaults, which go over the
  // instance's own items (the global lists may be shorter).
  image.inputSettings.CopyFrom(midiController.GetInputCCSettings());
  defaults.GetInputCCSettings(image.inputSettings);
  outcome = Worse(outcome, ReadSettingsGroup(stream, "MIDIInputDefault", "MIDIInputSettings",
                                             image.midiInputDefault, image.inputSettings.GetVector()));
  if (outcome == kStateReadRejected) return outcome;

  image.outputSettings.CopyFrom(midiController.GetOutputCCSettings());
  defaults.GetOutputCCSettings(image.outputSettings);
  outcome = Worse(outcome, ReadSettingsGroup(stream, "MIDIOutputDefault", "MIDIOutputSettings",
                                             image.midiOutputDefault, image.outputSettings.GetVector()));
  if (outcome == kStateReadRejected) return outcome;

  if (gui) {
    CEmptyPart any;
    bool read = false;
    const EKey found = ReadObjectKey(stream, "GUI", any, read);
    if (found == kKeyBroken) return kStateReadRejected;
    image.hasGUIPart = found == kKeyRead;
    if (!image.hasGUIPart) outcome = Worse(outcome, kStateReadPartial);
  }

  image.automationSettings.CopyFrom(midiController.GetAutomationSettings());
  defaults.GetOutputAutomationSettings(image.automationSettings);
  if (image.version >= 2) {
    outcome = Worse(outcome,
                    ReadSettingsGroup(stream, "AutomationOutputDefault", "AutomationOutputSettings",
                                      image.automationOutputDefault, image.automationSettings.GetVector()));
  }
  return outcome;
}

// Through the setters, so that every change fires its own event.
EStateRead CAudioPluginInternals::ApplyState(const CAudioPluginStateImage& image) {
  EStateRead outcome = kStateReadComplete;
  programName = image.programName;
  if (IInputParams* params = GetInputParams()) {
    if (params->GetCount() > 0) params->GetAt(0)->SetValue(image.bypass);
    CInputParamsSerializer(params).ApplyValues(image.values);
  }
  CopyMIDICCSettings(image.inputSettings, midiController.GetInputCCSettings());
  midiInputDefault.SetValue(image.midiInputDefault);
  CopyMIDICCSettings(image.outputSettings, midiController.GetOutputCCSettings());
  midiOutputDefault.SetValue(image.midiOutputDefault);
  CopyAutomationSettings(image.automationSettings, midiController.GetAutomationSettings());
  automationOutputDefault.SetValue(image.automationOutputDefault);
  return outcome;
}

// The editor checks its own part; when it cannot read it, it gets an empty one.
EStateRead CAudioPluginInternals::ApplyGUIState(const Serialization::IReadDataStream& stream,
                                                const CAudioPluginStateImage& image) {
  if (!gui) return kStateReadComplete;
  EStateRead outcome = kStateReadComplete;
  const bool read = image.hasGUIPart && stream.ReadObject("GUI", *gui);
  if (!read) {
    if (image.hasGUIPart) outcome = kStateReadPartial;
    const Serialization::CMemDataObject empty;
    gui->DeSerialize(empty);
  }
  return outcome;
}

// Outside the core lock, like the editor's part: the model waits for the
// message-loop thread. Its reading cannot fail (a missing part resets it).
void CAudioPluginInternals::ApplyModelState(const Serialization::IReadDataStream& stream) {
  if (!pluginModel) return;
  if (!stream.ReadObject("model", *pluginModel)) {
    const Serialization::CMemDataObject empty;
    pluginModel->DeSerialize(empty);
  }
}

bool CAudioPluginInternals::WriteStateText(char*& text) const {
  Serialization::CXmlDataObject document(kStateRootName);
  if (!Serialize(document)) return false;
  return document.ToText(text);
}

bool CAudioPluginInternals::SaveStateFile(const char* path) const {
  if (!path || !*path) return false;
  Serialization::CXmlDataObject document(kStateRootName);
  if (!Serialize(document)) return false;
  return SaveDocumentReplacing(document, path);
}

EStateRead CAudioPluginInternals::ReadStateText(const char* text, int length) {
  CStateDocument document;
  if (!document.FromText(text, length) || !document.HasStateRoot()) return kStateReadRejected;
  return ReadState(document);
}

EStateRead CAudioPluginInternals::LoadStateFile(const char* path) {
  CStateDocument document;
  if (!path || !document.LoadFile(path) || !document.HasStateRoot()) return kStateReadRejected;
  return ReadState(document);
}

}  // namespace Vexa::Audio::Plugin
