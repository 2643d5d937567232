#include "SkinEngine/SkinModelRegistrations.h"

#include <cmath>
#include <limits>
#include <string>

#include "Core/CCapture.h"
#include "Core/CEventProvider.h"
#include "Core/TCommand.h"
#include "DataModel/Objects/CParamInfo.h"
#include "SkinEngine/DynamicObjectHelpers.h"
#include "SkinEngine/ExposeHelpers.h"

namespace Vexa {
namespace SkinEngine {

using namespace DataModel::Objects;

namespace {

std::string Derived(const char* id, const char* suffix) {
  std::string key = id ? id : "";
  key += suffix;
  return key;
}

bool AddInfoObject(Runtime::IDynamicObjectsDictionary& objects, const std::string& key,
                   const IConstParamInfo& info) {
  Runtime::CDynamicObject* object = new Runtime::CDynamicObject;
  AddParamInfoInterface(*object, &info);
  return objects.Add(key.c_str(), object, 1);
}

enum ELimit { kLimitDefault, kLimitMin, kLimitMax };

// One of a parameter's limits seen as a parameter. Without a writable source
// it ignores writes.
class CParamLimitValue : public virtual ICaptureParam, public virtual Core::CCapture {
 public:
  CParamLimitValue(const IConstParamInfo& source, IParamInfo* writableSource, ELimit limit)
      : m_source(source),
        m_pWritableSource(writableSource),
        m_limit(limit),
        m_info(source),
        m_sourceChanged(this, &CParamLimitValue::OnSourceChanged) {
    static const char* const suffixes[] = {" Default", " Min", " Max"};
    m_info.SetName(Derived(source.GetName(), suffixes[limit]).c_str());
    const float value = GetValue();
    if (writableSource) {
      if (limit != kLimitDefault) m_info.SetDefaultValue(value);
      m_info.SetMin(-std::numeric_limits<float>::max());
      m_info.SetMax(std::numeric_limits<float>::max());
    } else if (limit == kLimitMin) {
      m_info.SetMax(value);
      m_info.SetDefaultValue(value);
    } else if (limit == kLimitMax) {
      m_info.SetMin(value);
      m_info.SetDefaultValue(value);
    }
    m_source.GetInfoChangedEvent().AppendListener(&m_sourceChanged);
  }
  CParamLimitValue(const CParamLimitValue&) = delete;
  CParamLimitValue& operator=(const CParamLimitValue&) = delete;
  ~CParamLimitValue() override { m_source.GetInfoChangedEvent().RemoveListener(&m_sourceChanged); }

  float GetValue() const override {
    switch (m_limit) {
      case kLimitMin:
        return m_source.GetMin();
      case kLimitMax:
        return m_source.GetMax();
      default:
        return m_source.GetDefaultValue();
    }
  }

  // The source's setter notifies its description, which reaches our
  // listeners through OnSourceChanged.
  void SetValue(float value) override {
    if (!m_pWritableSource || std::isnan(value)) return;
    switch (m_limit) {
      case kLimitMin:
        m_pWritableSource->SetMin(value);
        break;
      case kLimitMax:
        m_pWritableSource->SetMax(value);
        break;
      default:
        m_pWritableSource->SetDefaultValue(value);
        break;
    }
  }

  Core::IEventProvider& GetValueChangedEvent() const override { return m_valueChangedEvent; }
  const IConstParamInfo& GetInfo() const override { return m_info; }
  const IConstParamInfo& GetInfo() override { return m_info; }

 private:
  void OnSourceChanged() { m_valueChangedEvent.Notify(); }

  const IConstParamInfo& m_source;
  IParamInfo* m_pWritableSource;
  ELimit m_limit;
  CParamInfo m_info;
  mutable Core::CEventProvider m_valueChangedEvent;
  Core::TCommand<CParamLimitValue> m_sourceChanged;
};

bool AddLimits(ISkinModel& model, const char* id, const IConstParamInfo& source, IParamInfo* writableSource,
               int flags) {
  static const struct {
    int flag;
    ELimit limit;
    const char* suffix;
  } limits[] = {
      {kExposeDefault, kLimitDefault, ".default"},
      {kExposeMin, kLimitMin, ".min"},
      {kExposeMax, kLimitMax, ".max"},
  };
  bool result = true;
  for (const auto& entry : limits) {
    if (!(flags & entry.flag)) continue;
    CParamLimitValue* value = new CParamLimitValue(source, writableSource, entry.limit);
    Runtime::CDynamicObject* object = CreateConstParamObject(value);
    if (writableSource) AddParamInterface(*object, value);
    if (model.GetObjects()->Add(Derived(id, entry.suffix).c_str(), object, 1)) {
      AdoptObject<ICaptureParam>(model, value);
    } else {
      delete value;
      result = false;
    }
  }
  return result;
}

}  // namespace

bool ExposeParamInfo(IConstCaptureParam* param, const char* id, Runtime::IDynamicObjectsDictionary& objects) {
  if (!param) return false;
  return AddInfoObject(objects, Derived(id, ".info"), param->GetInfo());
}

bool ExposeSurfaceInfo(IConstCaptureSurface* surface, const char* id,
                       Runtime::IDynamicObjectsDictionary& objects) {
  if (!surface) return false;
  const IConstSurfaceInfo& info = surface->GetInfo();
  return AddInfoObject(objects, Derived(id, ".x_info"), info.GetXInfo()) &&
         AddInfoObject(objects, Derived(id, ".y_info"), info.GetYInfo()) &&
         AddInfoObject(objects, Derived(id, ".z_info"), info.GetZInfo());
}

bool ExposeParamLimits(ISkinModel& model, const char* id, ICaptureParam* param, int flags) {
  if (!param) return false;
  const IConstParamInfo& source = param->GetInfo();
  // Capture objects hand out their description read-only; the writable one
  // is the same record when the parameter owns a writable description.
  IParamInfo* writable = dynamic_cast<IParamInfo*>(const_cast<IConstParamInfo*>(&source));
  return AddLimits(model, id, source, writable, flags);
}

bool ExposeParamLimits(ISkinModel& model, const char* id, IConstCaptureParam* param, int flags) {
  if (!param) return false;
  return AddLimits(model, id, param->GetInfo(), nullptr, flags);
}

}  // namespace SkinEngine
}  // namespace Vexa
