/*
 * Turns the core's factory document into a bank: the stored count sets the size, each entry looks
 * up its name once, and applying an entry reads its object straight into the core. An entry whose
 * object is missing still takes its place in the bank, with an empty name and an Apply that
 * returns false.
 */
#include "Audio/Plugin/CAudioPluginXMLPresets.h"

#include "Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IndexedKeys.h"

namespace Vexa::Audio::Plugin {

namespace {
const char* const kPresetCountKey = "PresetCount";
const char* const kPresetPrefix = "Preset";
}  // namespace

bool CProgramNameDeSerializer::DeSerialize(const Serialization::IReadDataStream& stream) {
  char* text = nullptr;
  // On failure name stays as it was, so a fresh reader keeps its empty name.
  if (!stream.ReadString("progName", text)) return false;
  name.Attach(text);
  return true;
}

CAudioPluginXMLPreset::CAudioPluginXMLPreset(CAudioPluginInternalsBase* core, int index)
    : m_pCore(core), m_index(index) {
  if (!m_pCore) return;
  CProgramNameDeSerializer reader;
  const Core::CCharString key = Serialization::MakeIndexedKey(kPresetPrefix, m_index);
  if (m_pCore->GetFactoryPresetsDocument().ReadObject(key.GetText(), reader)) m_name = reader.name;
}

const char* CAudioPluginXMLPreset::GetName() const {
  const char* name = m_name.GetText();
  return name ? name : "";
}

bool CAudioPluginXMLPreset::Apply() {
  if (!m_pCore) return false;
  // No core lock here: the bank is never changed after construction, and the
  // state read takes the lock itself, releasing it before the editor's part
  // (which waits for the GUI thread).
  const Core::CCharString key = Serialization::MakeIndexedKey(kPresetPrefix, m_index);
  return m_pCore->GetFactoryPresetsDocument().ReadObject(key.GetText(), *m_pCore);
}

CAudioPluginXMLPresets::CAudioPluginXMLPresets(CAudioPluginInternalsBase* core) {
  int count = 0;
  // Without a core the read is skipped and the bank is empty.
  if (core && !ReadPresetCount(core->GetFactoryPresetsDocument(), count)) count = 0;
  GetVector().SetSize(count, true);
  for (int i = 0; i < count; ++i) GetVector()[i] = CAudioPluginXMLPreset(core, i);
}

bool CAudioPluginXMLPresets::ReadPresetCount(const Serialization::IReadDataStream& bank, int& count) {
  int stored = 0;
  // The output is written only after both checks pass, so the caller's value survives a failure.
  if (!bank.ReadInt(kPresetCountKey, stored) || !Serialization::IsStoredCountValid(stored)) return false;
  count = stored;
  return true;
}

}  // namespace Vexa::Audio::Plugin
