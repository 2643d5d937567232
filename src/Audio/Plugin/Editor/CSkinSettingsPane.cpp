/*
 * Builds the page around two borrowed model objects, the path text and an optional flag. The
 * constructor makes the click command and, when there is a flag, its wrapper, the check box and
 * the grey-out link. OnCreate places controls and labels in layout cells and gives the link one
 * enable wrapper per control; OnDestroy drops the cells, wrappers and targets again. Without a
 * flag the link and check box stay null, so they are tested before use.
 */
#include "Audio/Plugin/Editor/CSkinSettingsPane.h"

#include <windows.h>

#include "Audio/Plugin/Editor/SettingsPaneLayout.h"
#include "GUI/Dialogs/CFileOpenDialog.h"

namespace Vexa::Audio::Plugin {

// The base's GetEventsTarget is called by its qualified name because the override returns this
// very object, which would make the pane its own next target.
CSkinSettingsPane::CSkinSettingsPane(DataModel::CCaptureText& skinPath, DataModel::IBool* useGlobal)
    : GUI::CWidgetEventsTarget(GUI::Widgets::CScrollablePane::GetEventsTarget()),
      m_pBrowseCommand(new Core::TCommand<CSkinSettingsPane>(this, &CSkinSettingsPane::Browse)),
      m_content(*CreatePaneContentRoot(), true),
      m_skinPath(skinPath),
      m_pathEditBox(skinPath),
      m_pathLabel(true),
      m_checkBoxLabel(true) {
  m_browseButton.GetClickEvent().AppendListener(m_pBrowseCommand.get());
  if (!useGlobal) return;
  m_pGreyOutLink.reset(new DataModel::Objects::CMultipleCaptureParamLink);
  m_pGreyOutLink->Enable(true);
  // Reversed, so a flag of 1 writes 0 to the enabled state of the edit box and button, and a flag
  // of 0 writes 1.
  m_pGreyOutLink->SetReverse(true);
  m_pFlagWrapper.reset(CreateFlagWrapper(*useGlobal));
  m_pGreyOutLink->AddSource(m_pFlagWrapper.get());
  m_pCheckBox.reset(new DataModel::GUIWidgets::CGUISysParamCheckBox(m_pFlagWrapper.get()));
}

CSkinSettingsPane::~CSkinSettingsPane() {
  m_browseButton.GetClickEvent().RemoveListener(m_pBrowseCommand.get());
  // Called while the members and this class's overrides still exist; from a base destructor a
  // virtual call could no longer reach OnDestroy here.
  Destroy();
  // The link goes before the wrappers it reads and writes, the check box
  // before the flag's wrapper it listens to.
  m_pGreyOutLink.reset();
  m_ownedWrappers.clear();
  m_pCheckBox.reset();
  m_pFlagWrapper.reset();
  m_pLayout.reset();
  // The labels are members declared after m_content and so die before it. The root must let go of
  // them first.
  SetContent(nullptr);
  if (GUI::ILightWidget* root = m_content.GetLightWidget()) root->RemoveAllChildren();
}

bool CSkinSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event) {
  if (!GUI::CWidgetEventsTarget::OnCreate(event)) return false;
  GUI::ILightWidget* root = ShowPaneContent(*this, m_content);
  if (!root) return false;
  m_pLayout.reset(new Layout::CGroupLayoutCell(0, 0, 15, 5, 5, Layout::eVertical));
  Layout::CGroupLayoutCell& outer = *m_pLayout;

  if (m_pCheckBox) {
    auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 5, Layout::eHorizontal);
    outer.AddChild(row, AlignedLeft(), true);
    if (m_pCheckBox->CreateInWidget(m_content)) AddWidgetCell(*row, *m_pCheckBox, AlignedLeft());
    m_checkBoxLabel.GetText().SetValue("Use global skin");
    AddLabelCell(*row, *root, m_checkBoxLabel, AlignedLeft());
  }
  outer.AddChild(new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eVertical), Layout::CLayoutOptions(),
                 true);
  m_pathLabel.GetText().SetValue("Skin file path:");
  AddLabelCell(outer, *root, m_pathLabel, AlignedLeft());

  auto* pathRow = new Layout::CGroupLayoutCell(0, 0, 0, 0, 10, Layout::eHorizontal);
  outer.AddChild(pathRow, AlignedLeft(), true);
  m_pathEditBox.SetSize(Core::C2DSize(450, 20));
  if (m_pathEditBox.CreateInWidget(m_content)) AddWidgetCell(*pathRow, m_pathEditBox, AlignedLeft());
  m_browseButton.SetText("Browse...");
  if (m_browseButton.CreateInWidget(m_content)) AddWidgetCell(*pathRow, m_browseButton, AlignedLeft());

  if (m_pGreyOutLink) {
    AddEnableTarget(m_pathEditBox);
    AddEnableTarget(m_browseButton);
  }
  FitPaneContent(outer, *root, m_content);
  UpdateScrollBars();
  return true;
}

void CSkinSettingsPane::OnDestroy(const GUI::IEvent& event) {
  // The link holds plain pointers to the wrappers, so its targets go before the vector frees them.
  if (m_pGreyOutLink) m_pGreyOutLink->ClearTargets();
  m_ownedWrappers.clear();
  m_pLayout.reset();
  if (GUI::ILightWidget* root = m_content.GetLightWidget()) root->RemoveAllChildren();
  GUI::CWidgetEventsTarget::OnDestroy(event);
}

// Needs m_pGreyOutLink to be set. The vector may move its unique_ptrs as it grows, but the
// wrappers stay where they are, so the link's pointers hold.
void CSkinSettingsPane::AddEnableTarget(GUI::IWidget& widget) {
  m_ownedWrappers.emplace_back(CreateEnableWrapper(widget));
  m_pGreyOutLink->AddTarget(m_ownedWrappers.back().get());
}

void CSkinSettingsPane::Browse() {
  GUI::Dialogs::CFileOpenDialog dialog;
  dialog.AddFilter("Skin Files (*.xml)", "xml");
  const char* current = m_skinPath.GetValue();
  // An empty path or one that no longer exists is not offered as the starting point. A folder
  // passes this test too.
  if (current && *current && GetFileAttributesA(current) != INVALID_FILE_ATTRIBUTES)
    dialog.SetInitialPath(current);
  char* chosen = nullptr;
  // Cancelling leaves the path text as it was; delete[] below accepts a pointer that is still
  // null.
  if (dialog.Run(this, &chosen) && chosen) m_skinPath.SetValue(chosen);
  delete[] chosen;
}

}  // namespace Vexa::Audio::Plugin
