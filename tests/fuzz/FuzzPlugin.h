#pragma once

// A plug-in core over the product's stereo gain, as the module builds it but
// with its files where a fuzz target puts them: no editor, parameter objects
// of its own, the global settings and the factory bank at given paths.

#include <memory>
#include <vector>

#include "Audio/DSP/Filters/CGain.h"
#include "Audio/DSP/TStereoFromMonoFilter.h"
#include "Audio/Plugin/CAudioPluginFilePathsBase.h"
#include "Audio/Plugin/CAudioPluginInternals.h"
#include "Audio/Plugin/TAudioPluginConfig.h"
#include "DataModel/Objects/CCaptureParam.h"

namespace VexaFuzz {

namespace Plugin = Vexa::Audio::Plugin;

class CFuzzPaths : public Plugin::CAudioPluginFilePathsBase {
 public:
  CFuzzPaths(const char* globalSettingsFile, const char* factoryPresetsFile) {
    m_globalSettingsFile.Assign(globalSettingsFile);
    m_factoryPresetsFile.Assign(factoryPresetsFile);
  }
};

using CFuzzConfig = Plugin::TAudioPluginConfig<CFuzzPaths>;

inline Vexa::Audio::DSP::IFilter* CreateGainFilter() {
  return new Vexa::Audio::DSP::TStereoFromMonoFilter<Vexa::Audio::DSP::Filters::CGain>();
}

// The parameter objects a host adapter would connect, at their defaults.
class CFuzzParams : public virtual Plugin::IInputParams {
 public:
  explicit CFuzzParams(const Plugin::CAudioPluginInternalsBase& core) {
    const auto& infos = core.GetInputParamsInfo();
    for (int i = 0; i < infos.GetCount(); ++i) {
      m_items.emplace_back(new Vexa::DataModel::Objects::CCaptureParam());
      m_items.back()->GetWritableInfo().Assign(*infos.GetAt(i));
      m_items.back()->SetValue(infos.GetAt(i)->GetDefaultValue());
    }
  }
  int GetCount() const override { return static_cast<int>(m_items.size()); }
  const Vexa::DataModel::Objects::ICaptureParam* GetAt(int index) const override {
    return m_items[static_cast<size_t>(index)].get();
  }
  Vexa::DataModel::Objects::ICaptureParam* GetAt(int index) override {
    return m_items[static_cast<size_t>(index)].get();
  }

 private:
  std::vector<std::unique_ptr<Vexa::DataModel::Objects::CCaptureParam>> m_items;
};

// A connected core over config, destroyed with this object.
class CFuzzCore {
 public:
  explicit CFuzzCore(Plugin::IStaticSettings& config)
      : core(CreateGainFilter(), nullptr, nullptr, config, 20.0), params(core) {
    core.ConnectGUI(&params, nullptr, nullptr);
  }
  ~CFuzzCore() { core.DisconnectGUI(); }

  Plugin::CAudioPluginInternals core;
  CFuzzParams params;
};

}  // namespace VexaFuzz
