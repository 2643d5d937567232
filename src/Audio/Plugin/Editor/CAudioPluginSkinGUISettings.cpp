/*
 * Runs the settings dialog for two scopes: the global defaults and the current preset. Both
 * methods fill a CSettingsCopies with the current values, let the dialog edit only those copies,
 * and write them back once it is accepted, so cancelling leaves everything as it was. The global
 * scope stores into the default settings, while the preset scope stores into the MIDI controller
 * and the use-global flags. The skin comes last in both, because loading it depends on the choice
 * recorded just before, and the history is saved after that.
 */
#include <cstring>
#include <memory>

#include "Audio/Plugin/CConstMIDICCMessageTimerProxy.h"
#include "Audio/Plugin/CMIDICCMessage.h"
#include "Audio/Plugin/CMIDIController.h"
#include "Audio/Plugin/Editor/CAudioPluginSkinGUI.h"
#include "Audio/Plugin/Editor/CPluginSettingsDialog.h"
#include "Audio/Plugin/IAudioPluginDefaultSettings.h"
#include "Audio/Plugin/SettingsHelpers.h"
#include "DataModel/CBool.h"
#include "GUI/WindowUtilities.h"
#include "Serialization/IHistoryManager.h"

namespace Vexa::Audio::Plugin {

namespace {

// Lets the dialog take its parameter lists by reference even when the plug-in has none: the count
// is 0, so a loop over it does nothing.
template <class T>
class CEmptyVector : public virtual Containers::TIVector<T> {
 public:
  int GetCount() const override { return 0; }
  const T* GetAt(int) const override { return nullptr; }
  T* GetAt(int) override { return nullptr; }
};

// The working copies of one run of the dialog, sized to the parameters; the
// last-message copy is refreshed on the given timer provider (the GUI thread).
class CSettingsCopies {
 public:
  // Members are initialised in the order of their declaration, not of this list. The parameter
  // pointers must stay declared before the settings sized from them, and noMessage before
  // lastMessage, which may be given a reference to it. With 8 inputs and 3 outputs, input holds 8
  // settings, and output and automation hold 3 each.
  CSettingsCopies(const IPluginGUIConnections& connections, System::ITimerProvider& timerProvider)
      : outputParams(connections.GetOutputParams()),
        inputParams(connections.GetInputParams()),
        input(inputParams ? inputParams->GetCount() : 0),
        output(outputParams ? outputParams->GetCount() : 0),
        automation(outputParams ? outputParams->GetCount() : 0),
        lastMessage(timerProvider, connections.GetMIDIController()
                                       ? connections.GetMIDIController()->GetLastMessage()
                                       : static_cast<const IConstMIDICCMessage&>(noMessage)) {}

  const IOutputParams& Outputs() const {
    // The cast gives both branches the same type, so the result refers to the existing object and
    // not to a temporary.
    return outputParams ? *outputParams : static_cast<const IOutputParams&>(emptyOutputs);
  }
  const IInputParams& Inputs() const {
    return inputParams ? *inputParams : static_cast<const IInputParams&>(emptyInputs);
  }

  IOutputParams* outputParams;
  IInputParams* inputParams;
  CEmptyVector<DataModel::Objects::IConstCaptureParam> emptyOutputs;
  CEmptyVector<DataModel::Objects::ICaptureParam> emptyInputs;
  CMIDICCSettings input;
  CMIDICCSettings output;
  CAutomationSettings automation;
  DataModel::CCaptureText skinPath;
  CMIDICCMessage noMessage;
  CConstMIDICCMessageTimerProxy lastMessage;
};

// Null and "" count as the same path. The comparison is exact, so paths differing only in case
// count as different.
bool SamePath(const char* a, const char* b) { return std::strcmp(a ? a : "", b ? b : "") == 0; }

// Hidden, created owned by the skin window's top-level window, titled,
// centred, shown, then modal. No lock is held here: the loop lets the host's
// threads reach the editor meanwhile.
bool RunSettingsDialog(CPluginSettingsDialog& dialog, HWND owner, const char* title) {
  dialog.Show(false);
  // A window that could not be created gives the same result as a cancelled dialog, so the callers
  // apply nothing.
  if (!dialog.Create(owner)) return false;
  dialog.SetTitle(title);
  GUI::CenterWindow(dialog);
  dialog.Show(true);
  return dialog.RunModal();
}

}  // namespace

void CAudioPluginSkinGUI::EditGlobalSettings() {
  IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
  if (!defaults) return;
  CSettingsCopies copies(m_connections, m_skinWindow.GetSkinTimerProvider());
  defaults->GetInputCCSettings(copies.input);
  defaults->GetOutputCCSettings(copies.output);
  defaults->GetOutputAutomationSettings(copies.automation);
  Core::CCharString globalPath;
  GetGlobalSkinPath(globalPath);
  copies.skinPath.SetValue(globalPath.GetText());
  bool accepted = false;
  {
    // The four null flags leave out the use-global choices, which have no meaning in the global
    // scope. The inner block destroys the dialog, which works on the copies, before they are
    // applied.
    CPluginSettingsDialog dialog(copies.Outputs(), copies.lastMessage, copies.skinPath, copies.Inputs(),
                                 copies.input, copies.output, copies.automation, nullptr, nullptr, nullptr,
                                 nullptr);
    accepted = RunSettingsDialog(dialog, m_skinWindow.GetTopLevelWindowHandle(), "Global Settings");
  }
  if (!accepted) return;
  defaults->SetInputCCSettings(copies.input);
  defaults->SetOutputCCSettings(copies.output);
  defaults->SetOutputAutomationSettings(copies.automation);
  defaults->SetSkinFile(copies.skinPath.GetValue());
  defaults->Save();

  Core::CCharString current;
  // GetChoice comes first because it fills current and tells whether the preset follows the global
  // skin. A preset with its own skin, an unchanged path or a closed window needs no reload, and
  // the history is then not saved either.
  if (!GetChoice(current) || SamePath(copies.skinPath.GetValue(), current.GetText()) ||
      !m_skinWindow.IsCreated())
    return;
  SetChoice(copies.skinPath.GetValue(), true);
  LoadSkinWithFallback();
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager()) history->SaveState();
}

void CAudioPluginSkinGUI::EditPresetSettings() {
  IMIDIController* controller = m_connections.GetMIDIController();
  if (!controller) return;
  CSettingsCopies copies(m_connections, m_skinWindow.GetSkinTimerProvider());
  CopyMIDICCSettings(controller->GetInputCCSettings(), copies.input);
  CopyMIDICCSettings(controller->GetOutputCCSettings(), copies.output);
  CopyAutomationSettings(controller->GetAutomationSettings(), copies.automation);
  Core::CCharString presetPath;
  // GetChoice returns the use-global state and fills presetPath in the same call, so this line
  // must precede the use of presetPath below.
  DataModel::CBool useGlobalSkin(GetChoice(presetPath));
  DataModel::IBool* inputFlag = m_connections.GetMIDIInputDefault();
  DataModel::IBool* outputFlag = m_connections.GetMIDIOutputDefault();
  DataModel::IBool* automationFlag = m_connections.GetAutomationOutputDefault();
  // A flag the plug-in does not provide is shown as unticked.
  DataModel::CBool useGlobalInput(inputFlag && inputFlag->GetValue());
  DataModel::CBool useGlobalOutput(outputFlag && outputFlag->GetValue());
  DataModel::CBool useGlobalAutomation(automationFlag && automationFlag->GetValue());
  copies.skinPath.SetValue(presetPath.GetText());
  bool accepted = false;
  {
    CPluginSettingsDialog dialog(copies.Outputs(), copies.lastMessage, copies.skinPath, copies.Inputs(),
                                 copies.input, copies.output, copies.automation, &useGlobalSkin,
                                 &useGlobalInput, &useGlobalOutput, &useGlobalAutomation);
    accepted = RunSettingsDialog(dialog, m_skinWindow.GetTopLevelWindowHandle(), "Current Preset Settings");
  }
  if (!accepted) return;

  IAudioPluginDefaultSettings* defaults = m_connections.GetDefaultSettings();
  // Each of the three groups is settled alone: unticked, the edited copy goes to the controller;
  // ticked, the edits are dropped and the defaults are fetched. If it is ticked but there are no
  // defaults, the controller keeps its values.
  if (!useGlobalInput.GetValue())
    CopyMIDICCSettings(copies.input, controller->GetInputCCSettings());
  else if (defaults)
    defaults->GetInputCCSettings(controller->GetInputCCSettings());
  if (!useGlobalOutput.GetValue())
    CopyMIDICCSettings(copies.output, controller->GetOutputCCSettings());
  else if (defaults)
    defaults->GetOutputCCSettings(controller->GetOutputCCSettings());
  if (!useGlobalAutomation.GetValue())
    CopyAutomationSettings(copies.automation, controller->GetAutomationSettings());
  else if (defaults)
    defaults->GetOutputAutomationSettings(controller->GetAutomationSettings());
  // The flags are written after the settings, so their final values are the ones chosen in the
  // dialog.
  if (inputFlag) inputFlag->SetValue(useGlobalInput.GetValue());
  if (outputFlag) outputFlag->SetValue(useGlobalOutput.GetValue());
  if (automationFlag) automationFlag->SetValue(useGlobalAutomation.GetValue());

  Core::CCharString newPath;
  if (useGlobalSkin.GetValue())
    GetGlobalSkinPath(newPath);
  else
    newPath = copies.skinPath.GetValue();
  // The choice is read again because it may have changed while the dialog was open.
  Core::CCharString current;
  GetChoice(current);
  // Records the flag on its own first, since the path may not change. If a preset goes from its
  // own skin A to global skin B, the choice becomes A with the flag, then B with the flag, and B
  // is loaded. If the global skin is also A, only the flag changes and nothing is reloaded.
  SetChoice(current.GetText(), useGlobalSkin.GetValue());
  if (!SamePath(newPath.GetText(), current.GetText()) && m_skinWindow.IsCreated()) {
    SetChoice(newPath.GetText(), useGlobalSkin.GetValue());
    LoadSkinWithFallback();
  }
  if (Serialization::IHistoryManager* history = m_connections.GetHistoryManager()) history->SaveState();
  NotifyStateChanged();
}

}  // namespace Vexa::Audio::Plugin
