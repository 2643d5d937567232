#pragma once

// A plug-in core over a configurable test filter, a fake editor and plain
// parameter objects, with data paths and preferences in a temp folder.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Audio/DSP/CBaseCoreDSPFilter.h"
#include "Audio/DSP/CLegacyPresets.h"
#include "Audio/DSP/CParamsValues.h"
#include "Audio/DSP/CProcessInfo.h"
#include "Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Audio/Plugin/CAudioPluginInternals.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "Containers/TPointersValueVector.h"
#include "Core/CDirty.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CProductInfo.h"
#include "Math/CConstant.h"
#include "Serialization/IReadDataStream.h"
#include "Serialization/IWriteDataStream.h"
#include "plugin/Support/NullPluginGUI.h"
#include "plugin/Support/PluginTestSupport.h"

namespace PluginTest {

namespace Plugin = Vexa::Audio::Plugin;
namespace DSP = Vexa::Audio::DSP;
namespace Objects = Vexa::DataModel::Objects;

// Data paths with the preferences in a folder of the test's and the factory
// bank wherever the test wants it.
class CTestPaths : public Plugin::CAudioPluginFilePathsBase {
 public:
  CTestPaths(const std::string& preferencesFolder, const std::string& factoryPresetsFile) {
    m_preferencesFolder.Assign(preferencesFolder.c_str());
    m_globalSettingsFile.Assign((preferencesFolder + "\\global.pref").c_str());
    m_factoryPresetsFile.Assign(factoryPresetsFile.c_str());
  }
};

using CTestConfig = Plugin::TAudioPluginConfig<CTestPaths>;

struct CLegacyRecipe {
  int type;
  std::string name;
  std::vector<float> values;
};

struct CParamRange {
  float minimum;
  float maximum;
  float defaultValue;
};

struct CFilterRecipe {
  std::vector<CParamRange> params;
  int outputParams = 0;
  int curves = 0;
  std::vector<CLegacyRecipe> legacy;
};

// Parameters "p0", "p1", ...; output parameters "o0", ...; curves "c0", ...
// that are constants the test sets. Writes "filter" into the log when deleted.
class CTestFilter : public DSP::CBaseCoreDSPFilter {
 public:
  explicit CTestFilter(const CFilterRecipe& recipe, std::string* log = nullptr)
      : m_recipe(recipe), m_log(log), m_processInfo(1, 1), m_curves(recipe.curves), m_flags(recipe.curves) {
    paramsInfo.GetVector().SetSize(static_cast<int>(recipe.params.size()), true);
    for (size_t i = 0; i < recipe.params.size(); ++i) {
      const std::string name = "p" + std::to_string(i);
      paramsInfo.GetVector()[static_cast<int>(i)] =
          Objects::CParamInfo(name.c_str(), recipe.params[i].minimum, Objects::kParamTypeFloat,
                              recipe.params[i].maximum, recipe.params[i].defaultValue);
    }
    outputParamsInfo.GetVector().SetSize(recipe.outputParams, true);
    for (int i = 0; i < recipe.outputParams; ++i) {
      const std::string name = "o" + std::to_string(i);
      outputParamsInfo.GetVector()[i] =
          Objects::CParamInfo(name.c_str(), 0.f, Objects::kParamTypeFloat, 1.f, 0.f);
    }
    outputCurvesInfo.GetVector().SetSize(recipe.curves, true);
    m_functions.reset(new Vexa::Math::CConstantFunction[recipe.curves > 0 ? recipe.curves : 1]);
    for (int i = 0; i < recipe.curves; ++i) {
      outputCurvesInfo.GetVector()[i].AssignName(("c" + std::to_string(i)).c_str());
      m_curves.SetPointerAt(i, &m_functions[i]);
    }
    const int legacyCount = static_cast<int>(recipe.legacy.size());
    DSP::ILegacyPreset** presets = legacyCount > 0 ? new DSP::ILegacyPreset*[legacyCount] : nullptr;
    for (int i = 0; i < legacyCount; ++i) {
      const CLegacyRecipe& legacy = recipe.legacy[static_cast<size_t>(i)];
      DSP::CParamsValues values(static_cast<int>(legacy.values.size()));
      for (size_t v = 0; v < legacy.values.size(); ++v) values.SetAt(static_cast<int>(v), legacy.values[v]);
      presets[i] = new DSP::CLegacyPreset(legacy.type, legacy.name.c_str(), "", values);
    }
    m_legacy.reset(new DSP::CLegacyPresets(presets, legacyCount));
  }
  ~CTestFilter() override {
    if (m_log) *m_log += "filter ";
  }

  IFilter* Clone() const override { return new CTestFilter(m_recipe); }
  const Objects::IConstProductInfo& GetProductInfo() const override {
    static const Objects::CProductInfo info("Test Filter", "0.1", "(c) test", "filter comment");
    return info;
  }
  const DSP::IProcessInfo& GetProcessInfo() const override { return m_processInfo; }
  const DSP::ILegacyPresets& GetLegacyPresets() const override { return *m_legacy; }
  void Process(const TConstStreams&, TStreams&, int, const DSP::IParamsVariations*) override {}
  void Initialize(double rate, const TValues* settings, bool resetParams) override {
    ++initializeCount;
    lastResetParams = resetParams;
    CBaseCoreDSPFilter::Initialize(rate, settings, resetParams);
  }
  const TCurves& GetOutputCurves() const override { return m_curves; }
  Vexa::Containers::TIVector<Vexa::Core::IDirty>& GetOutputCurvesDirtyFlags() override { return m_flags; }

  // Changes curve i and marks it dirty, as a filter's output update does.
  void SetCurveValue(int index, float value) {
    m_functions[index].SetValue(value);
    m_flags.GetVector()[index].SetDirty();
  }

  int initializeCount = 0;
  bool lastResetParams = false;

 private:
  CFilterRecipe m_recipe;
  std::string* m_log;
  DSP::CProcessInfo m_processInfo;
  std::unique_ptr<Vexa::Math::CConstantFunction[]> m_functions;
  Vexa::Containers::TPointersValueVector<Vexa::Math::IFunction> m_curves;
  Vexa::CoreUtilities::TDynamicCollection<Vexa::Core::CDirty, Vexa::Core::IDirty> m_flags;
  std::unique_ptr<DSP::CLegacyPresets> m_legacy;
};

// An editor whose part of the state is one text "skin" ("default.xml" by
// default). Logs "editor-connected", "editor-disconnected" and "editor"
// (deleted).
class CFakeEditor : public CNullPluginGUI {
 public:
  explicit CFakeEditor(std::string* log = nullptr) : m_log(log) {}
  ~CFakeEditor() override {
    if (m_log) *m_log += "editor ";
  }

  void SetConnections(const Plugin::IPluginGUIConnections* record) override {
    connections = record;
    if (m_log) *m_log += record ? "editor-connected " : "editor-disconnected ";
  }
  bool Serialize(Vexa::Serialization::IWriteDataStream& stream) const override {
    return stream.WriteString("skin", skin.c_str());
  }
  bool DeSerialize(const Vexa::Serialization::IReadDataStream& stream) override {
    ++reads;
    char* text = nullptr;
    if (!stream.ReadString("skin", text)) {
      skin = "default.xml";
      return false;
    }
    skin = text;
    delete[] text;
    return true;
  }

  const Plugin::IPluginGUIConnections* connections = nullptr;
  std::string skin = "default.xml";
  int reads = 0;

 private:
  std::string* m_log;
};

// A parameter object standing in for the host adapter's: any thread may
// write it, each write and its notification running alone (the adapter
// notifies under its event's lock), and an optional after-write command runs
// outside that, as the adapter applies the values to the filter after
// notifying (only for a write that changed the value).
class CTestParam : public Objects::CCaptureParam {
 public:
  void SetValue(float value) override {
    bool changed = false;
    {
      std::lock_guard<std::recursive_mutex> hold(m_writing);
      const float before = GetValue();
      Objects::CCaptureParam::SetValue(value);
      changed = GetValue() != before;
    }
    Vexa::Core::ICommand* after = m_pAfterWrite.load();
    if (changed && after) after->Execute();
  }
  // Not owned; null removes it.
  void SetAfterWrite(Vexa::Core::ICommand* command) { m_pAfterWrite.store(command); }

 private:
  std::recursive_mutex m_writing;
  std::atomic<Vexa::Core::ICommand*> m_pAfterWrite{nullptr};
};

// The host adapter's parameter objects, seen as writable (I = ICaptureParam)
// or read-only (IConstCaptureParam) objects.
template <class I>
class TTestParams : public virtual Vexa::Containers::TIVector<I> {
 public:
  explicit TTestParams(int count) {
    for (int i = 0; i < count; ++i) m_items.emplace_back(new CTestParam());
  }
  int GetCount() const override { return static_cast<int>(m_items.size()); }
  const I* GetAt(int index) const override { return m_items[static_cast<size_t>(index)].get(); }
  I* GetAt(int index) override { return m_items[static_cast<size_t>(index)].get(); }
  CTestParam& Item(int index) { return *m_items[static_cast<size_t>(index)]; }

 private:
  std::vector<std::unique_ptr<CTestParam>> m_items;
};

using CTestParams = TTestParams<Objects::ICaptureParam>;
using CTestOutputParams = TTestParams<Objects::IConstCaptureParam>;

// Parameter objects over the core's input descriptions, at their defaults.
inline std::unique_ptr<CTestParams> MakeInputParams(const Plugin::CAudioPluginInternalsBase& core) {
  const auto& infos = core.GetInputParamsInfo();
  std::unique_ptr<CTestParams> params(new CTestParams(infos.GetCount()));
  for (int i = 0; i < infos.GetCount(); ++i) {
    params->Item(i).GetWritableInfo().Assign(*infos.GetAt(i));
    params->Item(i).SetValue(infos.GetAt(i)->GetDefaultValue());
  }
  return params;
}

// A temp folder with the preferences, a configuration over it and, on
// request, a connected core with an editor.
class CCoreBench {
 public:
  explicit CCoreBench(const std::string& tag, const std::string& factoryPresets = "")
      : temp(tag),
        config(temp.Framework("prefs"),
               factoryPresets.empty() ? temp.Framework("none\\factory.presets") : factoryPresets) {}

  // The core owns filter and editor; the parameters stay here.
  Plugin::CAudioPluginInternals& Create(DSP::IFilter* filter, Plugin::IPluginGUI* editor = nullptr,
                                        bool connect = true) {
    core.reset(new Plugin::CAudioPluginInternals(filter, editor, nullptr, config, 20.0));
    if (connect) {
      params = MakeInputParams(*core);
      core->ConnectGUI(params.get(), nullptr, nullptr);
    }
    return *core;
  }

  CTempFolder temp;
  CTestConfig config;
  std::unique_ptr<CTestParams> params;
  std::unique_ptr<Plugin::CAudioPluginInternals> core;
};

// The state as one line of XML text.
inline std::string StateText(const Plugin::CAudioPluginInternals& core) {
  char* text = nullptr;
  if (!core.WriteStateText(text)) return std::string();
  std::string result(text);
  delete[] text;
  return result;
}

}  // namespace PluginTest
