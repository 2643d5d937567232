#pragma once

#include "Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Audio/Plugin/IMIDICCMessage.h"
#include "Audio/Plugin/IMIDICCSetting.h"
#include "Core/IEnable.h"
#include "DataModel/IBool.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CConstCaptureCurveTimerProxy.h"
#include "DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"
#include "System/CMTEventProvider.h"

namespace Vexa::DataModel {

// The wrappers of the plug-in's own objects: MIDI controller settings, the
// last MIDI message, enabled states, use-global flags, parameters and the
// paused state of the timer proxies. The skin registration and the settings
// panes create them; see the helpers below for the infos the skin gets.

// The last received message (read-only, follows the message's event).
using CConstMIDICCMessageWrapper = TConstParamValueWrapper<Audio::Plugin::IConstMIDICCMessage, int>;
// A pane's use-global flag; no event followed.
using CBoolWrapper = TParamValueWrapper<IBool, bool>;
// A parameter followed in value and edit gestures, which it is also told of.
using CCaptureParamWrapper = TParamValueWrapper<Objects::CCaptureParam, float>;
// An enabled state, over a target that fires plain or locked events.
using CEnableWrapper = TParamValueWrapper<Core::IEnable, bool>;
using CMTEnableWrapper = TParamValueWrapper<Core::IEnable, bool, bool, System::CMTEventProvider>;
// A MIDI setting's channel or controller number: the panes' form follows no
// event, the skin's form the setting's event. The setting answers its curve
// as an int code, so the curve's wrapper is the panes' int form too.
using CMIDICCSettingIntWrapper = TParamValueWrapper<Audio::Plugin::IMIDICCSetting, int>;
using CMTMIDICCSettingIntWrapper =
    TParamValueWrapper<Audio::Plugin::IMIDICCSetting, int, int, System::CMTEventProvider>;
using CMIDICCSettingCurveWrapper = CMIDICCSettingIntWrapper;
// A MIDI setting's minimum or maximum.
using CMIDICCSettingFloatWrapper = TParamValueWrapper<Audio::Plugin::IMIDICCSetting, float>;
// The paused state of the three timer proxies; the proxies fire nothing for it.
using CParamTimerProxyPausedWrapper = TParamValueWrapper<Objects::CCaptureParamTimerProxy, bool>;
using CConstParamTimerProxyPausedWrapper = TParamValueWrapper<Objects::CConstCaptureParamTimerProxy, bool>;
using CCurveTimerProxyPausedWrapper = TParamValueWrapper<Objects::CConstCaptureCurveTimerProxy, bool>;

enum EMIDICCSettingProperty {
  kMIDICCSettingChannel,
  kMIDICCSettingCCNumber,
  kMIDICCSettingMin,
  kMIDICCSettingMax,
  kMIDICCSettingEnabled,
};

// The wrapper a skin drives one property of a MIDI setting through (the
// registration puts a CCaptureParamTimerProxy over it). paramInfo is the
// information of the setting's parameter, P its name:
//   channel  "P Channel", integer 0..16, default 0, "{value}" with "%.0f"
//   cc       "P CC", integer 0..127, default 65, "{value}" with "%.0f"
//   min/max  a copy of paramInfo named "P min" / "P max"
//   enabled  "P Enabled", boolean, default 0, "Off;On"
// Each follows the setting's GetEventProvider (enabled: its enable-changed
// event). Null for a null setting.
//
// Threads: these events are locked providers that run their listeners on
// whatever thread changes the setting (MIDI learn, the host), with their lock
// held, and the wrapper notifies its own listeners right there. So the only
// listener these wrappers may have is the CCaptureParamTimerProxy over them,
// whose listeners only raise atomic flags; nothing else may subscribe to
// them. Take them down in this order: Disconnect the wrapper (no setting
// event reaches it afterwards), then delete the proxy, then the wrapper.
ICaptureParamWrapper* CreateMIDICCSettingWrapper(Audio::Plugin::IMIDICCSetting* setting,
                                                 EMIDICCSettingProperty property,
                                                 const Objects::IConstParamInfo& paramInfo);

// A timer proxy's paused flag: reads 1 while the proxy is paused, writing
// non-zero pauses it, 0 resumes it. Info: the name, boolean 0..1, default 0,
// the float record's "{value}" with "%.2f". name is the flag's own exposed
// name ("dsp.output0.paused"), for every proxy kind: "{name}" texts then show
// the flag, not its proxy. The proxy fires nothing for the flag, so the
// wrapper notifies only its own writes. Null for a null proxy.
ICaptureParamWrapper* CreateTimerProxyPausedWrapper(Objects::CCaptureParamTimerProxy* proxy,
                                                    const char* name);
ICaptureParamWrapper* CreateTimerProxyPausedWrapper(Objects::CConstCaptureParamTimerProxy* proxy,
                                                    const char* name);
ICaptureParamWrapper* CreateTimerProxyPausedWrapper(Objects::CConstCaptureCurveTimerProxy* proxy,
                                                    const char* name);

enum ELastMessageProperty { kLastMessageChannel, kLastMessageCCNumber };

// The last message's channel ("Channel", integer 1..16, default 1) or
// controller number ("CC", integer 0..127, default 0), both with the float
// record's "{value}" with "%.2f", read from the editor-side copy and
// following its event. Null for a null proxy.
IConstCaptureParamWrapper* CreateLastMessageWrapper(Audio::Plugin::CConstMIDICCMessageTimerProxy* proxy,
                                                    ELastMessageProperty property);

}  // namespace Vexa::DataModel
