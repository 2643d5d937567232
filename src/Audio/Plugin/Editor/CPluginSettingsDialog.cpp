/*
 * Hosts the settings pages in a tab control and turns the way the window closes into a yes or no
 * answer. Creating the window triggers OnCreate, which creates the panes, the buttons and the
 * layout around them. The button handlers store the result and destroy the window, after which
 * RunModal returns that result. The panes are members and outlast the window, so OnDestroy clears
 * just the tabs and the layout.
 */
#include "Audio/Plugin/Editor/CPluginSettingsDialog.h"

#include "Audio/Plugin/Editor/SettingsPaneLayout.h"
#include "GUI/SystemCursors.h"

namespace Vexa::Audio::Plugin {

namespace {

// The pane has to fit inside the tab control: 5 + 665 = 670 of 680 across and 24 + 510 = 534 of
// 540 down.
const int kPaneWidth = 665;
const int kPaneHeight = 510;
const int kPaneX = 5;
const int kPaneY = 24;
const int kTabWidth = 680;
const int kTabHeight = 540;

// Shows the application-starting cursor while the content is built.
class CBusyCursor {
 public:
  // SetCursor returns the cursor it replaces. Keeping it lets the destructor restore it on each
  // way out of the scope, early returns included.
  CBusyCursor() : m_previous(SetCursor(GUI::LoadSystemCursor(GUI::kCursorAppStarting))) {}
  ~CBusyCursor() { SetCursor(m_previous); }
  CBusyCursor(const CBusyCursor&) = delete;
  CBusyCursor& operator=(const CBusyCursor&) = delete;

 private:
  HCURSOR m_previous;
};

}  // namespace

// The two MIDI panes share one class and differ in the last argument, false for input and true for
// output. The result starts as false, so a close that passes through neither button handler counts
// as cancelled.
CPluginSettingsDialog::CPluginSettingsDialog(
    const IOutputParams& outputParams, const IConstMIDICCMessage& lastMessage,
    DataModel::CCaptureText& skinPath, const IInputParams& inputParams, IMIDICCSettings& inputSettings,
    IMIDICCSettings& outputSettings, IAutomationSettings& automationSettings, DataModel::IBool* useGlobalSkin,
    DataModel::IBool* useGlobalInput, DataModel::IBool* useGlobalOutput,
    DataModel::IBool* useGlobalAutomation)
    : GUI::CWidgetEventsTarget(GUI::CWindow::GetEventsTarget()),
      m_inputParams(inputParams),
      m_skinPane(skinPath, useGlobalSkin),
      m_midiInputPane(inputSettings, m_inputParams, lastMessage, useGlobalInput, false),
      m_midiOutputPane(outputSettings, outputParams, lastMessage, useGlobalOutput, true),
      m_automationPane(automationSettings, outputParams, useGlobalAutomation),
      m_result(false),
      m_inputSettings(inputSettings),
      m_outputSettings(outputSettings) {
  SetCloseOnEscape(true);
}

CPluginSettingsDialog::~CPluginSettingsDialog() {
  // The listeners are removed before their commands are deleted, otherwise the buttons would keep
  // pointers to freed objects.
  if (m_pOkCommand) m_okButton.GetClickEvent().RemoveListener(m_pOkCommand.get());
  if (m_pCancelCommand) m_cancelButton.GetClickEvent().RemoveListener(m_pCancelCommand.get());
  m_pOkCommand.reset();
  m_pCancelCommand.reset();
  // While the members still live, so that OnDestroy finds them.
  Destroy();
  m_pLayout.reset();
}

bool CPluginSettingsDialog::RunModal() {
  GUI::CWindow::RunModal();
  return m_result;
}

// Size and position are set first because creating the pane builds its content. A pane that cannot
// be created gets no tab.
void CPluginSettingsDialog::AddPage(const char* title, GUI::CWidget& pane) {
  pane.SetSize(Core::C2DSize(kPaneWidth, kPaneHeight));
  pane.SetPosition(Core::C2DPoint(kPaneX, kPaneY));
  if (pane.CreateInWidget(m_tabWidget)) m_tabWidget.AddPage(title, pane);
}

bool CPluginSettingsDialog::OnCreate(const GUI::IWindowCreateEvent& event) {
  CBusyCursor busy;
  GUI::CWidgetEventsTarget::OnCreate(event);
  GUI::IWidget* content = GetContent();
  if (!content) return false;

  m_pLayout.reset(new GUI::CWidgetLayoutCell(*content, 4, 4, 4, Layout::eVertical));
  m_pLayout->SetHFit(true);
  m_pLayout->SetVFit(true);
  if (m_tabWidget.CreateInWidget(*content))
    m_pLayout->AddChild(new GUI::CWidgetLayoutCell(m_tabWidget, 0, 0, 0, Layout::eVertical),
                        Layout::CLayoutOptions(), true);

  AddPage("Skin", m_skinPane);
  // With no input settings and four output settings, for example, the tabs are "Skin", "MIDI
  // Output" and "Automation Output".
  if (m_inputSettings.GetCount() > 0) AddPage("MIDI Input", m_midiInputPane);
  if (m_outputSettings.GetCount() > 0) {
    AddPage("MIDI Output", m_midiOutputPane);
    AddPage("Automation Output", m_automationPane);
  }
  // Must precede the Layout call below, which arranges the buttons around the tab control's size.
  m_tabWidget.SetSize(Core::C2DSize(kTabWidth, kTabHeight));

  m_okButton.CreateInWidget(*content);
  m_cancelButton.CreateInWidget(*content);
  m_okButton.SetText("Ok");
  m_cancelButton.SetText("Cancel");
  auto* buttons = new Layout::CGroupLayoutCell(0, 0, 2, 2, 5, Layout::eHorizontal);
  AddWidgetCell(*buttons, m_okButton, Layout::CLayoutOptions());
  AddWidgetCell(*buttons, m_cancelButton, Layout::CLayoutOptions());
  m_pLayout->AddChild(buttons, AlignedRight(), true);

  m_pLayout->Show(true);
  m_pLayout->Layout(Core::C2DPoint(0, 0));

  // The commands survive the window. Without this check, a second creation would append another
  // listener and one click would run the handler twice.
  if (!m_pOkCommand) {
    m_pOkCommand.reset(new Core::TCommand<CPluginSettingsDialog>(this, &CPluginSettingsDialog::OnOk));
    m_okButton.GetClickEvent().AppendListener(m_pOkCommand.get());
  }
  if (!m_pCancelCommand) {
    m_pCancelCommand.reset(new Core::TCommand<CPluginSettingsDialog>(this, &CPluginSettingsDialog::OnCancel));
    m_cancelButton.GetClickEvent().AppendListener(m_pCancelCommand.get());
  }
  return true;
}

void CPluginSettingsDialog::OnDestroy(const GUI::IEvent& event) {
  m_tabWidget.RemoveAllPages();
  // The content widget goes with the window.
  m_pLayout.reset();
  GUI::CWidgetEventsTarget::OnDestroy(event);
}

void CPluginSettingsDialog::OnOk() {
  // Stored before Destroy, because RunModal reads it once the window has closed.
  m_result = true;
  Destroy();
}

void CPluginSettingsDialog::OnCancel() {
  m_result = false;
  Destroy();
}

}  // namespace Vexa::Audio::Plugin
