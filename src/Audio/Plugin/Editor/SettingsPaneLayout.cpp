/*
 * Supplies the pieces from which settings panes are put together. A pane shows its content first,
 * then adds cells for its widgets and labels, and at the end fits the root and content to the
 * outer cell. The wrappers for flags and enabled states share one boolean parameter record, while
 * the cells made here pass to the group they are added to.
 */
#include "Audio/Plugin/Editor/SettingsPaneLayout.h"

#include <windows.h>

#include "DataModel/GUIWidgets/SystemColors.h"
#include "DataModel/Objects/CParamInfo.h"
#include "GUI/CLightWidgetLayoutCell.h"
#include "GUI/CWidgetLayoutCell.h"
#include "GUI/LightWidgets/CGraphicsLightWidget.h"
#include "Graphics/Win32/CColorDrawer.h"

namespace Vexa::Audio::Plugin {

namespace {

const DataModel::Objects::CParamInfo& BooleanInfo() {
  // Built on first use and kept until the program ends, so a wrapper may refer to it for its whole
  // life.
  static const DataModel::Objects::CParamInfo info(nullptr, 0.f, DataModel::Objects::kParamTypeBoolean, 1.f,
                                                   0.f);
  return info;
}

}  // namespace

GUI::ILightWidget* ShowPaneContent(GUI::Widgets::CScrollablePane& pane, GUI::CLightWidgetAdapter& content) {
  GUI::ILightWidget* root = content.GetLightWidget();
  if (!root || !content.CreateInWidget(pane)) return nullptr;
  // Reached only once the content has been created, so a failure leaves the pane's content as it
  // was.
  pane.SetContent(&content);
  return root;
}

void FitPaneContent(Layout::CGroupLayoutCell& outer, GUI::ILightWidget& root,
                    GUI::CLightWidgetAdapter& content) {
  outer.Show(true);
  // The order matters: the cell's size is read after the layout, the root takes that size, and the
  // content then syncs to it.
  outer.Layout(Core::C2DPoint(0, 0));
  Core::C2DSize size;
  outer.GetSize(size);
  root.GetGraphics().SetSize(size);
  content.SyncSize();
}

GUI::ILightWidget* CreatePaneContentRoot() {
  return new GUI::LightWidgets::CGraphicsLightWidget(
      new Graphics::CColorDrawer(DataModel::GUIWidgets::SystemColor(COLOR_WINDOW), true));
}

DataModel::ICaptureParamWrapper* CreateFlagWrapper(DataModel::IBool& flag) {
  // A write made straight to the flag, past this wrapper, is not announced to the wrapper's
  // listeners.
  return DataModel::CreateCaptureValueWrapper(&flag, BooleanInfo(), &DataModel::IConstBool::GetValue,
                                              &DataModel::IBool::SetValue, nullptr, nullptr);
}

DataModel::ICaptureParamWrapper* CreateEnableWrapper(Core::IEnable& target) {
  return DataModel::CreateCaptureValueWrapper(&target, BooleanInfo(), &Core::IConstEnable::IsEnabled,
                                              &Core::IEnable::Enable, nullptr, nullptr,
                                              &target.GetEnableChangedEvent());
}

Layout::CLayoutOptions AlignedLeft() {
  // Only the horizontal alignment is set; the vertical one keeps the default of CLayoutOptions.
  Layout::CLayoutOptions options;
  options.SetHAlign(Core::Align::eLeft);
  return options;
}

Layout::CLayoutOptions AlignedRight() {
  Layout::CLayoutOptions options;
  options.SetHAlign(Core::Align::eRight);
  return options;
}

Layout::CLayoutOptions AlignedTopLeft() {
  Layout::CLayoutOptions options;
  options.SetHAlign(Core::Align::eLeft);
  options.SetVAlign(Core::Align::eTop);
  return options;
}

void AddWidgetCell(Layout::IGroupLayoutCell& group, GUI::IWidget& widget,
                   const Layout::ILayoutOptions& options) {
  // The cell refers to the widget without owning it, so the widget must outlive the cell.
  group.AddChild(new GUI::CWidgetLayoutCell(widget, 0, 0, 0, Layout::eHorizontal), options, true);
}

void AddLabelCell(Layout::IGroupLayoutCell& group, GUI::ILightWidget& root, GUI::ILightWidget& label,
                  const Layout::ILayoutOptions& options) {
  // The false leaves the label with its owner, who must take it off the root before destroying it.
  root.AddChild(label, false);
  group.AddChild(new GUI::CLightWidgetLayoutCell(label, 0, 0, 0, Layout::eHorizontal), options, true);
}

Graphics::CFont MakePaneFont(int weight, bool italic) {
  // Starts from the default description, so whatever is not set below, such as the typeface, stays
  // the default.
  Graphics::CFont font(Graphics::GetDefaultFontDescription());
  font.SetHeight(14);
  font.SetWeight(weight);
  font.SetItalic(italic);
  return font;
}

}  // namespace Vexa::Audio::Plugin
