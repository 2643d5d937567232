/*
 * Turns getters and setters of model objects into parameter wrappers, pairing a target with an
 * info that carries its name, type, range, default and texts. The named creation functions stop a
 * null target first, since building the info or finding the event can dereference it. They then
 * call a generic creation function, directly or through a short overload that fills in the member
 * pointers. Where an event source is passed, the wrapper follows changes made elsewhere; the mode,
 * paused and refresh-time wrappers get none.
 */
#include "DataModel/Wrappers/ModelObjectWrappers.h"

#include <algorithm>
#include <limits>
#include <string>

#include "DataModel/Objects/CEnumToText.h"
#include "DataModel/Objects/CParamValueToText.h"

namespace Vexa::DataModel {

using Objects::CParamInfo;
using Objects::IConstParamInfo;

// Explicit instantiation compiles the members of these combinations here. A combination may be
// instantiated this way only once in the program, so one listed in PluginObjectWrappers.cpp, such
// as Core::IEnable with bool, must not be repeated here.
template class TConstCaptureValueWrapper<const IConstParamInfo, IConstParamInfo, CParamInfo, float>;
template class TConstCaptureValueWrapper<Objects::IParamInfo, IConstParamInfo, CParamInfo, float>;
template class TCaptureValueWrapper<Objects::IParamInfo, IConstParamInfo, CParamInfo, float>;
template class TConstCaptureValueWrapper<Core::IConstEnable, IConstParamInfo, CParamInfo, bool>;
template class TConstCaptureValueWrapper<IReverse, IConstParamInfo, CParamInfo, bool>;
template class TCaptureValueWrapper<IReverse, IConstParamInfo, CParamInfo, bool>;
template class TConstCaptureValueWrapper<Core::IRefreshTime, IConstParamInfo, CParamInfo, int>;
template class TCaptureValueWrapper<Core::IRefreshTime, IConstParamInfo, CParamInfo, int>;
template class TConstCaptureValueWrapper<Containers::IConstCount, IConstParamInfo, CParamInfo, int>;
template class TConstCaptureValueWrapper<Containers::ICount, IConstParamInfo, CParamInfo, int>;
template class TCaptureValueWrapper<Containers::ICount, IConstParamInfo, CParamInfo, int>;
template class TConstCaptureValueWrapper<Objects::CCaptureParamLink, IConstParamInfo, CParamInfo, bool>;
template class TCaptureValueWrapper<Objects::CCaptureParamLink, IConstParamInfo, CParamInfo, bool>;
template class TConstCaptureValueWrapper<Objects::CCaptureParamConnection, IConstParamInfo, CParamInfo, bool>;
template class TCaptureValueWrapper<Objects::CCaptureParamConnection, IConstParamInfo, CParamInfo, bool>;
template class TConstCaptureValueWrapper<Objects::CCurveFromParamOverTime, IConstParamInfo, CParamInfo, bool>;
template class TCaptureValueWrapper<Objects::CCurveFromParamOverTime, IConstParamInfo, CParamInfo, bool>;
template class TConstCaptureValueWrapper<Objects::CCaptureSurfaceFromCurveOverTime, IConstParamInfo,
                                         CParamInfo, bool>;
template class TCaptureValueWrapper<Objects::CCaptureSurfaceFromCurveOverTime, IConstParamInfo, CParamInfo,
                                    bool>;

namespace {

// numeric_limits<float>::min() is the smallest positive normal value, not the most negative one,
// so the lower bound is the negated maximum.
const float kLowestFloat = -std::numeric_limits<float>::max();
const float kHighestFloat = std::numeric_limits<float>::max();

// A two-state control: boolean 0..1 with its two texts.
CParamInfo MakeSwitchInfo(const char* name, bool state, const char* texts) {
  // The texts count from 0, so "normal;diff" shows "normal" for false and "diff" for true;
  // swapping the two words would invert what is displayed.
  return CParamInfo(name, 0.f, Objects::kParamTypeBoolean, 1.f, state ? 1.f : 0.f, nullptr,
                    new Objects::CEnumToText(0, texts));
}

// An integer record that keeps the float record's value-to-text.
CParamInfo MakeIntegerInfo(const char* name, float minimum, float maximum, float defaultValue) {
  CParamInfo info(name, minimum, Objects::kParamTypeFloat, maximum, defaultValue);
  info.SetType(Objects::kParamTypeInteger);
  return info;
}

// Target is deduced from the pointer and from both member pointers, so getter and setter must be
// declared in the target's own class; a member inherited from a base makes the deduction conflict.
template <class Target>
ICaptureParamWrapper* CreateFlagWrapper(Target* target, const char* name, bool (Target::*getter)() const,
                                        void (Target::*setter)(bool), const char* texts) {
  // The getter is called on the next line to obtain the default, so null must be stopped here; the
  // mode and paused functions below rely on this test and have none of their own.
  if (!target) return nullptr;
  return CreateCaptureValueWrapper(target, MakeSwitchInfo(name, (target->*getter)(), texts), getter, setter,
                                   nullptr, nullptr);
}

}  // namespace

IConstCaptureParamWrapper* CreateConstCaptureValueWrapper(Core::IConstEnable* target,
                                                          const IConstParamInfo& info,
                                                          Core::IEventProvider* valueChangedSource) {
  return CreateConstCaptureValueWrapper(target, info, &Core::IConstEnable::IsEnabled, valueChangedSource);
}

ICaptureParamWrapper* CreateCaptureValueWrapper(IReverse* target, const IConstParamInfo& info,
                                                Core::IEventProvider* valueChangedSource) {
  return CreateCaptureValueWrapper(target, info, &IReverse::IsReverse, &IReverse::SetReverse, nullptr,
                                   nullptr, valueChangedSource);
}

ICaptureParamWrapper* CreateCaptureValueWrapper(Core::IRefreshTime* target, const IConstParamInfo& info) {
  return CreateCaptureValueWrapper(target, info, &Core::IRefreshTime::GetRefreshTime,
                                   &Core::IRefreshTime::SetRefreshTime, nullptr, nullptr);
}

IConstCaptureParamWrapper* CreateConstCaptureValueWrapper(Containers::IConstCount* target,
                                                          const IConstParamInfo& info,
                                                          Core::IEventProvider* valueChangedSource) {
  return CreateConstCaptureValueWrapper(target, info, &Containers::IConstCount::GetCount, valueChangedSource);
}

ICaptureParamWrapper* CreateEnabledWrapper(Core::IEnable* target, const char* name) {
  if (!target) return nullptr;
  // The getter comes from IConstEnable and the setter from IEnable, two classes that
  // CreateFlagWrapper's single Target could not match, so the generic function is called directly,
  // with the event added.
  return CreateCaptureValueWrapper(target, MakeSwitchInfo(name, target->IsEnabled(), "disabled;enabled"),
                                   &Core::IConstEnable::IsEnabled, &Core::IEnable::Enable, nullptr, nullptr,
                                   &target->GetEnableChangedEvent());
}

ICaptureParamWrapper* CreateReverseWrapper(IReverse* target, const char* name) {
  if (!target) return nullptr;
  return CreateCaptureValueWrapper(target, MakeSwitchInfo(name, target->IsReverse(), "normal;reverse"),
                                   &target->GetReverseChangedEvent());
}

ICaptureParamWrapper* CreateRefreshTimeWrapper(Core::IRefreshTime* target, const char* name,
                                               int previousPeriod) {
  if (!target) return nullptr;
  // The default is the caller's earlier period, not the present one: with previousPeriod 50 and a
  // target now at 20, the default is 50 while the wrapper reads 20.
  CParamInfo info = MakeIntegerInfo(name, 0.f, 1000000.f, static_cast<float>(previousPeriod));
  info.SetUnit("ms");
  return CreateCaptureValueWrapper(target, info);
}

ICaptureParamWrapper* CreateModeWrapper(Objects::CCaptureParamLink* target, const char* name) {
  return CreateFlagWrapper(target, name, &Objects::CCaptureParamLink::IsDiffMode,
                           &Objects::CCaptureParamLink::SetDiffMode, "normal;diff");
}

ICaptureParamWrapper* CreateModeWrapper(Objects::CCaptureParamConnection* target, const char* name) {
  return CreateFlagWrapper(target, name, &Objects::CCaptureParamConnection::IsDiffMode,
                           &Objects::CCaptureParamConnection::SetDiffMode, "normal;diff");
}

ICaptureParamWrapper* CreatePausedWrapper(Objects::CCurveFromParamOverTime* target, const char* name) {
  return CreateFlagWrapper(target, name, &Objects::CCurveFromParamOverTime::IsPaused,
                           &Objects::CCurveFromParamOverTime::SetPaused, "running;paused");
}

ICaptureParamWrapper* CreatePausedWrapper(Objects::CCaptureSurfaceFromCurveOverTime* target,
                                          const char* name) {
  return CreateFlagWrapper(target, name, &Objects::CCaptureSurfaceFromCurveOverTime::IsPaused,
                           &Objects::CCaptureSurfaceFromCurveOverTime::SetPaused, "running;paused");
}

ICaptureParamWrapper* CreateCountWrapper(ICollection* collection, const char* name, int count, int minCount,
                                         int maxCount) {
  if (!collection) return nullptr;
  // Raising comes before lowering, so maxCount wins if the bounds cross. With bounds 1 and 8, a
  // count of 12 becomes 8 and 0 becomes 1; with bounds 5 and 3 the result is 3. Only the info's
  // default is limited here; the collection's own count is left alone.
  const int clamped = std::min(std::max(count, minCount), maxCount);
  Containers::ICount* target = collection;
  return CreateCaptureValueWrapper(target,
                                   MakeIntegerInfo(name, static_cast<float>(minCount),
                                                   static_cast<float>(maxCount), static_cast<float>(clamped)),
                                   &Containers::IConstCount::GetCount, &Containers::ICount::SetCount, nullptr,
                                   nullptr, &collection->GetItemsChangedEvent());
}

IConstCaptureParamWrapper* CreateConstCountWrapper(IConstCollection* collection, const char* name) {
  if (!collection) return nullptr;
  Containers::IConstCount* target = collection;
  // The upper bound 2147483648 is 2^31, which a float holds exactly; the largest int, 2147483647,
  // would round to the same float.
  return CreateConstCaptureValueWrapper(
      target, MakeIntegerInfo(name, 0.f, 2147483648.f, static_cast<float>(collection->GetCount())),
      &collection->GetItemsChangedEvent());
}

CParamInfo MakeWindowOpacityInfo(float defaultOpacity) {
  return CParamInfo("Window Opacity", 0.f, Objects::kParamTypeFloat, 1.f, defaultOpacity, nullptr,
                    new Objects::CParamValueToText("%.2f", "{value}"));
}

CParamInfo MakeWindowLoadedInfo() {
  return CParamInfo("Window Loaded", 0.f, Objects::kParamTypeBoolean, 1.f, 0.f, nullptr,
                    new Objects::CEnumToText(0, "Not loaded;Loaded"));
}

IConstCaptureParamWrapper* CreateAliveWrapper(Core::IConstEnable* model) {
  if (!model) return nullptr;
  // Passing false fixes the default at 0 even if the model is already enabled; the wrapper's value
  // itself comes from IsEnabled through the overload above.
  return CreateConstCaptureValueWrapper(model, MakeSwitchInfo("alive", false, "asleep;alive"),
                                        &model->GetEnableChangedEvent());
}

namespace {

// Indexed by EParamLimit, so the order must follow the enumerators: default 0, min 1, max 2. A new
// enumerator needs an entry here as well.
const char* const kLimitSuffixes[] = {" Default", " Min", " Max"};

using LimitGetterMember = float (IConstParamInfo::*)() const;
using LimitSetterMember = void (Objects::IParamInfo::*)(float);

LimitGetterMember LimitGetter(EParamLimit limit) {
  switch (limit) {
    case kParamLimitMin:
      return &IConstParamInfo::GetMin;
    case kParamLimitMax:
      return &IConstParamInfo::GetMax;
    default:
      return &IConstParamInfo::GetDefaultValue;
  }
}

// Must map each limit the same way as LimitGetter; otherwise a wrapper would read one limit and
// write another.
LimitSetterMember LimitSetter(EParamLimit limit) {
  switch (limit) {
    case kParamLimitMin:
      return &Objects::IParamInfo::SetMin;
    case kParamLimitMax:
      return &Objects::IParamInfo::SetMax;
    default:
      return &Objects::IParamInfo::SetDefaultValue;
  }
}

CParamInfo MakeLimitInfo(const IConstParamInfo& source, EParamLimit limit) {
  CParamInfo info(source);
  // A std::string must not be built from a null pointer, so a null name counts as empty. "Gain"
  // with kParamLimitMin gives "Gain Min", and a null name gives " Min".
  const std::string name = std::string(source.GetName() ? source.GetName() : "") + kLimitSuffixes[limit];
  info.SetName(name.c_str());
  return info;
}

}  // namespace

ICaptureParamWrapper* CreateParamLimitWrapper(Objects::IParamInfo* source, EParamLimit limit) {
  if (!source) return nullptr;
  CParamInfo info = MakeLimitInfo(*source, limit);
  // The copied info still has the parameter's own default, which suits only the default wrapper.
  // For a source of 0..10 with default 5, the min wrapper's default becomes 0 and the max
  // wrapper's 10.
  if (limit != kParamLimitDefault) info.SetDefaultValue((source->*LimitGetter(limit))());
  info.SetMin(kLowestFloat);
  info.SetMax(kHighestFloat);
  return CreateCaptureValueWrapper(source, info, LimitGetter(limit), LimitSetter(limit), nullptr, nullptr,
                                   &source->GetInfoChangedEvent());
}

IConstCaptureParamWrapper* CreateConstParamLimitWrapper(const IConstParamInfo* source, EParamLimit limit) {
  if (!source) return nullptr;
  CParamInfo info = MakeLimitInfo(*source, limit);
  const float value = (source->*LimitGetter(limit))();
  // The range collapses to one value: a source of 0..10 with default 5 gives 0..0 with default 0
  // for min, and 10..10 with default 10 for max. For min the copied minimum already equals value,
  // so only the maximum has to move; max is the mirror case.
  if (limit == kParamLimitMin) {
    info.SetMax(value);
    info.SetDefaultValue(value);
  } else if (limit == kParamLimitMax) {
    info.SetMin(value);
    info.SetDefaultValue(value);
  }
  return CreateConstCaptureValueWrapper(source, info, LimitGetter(limit), &source->GetInfoChangedEvent());
}

}  // namespace Vexa::DataModel
