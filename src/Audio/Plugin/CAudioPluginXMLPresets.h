#pragma once

#include "Audio/Plugin/IPreset.h"
#include "Core/CCharString.h"
#include "CoreUtilities/TDynamicCollection.h"
#include "Serialization/IDeSerialize.h"

namespace Vexa::Serialization {
class IReadDataStream;
}  // namespace Vexa::Serialization

namespace Vexa::Audio::Plugin {

class CAudioPluginInternalsBase;

// Reads only "progName" of a plug-in state.
class CProgramNameDeSerializer : public virtual Serialization::IDeSerialize {
 public:
  bool DeSerialize(const Serialization::IReadDataStream& stream) override;
  const char* GetName() const { return name.GetText(); }

  Core::CCharString name;
};

// Preset i of the core's "factory.presets": the object "Preset" + i of its
// root, a whole plug-in state, read again at every Apply. The name is read
// once, when the preset is made: the document does not change while the core
// lives, and a name read again at each call would rewrite the text under a
// caller on another thread.
class CAudioPluginXMLPreset : public virtual IPreset {
 public:
  CAudioPluginXMLPreset() = default;
  // The core's factory presets document is loaded already.
  CAudioPluginXMLPreset(CAudioPluginInternalsBase* core, int index);
  CAudioPluginXMLPreset(const CAudioPluginXMLPreset&) = default;
  CAudioPluginXMLPreset& operator=(const CAudioPluginXMLPreset&) = default;
  ~CAudioPluginXMLPreset() override = default;

  // The object's "progName" ("" when it has none); the text stays the same,
  // at the same place, for the preset's lifetime.
  const char* GetName() const override;
  // Reads the object into the core under its lock; nothing happens, and the
  // answer is false, when the object is missing or the core rejects it.
  bool Apply() override;

 private:
  CAudioPluginInternalsBase* m_pCore = nullptr;  // not owned
  int m_index = 0;
  Core::CCharString m_name;
};

// The bank of a "factory.presets" file: "PresetCount" presets (0 without the
// key), whether or not their objects are there.
class CAudioPluginXMLPresets : public CoreUtilities::TDynamicCollection<CAudioPluginXMLPreset, IPreset> {
 public:
  // The core's factory presets document is loaded already.
  explicit CAudioPluginXMLPresets(CAudioPluginInternalsBase* core);

  // "PresetCount" of a bank; false when it is missing, unreadable, negative
  // or absurd (the file is then no bank the plug-in can use).
  static bool ReadPresetCount(const Serialization::IReadDataStream& bank, int& count);
};

}  // namespace Vexa::Audio::Plugin
