#pragma once

#include <memory>
#include <vector>

#include "Core/TCommand.h"
#include "DataModel/CCaptureText.h"
#include "DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "DataModel/IBool.h"
#include "DataModel/Objects/CMultipleCaptureParamLink.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"
#include "GUI/CLightWidgetAdapter.h"
#include "GUI/CWidgetEventsTarget.h"
#include "GUI/LightWidgets/CTextLightWidget.h"
#include "GUI/Widgets/CButton.h"
#include "GUI/Widgets/CScrollablePane.h"
#include "GUI/Widgets/CTextEditBoxBase.h"
#include "Layout/CGroupLayoutCell.h"

namespace Vexa::Audio::Plugin {

// Windows only. The "Skin" page of the settings dialog: the skin file path
// in an edit box with "Browse...", and, when a use-global flag is given (the
// preset scope), a "Use global skin" check box that greys both out while it
// is ticked. It edits the text and the flag it is handed (both borrowed, they
// outlive the pane); the caller applies them. The page is built when the
// pane's window is created and taken down when it is destroyed. GUI thread.
class CSkinSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget {
 public:
  // useGlobal may be null: no check box row then.
  CSkinSettingsPane(DataModel::CCaptureText& skinPath, DataModel::IBool* useGlobal);
  ~CSkinSettingsPane() override;

  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  bool OnCreate(const GUI::IWindowCreateEvent& event) override;
  void OnDestroy(const GUI::IEvent& event) override;

  // The file chooser of "Browse...": the chosen file becomes the path text.
  void Browse();

  // For the dialog's callers and tests: the controls of the page.
  GUI::Widgets::CTextEditBoxBase& GetPathEditBox() { return m_pathEditBox; }
  GUI::Widgets::CButton& GetBrowseButton() { return m_browseButton; }
  DataModel::GUIWidgets::CGUISysParamCheckBox* GetCheckBox() { return m_pCheckBox.get(); }

 private:
  void AddEnableTarget(GUI::IWidget& widget);

  std::unique_ptr<Core::TCommand<CSkinSettingsPane>> m_pBrowseCommand;
  GUI::CLightWidgetAdapter m_content;
  DataModel::CCaptureText& m_skinPath;
  GUI::Widgets::CTextEditBoxBase m_pathEditBox;
  GUI::LightWidgets::CTextLightWidget m_pathLabel;
  GUI::Widgets::CButton m_browseButton;
  std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox> m_pCheckBox;
  GUI::LightWidgets::CTextLightWidget m_checkBoxLabel;
  std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink> m_pGreyOutLink;
  std::unique_ptr<DataModel::ICaptureParamWrapper> m_pFlagWrapper;
  std::vector<std::unique_ptr<DataModel::ICaptureParamWrapper>> m_ownedWrappers;
  std::unique_ptr<Layout::CGroupLayoutCell> m_pLayout;
};

}  // namespace Vexa::Audio::Plugin
