/*
 * Builds wrappers for the plug-in's MIDI settings, its last MIDI message and the paused flags of
 * its timer proxies. A null target gives a null result; otherwise an info is made, fresh or copied
 * from the caller's, and passed with member pointers to a generic creation function. Setting and
 * message wrappers also get an event to follow, while the paused flags get none. The target's
 * pointer type helps decide which instance is used, hence the conversions to interface pointers
 * before some calls.
 */
#include "DataModel/Wrappers/PluginObjectWrappers.h"

#include <string>

#include "DataModel/Objects/CEnumToText.h"
#include "DataModel/Objects/CParamValueToText.h"

namespace Vexa::DataModel {

using Audio::Plugin::IConstMIDICCMessage;
using Audio::Plugin::IMIDICCSetting;
using Objects::CParamInfo;
using Objects::IConstParamInfo;

// Every instance of the table is compiled here once, whichever of them the
// rest of the system happens to create.
template class TConstCaptureValueWrapper<IConstMIDICCMessage, IConstParamInfo, CParamInfo, int>;
template class TConstCaptureValueWrapper<IBool, IConstParamInfo, CParamInfo, bool>;
template class TCaptureValueWrapper<IBool, IConstParamInfo, CParamInfo, bool>;
template class TConstCaptureValueWrapper<Objects::CCaptureParam, IConstParamInfo, CParamInfo, float>;
template class TCaptureValueWrapper<Objects::CCaptureParam, IConstParamInfo, CParamInfo, float>;
template class TConstCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool>;
template class TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool>;
// The same target and value type as the pair above, but for a locked event provider. In the
// writable template the provider comes after a second value type, so bool is written twice before
// it.
template class TConstCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool,
                                         System::CMTEventProvider>;
template class TCaptureValueWrapper<Core::IEnable, IConstParamInfo, CParamInfo, bool, bool,
                                    System::CMTEventProvider>;
template class TConstCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int>;
template class TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int>;
template class TConstCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int,
                                         System::CMTEventProvider>;
template class TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, int, int,
                                    System::CMTEventProvider>;
template class TConstCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, float>;
template class TCaptureValueWrapper<IMIDICCSetting, IConstParamInfo, CParamInfo, float>;
template class TConstCaptureValueWrapper<Objects::CCaptureParamTimerProxy, IConstParamInfo, CParamInfo, bool>;
template class TCaptureValueWrapper<Objects::CCaptureParamTimerProxy, IConstParamInfo, CParamInfo, bool>;
template class TConstCaptureValueWrapper<Objects::CConstCaptureParamTimerProxy, IConstParamInfo, CParamInfo,
                                         bool>;
template class TCaptureValueWrapper<Objects::CConstCaptureParamTimerProxy, IConstParamInfo, CParamInfo, bool>;
template class TConstCaptureValueWrapper<Objects::CConstCaptureCurveTimerProxy, IConstParamInfo, CParamInfo,
                                         bool>;
template class TCaptureValueWrapper<Objects::CConstCaptureCurveTimerProxy, IConstParamInfo, CParamInfo, bool>;

namespace {

// A null name yields the suffix alone. The result is returned by value, so a c_str() taken from an
// unnamed result lasts only to the end of the full expression that uses it.
std::string Named(const char* name, const char* suffix) {
  std::string text = name ? name : "";
  return text + suffix;
}

// An empty record, given the fields a creator sets: a float record's
// value-to-text stays when the type is switched afterwards.
CParamInfo MakeInfo(const char* name, Objects::EParamType type, float minimum, float maximum,
                    float defaultValue) {
  CParamInfo info(name, minimum, Objects::kParamTypeFloat, maximum, defaultValue);
  info.SetType(type);
  return info;
}

CParamInfo MakeMIDIInfo(const std::string& name, float maximum, float defaultValue) {
  // With "%.0f" a value of 64 is shown as "64", without decimals, whereas MakeInfo keeps the float
  // record's own text.
  return CParamInfo(name.c_str(), 0.f, Objects::kParamTypeInteger, maximum, defaultValue, nullptr,
                    new Objects::CParamValueToText("%.0f", "{value}"));
}

template <class Proxy>
ICaptureParamWrapper* CreatePausedFlag(Proxy* proxy, const char* name) {
  if (!proxy) return nullptr;
  // The default is a constant 0, so a proxy that is already paused gets it too; the actual state
  // is read through IsPaused.
  const CParamInfo info = MakeInfo(name, Objects::kParamTypeBoolean, 0.f, 1.f, 0.f);
  return CreateCaptureValueWrapper(proxy, info, &Proxy::IsPaused, &Proxy::SetPaused, nullptr, nullptr);
}

}  // namespace

ICaptureParamWrapper* CreateMIDICCSettingWrapper(IMIDICCSetting* setting, EMIDICCSettingProperty property,
                                                 const IConstParamInfo& paramInfo) {
  if (!setting) return nullptr;
  const char* name = paramInfo.GetName();
  Core::IEventProvider* settingChanged = &setting->GetEventProvider();
  // There is no default label: a value outside the enumeration leaves the switch and reaches the
  // null return at the end.
  switch (property) {
    case kMIDICCSettingChannel:
      // The range starts at 0, unlike the channel in CreateLastMessageWrapper, which starts at 1.
      return CreateCaptureValueWrapper<System::CMTEventProvider>(
          setting, MakeMIDIInfo(Named(name, " Channel"), 16.f, 0.f), &IMIDICCSetting::GetChannel,
          &IMIDICCSetting::SetChannel, nullptr, nullptr, settingChanged);
    case kMIDICCSettingCCNumber:
      return CreateCaptureValueWrapper<System::CMTEventProvider>(
          setting, MakeMIDIInfo(Named(name, " CC"), 127.f, 65.f), &IMIDICCSetting::GetCCNumber,
          &IMIDICCSetting::SetCCNumber, nullptr, nullptr, settingChanged);
    case kMIDICCSettingMin:
    case kMIDICCSettingMax: {
      // This one flag picks the suffix, the getter and the setter, so the three cannot disagree. A
      // parameter named "Cutoff" gives "Cutoff min" or "Cutoff max".
      const bool minimum = property == kMIDICCSettingMin;
      // Copying paramInfo gives the limit the parameter's own range; the rename touches only the
      // copy.
      CParamInfo info(paramInfo);
      info.SetName(Named(name, minimum ? " min" : " max").c_str());
      return CreateCaptureValueWrapper(
          setting, info, minimum ? &IMIDICCSetting::GetMin : &IMIDICCSetting::GetMax,
          minimum ? &IMIDICCSetting::SetMin : &IMIDICCSetting::SetMax, nullptr, nullptr, settingChanged);
    }
    case kMIDICCSettingEnabled: {
      const CParamInfo info(Named(name, " Enabled").c_str(), 0.f, Objects::kParamTypeBoolean, 1.f, 0.f,
                            nullptr, new Objects::CEnumToText(0, "Off;On"));
      // As a Core::IEnable pointer the setting uses the Core::IEnable instance compiled above. The
      // event differs from the other cases too: settingChanged is not used here.
      Core::IEnable* enable = setting;
      return CreateCaptureValueWrapper<System::CMTEventProvider>(enable, info, &Core::IConstEnable::IsEnabled,
                                                                 &Core::IEnable::Enable, nullptr, nullptr,
                                                                 &setting->GetEnableChangedEvent());
    }
  }
  return nullptr;
}

// The argument type picks the overload; CreatePausedFlag then does the null test and takes
// IsPaused and SetPaused from that proxy class.
ICaptureParamWrapper* CreateTimerProxyPausedWrapper(Objects::CCaptureParamTimerProxy* proxy,
                                                    const char* name) {
  return CreatePausedFlag(proxy, name);
}

ICaptureParamWrapper* CreateTimerProxyPausedWrapper(Objects::CConstCaptureParamTimerProxy* proxy,
                                                    const char* name) {
  return CreatePausedFlag(proxy, name);
}

ICaptureParamWrapper* CreateTimerProxyPausedWrapper(Objects::CConstCaptureCurveTimerProxy* proxy,
                                                    const char* name) {
  return CreatePausedFlag(proxy, name);
}

IConstCaptureParamWrapper* CreateLastMessageWrapper(Audio::Plugin::CConstMIDICCMessageTimerProxy* proxy,
                                                    ELastMessageProperty property) {
  if (!proxy) return nullptr;
  // The conversion selects the IConstMIDICCMessage instance, but the wrapped object is still the
  // proxy, so both the getters and the event are the proxy's.
  IConstMIDICCMessage* message = proxy;
  if (property == kLastMessageChannel) {
    return CreateConstCaptureValueWrapper(message,
                                          MakeInfo("Channel", Objects::kParamTypeInteger, 1.f, 16.f, 1.f),
                                          &IConstMIDICCMessage::GetChannel, &message->GetEventProvider());
  }
  // Any property other than kLastMessageChannel ends here, so an unknown value gives the
  // controller number, not null as in CreateMIDICCSettingWrapper.
  return CreateConstCaptureValueWrapper(message, MakeInfo("CC", Objects::kParamTypeInteger, 0.f, 127.f, 0.f),
                                        &IConstMIDICCMessage::GetCCNumber, &message->GetEventProvider());
}

}  // namespace Vexa::DataModel
