#pragma once

#include <memory>
#include <vector>

#include "Audio/Plugin/IMIDIController.h"
#include "Audio/Plugin/IPluginGUIConnections.h"
#include "DataModel/GUIWidgets/CGUISysParamCheckBox.h"
#include "DataModel/IBool.h"
#include "DataModel/Objects/CCaptureParam.h"
#include "DataModel/Objects/CMultipleCaptureParamLink.h"
#include "DataModel/Wrappers/TCaptureValueWrapper.h"
#include "GUI/CLightWidgetAdapter.h"
#include "GUI/CWidgetEventsTarget.h"
#include "GUI/ILightWidget.h"
#include "GUI/Widgets/CScrollablePane.h"
#include "Layout/CGroupLayoutCell.h"

namespace Vexa::Audio::Plugin {

// Windows only. The "Automation Output" page of the settings dialog: one
// check box per output parameter (send it to the host as automation or not),
// an "All Parameters " check box that sets every row when the user changes
// it, and, with a use-global flag (the preset scope), a "Use global setting"
// check box that disables every other box while ticked. It edits the
// settings it is handed (borrowed copies; the caller applies them). The
// table is built from the settings' current values when the pane's window
// is created and taken down when it is destroyed. GUI thread.
class CAutomationSettingsPane : public GUI::Widgets::CScrollablePane, public GUI::CWidgetEventsTarget {
 public:
  // useGlobal may be null (the global scope). Rows only for the indexes both
  // vectors have.
  CAutomationSettingsPane(IAutomationSettings& settings, const IOutputParams& params,
                          DataModel::IBool* useGlobal);
  ~CAutomationSettingsPane() override;

  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }
  bool OnCreate(const GUI::IWindowCreateEvent& event) override;
  void OnDestroy(const GUI::IEvent& event) override;

 private:
  void ReleaseBuilt();
  DataModel::GUIWidgets::CGUISysParamCheckBox* AddCheckBox(DataModel::Objects::ICaptureParam* param);

  IAutomationSettings& m_settings;
  const IOutputParams& m_params;
  DataModel::IBool* m_pUseGlobal;
  GUI::CLightWidgetAdapter m_content;
  std::vector<std::unique_ptr<DataModel::ICaptureParamWrapper>> m_ownedWrappers;
  std::vector<std::unique_ptr<DataModel::Objects::CMultipleCaptureParamLink>> m_ownedLinks;
  std::vector<std::unique_ptr<DataModel::GUIWidgets::CGUISysParamCheckBox>> m_ownedControls;
  std::vector<std::unique_ptr<GUI::ILightWidget>> m_ownedLabels;
  std::unique_ptr<DataModel::Objects::CCaptureParam> m_pMaster;
  DataModel::Objects::CMultipleCaptureParamLink* m_pGreyOutLink = nullptr;
  std::unique_ptr<Layout::CGroupLayoutCell> m_pLayout;
};

}  // namespace Vexa::Audio::Plugin
