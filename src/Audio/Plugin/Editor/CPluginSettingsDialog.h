#pragma once

#include <memory>

#include "Audio/Plugin/Editor/CAutomationSettingsPane.h"
#include "Audio/Plugin/Editor/CMIDICCSettingsPane.h"
#include "Audio/Plugin/Editor/CSkinSettingsPane.h"
#include "Audio/Plugin/IMIDICCMessage.h"
#include "Audio/Plugin/IMIDIController.h"
#include "Audio/Plugin/IPluginGUIConnections.h"
#include "Core/TCommand.h"
#include "DataModel/CCaptureText.h"
#include "DataModel/IBool.h"
#include "GUI/CWidgetEventsTarget.h"
#include "GUI/CWidgetLayoutCell.h"
#include "GUI/CWindow.h"
#include "GUI/Widgets/CButton.h"
#include "GUI/Widgets/CTabWidget.h"

namespace Vexa::Audio::Plugin {

// Windows only. The modal settings dialog of the editor's two settings
// commands: a tab control with the pages "Skin", "MIDI Input" (when there
// are input settings), "MIDI Output" and "Automation Output" (when there are
// output settings), and "Ok" and "Cancel". Every control is bound to the
// copies the caller hands in (all borrowed; they outlive the dialog), so the
// dialog applies nothing itself: after RunModal answered true the caller
// applies the copies, otherwise it drops them. Null use-global flags (the
// global scope) leave out every "Use global ..." check box.
//
//   CPluginSettingsDialog dialog(outputs, message, path, inputs, in, out, automation,
//                                nullptr, nullptr, nullptr, nullptr);
//   dialog.Show(false);
//   dialog.Create(owner);
//   dialog.SetTitle("Global Settings");
//   GUI::CenterWindow(dialog);
//   dialog.Show(true);
//   if (dialog.RunModal()) { ...apply the copies... }
//
// "Ok" closes with true; "Cancel", Escape and the close box with false;
// Return does nothing (there is no default button). GUI thread.
class CPluginSettingsDialog : public GUI::CWindow, public GUI::CWidgetEventsTarget {
 public:
  CPluginSettingsDialog(const IOutputParams& outputParams, const IConstMIDICCMessage& lastMessage,
                        DataModel::CCaptureText& skinPath, const IInputParams& inputParams,
                        IMIDICCSettings& inputSettings, IMIDICCSettings& outputSettings,
                        IAutomationSettings& automationSettings, DataModel::IBool* useGlobalSkin,
                        DataModel::IBool* useGlobalInput, DataModel::IBool* useGlobalOutput,
                        DataModel::IBool* useGlobalAutomation);
  ~CPluginSettingsDialog() override;

  // A window of the framework's dialog class.
  bool Create(HWND owner) override { return CreateDialogWindow(owner); }
  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  // The modal loop; true when the window was closed by "Ok".
  virtual bool RunModal();

  // Builds the content; false only without a content widget.
  bool OnCreate(const GUI::IWindowCreateEvent& event) override;
  void OnDestroy(const GUI::IEvent& event) override;

  GUI::Widgets::CTabWidget& GetTabWidget() { return m_tabWidget; }

 private:
  void OnOk();
  void OnCancel();
  void AddPage(const char* title, GUI::CWidget& pane);

  std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_pOkCommand;
  std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_pCancelCommand;
  GUI::Widgets::CTabWidget m_tabWidget;
  // Declared before the input pane, which reads the parameters through it.
  CConstInputParamsView m_inputParams;
  CSkinSettingsPane m_skinPane;
  CMIDICCSettingsPane m_midiInputPane;
  CMIDICCSettingsPane m_midiOutputPane;
  CAutomationSettingsPane m_automationPane;
  GUI::Widgets::CButton m_okButton;
  GUI::Widgets::CButton m_cancelButton;
  bool m_result;
  const IMIDICCSettings& m_inputSettings;
  const IMIDICCSettings& m_outputSettings;
  // Placed last: it refers to the widgets above.
  std::unique_ptr<GUI::CWidgetLayoutCell> m_pLayout;
};

}  // namespace Vexa::Audio::Plugin
