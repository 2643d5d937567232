/*
 * Registers companion objects beside a parameter or surface, so that a skin can address its
 * description, default, minimum and maximum by identifiers of their own. Descriptions are exposed
 * directly through a dynamic object. Limits need a value wrapper that presents one number of the
 * description as a parameter; it listens to the source's change event and, for a writable source,
 * writes back into it. The dictionary takes the dynamic object while the model takes the wrapper,
 * and both depend on the source's description staying alive.
 */
#include "SkinEngine/SkinModelRegistrations.h"

#include <cfloat>
#include <cmath>
#include <string>

#include "DataModel/Wrappers/ModelObjectWrappers.h"
#include "SkinEngine/DynamicObjectHelpers.h"
#include "SkinEngine/ExposeHelpers.h"

namespace Vexa::SkinEngine {

using namespace DataModel::Objects;

namespace {

std::string Derived(const char* id, const char* suffix) {
  std::string key = id ? id : "";
  key += suffix;
  return key;
}

// The writable ".default", ".min" or ".max" of a parameter. Writing a limit
// past the other one is clamped to it and a non-finite limit is ignored, so a
// linked widget cannot leave the source with its minimum above its maximum. A
// default outside the range stays allowed.
class CParamLimitTarget {
 public:
  // The source is borrowed, not owned, and is used without a null check, so it must outlive this
  // target.
  CParamLimitTarget(IParamInfo* source, DataModel::EParamLimit limit) : m_pSource(source), m_limit(limit) {}
  float Get() const {
    switch (m_limit) {
      case DataModel::kParamLimitMin:
        return m_pSource->GetMin();
      case DataModel::kParamLimitMax:
        return m_pSource->GetMax();
      default:
        return m_pSource->GetDefaultValue();
    }
  }
  void Set(float value) {
    switch (m_limit) {
      case DataModel::kParamLimitMin:
        // With a source range of 0 to 10, writing a minimum of 15 stores 10. The finite check has
        // to come first: fmin returns its other argument for a NaN, so a NaN would otherwise move
        // the minimum up to the maximum.
        if (std::isfinite(value)) m_pSource->SetMin(std::fmin(value, m_pSource->GetMax()));
        break;
      case DataModel::kParamLimitMax:
        // The mirror case: with a range of 0 to 10, writing a maximum of -3 stores 0.
        if (std::isfinite(value)) m_pSource->SetMax(std::fmax(value, m_pSource->GetMin()));
        break;
      default:
        m_pSource->SetDefaultValue(value);
        break;
    }
  }

 private:
  IParamInfo* m_pSource;
  DataModel::EParamLimit m_limit;
};

// The target lives in a base so that it exists before the wrapper binds to it.
struct CParamLimitTargetHolder {
  CParamLimitTargetHolder(IParamInfo* source, DataModel::EParamLimit limit) : m_target(source, limit) {}
  CParamLimitTarget m_target;
};

using CParamLimitValueWrapper =
    DataModel::TCaptureValueWrapper<CParamLimitTarget, IConstParamInfo, CParamInfo, float>;

// The order of the bases is essential. Bases are constructed in the order they are listed, so
// m_target is complete when its address goes to the value wrapper, and it is destroyed only after
// that wrapper.
class CParamLimitWrapper : private CParamLimitTargetHolder, public CParamLimitValueWrapper {
 public:
  CParamLimitWrapper(IParamInfo* source, DataModel::EParamLimit limit)
      : CParamLimitTargetHolder(source, limit),
        CParamLimitValueWrapper(&m_target, &CParamLimitTarget::Get, &CParamLimitTarget::Set, nullptr, nullptr,
                                &source->GetInfoChangedEvent()) {
    static const char* const suffixes[] = {" Default", " Min", " Max"};
    CParamInfo info(*source);
    // The enumerator is used as an index, so the suffix table must stay in the order of the
    // EParamLimit values. A source named "Gain" gives "Gain Min" for the minimum.
    const std::string name = std::string(source->GetName() ? source->GetName() : "") + suffixes[limit];
    info.SetName(name.c_str());
    // The copied description already carries the source's default. For a minimum or maximum
    // companion, the default becomes the current limit instead.
    if (limit != DataModel::kParamLimitDefault) info.SetDefaultValue(m_target.Get());
    // Keeping the source's own range would stop a limit from being moved outward, such as a
    // maximum of 10 being raised to 20.
    info.SetMin(-FLT_MAX);
    info.SetMax(FLT_MAX);
    CopyInfo(info);
  }
};

// The dynamic object is given up to the dictionary whatever the answer, so it must not be touched
// or deleted after Add.
bool AddInfoObject(Runtime::IDynamicObjectsDictionary& objects, const std::string& key,
                   const IConstParamInfo& info) {
  Runtime::CDynamicObject* object = new Runtime::CDynamicObject;
  AddParamInfoInterface(*object, &info);
  return objects.Add(key.c_str(), object, 1);
}

bool AddLimits(ISkinModel& model, const char* id, const IConstParamInfo& source, IParamInfo* writableSource,
               int flags) {
  static const struct {
    int flag;
    DataModel::EParamLimit limit;
    const char* suffix;
  } limits[] = {
      {kExposeDefault, DataModel::kParamLimitDefault, ".default"},
      {kExposeMin, DataModel::kParamLimitMin, ".min"},
      {kExposeMax, DataModel::kParamLimitMax, ".max"},
  };
  // One refusal does not end the loop; later companions are still tried and the result stays
  // false. Flags that select nothing give true.
  bool result = true;
  for (const auto& entry : limits) {
    if (!(flags & entry.flag)) continue;
    DataModel::IConstCaptureParamWrapper* value = nullptr;
    Runtime::CDynamicObject* object = nullptr;
    if (writableSource) {
      DataModel::ICaptureParamWrapper* writable = new CParamLimitWrapper(writableSource, entry.limit);
      // The object gets the read-only interface here and the writable one in the next step, so
      // that lookups of either kind can find it.
      object = CreateConstParamObject(writable);
      AddParamInterface(*object, writable);
      value = writable;
    } else {
      value = DataModel::CreateConstParamLimitWrapper(&source, entry.limit);
      object = CreateConstParamObject(value);
    }
    // The wrapper goes to the model only after the dictionary has accepted the object. Adopting it
    // earlier would leave the model owning a wrapper that the refusal branch deletes.
    if (model.GetObjects()->Add(Derived(id, entry.suffix).c_str(), object, 1)) {
      AdoptObject<DataModel::IConstCaptureParamWrapper>(model, value);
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
  // The chain stops at the first refusal but removes nothing: when ".y_info" is refused, ".x_info"
  // stays registered.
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

// Passing no writable source selects the read-only wrappers for each requested limit.
bool ExposeParamLimits(ISkinModel& model, const char* id, IConstCaptureParam* param, int flags) {
  if (!param) return false;
  return AddLimits(model, id, param->GetInfo(), nullptr, flags);
}

}  // namespace Vexa::SkinEngine
