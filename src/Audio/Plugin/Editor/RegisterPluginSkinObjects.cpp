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

namespace Vexa {
namespace Audio {
namespace Plugin {

namespace {

using DataModel::Objects::CCaptureParamTimerProxy;
using DataModel::Objects::CConstCaptureCurveTimerProxy;
using DataModel::Objects::CConstCaptureParamTimerProxy;
using SkinEngine::ISkinModel;
using SkinEngine::ISkinModelExposure;

const int kEverything = 7;
// The information-record type whose changes run no edited command.
const int kParamTypeNotEdited = 3;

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
  if (command) SkinEngine::AdoptObject(model, new CoreUtilities::CCallbackHelper(&event, command));
}

// A proxy whose own name is not used would be deleted at once by the
// registration (flags 0) while its ".paused" flag still drives it: it is then
// only handed to the model.
template <class Proxy, class Register>
void AddProxy(ISkinModel& model, Proxy* proxy, int flags, Register registration) {
  if (flags)
    registration(proxy, flags);
  else
    SkinEngine::AdoptObject(model, proxy);
}

template <class Proxy>
void AddPausedFlag(ISkinModel& model, Proxy* proxy, const std::string& name, int flags) {
  if (!flags) return;
  if (DataModel::ICaptureParamWrapper* paused = DataModel::CreateTimerProxyPausedWrapper(proxy, name.c_str()))
    model.AddDisconnectableParam(name.c_str(), paused, flags, 1);
}

void RegisterInputs(IInputParams& params, ISkinModel& model, const ISkinModelExposure* exposure,
                    Core::ICommand* stateCommand, Core::ICommand* editedCommand) {
  for (int i = 0; i < params.GetCount(); ++i) {
    DataModel::Objects::ICaptureParam* target = params.GetAt(i);
    if (!target) continue;
    const std::string name = Indexed("dsp.input%d", i);
    const int flags = ParamFlags(exposure, name);
    const int pausedFlags = ParamFlags(exposure, Paused(name));
    if (!flags && !pausedFlags) continue;
    CCaptureParamTimerProxy* proxy = new CCaptureParamTimerProxy(target, model.GetTimerProvider());
    Subscribe(model, proxy->GetValueChangedEvent(), stateCommand);
    // A parameter of type 3 changes the state but is no edit of the user's.
    if (target->GetInfo().GetType() != kParamTypeNotEdited)
      Subscribe(model, proxy->GetValueChangedEvent(), editedCommand);
    AddProxy(model, proxy, flags,
             [&](CCaptureParamTimerProxy* p, int f) { model.AddTimerProxyParam(name.c_str(), p, f, 1); });
    AddPausedFlag(model, proxy, Paused(name), pausedFlags);
  }
}

void RegisterOutputs(IOutputParams& params, ISkinModel& model, const ISkinModelExposure* exposure) {
  for (int i = 0; i < params.GetCount(); ++i) {
    const DataModel::Objects::IConstCaptureParam* target = params.GetAt(i);
    if (!target) continue;
    const std::string name = Indexed("dsp.output%d", i);
    const int flags = ParamFlags(exposure, name);
    const int pausedFlags = ParamFlags(exposure, Paused(name));
    if (!flags && !pausedFlags) continue;
    CConstCaptureParamTimerProxy* proxy = new CConstCaptureParamTimerProxy(target, model.GetTimerProvider());
    AddProxy(model, proxy, flags, [&](CConstCaptureParamTimerProxy* p, int f) {
      model.AddTimerProxyConstParam(name.c_str(), p, f, 1);
    });
    AddPausedFlag(model, proxy, Paused(name), pausedFlags);
  }
}

void RegisterCurves(IOutputCurves& curves, ISkinModel& model, const ISkinModelExposure* exposure) {
  for (int i = 0; i < curves.GetCount(); ++i) {
    const DataModel::Objects::IConstCaptureCurveFactory* target = curves.GetAt(i);
    if (!target) continue;
    const std::string name = Indexed("dsp.output_curve%d", i);
    const int flags = CurveFlags(exposure, name);
    const int pausedFlags = ParamFlags(exposure, Paused(name));
    if (!flags && !pausedFlags) continue;
    CConstCaptureCurveTimerProxy* proxy = new CConstCaptureCurveTimerProxy(target, model.GetTimerProvider());
    AddProxy(model, proxy, flags, [&](CConstCaptureCurveTimerProxy* p, int f) {
      model.AddTimerProxyConstCurve(name.c_str(), p, f, 1);
    });
    AddPausedFlag(model, proxy, Paused(name), pausedFlags);
  }
}

void RegisterLastMessage(IMIDIController& controller, ISkinModel& model, const ISkinModelExposure* exposure) {
  System::ITimerProvider* timers = model.GetTimerProvider();
  if (!timers) return;
  CConstMIDICCMessageTimerProxy* proxy =
      new CConstMIDICCMessageTimerProxy(*timers, controller.GetLastMessage());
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
  for (int i = 0; i < settings.GetCount(); ++i) {
    IMIDICCSetting* setting = settings.GetAt(i);
    const DataModel::Objects::IConstParamInfo* info = infoOf(i);
    if (!setting || !info) continue;
    for (const auto& field : kFields) {
      const std::string name = Indexed(prefix, i) + field.suffix;
      const int flags = ParamFlags(exposure, name);
      if (!flags) continue;
      DataModel::ICaptureParamWrapper* wrapper =
          DataModel::CreateMIDICCSettingWrapper(setting, field.property, *info);
      if (!wrapper) continue;
      // Taken down as the wrappers need it: the wrapper is disconnected
      // first, then the subscriptions, the proxy and last the wrapper go.
      model.AddDisconnect(wrapper, 0);
      CCaptureParamTimerProxy* proxy = new CCaptureParamTimerProxy(wrapper, model.GetTimerProvider());
      Subscribe(model, proxy->GetValueChangedEvent(), stateCommand);
      Subscribe(model, proxy->GetValueChangedEvent(), editedCommand);
      Subscribe(model, proxy->GetValueChangedEvent(), midiCommand);
      model.AddTimerProxyParam(name.c_str(), proxy, flags, 1);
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
        return i < inputs->GetCount() && inputs->GetAt(i) ? &inputs->GetAt(i)->GetInfo() : nullptr;
      },
      model, exposure, stateCommand, editedCommand, midiInputCommand);
  IOutputParams* outputs = connections.GetOutputParams();
  RegisterSettings(
      controller->GetOutputCCSettings(), "midi.output%d.",
      [outputs](int i) -> const DataModel::Objects::IConstParamInfo* {
        return outputs && i < outputs->GetCount() && outputs->GetAt(i) ? &outputs->GetAt(i)->GetInfo()
                                                                       : nullptr;
      },
      model, exposure, stateCommand, editedCommand, midiOutputCommand);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Vexa
