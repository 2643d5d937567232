/*
 * Publishes the plug-in's parameters, curves and MIDI settings to a skin model under indexed
 * names. The exposure gives the flags for a name, and zero means that nothing is published under
 * it. Parameters, curves and settings are read through timer proxies on the model's timer
 * provider, with change commands subscribed to the proxy rather than to the object behind it. The
 * model takes ownership of what is made here and takes it down in the order of the hand-overs, so
 * those steps must keep their order.
 */
#include "Audio/Plugin/Editor/RegisterPluginSkinObjects.h"

#include <cstdio>
#include <string>

#include "Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Audio/Plugin/IMIDIController.h"
#include "CoreUtilities/CCallbackHelper.h"
#include "DataModel/Objects/CConstCaptureCurveTimerProxy.h"
#include "DataModel/Objects/CConstCaptureParamTimerProxy.h"
#include "DataModel/Wrappers/PluginObjectWrappers.h"
#include "Runtime/CDynamicObject.h"
#include "SkinEngine/DynamicObjectHelpers.h"
#include "SkinEngine/ExposeHelpers.h"

namespace Vexa::Audio::Plugin {

namespace {

using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureCurveTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using SkinEngine::ISkinModel;
using SkinEngine::ISkinModelExposure;

// The flags given to each name when there is no exposure, so that none of them tests as zero and
// is skipped.
const int kEverything = 7;
// The information-record type whose changes run no edited command.
const int kParamTypeNotEdited = 3;

// The format must hold exactly one %d: "midi.output%d." with 12 gives "midi.output12.". A longer
// result would be cut to 63 characters, but the longest format used here, "dsp.output_curve%d",
// needs at most 26 for a non-negative index.
std::string Indexed(const char* format, int index) {
  char name[64];
  std::snprintf(name, sizeof(name), format, index);
  return name;
}

std::string Paused(const std::string& name) { return name + ".paused"; }

int ParamFlags(const ISkinModelExposure* exposure, const std::string& name) {
  return exposure ? exposure->GetParamExposure(name.c_str()) : kEverything;
}

int CurveFlags(const ISkinModelExposure* exposure, const std::string& name) {
  return exposure ? exposure->GetCurveExposure(name.c_str()) : kEverything;
}

// A scoped subscription owned by the model. Made before the proxy is handed
// over, so that the model deletes it (and unsubscribes) before the proxy.
void Subscribe(ISkinModel& model, Core::IEventProvider& event, Core::ICommand* command) {
  // A null command means the caller wants no notice, so no helper is made.
  if (command) SkinEngine::AdoptObject(model, new CoreUtilities::CCallbackHelper(&event, command));
}

// A proxy whose own name is not used would be deleted at once by the
// registration (flags 0) while its ".paused" flag still drives it: it is then
// only handed to the model.
template <class Proxy, class Register>
void AddProxy(ISkinModel& model, Proxy* proxy, int flags, Register registration) {
  // On both branches the model ends up owning the proxy, so callers must not delete it.
  if (flags)
    registration(proxy, flags);
  else
    SkinEngine::AdoptObject(model, proxy);
}

template <class Proxy>
void AddPausedFlag(ISkinModel& model, Proxy* proxy, const std::string& name, int flags) {
  // Zero flags or a proxy without a paused wrapper just leave the flag unpublished; the proxy
  // itself is unaffected.
  if (!flags) return;
  if (DataModel::ICaptureParamWrapper* paused = DataModel::CreateTimerProxyPausedWrapper(proxy, name.c_str()))
    model.AddDisconnectableParam(name.c_str(), paused, flags, 1);
}

// A timer proxy of type TProxy on the model's timers for each object of the
// list, named after format and the index, unless the exposure uses neither
// the name (flagsOf) nor its ".paused" flag. prepare sees each object and its
// proxy before the proxy is handed over; add publishes it under the name.
template <class TProxy, class TList, class TFlags, class TPrepare, class TAdd>
void RegisterTimerProxies(TList& list, ISkinModel& model, const ISkinModelExposure* exposure,
                          const char* format, TFlags flagsOf, TPrepare prepare, TAdd add) {
  for (int i = 0; i < list.GetCount(); ++i) {
    auto* target = list.GetAt(i);
    // A null entry is skipped but keeps its number: with entry 1 missing, a list of three gives
    // "dsp.input0" and "dsp.input2". Names therefore match positions in the list.
    if (!target) continue;
    const std::string name = Indexed(format, i);
    const int flags = flagsOf(exposure, name);
    // The paused flag is a parameter even when the object is a curve, so it is looked up with
    // ParamFlags and not with flagsOf.
    const int pausedFlags = ParamFlags(exposure, Paused(name));
    if (!flags && !pausedFlags) continue;
    TProxy* proxy = new TProxy(target, model.GetTimerProvider());
    // Must come before AddProxy: the subscriptions made here have to be handed to the model ahead
    // of the proxy whose event they use.
    prepare(*target, *proxy);
    AddProxy(model, proxy, flags, [&](TProxy* p, int f) { add(name.c_str(), p, f); });
    // The proxy is still valid here although it has been handed over, because AddProxy never
    // registers it with flags 0.
    AddPausedFlag(model, proxy, Paused(name), pausedFlags);
  }
}

const auto kNothingToPrepare = [](const auto&, auto&) {};

void RegisterInputs(IInputParams& params, ISkinModel& model, const ISkinModelExposure* exposure,
                    Core::ICommand* stateCommand, Core::ICommand* editedCommand) {
  // The lambdas capture by reference, which works because they are called only before
  // RegisterTimerProxies returns. An input the skin uses under neither of its names gets no proxy,
  // so its changes run neither command through this function.
  RegisterTimerProxies<CCaptureParamTimerProxy>(
      params, model, exposure, "dsp.input%d", ParamFlags,
      [&](const DataModel::Objects::ICaptureParam& target, CCaptureParamTimerProxy& proxy) {
        Subscribe(model, proxy.GetValueChangedEvent(), stateCommand);
        // A parameter of type 3 changes the state but is no edit of the user's.
        if (target.GetInfo().GetType() != kParamTypeNotEdited)
          Subscribe(model, proxy.GetValueChangedEvent(), editedCommand);
      },
      [&](const char* name, CCaptureParamTimerProxy* p, int f) { model.AddTimerProxyParam(name, p, f, 1); });
}

void RegisterOutputs(IOutputParams& params, ISkinModel& model, const ISkinModelExposure* exposure) {
  // The const proxy lets the skin read an output without writing it, and no command follows its
  // changes.
  RegisterTimerProxies<CConstCaptureParamTimerProxy>(
      params, model, exposure, "dsp.output%d", ParamFlags, kNothingToPrepare,
      [&](const char* name, CConstCaptureParamTimerProxy* p, int f) {
        model.AddTimerProxyConstParam(name, p, f, 1);
      });
}

void RegisterCurves(IOutputCurves& curves, ISkinModel& model, const ISkinModelExposure* exposure) {
  RegisterTimerProxies<CConstCaptureCurveTimerProxy>(
      curves, model, exposure, "dsp.output_curve%d", CurveFlags, kNothingToPrepare,
      [&](const char* name, CConstCaptureCurveTimerProxy* p, int f) {
        model.AddTimerProxyConstCurve(name, p, f, 1);
      });
}

void RegisterLastMessage(IMIDIController& controller, ISkinModel& model, const ISkinModelExposure* exposure) {
  System::ITimerProvider* timers = model.GetTimerProvider();
  // Without a timer provider neither "midi.last_message" nor its two fields are published.
  if (!timers) return;
  CConstMIDICCMessageTimerProxy* proxy =
      new CConstMIDICCMessageTimerProxy(*timers, controller.GetLastMessage());
  // Adopted at once, as both field wrappers and the refresh-time interface below share this one
  // proxy.
  SkinEngine::AdoptObject(model, proxy);
  Runtime::CDynamicObject* object = new Runtime::CDynamicObject;
  SkinEngine::AddRefreshTimeInterface(*object, proxy);
  model.GetObjects()->Add("midi.last_message", object, 1);

  static const struct {
    const char* name;
    DataModel::ELastMessageProperty property;
  } kFields[] = {
      {"midi.last_message.channel", DataModel::kLastMessageChannel},
      {"midi.last_message.cc", DataModel::kLastMessageCCNumber},
  };
  // Each field is checked on its own, so a skin that uses just ".cc" gets one wrapper.
  for (const auto& field : kFields) {
    const int flags = ParamFlags(exposure, field.name);
    if (!flags) continue;
    if (DataModel::IConstCaptureParamWrapper* wrapper =
            DataModel::CreateLastMessageWrapper(proxy, field.property))
      model.AddDisconnectableConstParam(field.name, wrapper, flags, 1);
  }
}

// P's name comes from the parameter's own record: infoOf(i) is that record.
template <class InfoOf>
void RegisterSettings(IMIDICCSettings& settings, const char* prefix, InfoOf infoOf, ISkinModel& model,
                      const ISkinModelExposure* exposure, Core::ICommand* stateCommand,
                      Core::ICommand* editedCommand, Core::ICommand* midiCommand) {
  static const struct {
    const char* suffix;
    DataModel::EMIDICCSettingProperty property;
  } kFields[] = {
      {"channel", DataModel::kMIDICCSettingChannel}, {"cc", DataModel::kMIDICCSettingCCNumber},
      {"min", DataModel::kMIDICCSettingMin},         {"max", DataModel::kMIDICCSettingMax},
      {"enabled", DataModel::kMIDICCSettingEnabled},
  };
  // Setting i belongs to parameter i. With 10 settings and 8 parameters, infoOf gives null for 8
  // and 9 and those settings are skipped.
  for (int i = 0; i < settings.GetCount(); ++i) {
    IMIDICCSetting* setting = settings.GetAt(i);
    const DataModel::Objects::IConstParamInfo* info = infoOf(i);
    if (!setting || !info) continue;
    for (const auto& field : kFields) {
      // For index 2 and the suffix "cc" the prefix "midi.input%d." gives "midi.input2.cc".
      const std::string name = Indexed(prefix, i) + field.suffix;
      const int flags = ParamFlags(exposure, name);
      if (!flags) continue;
      DataModel::ICaptureParamWrapper* wrapper =
          DataModel::CreateMIDICCSettingWrapper(setting, field.property, *info);
      if (!wrapper) continue;
      // Taken down as the wrappers need it: the wrapper is disconnected
      // first, then the subscriptions, the proxy and last the wrapper go.
      model.AddDisconnect(wrapper, 0);
      // The proxy works on the wrapper, not on the setting, so the wrapper has to outlive it.
      CCaptureParamTimerProxy* proxy = new CCaptureParamTimerProxy(wrapper, model.GetTimerProvider());
      // One change of a setting runs up to three commands. Unlike input parameters, settings have
      // no type that is exempt from the edited command.
      Subscribe(model, proxy->GetValueChangedEvent(), stateCommand);
      Subscribe(model, proxy->GetValueChangedEvent(), editedCommand);
      Subscribe(model, proxy->GetValueChangedEvent(), midiCommand);
      model.AddTimerProxyParam(name.c_str(), proxy, flags, 1);
      // Handed over last on purpose: adopted any earlier, the wrapper would be deleted while the
      // proxy still refers to it.
      SkinEngine::AdoptObject(model, wrapper);
    }
  }
}

}  // namespace

void RegisterPluginSkinObjects(const IPluginGUIConnections& connections, ISkinModel& model,
                               const ISkinModelExposure* exposure, Core::ICommand* stateCommand,
                               Core::ICommand* editedCommand, Core::ICommand* midiInputCommand,
                               Core::ICommand* midiOutputCommand) {
  IInputParams* inputs = connections.GetInputParams();
  if (!inputs) return;
  RegisterInputs(*inputs, model, exposure, stateCommand, editedCommand);
  if (IOutputParams* outputs = connections.GetOutputParams()) RegisterOutputs(*outputs, model, exposure);
  if (IOutputCurves* curves = connections.GetOutputCurves()) RegisterCurves(*curves, model, exposure);

  IMIDIController* controller = connections.GetMIDIController();
  if (!controller) return;
  RegisterLastMessage(*controller, model, exposure);
  RegisterSettings(
      controller->GetInputCCSettings(), "midi.input%d.",
      [inputs](int i) -> const DataModel::Objects::IConstParamInfo* {
        // The index is checked before GetAt, since the settings list may be longer than the
        // parameter list. The pointer returned is the parameter's own record and is not owned by
        // the caller.
        return i < inputs->GetCount() && inputs->GetAt(i) ? &inputs->GetAt(i)->GetInfo() : nullptr;
      },
      model, exposure, stateCommand, editedCommand, midiInputCommand);
  // May be null, unlike inputs at this point. The lambda then answers null for each index, so no
  // "midi.output" name is published.
  IOutputParams* outputs = connections.GetOutputParams();
  RegisterSettings(
      controller->GetOutputCCSettings(), "midi.output%d.",
      [outputs](int i) -> const DataModel::Objects::IConstParamInfo* {
        return outputs && i < outputs->GetCount() && outputs->GetAt(i) ? &outputs->GetAt(i)->GetInfo()
                                                                       : nullptr;
      },
      model, exposure, stateCommand, editedCommand, midiOutputCommand);
}

}  // namespace Vexa::Audio::Plugin
