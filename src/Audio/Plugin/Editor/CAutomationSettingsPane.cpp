/*
 * Builds and takes down a scrollable table of check boxes that edits automation settings in place.
 * OnCreate makes the widgets and connects them through two links: one copies the master box to
 * every row, the other disables boxes while the use-global flag is set. Wrappers present settings,
 * the flag and the enabled state of widgets as parameters, so that boxes and links can work on
 * them. The links and layout cells only borrow these objects; the m_owned vectors keep them alive
 * until ReleaseBuilt frees them in a fixed order.
 */
#include "Audio/Plugin/Editor/CAutomationSettingsPane.h"

#include "Audio/Plugin/Editor/SettingsPaneLayout.h"
#include "GUI/LightWidgets/CTextLightWidget.h"
#include "Layout/CTableLayoutCell.h"

namespace Vexa::Audio::Plugin {

namespace {

const int kHeaderWeight = 700;

// An empty cell of the given fixed height (0: none).
Layout::CGroupLayoutCell* EmptyCell(int height) {
  auto* cell = new Layout::CGroupLayoutCell(0, height, 0, 0, 0, Layout::eVertical);
  if (height > 0) cell->SetVFit(false);
  return cell;
}

}  // namespace

// The call to the base's GetEventsTarget is qualified on purpose: the override returns this
// object, which would then forward events to itself.
CAutomationSettingsPane::CAutomationSettingsPane(IAutomationSettings& settings, const IOutputParams& params,
                                                 DataModel::IBool* useGlobal)
    : GUI::CWidgetEventsTarget(GUI::Widgets::CScrollablePane::GetEventsTarget()),
      m_settings(settings),
      m_params(params),
      m_pUseGlobal(useGlobal),
      m_content(*CreatePaneContentRoot(), true) {
  SetHorizontalStep(5);
  SetVerticalStep(20);
}

CAutomationSettingsPane::~CAutomationSettingsPane() {
  // Called here, while the object is still a complete pane, so that its own OnDestroy can run.
  // ReleaseBuilt follows for a pane whose window was not created; a second run finds empty
  // containers and does nothing. The content is detached last because m_content, a member, is
  // destroyed before the base class.
  Destroy();
  ReleaseBuilt();
  SetContent(nullptr);
}

// Links first: they still read and write the wrappers and the master. The
// check boxes listen to the wrappers they are bound to, and the grey-out
// wrappers to the check boxes: every wrapper lets go of its target before
// the check boxes go, and is deleted after them.
void CAutomationSettingsPane::ReleaseBuilt() {
  for (auto& link : m_ownedLinks) link->Disconnect();
  m_ownedLinks.clear();
  // Borrowed from m_ownedLinks, so it would dangle once that vector is cleared.
  m_pGreyOutLink = nullptr;
  m_pLayout.reset();
  // The root lets go of its child widgets before the labels and boxes are deleted below.
  if (GUI::ILightWidget* root = m_content.GetLightWidget()) root->RemoveAllChildren();
  for (auto& wrapper : m_ownedWrappers) wrapper->Disconnect();
  m_ownedControls.clear();
  m_ownedWrappers.clear();
  m_ownedLabels.clear();
  // Goes after the check boxes, one of which is bound to it.
  m_pMaster.reset();
}

// A box that cannot be created returns null but stays in m_ownedControls until ReleaseBuilt.
// Callers then give it no cell and do not link its enabled state.
DataModel::GUIWidgets::CGUISysParamCheckBox* CAutomationSettingsPane::AddCheckBox(
    DataModel::Objects::ICaptureParam* param) {
  m_ownedControls.emplace_back(new DataModel::GUIWidgets::CGUISysParamCheckBox(param));
  DataModel::GUIWidgets::CGUISysParamCheckBox* box = m_ownedControls.back().get();
  if (!box->CreateInWidget(m_content)) return nullptr;
  return box;
}

bool CAutomationSettingsPane::OnCreate(const GUI::IWindowCreateEvent& event) {
  if (!GUI::CWidgetEventsTarget::OnCreate(event)) return false;
  GUI::ILightWidget* root = ShowPaneContent(*this, m_content);
  if (!root) return false;
  m_pLayout.reset(new Layout::CGroupLayoutCell(0, 0, 15, 5, 15, Layout::eVertical));
  Layout::CGroupLayoutCell& outer = *m_pLayout;

  const Graphics::CFont headerFont = MakePaneFont(kHeaderWeight, false);
  const Graphics::CFont normalFont = MakePaneFont(400, false);
  const Graphics::CFont masterFont = MakePaneFont(kHeaderWeight, true);
  const auto label = [this](const char* text, const Graphics::IFont* font) {
    auto* widget = new GUI::LightWidgets::CTextLightWidget(true);
    if (font) widget->GetTextDrawer().SetFont(*font);
    widget->GetText().SetValue(text);
    m_ownedLabels.emplace_back(widget);
    return widget;
  };

  m_ownedLinks.emplace_back(new DataModel::Objects::CMultipleCaptureParamLink);
  m_pGreyOutLink = m_ownedLinks.back().get();
  m_pGreyOutLink->Enable(true);
  // Reversed, the link turns a flag of 1 into an enabled state of 0, so ticking "Use global
  // setting" greys the boxes out.
  m_pGreyOutLink->SetReverse(true);
  // Adds the box's enabled state to the grey-out link when there is a flag.
  const auto greyOut = [this](GUI::IWidget& box) {
    if (!m_pUseGlobal) return;
    // The vector may grow and move its unique_ptrs, but the wrappers stay where they are, so the
    // raw pointers given to links remain valid.
    m_ownedWrappers.emplace_back(CreateEnableWrapper(box));
    m_pGreyOutLink->AddTarget(m_ownedWrappers.back().get());
  };
  if (m_pUseGlobal) {
    m_ownedWrappers.emplace_back(CreateFlagWrapper(*m_pUseGlobal));
    DataModel::ICaptureParamWrapper* flag = m_ownedWrappers.back().get();
    m_pGreyOutLink->AddSource(flag);
    auto* row = new Layout::CGroupLayoutCell(0, 0, 0, 0, 5, Layout::eHorizontal);
    outer.AddChild(row, AlignedLeft(), true);
    // This box is not passed to greyOut: once ticked it would disable itself and could not be
    // unticked.
    if (auto* box = AddCheckBox(flag)) AddWidgetCell(*row, *box, AlignedLeft());
    AddLabelCell(*row, *root, *label("Use global setting", nullptr), AlignedLeft());
  }

  // Three columns: the name, an empty cell as a gap, and the check box.
  auto* table = new Layout::CTableLayoutCell(0, 0, 10, 5);
  outer.AddChild(table, AlignedTopLeft(), true);
  table->AddRow(-1.f, -1);
  AddLabelCell(*table, *root, *label("Parameter Name", &headerFont), AlignedTopLeft());
  table->AddChild(EmptyCell(0), AlignedTopLeft(), true);
  auto* enableHeader = new Layout::CGroupLayoutCell(0, 0, 0, 0, 0, Layout::eVertical);
  AddLabelCell(*enableHeader, *root, *label("Enable", &headerFont), AlignedTopLeft());
  AddLabelCell(*enableHeader, *root, *label("Automation", &headerFont), AlignedTopLeft());
  table->AddChild(enableHeader, AlignedTopLeft(), true);

  table->AddRow(-1.f, -1);
  table->AddRow(-1.f, -1);
  AddLabelCell(*table, *root, *label("All Parameters ", &masterFont), AlignedLeft());
  table->AddChild(EmptyCell(15), AlignedLeft(), true);
  // Belongs to the pane, not to the settings. It starts at 0 whatever the rows hold, so the box
  // does not show whether all of them are on.
  m_pMaster.reset(new DataModel::Objects::CCaptureParam);
  m_pMaster->GetWritableInfo().SetType(DataModel::Objects::kParamTypeBoolean);
  m_pMaster->GetWritableInfo().SetMin(0.f);
  m_pMaster->GetWritableInfo().SetMax(1.f);
  m_pMaster->SetValue(0.f);
  m_ownedLinks.emplace_back(new DataModel::Objects::CMultipleCaptureParamLink);
  DataModel::Objects::CMultipleCaptureParamLink& masterLink = *m_ownedLinks.back();
  // Set before enabling, so that building the page writes no row.
  masterLink.SetTriggerOnModification(true);
  masterLink.Enable(true);
  masterLink.AddSource(m_pMaster.get());
  if (auto* box = AddCheckBox(m_pMaster.get())) {
    AddWidgetCell(*table, *box, AlignedLeft());
    greyOut(*box);
  }

  table->AddRow(-1.f, 5);
  // With 8 settings and 6 parameters, 6 rows are built and the last two settings are left alone.
  const int count = m_settings.GetCount() < m_params.GetCount() ? m_settings.GetCount() : m_params.GetCount();
  for (int i = 0; i < count; ++i) {
    IAutomationSetting* setting = m_settings.GetAt(i);
    const DataModel::Objects::IConstCaptureParam* param = m_params.GetAt(i);
    // A missing entry costs only its own row; later settings still pair with the parameter of the
    // same index.
    if (!setting || !param) continue;
    table->AddRow(-1.f, -1);
    AddLabelCell(*table, *root, *label(param->GetInfo().GetName(), &normalFont), AlignedLeft());
    table->AddChild(EmptyCell(0), AlignedLeft(), true);
    m_ownedWrappers.emplace_back(CreateEnableWrapper(*setting));
    DataModel::ICaptureParamWrapper* enabled = m_ownedWrappers.back().get();
    // Linked before the box is made, so the master still reaches this setting if the box cannot be
    // created.
    masterLink.AddTarget(enabled);
    if (auto* box = AddCheckBox(enabled)) {
      AddWidgetCell(*table, *box, AlignedLeft());
      greyOut(*box);
    }
  }

  // Needs the finished table, as the content is fitted to its cells; the scroll bars are updated
  // after that.
  FitPaneContent(outer, *root, m_content);
  ShowVerticalScrollBar();
  ShowHorizontalScrollBar();
  UpdateScrollBars();
  return true;
}

void CAutomationSettingsPane::OnDestroy(const GUI::IEvent& event) {
  // Frees the page before the base class handles the event. A later OnCreate builds it again from
  // the settings' values at that time.
  ReleaseBuilt();
  GUI::CWidgetEventsTarget::OnDestroy(event);
}

}  // namespace Vexa::Audio::Plugin
